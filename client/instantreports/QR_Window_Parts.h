// Small pieces the instant-report windows share: a named button, a
// control's place in twips, and the busy cursor for a scope.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QString>

#include "ui/Twips.h"

namespace qr_window {

inline QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& tip = {}) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    if (!tip.isEmpty()) button->setToolTip(tip);
    return button;
}

inline int Left_Of(const QWidget& w) { return ui::Pixels_To_Twips(w.x()); }
inline int Top_Of(const QWidget& w) { return ui::Pixels_To_Twips(w.y()); }
inline int Width_Of(const QWidget& w) { return ui::Pixels_To_Twips(w.width()); }
inline int Height_Of(const QWidget& w) { return ui::Pixels_To_Twips(w.height()); }

// The hourglass while a scope runs.
class Wait_Cursor {
public:
    Wait_Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Wait_Cursor() { QApplication::restoreOverrideCursor(); }
    Wait_Cursor(const Wait_Cursor&) = delete;
    Wait_Cursor& operator=(const Wait_Cursor&) = delete;
};

}  // namespace qr_window
