// The list view's wiring between the model's selection and the view's,
// its events, and the sorted headings' pictures.
#include "ListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "Control_Events.h"
#include "ImageList.h"
#include "Key_Codes.h"
#include "Twips.h"

namespace ui {

// Joins a tree view to a ListItems model and keeps their two selections in step. Changes made in
// the model arrive by Selection_Changed, layoutChanged or modelReset and are pushed to the view by
// Show_Model_Selection; the user's changes arrive by selectionChanged and are read back by
// Take_View_Selection. Both set syncing_, so neither answers the signals the other causes, and
// applying_widths_ does the same for column widths. The model counts rows and columns from 1 and
// Qt from 0, so code crossing between them shifts by one.
ListView::ListView(QWidget* parent) : QTreeView(parent), items_(new ui::ListItems(this)) {
    setModel(items_);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);

    connect(items_, &ui::ListItems::Selection_Changed, this, &ListView::Show_Model_Selection);
    connect(items_, &QAbstractItemModel::layoutChanged, this, &ListView::Show_Model_Selection);
    // Connected after setModel, so this runs after the view's own handling of the reset, which
    // drops its selection; widths and selection are then put back from the model.
    connect(items_, &QAbstractItemModel::modelReset, this, [this] {
        Apply_Column_Widths();
        Show_Model_Selection();
    });
    connect(items_, &ui::ListItems::ItemCheck, this, &ListView::ItemCheck);
    // The selection model exists only once setModel has run, and another setModel would replace it
    // and leave this connection behind.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListView::Take_View_Selection);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        if (at.isValid() && at.row() < items_->Count()) emit ItemClick(items_->Item(at.row() + 1));
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { emit DblClick(); });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) { emit ColumnClick(section + 1); });
    // A width the user drags is the column's own, so it survives the next
    // reset and can be copied to another list.
    connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Resizes made by code are reported here too. Without the flag, a stored width would be
        // overwritten by its own value after a trip through whole pixels.
        if (applying_widths_ || section >= items_->Columns_Count()) return;
        items_->Column_Width(section + 1, Pixels_To_Twips(size));
    });
    Hand_On_Events(*new Control_Events(*this), *this);
}

// Runs before the base destructors, so Release still gets a complete QTreeView.
ListView::~ListView() { Control_Events::Release(*this); }

void ListView::Column_Width(int column, int width_twips) {
    items_->Column_Width(column, width_twips);
    applying_widths_ = true;
    setColumnWidth(column - 1, Twips_To_Pixels(items_->Column_At(column).width));
    applying_widths_ = false;
}

// The view makes its first row current when it gains the focus with none,
// and then outlines a row that nothing selected.  A list with nothing
// selected keeps no current row; the first arrow key still reaches the
// first row.
void ListView::focusInEvent(QFocusEvent* event) {
    QItemSelectionModel* selection = selectionModel();
    // Read before the base handler, which may itself make the first row current.
    const bool had_current = selection && selection->currentIndex().isValid();
    QTreeView::focusInEvent(event);
    if (selection && !had_current && !selection->hasSelection())
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
    // The base goes first: it emits clicked, so ItemClick is raised before MouseUp.
    QTreeView::mouseReleaseEvent(event);
    // Left, right and middle give 1, 2 and 4; another button leaves 0.
    std::int16_t button = 0;
    if (event->button() == Qt::LeftButton) button = 1;
    else if (event->button() == Qt::RightButton) button = 2;
    else if (event->button() == Qt::MiddleButton) button = 4;
    // The position is relative to the viewport, so y counts from below the headings.
    const QPoint at = event->position().toPoint();
    emit MouseUp(button, static_cast<std::int16_t>(Vb_Shift(event->modifiers())), Pixels_To_Twips(at.x()),
                 Pixels_To_Twips(at.y()));
}

bool ListView::viewportEvent(QEvent* event) {
    // A plain fill still deferred (painted before the event loop turned, as
    // a picture taken straight after the fill is) is settled first.
    if (event->type() == QEvent::Paint) items_->Settle();
    return QTreeView::viewportEvent(event);
}

