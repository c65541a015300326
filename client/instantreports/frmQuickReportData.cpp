// The result window: the parameters grid, the result grid loaded from the
// run's recordset in one go, the total rows of each subtotal level and the
// grand total, the time and money formats, and the resize rule.
//
// Cell values are read as VB's Val reads a text (its leading number, 0 for
// none) and whole values round half to even, so totals and keys compare
// exactly as the grid's own texts say.
#include "frmQuickReportData.h"

#include <algorithm>
#include <array>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "QR_Window_Parts.h"
#include "clsQuickReport.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "ui/CommonDialog.h"
#include "ui/FlexGrid.h"
#include "ui/Grid_Model.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/Strings.h"

namespace {

using namespace qr_window;


constexpr int kButton_Width = 1215;
constexpr int kButton_Height = 375;
// Result columns whose heading starts with this text hold grouping ids: Show_Report hides them,
// and m_Add_Totals finds them by this prefix plus a key, such as "QR_HV_ID_ClientID".
constexpr const char* kKey_Prefix = "QR_HV_ID_";

struct Subtotal_Word {
    const char* word;
    const char* caption;
    const char* key;
};

// Matched by equality against a lower-cased level, so the words here must be lower case, and
// "resource" cannot be taken for "resource group". A level that is not in the table adds no total
// rows.
constexpr std::array<Subtotal_Word, 8> kSubtotal_Words{{
    {"client", "Client", "ClientID"},
    {"project", "Project", "ProjectID"},
    {"phase", "Phase", "PhaseID"},
    {"task", "Task", "TaskID"},
    {"resource group", "Resource Group", "ResourceGroupID"},
    {"resource", "Resource", "ResourceID"},
    {"expense category", "Expense Category", "ExpenseCategoryID"},
    {"expense group", "Expense Group", "ExpenseGroupID"},
}};

// The index is the report's Summary_Entity number. Values outside 1 to 8 give an empty text, which
// m_Show_Parameters relies on to leave out unused levels.
QString Entity_Name(int entity) {
    static const std::array<const char*, 9> names{
        "", "Client", "Project", "Phase", "Task", "Resource Group", "Resource", "Expense Group", "Expense Category"};
    return entity >= 1 && entity <= 8 ? QString::fromLatin1(names[static_cast<size_t>(entity)]) : QString();
}

// Text without a leading number counts as 0, so blank cells add nothing to a sum.
double Value_Of(const QString& text) { return vb::Val(text.toStdString()); }
// The cell's number rounded half to even.
double Whole_Value_Of(const QString& text) { return vb::Round(Value_Of(text), 0); }

QString Number_Text(double value) { return QString::fromStdString(vb::Number_To_Text(value)); }

// Null and empty fields become empty text rather than "0"; m_Add_Totals and m_Format_Time both
// treat an empty cell as having no value.
QString Cell_Text(const vb::Variant& value) {
    return value.IsNull() || value.IsEmpty() ? QString() : QString::fromStdString(vb::CStr(value));
}

}  // namespace

// The session is kept by reference, so it must outlive the window.
frmQuickReportData::frmQuickReportData(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmQuickReportData"));
    Caption(QStringLiteral("Instant Report Data"));
    Build_Controls();
}

frmQuickReportData::~frmQuickReportData() = default;

