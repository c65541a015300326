// The status bar with VB's Panels: numbered from 1, each with an optional
// key and a text.  Windows write progress texts into a panel and refresh.
#pragma once

#include <vector>

#include <QStatusBar>
#include <QString>

class QLabel;

namespace ui {

class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel at the end and returns its index.  A panel without a
    // width stretches over the room left.
    int Add_Panel(const QString& key = {}, const QString& text = {}, int width_twips = 0);
    int Panels_Count() const { return static_cast<int>(panels_.size()); }

    // By index (1-based) or key; 35600 / 35601 when there is no such panel.
    QString Panel_Text(int index) const;
    void Panel_Text(int index, const QString& text);
    QString Panel_Text(const QString& key) const;
    void Panel_Text(const QString& key, const QString& text);

    // Draws the bar now, even inside a long operation.
    void Refresh();

private:
    struct Panel {
        QString key;
        QLabel* label;
    };
    const Panel& At(int index) const;
    int Index_Of(const QString& key) const;

    std::vector<Panel> panels_;
};

}  // namespace ui
