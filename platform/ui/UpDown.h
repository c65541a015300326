// The desktop's up-down control: two arrows that step Value by Increment
// between Min and Max (Wrap: past one end to the other).  With a buddy
// text box and SyncBuddy, a step starts from the number in the box and
// writes the new value into it, and the Up and Down keys in the box step
// too.
//
// Events (README.md): Change follows every change of Value, by the user or
// by code; UpClick and DownClick only the user's steps, after Change.
#pragma once

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace ui {

class TextBox;

class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE Value)

public:
    explicit UpDown(QWidget* parent = nullptr);

    int Value() const { return value_; }
    void Value(int value);  // 380 outside Min..Max
    int Min() const { return min_; }
    void Min(int value);
    int Max() const { return max_; }
    void Max(int value);
    int Increment() const { return increment_; }
    void Increment(int value) { increment_ = value; }
    bool Wrap() const { return wrap_; }
    void Wrap(bool wrap) { wrap_ = wrap; }

    TextBox* BuddyControl() const { return buddy_; }
    void BuddyControl(TextBox* buddy);
    bool SyncBuddy() const { return sync_buddy_; }
    void SyncBuddy(bool sync);

    // A step as the user's click on an arrow makes it.
    void Step_Up() { Step(+1); }
    void Step_Down() { Step(-1); }

signals:
    void Change();
    void UpClick();
    void DownClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int direction);
    void Set(int value);

    QToolButton* up_;
    QToolButton* down_;
    QPointer<TextBox> buddy_;
    int value_ = 0;
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
    bool wrap_ = false;
    bool sync_buddy_ = false;
};

}  // namespace ui
