// The desktop's option button.  The option buttons with one container (the
// form, a Frame, a page of a tab control) form a group: choosing one clears
// the others.  Click follows a change of Value to True, by the user (a
// click, the access key, an arrow key) or by code; clicking the chosen one
// again, clearing one by code and the others' clearing raise nothing.
#pragma once

#include <cstdint>

#include <QRadioButton>
#include <QString>

namespace ui {

class OptionButton : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(bool Value READ Value WRITE Value)

public:
    explicit OptionButton(QWidget* parent = nullptr);
    ~OptionButton() override;
    OptionButton(const QString& caption, QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    // False leaves the group with none chosen.
    void Value(bool value);

    QString Caption() const { return text(); }
    void Caption(const QString& caption) { setText(caption); }

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    void KeyUp(std::int16_t& KeyCode, std::int16_t Shift);
};

}  // namespace ui
