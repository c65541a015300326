// The grids' shared view wiring.
#include "Grid_View.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "Grid_Delegate.h"
#include "Grid_Fixed_View.h"
#include "Grid_Header.h"
#include "TextBox.h"
#include "Twips.h"

namespace ui {

// Passes keys, clicks and head clicks to events_, which holds the current cell and the editor, and
// answers its signals by moving the view's selection and placing that editor. events_ counts the
// fixed rows and Qt's indexes do not, so a row goes through Qt_Row or Grid_Row whenever it crosses
// between them. fixed_ is null until columns are first fixed, so code here checks it before use.
// The model is built first, because the events and the header take a reference to it.
Grid_View::Grid_View(QWidget* parent)
    : QTableView(parent), model_(new Grid_Model(this)), events_(new Grid_Events(*model_, this)),
      delegate_(new Grid_Delegate(this)), header_(new Grid_Header(*model_, this)) {
    setModel(model_);
    setHorizontalHeader(header_);
    setItemDelegate(delegate_);
    // Qt must not open editors of its own: the one editor belongs to events_ and appears through
    // Editor_Opened.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    events_->Editor().setParent(viewport());
    events_->Editor().hide();

    connect(model_, &Grid_Model::Columns_Changed, this, &Grid_View::Apply_Columns);
    connect(model_, &QAbstractItemModel::modelReset, this, &Grid_View::Apply_Columns);
    connect(events_, &Grid_Events::RowColChange, this, &Grid_View::Show_Current);
    connect(events_, &Grid_Events::Editor_Opened, this, &Grid_View::Place_Editor);
    // The focus comes back only if the grid or its editor still has it, so an editor that closes
    // because the user went to another control does not pull the focus back.
    connect(events_, &Grid_Events::Editor_Closed, this, [this] {
        if (hasFocus() || events_->Editor().hasFocus()) setFocus(Qt::OtherFocusReason);
    });
    connect(header_, &QHeaderView::sectionClicked, this, [this](int col) { events_->Head_Click(col); });
}

// The editor may sit in the viewport, which goes with the base class; the
// state machine and its editor go first, while this view is whole.
Grid_View::~Grid_View() { delete events_; }

void Grid_View::Apply_Columns() {
    for (int c = 0; c < model_->Cols(); ++c) {
        const Grid_Column& column = model_->Column(c);
        setColumnWidth(c, Twips_To_Pixels(column.Width));
        setColumnHidden(c, !column.Visible);
    }
    header_->updateGeometry();
    if (fixed_) fixed_->Follow_Grid();
}

// The second view is made at the first count above 0 and then kept. A later 0 is only passed on to
// it, and Fixed_Width and View_Of then act as if there were none.
void Grid_View::Fixed_Columns(int count) {
    if (!fixed_) {
        if (count <= 0) return;
        fixed_ = new Grid_Fixed_View(*this);
        // Whole pixels: the scrolled columns slide out from under the fixed ones.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        connect(header_, &QHeaderView::sectionResized, fixed_, [this] { fixed_->Follow_Grid(); });
        connect(header_, &QHeaderView::geometriesChanged, fixed_, [this] { fixed_->Follow_Grid(); });
    }
    fixed_->Columns(count);
}

int Grid_View::Fixed_Columns() const { return fixed_ ? fixed_->Columns() : 0; }

int Grid_View::Fixed_Width() const { return fixed_ && fixed_->Columns() > 0 ? fixed_->Fixed_Width() : 0; }

QTableView& Grid_View::View_Of(int col) {
    if (fixed_ && col < fixed_->Columns()) return *fixed_;
    return *this;
}

void Grid_View::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    const int fixed_width = Fixed_Width();
    if (fixed_width == 0 || !index.isValid() || index.column() < fixed_->Columns()) return;
    // A scrolled cell that would sit under the fixed columns moves out to
    // their right edge.
    const int left = columnViewportPosition(index.column());
    // With fixed columns 120 pixels wide and a cell at 80, the bar goes back by 40 and the cell
    // moves right to 120. This needs the bar to count pixels, which Fixed_Columns arranges.
    if (left < fixed_width) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fixed_width - left));
}

