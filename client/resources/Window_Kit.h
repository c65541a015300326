// Small pieces the resource windows share: the loading flag held for a
// scope, the window or button-face background of an editable control, and
// the text of a record's value for a control.
#pragma once

#include <string>

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "vb/Convert.h"
#include "vb/Variant.h"

namespace resources {

// True for as long as it lives and false again however the scope ends, so
// an error while a window fills its controls cannot leave the flag set and
// every later edit ignored.
class Loading_Scope {
public:
    explicit Loading_Scope(bool& flag) : flag_(flag) { flag_ = true; }
    ~Loading_Scope() { flag_ = false; }
    Loading_Scope(const Loading_Scope&) = delete;
    Loading_Scope& operator=(const Loading_Scope&) = delete;

private:
    bool& flag_;
};

// The window background (white) when the control may be edited, the
// button face when not.
inline void Set_Background(QWidget& control, bool enabled) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, enabled ? QColor(Qt::white) : control.palette().color(QPalette::Button));
    control.setPalette(palette);
}

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline QString Q(const vb::Variant& value) { return QString::fromStdString(vb::Text(value)); }

}  // namespace resources
