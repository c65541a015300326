// The desktop's check box: Value 0 (unticked), 1 (ticked) or 2 (greyed,
// set by code only).  Click follows every change of Value, by the user or
// by code; writing the value it already has raises nothing.  A click by
// the user ticks an unticked or greyed box and unticks a ticked one.
#pragma once

#include <cstdint>

#include <QCheckBox>
#include <QString>

namespace ui {

inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

class CheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE Value)

public:
    explicit CheckBox(QWidget* parent = nullptr);
    ~CheckBox() override;
    CheckBox(const QString& caption, QWidget* parent = nullptr);

    int Value() const;
    void Value(int value);  // 380 outside 0..2

    QString Caption() const { return text(); }
    void Caption(const QString& caption) { setText(caption); }

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    void KeyUp(std::int16_t& KeyCode, std::int16_t Shift);

protected:
    void nextCheckState() override;
};

}  // namespace ui
