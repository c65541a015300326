// Two auto-repeating arrow buttons stacked; the buddy box is watched for
// its Up and Down keys.
#include "UpDown.h"

#include <algorithm>

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "TextBox.h"
#include "vb/Error.h"

namespace ui {

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setObjectName(QStringLiteral("Up"));
    down_->setObjectName(QStringLiteral("Down"));
    connect(up_, &QToolButton::clicked, this, &UpDown::Step_Up);
    connect(down_, &QToolButton::clicked, this, &UpDown::Step_Down);
}

void UpDown::Value(int value) {
    if (value < std::min(min_, max_) || value > std::max(min_, max_))
        vb::Raise(vb::vbErrInvalidPropertyValue, objectName().toStdString());
    Set(value);
}

void UpDown::Min(int value) {
    min_ = value;
    if (value_ < std::min(min_, max_) || value_ > std::max(min_, max_)) Set(min_);
}

void UpDown::Max(int value) {
    max_ = value;
    if (value_ < std::min(min_, max_) || value_ > std::max(min_, max_)) Set(max_);
}

void UpDown::BuddyControl(TextBox* buddy) {
    if (buddy_) buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_) buddy_->installEventFilter(this);
}

void UpDown::SyncBuddy(bool sync) {
    sync_buddy_ = sync;
    if (sync_buddy_ && buddy_) buddy_->Text(QString::number(value_));
}

void UpDown::Set(int value) {
    if (value == value_) return;
    value_ = value;
    if (sync_buddy_ && buddy_) buddy_->Text(QString::number(value_));
    emit Change();
}

void UpDown::Step(int direction) {
    if (!isEnabled()) return;
    int from = value_;
    // The box may hold a number the user typed since the last step.
    if (sync_buddy_ && buddy_) {
        bool number = false;
        const int typed = buddy_->Text().trimmed().toInt(&number);
        if (number) from = std::clamp(typed, std::min(min_, max_), std::max(min_, max_));
    }
    // Min above Max turns the arrows round, as on the desktop.
    const int sense = min_ <= max_ ? 1 : -1;
    const long long target = static_cast<long long>(from) + static_cast<long long>(direction) * sense * increment_;
    const int low = std::min(min_, max_);
    const int high = std::max(min_, max_);
    int next = 0;
    if (target > high)
        next = wrap_ ? low : high;
    else if (target < low)
        next = wrap_ ? high : low;
    else
        next = static_cast<int>(target);
    if (from != value_ && next == value_ && sync_buddy_ && buddy_) buddy_->Text(QString::number(value_));
    Set(next);
    if (direction > 0)
        emit UpClick();
    else
        emit DownClick();
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // The event type first: a buddy being destroyed still sends events
    // through its filters, and is no TextBox any more by then.
    if (event->type() == QEvent::KeyPress && watched == buddy_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
