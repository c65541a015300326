// The grid model: rows of cells with ids, roles per cell and per row, and
// the columns' descriptions.
#include "Grid_Model.h"

#include <algorithm>

#include <QFont>
#include <QPalette>

#include "Control_Errors.h"
#include "Sort_Compare.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/Numeric.h"
#include "vb/Variant.h"

namespace ui {

// Rows of cells are kept in one list whose first fixed_rows_ entries are heads; Qt's model sees
// only the rows after them, so grid row numbers are turned into Qt's before an index or signal is
// made. A row may hold fewer cells than there are columns, and absent cells read as empty. Reads
// go through Cell_At, which adds nothing, and writes through Cell_For, which grows the row. Each
// row has an id that follows it through sorts and inserts, and Row_Of finds it by a map rebuilt on
// demand after bookmarks_dirty_ is set.
Grid_Model::Grid_Model(QObject* parent) : QAbstractTableModel(parent) {}
Grid_Model::~Grid_Model() = default;

// Callers use the bad index straight after this call, so Raise_Control_Error must not return.
void Grid_Model::Fail(long number) const { Raise_Control_Error(number, "Grid"); }

void Grid_Model::Check_Row(int row) const {
    if (row < 0 || row >= Rows()) Fail(kErrIndexOutOfBounds);
}

void Grid_Model::Check_Col(int col) const {
    if (col < 0 || col >= Cols()) Fail(kErrIndexOutOfBounds);
}

// ---- roles ----

const QVariant* Grid_Model::Find_Role(const Roles& roles, int role) {
    for (const auto& [r, value] : roles)
        if (r == role) return &value;
    return nullptr;
}

// Writing an invalid QVariant removes the role, so the row's or column's setting shows through
// again. The return after erase matters, as the iterator is no longer valid.
void Grid_Model::Set_Role(Roles& roles, int role, const QVariant& value) {
    for (auto it = roles.begin(); it != roles.end(); ++it) {
        if (it->first != role) continue;
        if (value.isValid()) it->second = value;
        else roles.erase(it);
        return;
    }
    if (value.isValid()) roles.emplace_back(role, value);
}

// ---- columns ----

int Grid_Model::Add_Column(const Grid_Column& column) {
    Insert_Column(Cols(), column);
    return Cols() - 1;
}

void Grid_Model::Insert_Column(int index, const Grid_Column& column) {
    if (index < 0 || index > Cols()) Fail(kErrIndexOutOfBounds);
    beginInsertColumns({}, index, index);
    columns_.insert(columns_.begin() + index, column);
    // Rows that end before index need no new cell: with 2 stored cells and an insert at 4, the row
    // stays as it is and column 4 reads as empty. Longer rows must shift so that their texts stay
    // under their columns.
    for (Row& row : rows_)
        if (static_cast<int>(row.cells.size()) > index) row.cells.insert(row.cells.begin() + index, Cell{});
    endInsertColumns();
    emit Columns_Changed();
}

void Grid_Model::Remove_Column(int index) {
    Check_Col(index);
    beginRemoveColumns({}, index, index);
    columns_.erase(columns_.begin() + index);
    for (Row& row : rows_)
        if (static_cast<int>(row.cells.size()) > index) row.cells.erase(row.cells.begin() + index);
    endRemoveColumns();
    emit Columns_Changed();
}

// The reference points into columns_, so it must not be kept across a call that adds, removes or
// loads columns.
const Grid_Column& Grid_Model::Column(int index) const {
    Check_Col(index);
    return columns_[static_cast<size_t>(index)];
}

// A column's settings affect its head and every cell under it, so both ranges are announced; the
// cell signal needs at least one row to have valid indexes.
void Grid_Model::Column(int index, const Grid_Column& column) {
    Check_Col(index);
    columns_[static_cast<size_t>(index)] = column;
    emit headerDataChanged(Qt::Horizontal, index, index);
    if (rowCount() > 0) emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
    emit Columns_Changed();
}

// The change is made on a copy and stored through Column, so the signals are sent once, and a
// change that throws leaves the column untouched.
void Grid_Model::Edit_Column(int index, const std::function<void(Grid_Column&)>& change) {
    Grid_Column column = Column(index);
    change(column);
    Column(index, column);
}

// When names repeat, the leftmost column is found.
int Grid_Model::Column_Index(const QString& name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (Compare_Texts(columns_[i].Name, name) == 0) return static_cast<int>(i);
    return -1;
}

int Grid_Model::Column_Index_Or_Raise(const QString& name) const {
    const int index = Column_Index(name);
    if (index < 0) Fail(kErrElementNotFound);
    return index;
}

void Grid_Model::Set_Cols(int count) {
    if (count < 0) Fail(kErrIndexOutOfBounds);
    while (Cols() > count) Remove_Column(Cols() - 1);
    while (Cols() < count) Add_Column(Grid_Column{});
    // Fixed columns cannot outnumber the columns: 3 fixed cut to 2 columns leaves 2 fixed.
    fixed_cols_ = std::min(fixed_cols_, count);
}

// ---- rows ----

Grid_Model::Row Grid_Model::Make_Row(const QStringList& fields) {
    Row row;
    row.id = next_id_++;
    const int count = std::min(static_cast<int>(fields.size()), Cols());
    row.cells.resize(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c) row.cells[static_cast<size_t>(c)].text = fields[c];
    return row;
}

// The boundary between heads and rows moves, which renumbers Qt's rows, so a full reset is sent.
// Existing rows change role and are not deleted: 5 rows with none fixed become 2 heads and 3 rows
// when count is 2. Rows are added only when there are fewer than count.
void Grid_Model::Fixed_Rows(int count) {
    if (count < 0) Fail(kErrIndexOutOfBounds);
    beginResetModel();
    while (Rows() < count) rows_.push_back(Make_Row({}));
    fixed_rows_ = count;
    merged_rows_.resize(static_cast<size_t>(count), false);
    bookmarks_dirty_ = true;
    endResetModel();
}

void Grid_Model::Fixed_Cols(int count) {
    if (count < 0 || count > Cols()) Fail(kErrIndexOutOfBounds);
    fixed_cols_ = count;
    if (rowCount() > 0 && Cols() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, Cols() - 1));
}

