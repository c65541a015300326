// The list box over a one-column item model.  The user's clicks and keys
// reach us as selection changes; changes made here run with `quiet_` set so
// that they raise Click only where the desktop did.
#include "ListBox.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>

#include "Control_Errors.h"
#include "Control_Events.h"
#include "vb/Error.h"

namespace ui {

// Wires the list up in an order that matters: setModel() creates the selection model, so the
// connection to selectionChanged has to come after it. items_ is built from *model_, which works
// because model_ is declared first in the class.
ListBox::ListBox(QWidget* parent) : QListView(parent), model_(new QStandardItemModel(this)), items_(*model_, *this) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    MultiSelect(vbMultiSelectNone);
    Hand_On_Events(*new Control_Events(*this), *this);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // A change made by code sets quiet_ and reports its own Click afterwards where one is due,
        // so letting this one through would raise Click twice.
        if (!quiet_) emit Click();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        if (at.isValid()) emit DblClick();
    });
}

// What is chosen, as one text: the caret's row and the selected rows.
QString ListBox::Choice() const {
    // With one entry chosen in row 2 this gives "2,2", and with none "-1". The caret's row is
    // included because in the multi-select modes it can move while the selection stays the same,
    // for instance from "2,2" to "5,2".
    QString choice = QString::number(ListIndex());
    for (const QModelIndex& at : selectionModel()->selectedRows()) choice += QLatin1Char(',') + QString::number(at.row());
    return choice;
}

template <class Change>
bool ListBox::Quietly(Change&& change) {
    const QString before = Choice();
    // The earlier value is put back rather than false, so a nested call does not turn Click on
    // again while the outer change is still running.
    const bool was = quiet_;
    quiet_ = true;
    change();
    quiet_ = was;
    return Choice() != before;
}

int ListBox::AddItem(const QString& item, int index) {
    int at = -1;
    // Quietly returns whether the choice changed, so the new row comes out through the captured
    // `at`. Its result is dropped: an entry inserted above the chosen one shifts the row numbers,
    // and that is no Click.
    Quietly([&] { at = items_.AddItem(item, index); });
    return at;
}

void ListBox::RemoveItem(int index) {
    Quietly([&] {
        // Has to be read before the removal, since afterwards ListIndex() speaks of the renumbered
        // rows.
        const bool chosen = index == ListIndex();
        items_.RemoveItem(index);
        // Qt hands the choice on to the next entry; the desktop left none.
        if (!chosen) return;
        // With a single choice both caret and selection go. In the multi-select modes just the
        // caret goes, and the other selected entries stay selected.
        if (multi_select_ == vbMultiSelectNone)
            selectionModel()->clear();
        else
            selectionModel()->clearCurrentIndex();
    });
}

void ListBox::Clear() {
    Quietly([&] { items_.Clear(); });
}

void ListBox::Sorted(bool sorted) {
    // Entries move, so the choice is kept by text.
    const QString chosen = Text();
    Quietly([&] {
        items_.Sorted(sorted);
        if (!chosen.isEmpty()) {
            const int index = items_.Find_Exact(chosen);
            selectionModel()->setCurrentIndex(model_->index(index, 0), QItemSelectionModel::ClearAndSelect);
        }
    });
}

int ListBox::ListIndex() const {
    const QModelIndex current = selectionModel()->currentIndex();
    if (!current.isValid()) return -1;
    // With one choice, an entry unselected by code leaves none chosen.
    if (multi_select_ == vbMultiSelectNone && !selectionModel()->isSelected(current)) return -1;
    return current.row();
}

void ListBox::ListIndex(int index) {
    // Checked first, so a bad index raises its error before the selection is touched.
    items_.Check_ListIndex(index);
    const bool changed = Quietly([&] {
        if (index < 0) {
            selectionModel()->clear();
            return;
        }
        // In the multi-select modes ListIndex is just the caret, so moving it must leave the
        // selected entries alone.
        const auto how = multi_select_ == vbMultiSelectNone ? QItemSelectionModel::ClearAndSelect
                                                              : QItemSelectionModel::NoUpdate;
        selectionModel()->setCurrentIndex(model_->index(index, 0), how);
        scrollTo(model_->index(index, 0));
    });
    // Setting the index that is already current leaves Choice() the same and raises no Click.
    if (changed) emit Click();
}

void ListBox::MultiSelect(int mode) {
    // A mode out of range becomes the nearest valid one: -1 gives 0 and 7 gives 2.
    multi_select_ = std::clamp(mode, vbMultiSelectNone, vbMultiSelectExtended);
    switch (multi_select_) {
        case vbMultiSelectSimple: setSelectionMode(QAbstractItemView::MultiSelection); break;
        case vbMultiSelectExtended: setSelectionMode(QAbstractItemView::ExtendedSelection); break;
        default: setSelectionMode(QAbstractItemView::SingleSelection); break;
    }
}

bool ListBox::Selected(int index) const {
    if (index < 0 || index >= ListCount()) Raise_Control_Error(kErrInvalidArrayIndex, objectName().toStdString());
    return selectionModel()->isSelected(model_->index(index, 0));
}

void ListBox::Selected(int index, bool selected) {
    // The getter also does the range check, so a bad index raises here before anything changes.
    // Writing the state an entry already has ends here without a Click.
    if (Selected(index) == selected) return;
    const bool changed = Quietly([&] {
        const QModelIndex at = model_->index(index, 0);
        if (multi_select_ == vbMultiSelectNone) {
            if (selected)
                selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
            else
                selectionModel()->select(at, QItemSelectionModel::Deselect);
        } else {
            // select() leaves the caret where it is, so ListIndex keeps its value while SelCount
            // changes.
            selectionModel()->select(at, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
        }
    });
    if (changed) emit Click();
}

int ListBox::SelCount() const { return static_cast<int>(selectionModel()->selectedRows().size()); }

int ListBox::TopIndex() const {
    // One pixel inside the viewport's corner. When no entry lies there, a list with entries
    // answers 0 and an empty one -1.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : (ListCount() > 0 ? 0 : -1);
}

void ListBox::TopIndex(int index) {
    if (index < 0 || index >= ListCount()) vb::Raise(vb::vbErrInvalidPropertyValue, objectName().toStdString());
    // The view does not scroll past its end, so for an entry on the last page TopIndex() can read
    // back a smaller number.
    scrollTo(model_->index(index, 0), QAbstractItemView::PositionAtTop);
}

// Runs while the members and the QListView base still exist, since they are destroyed after this
// body.
ListBox::~ListBox() { Control_Events::Release(*this); }

}  // namespace ui
