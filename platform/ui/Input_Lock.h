// Locked for a control that Qt cannot make read-only (the combos): while
// locked, the user's clicks, keys and wheel turns do nothing, though Tab
// still moves on and Enter and Escape still reach the window's buttons.
// What code sets is not affected.
#pragma once

#include <QObject>

class QWidget;

namespace ui {

class Input_Lock : public QObject {
    Q_OBJECT

public:
    explicit Input_Lock(QWidget& control);

    bool Locked() const { return locked_; }
    void Locked(bool locked) { locked_ = locked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool locked_ = false;
};

}  // namespace ui
