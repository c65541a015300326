// Small pieces the resource windows share: the loading flag held for a
// scope, the window or button-face background of an editable control, the
// question about pending changes, and the text of a record's value.
#pragma once

#include <string>

#include <QColor>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "modGeneral.h"
#include "ui/Dialog_Buttons.h"
#include "ui/Form.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"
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

// The question before an action that would replace the record, or before
// closing, when changes are pending: Cancel stops the action, Yes saves
// (and stops it when the save fails), No gives the changes up.
template <class Save, class Give_Up>
bool Check_Save_Changes(bool changed, Save save, Give_Up give_up) {
    if (!changed) return true;
    switch (modGeneral::Ask_Save_Changes(false)) {
        case vb::vbCancel: return false;
        case vb::vbYes: return save();
        default: give_up(); return true;
    }
}

// A button named as the system names it; holding the focus never makes it
// the default button.
inline QPushButton* Named_Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// OK, Cancel (the window's cancel button, Esc) and Apply at the right of a row.
struct Dialog_Buttons {
    QPushButton *ok, *cancel, *apply;
    QHBoxLayout* row;
};
inline Dialog_Buttons OK_Cancel_Apply(ui::Form& form, const QString& apply_caption = QStringLiteral("&Apply")) {
    Dialog_Buttons b{Named_Button(&form, "cmdOK", QStringLiteral("OK")),
                     Named_Button(&form, "cmdCancel", QStringLiteral("Cancel")),
                     Named_Button(&form, "cmdApply", apply_caption), nullptr};
    form.Cancel_Button(b.cancel);
    b.row = ui::Button_Row({b.ok, b.cancel, b.apply});
    return b;
}

// A caption with " (Read Only)" once when read only, without it when not.
inline QString Read_Only_Caption(QString caption, bool read_only) {
    caption.remove(QStringLiteral(" (Read Only)"));
    return read_only ? caption + QStringLiteral(" (Read Only)") : caption;
}

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline QString Q(const vb::Variant& value) { return QString::fromStdString(vb::Text(value)); }

}  // namespace resources
