// The tab strip: Tabs numbered from 1, each with a key, a caption and a tag;
// SelectedItem is the chosen tab, and Click reports a change of tab (by the
// user or by code), as the desktop's control did.  A disabled tab cannot be
// chosen by the user; code still can, and disabling the chosen tab leaves
// it chosen (Qt would move on to another, with a Click).
#pragma once

#include <functional>

#include <QString>
#include <QTabBar>

namespace ui {

class TabStrip : public QTabBar {
    Q_OBJECT

public:
    explicit TabStrip(QWidget* parent = nullptr);

    // Adds a tab at `index` (1-based; 0 at the end); returns its index.
    int Add(int index = 0, const QString& key = {}, const QString& caption = {});
    int Count() const { return count(); }
    QString Caption(int index) const;
    void Caption(int index, const QString& caption);
    QString Key(int index) const;
    int Index_Of(const QString& key) const;  // 0 when missing
    QString Tag(int index) const;
    void Tag(int index, const QString& tag);
    void Remove(int index);
    void Clear();
    bool TabEnabled(int index) const;
    void TabEnabled(int index, bool enabled);
    bool TabVisible(int index) const;
    void TabVisible(int index, bool visible);

    // The chosen tab's index (0 when there are none), and choosing one.
    int SelectedItem() const { return currentIndex() + 1; }
    void SelectedItem(int index);
    void SelectedItem(const QString& key);

signals:
    void Click();

private:
    void Check(int index) const;
    void Keeping_The_Choice(const std::function<void()>& change);
    bool filling_ = false;
};

}  // namespace ui