void Grid_View::Show_Current() {
    const int row = model_->Qt_Row(events_->Row());
    if (events_->Row() < 0 || events_->Col() < 0) return;
    const QModelIndex at = model_->index(row, events_->Col());
    // While this is set, scrollContentsBy emits no Scroll, as the view is only following the
    // cursor.
    following_ = true;
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    // While frozen the selection still moves, but the scrolling waits for the last Thaw, which
    // calls this method again.
    if (!frozen_) scrollTo(at);
    following_ = false;
}

void Grid_View::Place_Editor() {
    // Scrolling comes first, since the cell's rectangle below is only right once the cell has
    // reached its final place.
    Show_Current();
    const QModelIndex at = model_->index(model_->Qt_Row(events_->Row()), events_->Col());
    QTableView& view = View_Of(at.column());
    TextBox& editor = events_->Editor();
    // Qt hides a widget when its parent is set, so this happens only when the cell belongs to the
    // other view.
    if (editor.parentWidget() != view.viewport()) editor.setParent(view.viewport());
    delegate_->Place_Editor(editor, view.visualRect(at), at);
}

void Grid_View::Freeze() {
    if (frozen_++ == 0) setUpdatesEnabled(false);
}

void Grid_View::Thaw() {
    // A Thaw without a Freeze does nothing. After two Freezes the first Thaw leaves the count at 1
    // and returns; the second restores painting.
    if (frozen_ == 0 || --frozen_ > 0) return;
    setUpdatesEnabled(true);
    Show_Current();
}

void Grid_View::keyPressEvent(QKeyEvent* event) {
    if (!events_->Key(*event)) QTableView::keyPressEvent(event);
}

void Grid_View::keyReleaseEvent(QKeyEvent* event) {
    events_->Key_Up(*event);
    QTableView::keyReleaseEvent(event);
}

bool Grid_View::focusNextPrevChild(bool next) {
    // The editor closing with the focus: the focus stays in the grid, and
    // the cursor where it is.
    if (events_->Editor().hasFocus() && !events_->Editing()) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Tab moves between cells, as the grid's own key.
    if (hasFocus() || events_->Editor().hasFocus()) {
        QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, next ? Qt::NoModifier : Qt::ShiftModifier);
        events_->Key(tab);
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

void Grid_View::Click_At(const QModelIndex& at) { events_->Mouse_Click(model_->Grid_Row(at.row()), at.column()); }

void Grid_View::Double_Click_At(const QModelIndex& at) {
    events_->Mouse_DblClick(model_->Grid_Row(at.row()), at.column());
}

// The base class is not called, so Qt does not move the selection itself; it follows when events_
// reports RowColChange.
void Grid_View::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && event->button() == Qt::LeftButton) Click_At(at);
    event->accept();
}

void Grid_View::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && event->button() == Qt::LeftButton) Double_Click_At(at);
    event->accept();
}

void Grid_View::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // A page is the number of whole rows that fit: 200 pixels with rows of 22 give 9. The inner
    // max prevents a division by zero, the outer one keeps a page at one row or more.
    events_->Page_Rows(std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize())));
    if (fixed_) fixed_->Follow_Grid();
    if (events_->Editing()) Place_Editor();
}

void Grid_View::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (events_->Editor().isVisible()) {
        const QModelIndex at = model_->index(model_->Qt_Row(events_->Row()), events_->Col());
        // The editor is moved directly, because Place_Editor would scroll back to the current cell
        // and undo the user's scrolling.
        events_->Editor().setGeometry(View_Of(at.column()).visualRect(at));
    }
    if (!following_) emit Scroll();
}

}  // namespace ui
