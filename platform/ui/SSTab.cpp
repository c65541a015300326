// A QTabWidget whose bar is our TabStrip, so the per-tab rules (keeping the
// choice when a tab is switched off) live in one place.
#include "SSTab.h"

#include "TabStrip.h"
#include "vb/Error.h"

namespace ui {

// Shows numbered tabs, each with a page of its own, and turns Qt's change signal into Click with
// the number of the tab left. Qt reports just the new tab, so shown_ remembers the last one. While
// tabs are added or removed, adding_ holds Click back, but shown_ still follows. Tabs count from 0
// here and from 1 in bar_, so calls passed on to the bar add 1.
SSTab::SSTab(QWidget* parent) : QTabWidget(parent), bar_(new TabStrip(this)) {
    setTabBar(bar_);
    connect(this, &QTabWidget::currentChanged, this, [this](int now) {
        const int previous = shown_;
        shown_ = now;
        if (!adding_ && previous >= 0 && now != previous) emit Click(previous);
    });
}

void SSTab::Check(int index) const {
    if (index < 0 || index >= count()) vb::Raise(vb::vbErrInvalidPropertyValue, objectName().toStdString());
}

int SSTab::Add_Tab(const QString& caption) {
    auto* page = new QWidget;
    // count() is read before the page goes in, so the first page is Page0 and the name matches the
    // tab's number.
    page->setObjectName(QStringLiteral("Page%1").arg(count()));
    adding_ = true;  // the first tab becomes the one shown without a click
    const int index = addTab(page, caption);
    adding_ = false;
    return index;
}

void SSTab::Tabs(int wanted) {
    if (wanted < 1) vb::Raise(vb::vbErrInvalidPropertyValue, objectName().toStdString());
    while (count() < wanted) Add_Tab(QStringLiteral("Tab %1").arg(count()));
    while (count() > wanted) {
        // removeTab takes the page out without deleting it, so the pointer is fetched first and
        // the page, with the controls on it, is deleted afterwards.
        QWidget* page = widget(count() - 1);
        adding_ = true;
        removeTab(count() - 1);
        adding_ = false;
        delete page;
    }
}

void SSTab::Tab(int index) {
    Check(index);
    setCurrentIndex(index);
}

QString SSTab::TabCaption(int index) const {
    Check(index);
    return tabText(index);
}

void SSTab::TabCaption(int index, const QString& caption) {
    Check(index);
    setTabText(index, caption);
}

bool SSTab::TabEnabled(int index) const {
    Check(index);
    return bar_->TabEnabled(index + 1);
}

void SSTab::TabEnabled(int index, bool enabled) {
    Check(index);
    bar_->TabEnabled(index + 1, enabled);
}

bool SSTab::TabVisible(int index) const {
    Check(index);
    return bar_->TabVisible(index + 1);
}

void SSTab::TabVisible(int index, bool visible) {
    Check(index);
    bar_->TabVisible(index + 1, visible);
}

QWidget& SSTab::Page(int index) const {
    Check(index);
    return *widget(index);
}

int SSTab::Tab_Of(const QWidget& control) const {
    // isAncestorOf is false for the widget itself, so the page is also compared directly and
    // counts as being on its own tab.
    for (int i = 0; i < count(); ++i)
        if (widget(i) == &control || widget(i)->isAncestorOf(&control)) return i;
    return -1;
}

}  // namespace ui