// A negative at means the end. A row cannot be put among the heads: with 2 fixed rows, at = 1
// raises an error and at = 2 makes the first ordinary row.
int Grid_Model::Add_Row(const QStringList& fields, int at) {
    if (at < 0) at = Rows();
    if (at < fixed_rows_ || at > Rows()) Fail(kErrIndexOutOfBounds);
    beginInsertRows({}, Qt_Row(at), Qt_Row(at));
    rows_.insert(rows_.begin() + at, Make_Row(fields));
    // Appending moves no other row, so a current map needs just one entry. An insert higher up
    // shifts the rows below it, and the whole map must be rebuilt.
    if (at == Rows() - 1 && !bookmarks_dirty_) row_of_[rows_.back().id] = at;
    else bookmarks_dirty_ = true;
    endInsertRows();
    return at;
}

// The block is announced once, which spares views a signal per row. An empty list must leave
// early, since its last row would come before its first.
void Grid_Model::Add_Rows(const std::vector<QStringList>& rows) {
    if (rows.empty()) return;
    const int first = Rows();
    beginInsertRows({}, Qt_Row(first), Qt_Row(first + static_cast<int>(rows.size()) - 1));
    rows_.reserve(rows_.size() + rows.size());
    for (const QStringList& fields : rows) rows_.push_back(Make_Row(fields));
    bookmarks_dirty_ = true;
    endInsertRows();
}

