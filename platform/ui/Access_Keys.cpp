// Labels' access keys reach their buddies: found by tab order first, by
// place second.
#include "Access_Keys.h"

#include <algorithm>
#include <climits>
#include <vector>

#include <QLabel>
#include <QWidget>

#include "Tab_Order.h"

namespace ui {

namespace {

// Finds the control a marked label should pass its access key to and makes it the label's buddy.
// Give_Labels_Buddies filters the window's labels and asks Access_Key_Target, which tries
// By_Tab_Order and turns to By_Place only when that finds nothing. Both searches put their
// candidates through Takes_Focus, so labels, windows and widgets that Tab cannot reach are never
// chosen.
bool Takes_Focus(const QWidget& widget) {
    return (widget.focusPolicy() & Qt::TabFocus) && !qobject_cast<const QLabel*>(&widget) && !widget.isWindow();
}

// The widget that stands for a control in the window's tab order: a control
// made of parts (a combo's edit box) has its number on the outer widget.
QWidget* By_Tab_Order(const QLabel& label, QWidget& window) {
    const int mine = TabIndex(label);
    if (mine < 0) return nullptr;
    QWidget* best = nullptr;
    int best_index = INT_MAX;
    for (QWidget* each : window.findChildren<QWidget*>()) {
        const int index = TabIndex(*each);
        // Keeps the smallest index above the label's: with the label at 3 and controls at 7, 4 and
        // 5, 7 is taken, 4 replaces it and 5 is refused.
        if (index <= mine || index >= best_index || !Takes_Focus(*each)) continue;
        best = each;
        best_index = index;
    }
    return best;
}

QWidget* By_Place(const QLabel& label) {
    QWidget* parent = label.parentWidget();
    if (!parent) return nullptr;
    const QRect me = label.geometry();
    QWidget* beside = nullptr;
    int beside_gap = INT_MAX;
    QWidget* below = nullptr;
    long below_distance = LONG_MAX;
    for (QObject* object : parent->children()) {
        auto* each = qobject_cast<QWidget*>(object);
        if (!each || each == &label || !Takes_Focus(*each)) continue;
        const QRect it = each->geometry();
        const int middle = it.center().y();
        // A control is on the label's line when its vertical middle falls within the label's
        // height, so a field taller than its label can still count.
        if (middle >= me.top() && middle <= me.bottom() && it.left() >= me.left()) {
            const int gap = it.left() - me.right();
            if (gap < beside_gap) {
                beside = each;
                beside_gap = gap;
            }
        } else if (it.top() >= me.top()) {
            const long dy = it.top() - me.top();
            const long dx = std::abs(it.left() - me.left());
            // A control 10 down and 30 across scores 70 and beats one 20 straight down, which
            // scores 80.
            const long distance = dy * 4 + dx;  // a line down counts more than a step across
            if (distance < below_distance) {
                below = each;
                below_distance = distance;
            }
        }
    }
    return beside ? beside : below;
}

}  // namespace

bool Has_Access_Key_Mark(const QString& caption) {
    // Stopping one short keeps caption[i + 1] in range, so a final "&" marks nothing.
    for (int i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == QLatin1Char('&') && !caption[i + 1].isSpace()) return true;
    return false;
}

QWidget* Access_Key_Target(const QLabel& label) {
    QWidget* window = label.window();
    if (QWidget* next = window ? By_Tab_Order(label, *window) : nullptr) return next;
    return By_Place(label);
}

void Give_Labels_Buddies(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() || label->textFormat() == Qt::RichText || !Has_Access_Key_Mark(label->text())) continue;
        // Text that Qt would detect as rich may hold "&" as part of an entity, not as a key.
        if (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())) continue;
        if (QWidget* target = Access_Key_Target(*label)) label->setBuddy(target);
    }
}

}  // namespace ui
