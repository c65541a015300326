// The fixed columns' view: what it shows follows the grid, and what the user
// does on it goes to the grid.
#include "Grid_Fixed_View.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "Grid_Header.h"
#include "Grid_View.h"

namespace ui {

// A second table sits over the grid's left edge, sharing its model, selection model and delegate,
// so both show the same cells and current row. Columns sets how many columns stay put and calls
// Follow_Grid, which copies sizes, hidden columns and place from the grid. The view starts hidden
// and only Follow_Grid shows it, so that must run again when the grid's layout changes. Scroll
// bars are linked both ways, and mouse and wheel input is passed to the grid, which alone acts on
// it.
Grid_Fixed_View::Grid_Fixed_View(Grid_View& grid) : QTableView(&grid), grid_(grid) {
    setObjectName(grid.objectName() + QStringLiteral("_Fixed"));
    setModel(&grid.Model());
    setSelectionModel(grid.selectionModel());
    setItemDelegate(grid.itemDelegate());
    auto* header = new Grid_Header(grid.Model(), this);
    setHorizontalHeader(header);
    connect(header, &QHeaderView::sectionClicked, &grid, [&grid](int col) { grid.Events().Head_Click(col); });
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(grid.verticalScrollMode());
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The rows scroll together, whichever view moved them.
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // The two links do not loop, because QScrollBar emits valueChanged only when the value
    // differs.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, grid.verticalScrollBar(), &QScrollBar::setValue);
    hide();
}

void Grid_Fixed_View::Columns(int count) {
    count_ = std::max(0, count);
    Follow_Grid();
}

int Grid_Fixed_View::Fixed_Width() const {
    int width = 0;
    // count_ may exceed the model's columns, so the smaller bound applies.
    for (int c = 0; c < std::min(count_, grid_.Model().columnCount()); ++c)
        if (!grid_.isColumnHidden(c)) width += grid_.columnWidth(c);
    return width;
}

void Grid_Fixed_View::Follow_Grid() {
    if (count_ == 0) {
        hide();
        return;
    }
    const int cols = grid_.Model().columnCount();
    for (int c = 0; c < cols; ++c) {
        // Later columns are hidden rather than left out, so column numbers stay the same as the
        // grid's.
        setColumnHidden(c, c >= count_ || grid_.isColumnHidden(c));
        if (c < count_) setColumnWidth(c, grid_.columnWidth(c));
    }
    verticalHeader()->setDefaultSectionSize(grid_.verticalHeader()->defaultSectionSize());
    horizontalHeader()->setVisible(!grid_.horizontalHeader()->isHidden());
    horizontalHeader()->setFixedHeight(grid_.horizontalHeader()->height());
    const int frame = grid_.frameWidth();
    const int left = frame + (grid_.verticalHeader()->isHidden() ? 0 : grid_.verticalHeader()->width());
    const int header = grid_.horizontalHeader()->isHidden() ? 0 : grid_.horizontalHeader()->height();
    // The viewport's height plus the header's ends the overlay above a horizontal scroll bar. With
    // a frame of 1 and row heads 30 wide, it starts at x = 31.
    setGeometry(left, frame, Fixed_Width(), grid_.viewport()->height() + header);
    verticalScrollBar()->setValue(grid_.verticalScrollBar()->value());
    show();
    raise();
}

void Grid_Fixed_View::mousePressEvent(QMouseEvent* event) {
    // This view takes no focus itself, so a click must hand the keyboard to the grid.
    grid_.setFocus(Qt::MouseFocusReason);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && event->button() == Qt::LeftButton) grid_.Click_At(at);
    event->accept();
}

void Grid_Fixed_View::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && event->button() == Qt::LeftButton) grid_.Double_Click_At(at);
    event->accept();
}

// The wheel scrolls the grid, as over the rest of it.
void Grid_Fixed_View::wheelEvent(QWheelEvent* event) { QApplication::sendEvent(grid_.viewport(), event); }

}  // namespace ui