// Columns and ordinary rows are replaced, while fixed rows stay and at least one is ensured. The
// heads go into the last fixed row, the one headerData reads, so with 2 fixed rows the upper one
// keeps its cells. Columns_Changed follows the reset, when columns and rows agree again.
void Grid_Model::Load(const QStringList& heads, std::vector<QStringList> rows) {
    beginResetModel();
    if (fixed_rows_ < 1) fixed_rows_ = 1, merged_rows_.resize(1, false);
    rows_.resize(static_cast<size_t>(fixed_rows_));
    columns_.clear();
    for (const QString& head : heads) columns_.push_back(Grid_Column::Named(head));
    Row& head_row = rows_[static_cast<size_t>(fixed_rows_ - 1)];
    head_row.cells.assign(heads.size(), Cell{});
    for (qsizetype c = 0; c < heads.size(); ++c) head_row.cells[static_cast<size_t>(c)].text = heads[c];
    rows_.reserve(rows_.size() + rows.size());
    for (QStringList& fields : rows) {
        Row row;
        row.id = next_id_++;
        const qsizetype count = std::min(fields.size(), heads.size());
        row.cells.resize(static_cast<size_t>(count));
        // The rows were taken by value, so their texts can be moved out instead of copied.
        for (qsizetype c = 0; c < count; ++c) row.cells[static_cast<size_t>(c)].text = std::move(fields[c]);
        rows_.push_back(std::move(row));
    }
    bookmarks_dirty_ = true;
    endResetModel();
    emit Columns_Changed();
}

void Grid_Model::Remove_Row(int row) {
    Check_Row(row);
    if (row < fixed_rows_) Fail(kErrIndexOutOfBounds);
    beginRemoveRows({}, Qt_Row(row), Qt_Row(row));
    rows_.erase(rows_.begin() + row);
    bookmarks_dirty_ = true;
    endRemoveRows();
}

// The heads stay, as do the columns.
void Grid_Model::Remove_All() {
    if (Rows() == fixed_rows_) return;
    beginResetModel();
    rows_.erase(rows_.begin() + fixed_rows_, rows_.end());
    bookmarks_dirty_ = true;
    endResetModel();
}

void Grid_Model::Set_Rows(int count) {
    if (count < 0) Fail(kErrIndexOutOfBounds);
    // The heads must be cut first, or the removal below would reach into them. With 2 heads, 5
    // rows and count 1, Fixed_Rows(1) leaves all 5 rows, and then rows 1 to 4 go, which are Qt's
    // rows 0 to 3.
    if (count < fixed_rows_) Fixed_Rows(count);
    if (count < Rows()) {
        beginRemoveRows({}, Qt_Row(count), Qt_Row(Rows() - 1));
        rows_.erase(rows_.begin() + count, rows_.end());
        bookmarks_dirty_ = true;
        endRemoveRows();
    } else if (count > Rows()) {
        Add_Rows(std::vector<QStringList>(static_cast<size_t>(count - Rows())));
    }
}

long Grid_Model::Bookmark(int row) const {
    Check_Row(row);
    return rows_[static_cast<size_t>(row)].id;
}

// Changes that move rows only set the flag, so a run of them costs one rebuild at the next lookup.
// An unknown or removed id gives -1.
int Grid_Model::Row_Of(long bookmark) const {
    if (bookmarks_dirty_) {
        row_of_.clear();
        for (size_t i = 0; i < rows_.size(); ++i) row_of_[rows_[i].id] = static_cast<int>(i);
        bookmarks_dirty_ = false;
    }
    const auto found = row_of_.find(bookmark);
    return found == row_of_.end() ? -1 : found->second;
}

// ---- cells ----

const Grid_Model::Cell* Grid_Model::Cell_At(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0) return nullptr;
    const Row& r = rows_[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < r.cells.size() ? &r.cells[static_cast<size_t>(col)] : nullptr;
}

// The row grows just far enough to hold col. The reference lasts only until the row's cells or the
// rows themselves are moved.
Grid_Model::Cell& Grid_Model::Cell_For(int row, int col) {
    Check_Row(row);
    Check_Col(col);
    Row& r = rows_[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= r.cells.size()) r.cells.resize(static_cast<size_t>(col) + 1);
    return r.cells[static_cast<size_t>(col)];
}

// Heads have no index in Qt's model, so a change to one is announced as header data.
void Grid_Model::Cell_Changed(int row, int col) {
    if (row < fixed_rows_) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex at = index(Qt_Row(row), col);
    emit dataChanged(at, at);
}

QString Grid_Model::Text(int row, int col) const {
    Check_Row(row);
    Check_Col(col);
    const Cell* cell = Cell_At(row, col);
    return cell ? cell->text : QString();
}