// The controls are children of the window, which deletes them; the member pointers do not own
// them. Positions are in twips and are starting values, since Resize_Controls and
// m_Show_Parameters place most of them again.
void frmQuickReportData::Build_Controls() {
    Move(0, 0, 11520, 7920);
    shpBorder_ = new QFrame(this);
    shpBorder_->setObjectName(QStringLiteral("shpBorder"));
    shpBorder_->setFrameShape(QFrame::Box);
    ui::Place(*shpBorder_, 60, 60, 11400, 7200);

    vflxParams_ = new ui::FlexGrid(this);
    vflxParams_->setObjectName(QStringLiteral("vflxParams"));
    vflxParams_->setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    vflxParams_->FixedRows(0);
    vflxParams_->FixedCols(0);
    vflxParams_->horizontalHeader()->hide();
    vflxParams_->verticalHeader()->hide();
    vflxParams_->setShowGrid(false);
    vflxParams_->setFrameShape(QFrame::NoFrame);
    // A list to read, not a grid to move about in.
    vflxParams_->setFocusPolicy(Qt::NoFocus);
    vflxParams_->setSelectionMode(QAbstractItemView::NoSelection);
    ui::Place(*vflxParams_, 120, 120, 11160, 1200);

    vflxData_ = new ui::FlexGrid(this);
    vflxData_->setObjectName(QStringLiteral("vflxData"));
    QFont data_font(QStringLiteral("MS Sans Serif"));
    data_font.setPointSizeF(8.25);
    vflxData_->setFont(data_font);
    vflxData_->FixedCols(0);
    vflxData_->verticalHeader()->hide();
    vflxData_->MergeCells_Restricted(true);
    ui::Place(*vflxData_, 120, 1440, 11160, 5000);

    cmdPrint_ = Button(this, "cmdPrint", QStringLiteral("&Print"));
    cmdClose_ = Button(this, "cmdClose", QStringLiteral("&Close"));
    ui::Place(*cmdPrint_, 8880, 6840, kButton_Width, kButton_Height);
    ui::Place(*cmdClose_, 10215, 6840, kButton_Width, kButton_Height);
    cdlgPrint_ = new ui::CommonDialog(this);
    cdlgPrint_->setObjectName(QStringLiteral("cdlgPrint"));
    Cancel_Button(cmdClose_);

    connect(cmdPrint_, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmQuickReportData::Form_Resize() { Resize_Controls(); }

// Closing by the button hides the window and keeps the report; the unload is what lets it go. With
// no report, cmdPrint_Click returns at once.
void frmQuickReportData::Form_Unload(int&) { report_.reset(); }

// The layout is worked out from the bottom right corner inward. With an outer size of 11520 by
// 7920, Close stands at left 10155 and top 7095, Print at left 8820, and the result grid ends 120
// above the buttons.
void frmQuickReportData::Resize_Controls() {
    const int W = ui::Pixels_To_Twips(frameGeometry().width());
    const int H = ui::Pixels_To_Twips(frameGeometry().height());
    // A window smaller than its margins keeps its sizes at 0 (Place clamps).
    const int close_left = W - Width_Of(*cmdClose_) - 150;
    const int close_top = H - Height_Of(*cmdClose_) - 450;
    ui::Place(*cmdClose_, close_left, close_top, Width_Of(*cmdClose_), Height_Of(*cmdClose_));
    ui::Place(*cmdPrint_, close_left - Width_Of(*cmdClose_) - 120, close_top, Width_Of(*cmdPrint_),
              Height_Of(*cmdPrint_));
    const int data_width = W - Left_Of(*vflxData_) - 135;
    ui::Place(*vflxData_, Left_Of(*vflxData_), Top_Of(*vflxData_), data_width, close_top - 120 - Top_Of(*vflxData_));
    // The width is read back from the result grid, so that grid must be placed first for the two
    // to stay equally wide.
    ui::Place(*vflxParams_, Left_Of(*vflxParams_), Top_Of(*vflxParams_), Width_Of(*vflxData_), Height_Of(*vflxParams_));
    vflxParams_->viewport()->update();
    ui::Place(*shpBorder_, Left_Of(*shpBorder_), Top_Of(*shpBorder_), W - 120, close_top - 90 - Top_Of(*shpBorder_));
}

// The report must not be null, as the steps below dereference it. Their order matters: the expense
// heading is set and the id columns are hidden before totals are added, because m_Add_Totals looks
// for both, and the time is converted last, because the totals have to add plain minutes.
void frmQuickReportData::Show_Report(std::shared_ptr<clsQuickReport> report) {
    report_ = std::move(report);
    const Wait_Cursor wait;
    m_Show_Parameters();
    vflxData_->Redraw(false);
    // Turns drawing on again when the function is left, including by an error from the run, the
    // totals or the time format; otherwise the grid would stay frozen.
    struct Thaw {
        ui::FlexGrid& grid;
        ~Thaw() { grid.Redraw(true); }
    } thaw{*vflxData_};
    Load_Result();
    if (vflxData_->Cols() > 0) {
        const clsQuickReport& r = *report_;
        const int last = vflxData_->Cols() - 1;
        // The expense is taken to be the last column. Its heading is written here so that
        // m_Add_Totals recognises it as a column to sum.
        if (r.Include_Expense || r.IsExpenseSummarised()) {
            vflxData_->ColFormat(last, QStringLiteral("#,###.##"));
            vflxData_->ColAlignment(last, ui::grdAlignRight);
            vflxData_->TextMatrix(0, last, QStringLiteral("Total Expense"));
        }
        for (int c = 0; c < vflxData_->Cols(); ++c)
            if (vflxData_->TextMatrix(0, c).startsWith(QLatin1String(kKey_Prefix), Qt::CaseInsensitive))
                vflxData_->ColHidden(c, true);
        if (!r.IsExpenseSummarised() && (r.ShowTotalCharge || r.ShowTotalCost)) m_Format_Charge_Cost();

        const std::vector<std::string> words = vb::Split(r.Subtotal_Levels, "\\");
        // The levels are taken from last to first. With "client\project" the project totals go in
        // first; the client pass then steps over those rows and puts its own total below them,
        // just before the next client's first row.
        for (auto word = words.rbegin(); word != words.rend(); ++word) {
            const std::string lower = vb::LCase(*word);
            for (const Subtotal_Word& known : kSubtotal_Words)
                if (lower == known.word)
                    m_Add_Totals(QLatin1String(kKey_Prefix) + QLatin1String(known.key), QLatin1String(known.caption),
                                 false);
        }
        // The grand total comes after the subtotal passes and so stands below their rows.
        m_Add_Totals({}, {}, true);
        if (!r.IsExpenseSummarised()) m_Format_Time();

        for (int c = 0; c < vflxData_->Cols(); ++c) {
            // The grid's face named on every column, so the printout measures
            // and draws the texts in the font the screen sized them for.
            vflxData_->Model().Edit_Column(c, [&](ui::Grid_Column& column) { column.Font = vflxData_->font(); });
            QFont underlined = vflxData_->font();
            underlined.setUnderline(true);
            vflxData_->CellFont(0, c, underlined);
        }
        vflxData_->AutoSize(0);
    }
    // m_Show_Parameters may have moved the result grid down, so its height has to be worked out
    // again even when the window's size has not changed.
    Resize_Controls();
}

void frmQuickReportData::Load_Result() {
    // Cleared before the run, so an error thrown by Create_Data also leaves no result.
    has_result_ = false;
    std::optional<ado::Recordset> rs = report_->Create_Data();
    if (!rs) {
        // The run has told the user why; no result window follows.
        vflxData_->Load_Table({}, {});
        return;
    }
    has_result_ = true;
    QStringList heads;
    for (const std::string& name : rs->Field_Names()) heads << QString::fromStdString(name);
    std::vector<QStringList> rows;
    // An ADO record count can be -1 when it is not known. Without the lower bound of 0 the cast
    // would turn that into a huge size.
    rows.reserve(static_cast<size_t>(std::max(0L, rs->RecordCount())));
    const int fields = rs->FieldCount();
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList row;
        row.reserve(fields);
        for (int f = 0; f < fields; ++f) row << Cell_Text((*rs)[f]);
        rows.push_back(std::move(row));
    }
    vflxData_->Load_Table(heads, std::move(rows));
}

// Columns are found by heading, so their position does not matter, and a report showing just one
// of the two is handled by the same loop.
void frmQuickReportData::m_Format_Charge_Cost() {
    for (int c = 0; c < vflxData_->Cols(); ++c) {
        const QString head = vflxData_->TextMatrix(0, c);
        if (head.compare(QLatin1String("Total Charge"), Qt::CaseInsensitive) != 0 &&
            head.compare(QLatin1String("Total Cost"), Qt::CaseInsensitive) != 0)
            continue;
        vflxData_->ColDataType(c, ui::Grid_Data_Type::Currency);
        vflxData_->ColFormat(c, QStringLiteral("#,###.00"));
        // Amounts stand at the right, as the time total does, so that their
        // points line up down the column.
        vflxData_->ColAlignment(c, ui::grdAlignRight);
    }
}

// Walks down the rows, summing while the key stays the same, and inserts a total row and a blank
// row where it changes. For keys 7, 7, 9 with minutes 30, 60, 15 the rows become 30, 60, total 90,
// blank, 15, total 15, blank, and a closing row. The grand total uses column 0 and lets the key
// change without breaking the sum.
void frmQuickReportData::m_Add_Totals(const QString& key_column, const QString& caption, bool grand) {
    ui::FlexGrid& g = *vflxData_;
    const int cols = g.Cols();
    int key = 0;
    if (!grand) {
        key = -1;
        // The first heading that matches wins. A level whose id column is not in the result is
        // skipped without a message.
        for (int c = 0; c < cols && key < 0; ++c)
            if (g.TextMatrix(0, c).compare(key_column, Qt::CaseInsensitive) == 0) key = c;
        if (key < 0) return;
    }
    std::vector<int> totals;
    // Starts at 1 so that there is a column to the left of the first total for the caption.
    for (int c = 1; c < cols; ++c) {
        const QString head = g.TextMatrix(0, c).toLower();
        if (head == QLatin1String("totalmins") || head == QLatin1String("total expense") ||
            head == QLatin1String("total charge") || head == QLatin1String("total cost"))
            totals.push_back(c);
    }
    // The caption goes just left of the first total, moving further left past hidden columns. If
    // the totals start at column 5 and columns 4 and 3 are hidden, it lands in column 2.
    int caption_col = totals.empty() ? cols - 1 : totals.front() - 1;
    while (caption_col > 0 && g.ColHidden(caption_col)) --caption_col;

    // A result with nothing but its heading gets no total rows.
    if (g.Rows() > 1) {
        double current = Whole_Value_Of(g.TextMatrix(1, key));
        std::vector<double> sums(totals.size(), 0.0);
        bool finished = false;
        for (int row = 1;;) {
            if (row == g.Rows()) {
                // Past the last row a closing row with key -1 is added. It differs from an
                // ordinary id, so the last group is totalled by the same branch as the others. The
                // row stays in the grid.
                finished = true;
                g.AddItem({});
                g.TextMatrix(row, key, QStringLiteral("-1"));
            }
            const QString key_text = g.TextMatrix(row, key);
            const double value = Value_Of(key_text);
            // For the grand total the current key follows each positive key, so a change from 7 to
            // 9 goes on adding. The closing -1 is not positive and therefore brings out the total.
            if (grand && value > 0) current = vb::Round(value, 0);
            if (value == current && !finished) {
                for (size_t t = 0; t < totals.size(); ++t) sums[t] += Value_Of(g.TextMatrix(row, totals[t]));
                ++row;
            } else if (key_text.isEmpty() || vb::Round(value, 0) == current) {
                // Total and blank rows of earlier passes have an empty key. Passing over them
                // while the current key is not 0 keeps a subtotal from being added a second time.
                ++row;
            } else {
                // Both inserts are at the same position: the total takes this row, the blank
                // follows, and the row that broke the group moves to row + 2. The row number is
                // not advanced, so the next two turns pass the new rows by their empty keys and
                // the third starts the new group.
                g.AddItem({}, row);
                g.AddItem({}, row);
                for (int c = caption_col; c < cols; ++c)
                    g.CellBorder(row, c, ui::Grid_Model::Border_Top | ui::Grid_Model::Border_Bottom);
                g.TextMatrix(row, caption_col, caption + (grand ? QStringLiteral(" Grand Total:") : QStringLiteral(" Sub Total:")));
                for (size_t t = 0; t < totals.size(); ++t) {
                    g.TextMatrix(row, totals[t], Number_Text(sums[t]));
                    // The next group starts from 0 in each summed column.
                    sums[t] = 0;
                }
                current = Whole_Value_Of(g.TextMatrix(row + 2, key));
            }
            if (finished) break;
        }
    }
    // Runs after the totals are in, as a caption or a sum can be wider than the rows above it. The
    // test keeps cols - 2 from going negative.
    if (cols >= 2) g.AutoSize(cols - 2, cols - 1);
}

// Renames the time heading and rewrites its cells in the report's format. It has to follow
// m_Add_Totals, which finds the column by "totalmins" and reads its cells as numbers: "1:30" would
// count as 1.
void frmQuickReportData::m_Format_Time() {
    ui::FlexGrid& g = *vflxData_;
    // Time is the last column, or the one before it when an expense column follows.
    const int col = report_->Include_Expense ? g.Cols() - 2 : g.Cols() - 1;
    if (col < 0) return;
    const int format = report_->TimeFormat;
    long standard_day = 0;
    // The standard day is checked before a heading or cell is changed, so the error leaves the
    // column as it was. A result without rows divides nothing and raises no error.
    if (format == 3) {
        standard_day = gobjSystemOptions ? vb::CLng(vb::Variant(static_cast<double>(gobjSystemOptions->BudgetStandardHours))) : 0;
        // VB's division raises its own error rather than dividing by zero.
        if (standard_day == 0 && g.Rows() > 1) vb::Raise(11, "frmQuickReportData.m_Format_Time", vb::Error_Description(11));
    }
    switch (format) {
        case 0:
            g.TextMatrix(0, col, QStringLiteral("Total Time (Minutes)"));
            g.ColFormat(col, QStringLiteral("#"));
            break;
        case 1:
            g.TextMatrix(0, col, QStringLiteral("Total Time (Hours Minutes)"));
            g.ColFormat(col, {});
            // Hours and minutes such as "1:30" are not a number, so the column becomes text and
            // its number format is emptied.
            g.ColDataType(col, ui::Grid_Data_Type::Text);
            break;
        case 2:
            g.TextMatrix(0, col, QStringLiteral("Total Time (Hours Decimal)"));
            g.ColFormat(col, QStringLiteral("#,###.00"));
            break;
        case 3:
            g.TextMatrix(0, col, QStringLiteral("Total Time (Days)"));
            g.ColFormat(col, QStringLiteral("#,###.00"));
            break;
        default:
            break;
    }
    if (format >= 1 && format <= 3) {
        for (int row = 1; row < g.Rows(); ++row) {
            const QString text = g.TextMatrix(row, col);
            // Leaves the blank rows between groups blank instead of showing them as "0:00".
            if (text.isEmpty()) continue;
            QString shown;
            if (format == 1) {
                // 65 minutes give 1 whole hour and 0.0833 of an hour, which is 5 minutes, shown as
                // "1:05". Rounding to two places removes the small error the division leaves.
                const double minutes = Whole_Value_Of(text);
                const double hours = vb::Fix(minutes / 60);
                const double rest = vb::Round((minutes / 60 - hours) * 60, 2);
                shown = Number_Text(hours) + QLatin1Char(':') +
                        QString::fromStdString(vb::Format(vb::Variant(rest), "00"));
            } else {
                // For decimal hours 90 minutes become 1.5. The quotient is stored unrounded, and
                // the column's format sets the two decimals shown.
                const double minutes = vb::CLng(vb::Variant(text.toStdString()));
                shown = Number_Text(minutes / (format == 2 ? 60.0 : static_cast<double>(standard_day)));
            }
            g.TextMatrix(row, col, shown);
        }
    }
    g.ColAlignment(col, ui::grdAlignRight);
    g.AutoSize(col);
}

// Adds one row at the end and fills it; the grid must already have its two columns.
void frmQuickReportData::Add_Parameter(const QString& label, const QString& value) {
    ui::FlexGrid& p = *vflxParams_;
    p.Rows(p.Rows() + 1);
    const int row = p.Rows() - 1;
    p.TextMatrix(row, 0, label);
    p.TextMatrix(row, 1, value);
}

// Empties the list first, so that showing another report does not add to the old lines. A line
// appears for a filter that is set, while the report's name and "Summarised By:" are written
// regardless.
void frmQuickReportData::m_Show_Parameters() {
    ui::FlexGrid& p = *vflxParams_;
    const clsQuickReport& r = *report_;
    p.Clear_Rows();
    p.Cols(2);
    // Row 0 is left unused and row 1 takes the report's name, so Add_Parameter starts at row 2.
    p.Rows(2);
    p.TextMatrix(1, 0, QStringLiteral("Report:"));
    p.TextMatrix(1, 1, QString::fromStdString(r.ReportName));
    QFont ten = p.font();
    ten.setPointSizeF(10);
    p.CellFont(1, 0, ten);
    p.CellFont(1, 1, ten);
    p.RowHeight(1, 390);
    p.ColWidth(0, 2400);
    p.ColWidth(1, 3000);
    for (int c = 0; c < 2; ++c) p.Model().Edit_Column(c, [&](ui::Grid_Column& column) { column.Font = p.font(); });

    clsSystemManager& names = *gobjSystemManager;
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    // An id of 0 means no filter and gets no line, which also saves the name lookup.
    if (r.Filter_ClientID > 0)
        Add_Parameter(QStringLiteral("Filter Client:"), text(names.Get_ClientName_From_ClientID(r.Filter_ClientID)));
    if (r.Filter_ProjectID > 0)
        Add_Parameter(QStringLiteral("Filter Project:"),
                      text(names.Get_ProjectName_From_ProjectID(r.Filter_ProjectID)));
    if (r.Filter_PhaseID > 0)
        Add_Parameter(QStringLiteral("Filter Phase:"), text(names.Get_PhaseName_By_PhaseId(r.Filter_PhaseID)));
    if (r.Filter_TaskID > 0)
        Add_Parameter(QStringLiteral("Filter Task:"), text(names.Get_TaskName_From_TaskID(r.Filter_TaskID)));
    if (r.Filter_ResourceID > 0)
        Add_Parameter(QStringLiteral("Filter Resource:"),
                      text(names.Get_ResourceName_From_ResourceID(r.Filter_ResourceID)));

    // Levels 1, 0 and 4 read "Client,Task", as the unused level in between is dropped.
    QString summarised = Entity_Name(r.Summary_Entity_1);
    for (const int level : {r.Summary_Entity_2, r.Summary_Entity_3}) {
        const QString name = Entity_Name(level);
        if (!name.isEmpty()) summarised += QLatin1Char(',') + name;
    }
    Add_Parameter(QStringLiteral("Summarised By:"), summarised);
    // Trimming serves the test alone: a name of blanks gets no line, and other names are shown as
    // they stand.
    if (!vb::Trim(r.Group_Phase_Name).empty())
        Add_Parameter(QStringLiteral("Summary Phase Name:"), text(r.Group_Phase_Name));
    if (!vb::Trim(r.Group_Task_Name).empty())
        Add_Parameter(QStringLiteral("Summary Task Name:"), text(r.Group_Task_Name));
    if (r.Filter_Date_From > vb::Date())
        Add_Parameter(QStringLiteral("Date Range:"),
                      text(vb::Format(vb::Variant(r.Filter_Date_From), "Short Date")) + QStringLiteral(" to ") +
                          text(vb::Format(vb::Variant(r.Filter_Date_To), "Short Date")));
    // 1 stands for approved; the other positive values are shown as unapproved.
    if (r.Filter_Approved_Status > 0)
        Add_Parameter(QStringLiteral("Approval:"), r.Filter_Approved_Status == 1
                                                       ? QStringLiteral("Show approved data only")
                                                       : QStringLiteral("Show unapproved data only"));

    const QColor face = QApplication::palette().color(QPalette::Button);
    using M = ui::Grid_Model;
    // A row's lower line also serves as the upper line of the row below, so just row 1 draws its
    // own top.
    for (int row = 1; row < p.Rows(); ++row) {
        p.CellBackColor(row, 0, face);
        p.CellBorder(row, 0, M::Border_Left | M::Border_Right | M::Border_Bottom | (row == 1 ? M::Border_Top : 0));
    }
    const int last = p.Rows() - 1;
    // The height is that of the rows plus one more of the last row's height. With rows of 300, 390
    // and 300 it is 690 + 600 = 1290.
    int last_top = 0;
    for (int row = 0; row < last; ++row) last_top += p.RowHeight(row);
    const int height = last_top + 2 * p.RowHeight(last);
    ui::Place(p, Left_Of(p), Top_Of(p), Width_Of(p), height);
    // The result grid starts where the parameters end. Its old height is kept here and corrected
    // by Resize_Controls at the end of Show_Report.
    ui::Place(*vflxData_, Left_Of(*vflxData_), Top_Of(p) + height, Width_Of(*vflxData_), Height_Of(*vflxData_));
}
