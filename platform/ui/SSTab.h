// The tabbed dialog control: tabs numbered from 0, each with a page that
// holds its controls, so a window's tab shows its own controls only.  Tab
// is the tab shown; TabEnabled and TabVisible switch single tabs off.
//
// Events (README.md): Click(PreviousTab) follows every change of Tab, by
// the user (a click, the access key of a caption, Ctrl+Tab) or by code;
// adding tabs and switching tabs off raise nothing.
#pragma once

#include <QString>
#include <QTabWidget>

namespace ui {

class TabStrip;

class SSTab : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(int Tab READ Tab WRITE Tab)

public:
    explicit SSTab(QWidget* parent = nullptr);

    // Adds a tab with an empty page; returns its number.
    int Add_Tab(const QString& caption);
    int Tabs() const { return count(); }
    // Adds or removes tabs at the end to make `count` ("Tab n" captions).
    void Tabs(int count);

    int Tab() const { return currentIndex(); }
    void Tab(int index);  // 380 outside the tabs

    QString TabCaption(int index) const;
    void TabCaption(int index, const QString& caption);
    bool TabEnabled(int index) const;
    void TabEnabled(int index, bool enabled);
    bool TabVisible(int index) const;
    void TabVisible(int index, bool visible);

    // The page of a tab: the parent of the controls shown on it.
    QWidget& Page(int index) const;
    // The tab whose page holds the control (at any depth); -1 for none.
    int Tab_Of(const QWidget& control) const;

signals:
    void Click(int PreviousTab);

private:
    void Check(int index) const;

    TabStrip* bar_;
    int shown_ = -1;      // the tab shown, for the next Click
    bool adding_ = false;
};

}  // namespace ui
