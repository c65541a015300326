// The OK and Cancel buttons most dialogs close with, and the row that holds
// a dialog's buttons at its right end.
#pragma once

#include <initializer_list>
#include <utility>

#include <QHBoxLayout>
#include <QPushButton>

#include "Form.h"

namespace ui {

// cmdOK (the default button) and cmdCancel (the one Escape presses), made
// on the form in that order.
inline std::pair<QPushButton*, QPushButton*> Make_OK_Cancel(Form& form) {
    auto* ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &form);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    form.Cancel_Button(cancel);
    return {ok, cancel};
}

// The buttons at the right end of a row, in the order given.
inline QHBoxLayout* Button_Row(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons) row->addWidget(button);
    return row;
}

}  // namespace ui