void Grid_Model::Text(int row, int col, const QString& text) {
    Cell& cell = Cell_For(row, col);
    // Writing the same text sends no signal, which keeps views from repainting for nothing.
    if (cell.text == text) return;
    cell.text = text;
    Cell_Changed(row, col);
}

// Empty text, "0" and "False" in any case, with or without spaces around them, mean unticked;
// other text, such as "-1" or "True", means ticked.
bool Grid_Model::Checked(int row, int col) const {
    const QString text = Text(row, col).trimmed();
    return !text.isEmpty() && text != QLatin1String("0") && text.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

void Grid_Model::Checked(int row, int col, bool checked) { Text(row, col, checked ? QStringLiteral("1") : QStringLiteral("0")); }

QVariant Grid_Model::Cell_Value(int row, int col, int role) const {
    Check_Row(row);
    Check_Col(col);
    const Cell* cell = Cell_At(row, col);
    const QVariant* value = cell ? Find_Role(cell->roles, role) : nullptr;
    return value ? *value : QVariant();
}

void Grid_Model::Cell_Value(int row, int col, int role, const QVariant& value) {
    Set_Role(Cell_For(row, col).roles, role, value);
    Cell_Changed(row, col);
}

QVariant Grid_Model::Row_Value(int row, int role) const {
    Check_Row(row);
    const QVariant* value = Find_Role(rows_[static_cast<size_t>(row)].roles, role);
    return value ? *value : QVariant();
}

void Grid_Model::Row_Value(int row, int role, const QVariant& value) {
    Check_Row(row);
    Set_Role(rows_[static_cast<size_t>(row)].roles, role, value);
    // Changes to a head's row roles are stored without a signal.
    if (row >= fixed_rows_ && Cols() > 0) emit dataChanged(index(Qt_Row(row), 0), index(Qt_Row(row), Cols() - 1));
}

Grid_Cell_Type Grid_Model::Cell_Type(int row, int col) const {
    const QVariant own = Cell_Value(row, col, Cell_Type_Role);
    return own.isValid() ? static_cast<Grid_Cell_Type>(own.toInt()) : Column(col).Cell_Type;
}

// An index out of range gives false instead of raising, because the bounds are tested before
// Column and Cell_Type are called. A cell's own type counts over its column's, so one cell can be
// read-only in an open column.
bool Grid_Model::Editable(int row, int col) const {
    if (row < fixed_rows_ || row >= Rows() || col < fixed_cols_ || col >= Cols()) return false;
    const Grid_Column& column = Column(col);
    return column.Visible && !column.Locked && Cell_Type(row, col) != Grid_Cell_Type::Read_Only;
}

void Grid_Model::Row_Colours(const QColor& first, const QColor& second) {
    row_colours_[0] = first;
    row_colours_[1] = second;
    if (rowCount() > 0 && Cols() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, Cols() - 1));
}

// A colour or font: the cell's own, else its row's, else its column's.
QVariant Grid_Model::Style(int row, int col, int role) const {
    const Cell* cell = Cell_At(row, col);
    if (const QVariant* own = cell ? Find_Role(cell->roles, role) : nullptr) return *own;
    if (const QVariant* of_row = Find_Role(rows_[static_cast<size_t>(row)].roles, role)) return *of_row;
    const Grid_Column& column = columns_[static_cast<size_t>(col)];
    switch (role) {
        case Qt::BackgroundRole:
            // A column's colour comes before the fixed columns' button shade, and that before the
            // row stripes. Stripes count from the first ordinary row: with 2 heads, row 2 takes
            // the first colour and row 3 the second.
            if (column.Back_Color.isValid()) return column.Back_Color;
            if (col < fixed_cols_) return QPalette().button();
            if (const QColor& turn = row_colours_[Qt_Row(row) % 2]; turn.isValid()) return turn;
            return {};
        case Qt::ForegroundRole: return column.Fore_Color.isValid() ? QVariant(column.Fore_Color) : QVariant();
        case Qt::FontRole: return column.Font;
        default: return {};
    }
}

// ---- merging and sorting ----

