// The grid's one editing delegate: it draws the cells from the model's
// roles (text, check box, colours, fonts, alignment) and lays the grid's
// one editor, a ui::TextBox owned by Grid_Events, over the current cell.
// Qt's own editors are never made: editing runs through Grid_Events, so
// the events keep the desktop grid's order with or without a window.
#pragma once

#include <QStyledItemDelegate>

namespace ui {

class TextBox;

class Grid_Delegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
    // Puts the editor over `cell` with the cell's font and alignment.
    void Place_Editor(TextBox& editor, const QRect& cell, const QModelIndex& index) const;
    // Draws the cell, then the thin black borders its Border_Role asks for.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace ui
