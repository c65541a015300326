// The editor's place over its cell.
#include "Grid_Delegate.h"

#include <QFont>

#include "TextBox.h"

namespace ui {

void Grid_Delegate::Place_Editor(TextBox& editor, const QRect& cell, const QModelIndex& index) const {
    const QVariant font = index.data(Qt::FontRole);
    editor.setFont(font.isValid() ? font.value<QFont>() : QFont());
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    editor.setAlignment(alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter);
    editor.setGeometry(cell);
    editor.show();
    editor.raise();
    editor.setFocus(Qt::OtherFocusReason);
}

}  // namespace ui
