// The editor's place over its cell.
#include "Grid_Delegate.h"

#include <QPainter>

#include "Grid_Model.h"

#include <QFont>

#include "TextBox.h"

namespace ui {

void Grid_Delegate::Place_Editor(TextBox& editor, const QRect& cell, const QModelIndex& index) const {
    const QVariant font = index.data(Qt::FontRole);
    // One editor serves every cell, so font and alignment are set even when the cell has none;
    // otherwise the last cell's would stay.
    editor.setFont(font.isValid() ? font.value<QFont>() : QFont());
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    editor.setAlignment(alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter);
    editor.setGeometry(cell);
    editor.show();
    editor.raise();
    // Focus comes last because a hidden widget cannot take it at once.
    editor.setFocus(Qt::OtherFocusReason);
}

void Grid_Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The borders go on after the base painting, which would otherwise cover them.
    QStyledItemDelegate::paint(painter, option, index);
    const int borders = index.data(Grid_Model::Border_Role).toInt();
    if (borders == 0) return;
    painter->save();
    // Width 0 is a cosmetic pen, one device pixel wide at any scale.
    painter->setPen(QPen(Qt::black, 0));
    const QRect r = option.rect;
    if (borders & Grid_Model::Border_Left) painter->drawLine(r.topLeft(), r.bottomLeft());
    if (borders & Grid_Model::Border_Top) painter->drawLine(r.topLeft(), r.topRight());
    if (borders & Grid_Model::Border_Right) painter->drawLine(r.topRight(), r.bottomRight());
    if (borders & Grid_Model::Border_Bottom) painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

}  // namespace ui