bool Grid_Model::Merge_Row(int fixed_row) const {
    return fixed_row >= 0 && static_cast<size_t>(fixed_row) < merged_rows_.size() && merged_rows_[static_cast<size_t>(fixed_row)];
}

void Grid_Model::Merge_Row(int fixed_row, bool merge) {
    // Writing needs an existing fixed row, while the reading overload answers false for a row out
    // of range.
    if (fixed_row < 0 || fixed_row >= fixed_rows_) Fail(kErrIndexOutOfBounds);
    merged_rows_[static_cast<size_t>(fixed_row)] = merge;
    if (Cols() > 0) emit headerDataChanged(Qt::Horizontal, 0, Cols() - 1);
}

// A Sort_Role value on the cell replaces its text as the key. Blank numbers, blank dates and texts
// that are no date give an invalid key, not 0, so they stay distinct from a real zero. Text keys
// are case-folded, which makes "abc" and "ABC" equal.
QVariant Grid_Model::Sort_Key(int row, int col) const {
    const Cell* cell = Cell_At(row, col);
    if (const QVariant* own = cell ? Find_Role(cell->roles, Sort_Role) : nullptr) return *own;
    const QString text = cell ? cell->text.trimmed() : QString();
    switch (columns_[static_cast<size_t>(col)].Sort_As) {
        case Grid_Sort_As::Number: return text.isEmpty() ? QVariant() : QVariant(vb::Val(text.toStdString()));
        case Grid_Sort_As::Date: {
            const vb::Variant value(text.toStdString());
            if (text.isEmpty() || !vb::IsDate(value)) return {};
            return vb::CDate(value).Serial();
        }
        case Grid_Sort_As::Text: break;
    }
    return text.toCaseFolded();
}

void Grid_Model::Sort(int col, bool descending) {
    Check_Col(col);
    struct Entry {
        QVariant key;
        int row;
    };
    std::vector<Entry> entries;
    entries.reserve(rows_.size());
    // Keys are worked out once per row, before any row is moved, as Sort_Key reads rows_.
    for (int r = fixed_rows_; r < Rows(); ++r) entries.push_back({Sort_Key(r, col), r});
    std::stable_sort(entries.begin(), entries.end(), [descending](const Entry& a, const Entry& b) {
        const int order = Compare_Sort_Values(a.key, b.key);
        // Descending turns the test round instead of reversing the result, so rows with equal keys
        // keep their order either way.
        return descending ? order > 0 : order < 0;
    });

    // This must come before the rows move, so that views can save their places as persistent
    // indexes; those are then read and remapped below.
    emit layoutAboutToBeChanged();
    std::vector<int> new_row_of(rows_.size());
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (int r = 0; r < fixed_rows_; ++r) {
        new_row_of[static_cast<size_t>(r)] = r;
        sorted.push_back(std::move(rows_[static_cast<size_t>(r)]));
    }
    for (const Entry& e : entries) {
        // Old row numbers lead to new ones. With one head and rows 1, 2, 3 keyed C, A, B, the new
        // order is 2, 3, 1, so row 1 maps to 3, row 2 to 1 and row 3 to 2.
        new_row_of[static_cast<size_t>(e.row)] = static_cast<int>(sorted.size());
        sorted.push_back(std::move(rows_[static_cast<size_t>(e.row)]));
    }
    rows_ = std::move(sorted);
    bookmarks_dirty_ = true;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& at : before)
        after << index(Qt_Row(new_row_of[static_cast<size_t>(Grid_Row(at.row()))]), at.column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

// ---- Qt's model ----

int Grid_Model::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows() - fixed_rows_; }

// The model is a table, not a tree, so a valid parent has no children.
int Grid_Model::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Cols(); }

void Grid_Model::Merge_Restricted(bool merge) {
    if (merge == merge_restricted_) return;
    merge_restricted_ = merge;
    if (rowCount() > 0 && Cols() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, Cols() - 1));
}

