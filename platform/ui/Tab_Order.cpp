// The tab order kept as a dynamic property per control ("TabIndex"), so a
// window's numbering is read back from its controls alone.
#include "Tab_Order.h"

#include <algorithm>
#include <vector>

#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

// Stores each control's place and stop flag as properties on the control itself. Giving a control
// a place rebuilds the window's whole numbering through Ordered and then relinks Qt's tab chain to
// match. Containers that take no focus are represented by the controls inside them.
constexpr const char* kTab_Index = "TabIndex";
constexpr const char* kTab_Stop = "TabStop";

bool Takes_Focus(const QWidget& widget) { return widget.focusPolicy() != Qt::NoFocus; }

void Set_Stop(QWidget& widget, bool stop) {
    const int policy = widget.focusPolicy();
    // Changes just the tab bit: StrongFocus, 11, becomes 10 without it, so a click still gives the
    // focus.
    widget.setFocusPolicy(static_cast<Qt::FocusPolicy>(stop ? (policy | Qt::TabFocus) : (policy & ~Qt::TabFocus)));
}

// The controls of the window that have a place, in order.
std::vector<QWidget*> Ordered(QWidget& window) {
    std::vector<QWidget*> controls;
    for (QWidget* each : window.findChildren<QWidget*>())
        if (each->property(kTab_Index).isValid()) controls.push_back(each);
    // Stable, so controls with equal numbers keep the order in which findChildren gave them.
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return a->property(kTab_Index).toInt() < b->property(kTab_Index).toInt();
    });
    return controls;
}

}  // namespace

bool TabStop(const QWidget& control) {
    // The stored answer comes first because a container without focus has no tab bit of its own to
    // read.
    const QVariant stored = control.property(kTab_Stop);
    if (stored.isValid()) return stored.toBool();
    return (control.focusPolicy() & Qt::TabFocus) != 0;
}

void TabStop(QWidget& control, bool stop) {
    control.setProperty(kTab_Stop, stop);
    if (Takes_Focus(control)) {
        Set_Stop(control, stop);
        return;
    }
    for (QWidget* inner : control.findChildren<QWidget*>())
        if (Takes_Focus(*inner)) Set_Stop(*inner, stop);
}

int TabIndex(const QWidget& control) {
    const QVariant stored = control.property(kTab_Index);
    return stored.isValid() ? stored.toInt() : -1;
}

void TabIndex(QWidget& control, int index) {
    QWidget* window = control.window();
    std::vector<QWidget*> controls = Ordered(*window);
    // The control leaves the list before it is placed, so its old place does not count. With A, B,
    // C, D at 0 to 3, giving D place 1 yields A, D, B, C, numbered afresh from 0.
    controls.erase(std::remove(controls.begin(), controls.end(), &control), controls.end());
    // A number below 0 means the front and one beyond the list means the end.
    const auto at = static_cast<std::size_t>(std::clamp<int>(index, 0, static_cast<int>(controls.size())));
    controls.insert(controls.begin() + static_cast<std::ptrdiff_t>(at), &control);
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->setProperty(kTab_Index, static_cast<int>(i));
        // A user control's chain runs through the controls inside it, in
        // their own order.
        QWidget* first = controls[i];
        QWidget* last = first;
        if (!Takes_Focus(*first)) {
            std::vector<QWidget*> inner;
            for (QWidget* w : first->findChildren<QWidget*>())
                if (Takes_Focus(*w)) inner.push_back(w);
            // A label keeps its number but previous stays as it was, so the controls on either
            // side of it are linked directly.
            if (inner.empty()) continue;
            first = inner.front();
            last = inner.back();
        }
        // setTabOrder needs both widgets in one window, and findChildren also returns the contents
        // of child dialogs.
        if (previous && previous->window() == first->window()) QWidget::setTabOrder(previous, first);
        // The next control is linked after the last inner one, so Tab passes through the whole
        // container first.
        previous = last;
    }
}

}  // namespace ui