QIcon ListView::Sort_Icon(int order) {
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x40, 0x40, 0x40));
    const QPolygonF up{QPointF(6, 2), QPointF(11, 9), QPointF(1, 9)};
    const QPolygonF down{QPointF(1, 3), QPointF(11, 3), QPointF(6, 10)};
    // An order other than lvwDescending gets the upward triangle.
    painter.drawPolygon(order == lvwDescending ? down : up);
    return QIcon(picture);
}

// Call this before Set_Header_Images, which keeps a copy: pictures added later would not reach the
// headings.
void ListView::Add_Sort_Icons(ImageList& images) {
    images.Add(QStringLiteral("Ascending"), Sort_Icon(lvwAscending));
    images.Add(QStringLiteral("Descending"), Sort_Icon(lvwDescending));
}

int ListView::Add_Column(const QString& text, int width_twips, const QString& key, int alignment) {
    return items_->Add_Column(text, width_twips, key, alignment);
}

void ListView::MultiSelect(bool multi) {
    items_->MultiSelect(multi);
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListView::Column_Hidden(int column, bool hidden) {
    // Kept in the model because Apply_Column_Widths sets each column's visibility from this flag
    // after a reset.
    items_->Column_At(column).hidden = hidden;
    setColumnHidden(column - 1, hidden);
}

void ListView::Apply_Column_Widths() {
    applying_widths_ = true;
    for (int c = 1; c <= items_->Columns_Count(); ++c) {
        const auto& column = items_->Column_At(c);
        setColumnWidth(c - 1, Twips_To_Pixels(column.width));
        setColumnHidden(c - 1, column.hidden);
    }
    applying_widths_ = false;
}

void ListView::Show_Model_Selection() {
    if (syncing_) return;
    syncing_ = true;
    QItemSelection selection;
    // The count lets the scan stop early: with items 3 and 7 selected it ends after 7, and with
    // none selected it reads no item.
    for (int i = 1, left = items_->Selected_Count(); left > 0 && i <= items_->Count(); ++i) {
        if (items_->Item(i).Selected()) {
            --left;
            const QModelIndex first = items_->index(i - 1, 0);
            // The range spans the whole row, since isRowSelected in Take_View_Selection is true
            // only when the full row is selected.
            const QModelIndex last = items_->index(i - 1, items_->columnCount() - 1);
            selection.select(first, last);
        }
    }
    // One call replaces the whole selection, so rows no longer selected in the model are cleared
    // as well.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row without touching the selection just set. With no current item
    // the view's current row stays as it is.
    if (ListItem* current = items_->SelectedItem())
        selectionModel()->setCurrentIndex(items_->index(current->Index() - 1, 0), QItemSelectionModel::NoUpdate);
    syncing_ = false;
}

void ListView::Take_View_Selection() {
    if (syncing_) return;
    syncing_ = true;
    const QModelIndex current = selectionModel()->currentIndex();
    for (int i = 1; i <= items_->Count(); ++i) {
        const bool selected = selectionModel()->isRowSelected(i - 1, {});
        ListItem& item = items_->Item(i);
        // Only items whose state differs are written.
        if (item.Selected() != selected) {
            if (selected && current.isValid() && current.row() != i - 1 && items_->MultiSelect()) {
                // Keep the current item as the one the user is on.
                item.Selected(true);
            } else {
                item.Selected(selected);
            }
        }
    }
    // Done after the loop, so SelectedItem ends on the user's row and not on a later one.
    // Shift-clicking from item 5 up to item 2 selects 2 to 5 with current.row() at 1, so item 2 is
    // set. A current row that is not selected, as after a Ctrl-click that clears it, is passed
    // over.
    if (current.isValid() && current.row() < items_->Count() && items_->Item(current.row() + 1).Selected())
        items_->SelectedItem(&items_->Item(current.row() + 1));
    syncing_ = false;
}

}  // namespace ui