// A cell merges only if it and all columns to its left equal the row above. After a row (A, X), a
// row (A, X) merges in both columns, but (B, X) merges in neither, though X repeats. The first
// ordinary row has only a head above it and never merges.
bool Grid_Model::Merged_With_Above(int row, int col) const {
    if (!merge_restricted_ || row <= fixed_rows_ || row >= Rows() || col < 0 || col >= Cols()) return false;
    for (int c = col; c >= 0; --c) {
        const Cell* here = Cell_At(row, c);
        const Cell* above = Cell_At(row - 1, c);
        if ((here ? here->text : QString()) != (above ? above->text : QString())) return false;
    }
    return true;
}

QString Grid_Model::Formatted_Text(int row, int col) const {
    const Cell* cell = Cell_At(row, col);
    QString text = cell ? cell->text : QString();
    const Grid_Column& column = columns_[static_cast<size_t>(col)];
    if (row < fixed_rows_ || column.Format.isEmpty() || column.Data_Type == Grid_Data_Type::Text) return text;
    const std::string raw = text.toStdString();
    double number = 0;
    // Text that is not a number is shown as typed.
    if (!vb::detail::Parse_Number(raw, number)) return text;
    // Currency is cut to 4 places before the format is applied, so 1.23456 is formatted as 1.2346.
    if (column.Data_Type == Grid_Data_Type::Currency) number = vb::Round(number, 4);
    return QString::fromStdString(vb::Format(vb::Variant(number), column.Format.toStdString()));
}

// Blanking affects display only; the edit role and Formatted_Text still give the text.
QString Grid_Model::Display_Text(int row, int col) const {
    if (Merged_With_Above(row, col)) return {};
    return Formatted_Text(row, col);
}

QVariant Grid_Model::data(const QModelIndex& at, int role) const {
    if (!at.isValid() || at.row() >= rowCount() || at.column() >= Cols()) return {};
    const int row = Grid_Row(at.row());
    const int col = at.column();
    const Grid_Cell_Type type = Cell_Type(row, col);
    switch (role) {
        case Qt::DisplayRole:
            // The tick stands for the value, so the stored "0" or "1" is not drawn beside it.
            if (type == Grid_Cell_Type::Check_Box) return {};
            return Display_Text(row, col);
        case Qt::EditRole: {
            const Cell* cell = Cell_At(row, col);
            return cell ? cell->text : QString();
        }
        case Qt::CheckStateRole:
            if (type != Grid_Cell_Type::Check_Box) return {};
            return Checked(row, col) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole: {
            const int alignment = columns_[static_cast<size_t>(col)].Alignment;
            if (alignment == grdAlignRight) return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
            if (alignment == grdAlignCentre) return static_cast<int>(Qt::AlignCenter);
            return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole: return Style(row, col, role);
        case Cell_Type_Role: return static_cast<int>(type);
        // Other roles come from the cell alone, with no fallback to its row or column.
        default: return Cell_Value(row, col, role);
    }
}

bool Grid_Model::setData(const QModelIndex& at, const QVariant& value, int role) {
    if (!at.isValid() || at.row() >= rowCount() || at.column() >= Cols()) return false;
    const int row = Grid_Row(at.row());
    // The setters called here send the change signals, so none is sent again. Qt::PartiallyChecked
    // is stored as unticked, since only Qt::Checked counts as a tick.
    if (role == Qt::EditRole || role == Qt::DisplayRole) Text(row, at.column(), value.toString());
    else if (role == Qt::CheckStateRole) Checked(row, at.column(), value.toInt() == Qt::Checked);
    else Cell_Value(row, at.column(), role, value);
    return true;
}

QVariant Grid_Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= Cols()) return {};
    if (role == Qt::DisplayRole)
        return fixed_rows_ > 0 ? Text(fixed_rows_ - 1, section) : columns_[static_cast<size_t>(section)].Caption;
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
    // Only the font is asked of Style for a head.
    if (role == Qt::FontRole && fixed_rows_ > 0) return Style(fixed_rows_ - 1, section, role);
    return {};
}

Qt::ItemFlags Grid_Model::flags(const QModelIndex& at) const {
    if (!at.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int row = Grid_Row(at.row());
    if (Editable(row, at.column())) {
        // A check box is ticked in place and gets no editable flag, so views do not open an editor
        // on it.
        f |= Cell_Type(row, at.column()) == Grid_Cell_Type::Check_Box ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return f;
}

}  // namespace ui
