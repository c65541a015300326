// The read-only timesheet viewer: loading a resource and its week through
// the two stored queries of the schema, the grid laid out for the week, the
// totals, the step buttons clamped to the resource's first and latest
// weeks, the week list and the resource search.
//
// Every button and DisplayTimeSheet traps its own errors into the error
// window: an error escaping a Qt slot would end the program.  The step,
// list and print buttons act on the shown resource, so they stay off until
// a week is shown (also in the no-lines state); the resource search is
// always on.
#include "frmTimesheetView.h"

#include <cmath>
#include <vector>

#include <QHeaderView>
#include <QLabel>

#include <algorithm>
#include <QPushButton>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "TS_Week.h"
#include "frmPreviousTimesheets.h"
#include "modFind.h"
#include "modGeneral.h"
#include "ado/Command.h"
#include "ado/Connection.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/masterdata/clsResource.h"
#include "ui/App.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"

namespace {

constexpr int kPixel = 15;       // one screen pixel in twips
constexpr int kGrid_Left = 240;  // the week grid's place on the form, in twips
constexpr int kGrid_Top = 1380;
constexpr int kGrid_Width = 9855;
constexpr int kRow_Height = 255;                           // a line's height
// Height of the heading row (435), 19 lines of 255 and 60 to spare: 435 + 4845 + 60 = 5340 twips.
// Place_Totals hangs the totals strip from this bottom edge, so a change here moves the strip and
// the grand total too.
constexpr int kGrid_Height = 435 + 19 * kRow_Height + 60;  // 20 rows in view, a scroll bar beyond
// Seven days of 540 and the Total column of 480 take 4260 twips. m_Setup_Grid sets aside 4320 for
// them as a plain number, so a change to either width has to be carried over there.
constexpr int kDay_Width = 540;
constexpr int kTotal_Width = 480;
constexpr int kOT_Width = 300;
constexpr int kTotals_Label_Width = 1260;
constexpr int kShown_Rows = 19;                         // the heading row and 18 lines
const vb::Date kEarliest_First_Week = vb::Date(35796);  // 1 January 1998

// The parent given here owns the button under Qt's rules, so the form keeps a plain pointer and
// does not delete it.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& tip = {}) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    if (!tip.isEmpty()) button->setToolTip(tip);
    return button;
}

// A display box the user cannot type in; the code still fills it through setText.
ui::TextBox* Shown_Text(QWidget* parent, const char* name) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(QLatin1String(name));
    box->Locked(true);
    return box;
}

QString Cell_Text(const vb::Variant& value) { return QString::fromStdString(vb::Text(value)); }

// Chooses both the headings in m_Setup_Grid and the stored query in m_Refresh, so the two must go
// on asking the same function. Without system options loaded the answer is false, the four-column
// layout.
bool Extended_Display() { return gobjSystemOptions && gobjSystemOptions->DisplayOption == 1; }

}  // namespace

frmTimesheetView::frmTimesheetView(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmTimesheetView"));
    Caption(QStringLiteral("Timesheet View"));
    Build_Controls();
    // The resource search is held as a callable, which cmdResourceSearch_Click tests before
    // calling. The lambda captures this and reads the session at the time of the click.
    finder_ = [this] { return modFind::Find_User_Resource(session_, true, session_.UserId()); };
}

frmTimesheetView::~frmTimesheetView() = default;

// Creates the controls, then places them, then connects the buttons. The week grid, the totals
// strip and the grand total are children of the form, not of the Timesheet frame they appear in,
// so their positions are in form coordinates, while the boxes and buttons made with a frame as
// parent are placed relative to that frame.
void frmTimesheetView::Build_Controls() {
    Move(0, 0, 10395, 8190);
    fraResource_ = new ui::Frame(QStringLiteral("Resource"), this);
    fraResource_->setObjectName(QStringLiteral("fraResource"));
    txtResource_ = Shown_Text(fraResource_, "txtResource");
    cmdResourceSearch_ =
        Button(fraResource_, "cmdResourceSearch", QStringLiteral("..."), QStringLiteral("Resource Search"));
    fraStatus_ = new ui::Frame(QStringLiteral("Status"), this);
    fraStatus_->setObjectName(QStringLiteral("fraStatus"));
    txtStatus_ = Shown_Text(fraStatus_, "txtStatus");
    fraTimesheet_ = new ui::Frame(QStringLiteral("Timesheet"), this);
    fraTimesheet_->setObjectName(QStringLiteral("fraTimesheet"));
    txtDate_ = Shown_Text(fraTimesheet_, "txtDate");
    cmdFirst_ = Button(fraTimesheet_, "cmdFirst", QStringLiteral("|<"), QStringLiteral("Move To First Timesheet"));
    cmdPrevious_ =
        Button(fraTimesheet_, "cmdPrevious", QStringLiteral("<"), QStringLiteral("Move To Previous Period Timesheet"));
    cmdNext_ = Button(fraTimesheet_, "cmdNext", QStringLiteral(">"), QStringLiteral("Move To Next Period Timesheet"));
    cmdLast_ = Button(fraTimesheet_, "cmdLast", QStringLiteral(">|"), QStringLiteral("Move To Latest Timesheet"));
    cmdPreviousTSList_ = Button(fraTimesheet_, "cmdPreviousTSList", QStringLiteral("..."),
                                QStringLiteral("Select Previous Timesheet From a List"));

    vflxTimesheet_ = new ui::FlexGrid(this);
    vflxTimesheet_->setObjectName(QStringLiteral("vflxTimesheet"));
    vflxTimesheet_->FixedCols(0);
    vflxTimesheet_->verticalHeader()->hide();
    vflxTimesheet_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vflxTotals_ = new ui::FlexGrid(this);
    vflxTotals_->setObjectName(QStringLiteral("vflxTotals"));
    // With no fixed rows, row 0 is an ordinary line and holds the standard hours, with overtime in
    // row 1.
    vflxTotals_->FixedRows(0);
    vflxTotals_->FixedCols(0);
    // The label, seven days and the week's total. A day's column here is its number from
    // Monday-style offset 0 to 6 plus one, whatever the week grid's own first day column is.
    vflxTotals_->Cols(9);
    vflxTotals_->Rows(2);
    vflxTotals_->horizontalHeader()->hide();
    vflxTotals_->verticalHeader()->hide();
    vflxTotals_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vflxTotals_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vflxTotals_->setFocusPolicy(Qt::NoFocus);
    vflxTotals_->TextMatrix(0, 0, QStringLiteral("Standard Hours:"));
    vflxTotals_->TextMatrix(1, 0, QStringLiteral("Overtime Hours:"));
    vflxTotals_->ColWidth(0, kTotals_Label_Width);
    vflxTotals_->ColAlignment(0, ui::grdAlignRight);
    // The design's font of both grids, at the desktop's small size; where
    // it is missing a narrow face stands in, so a time fits the design's
    // 540-twip day columns.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                                QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans")});
    QFont grid_font(QStringLiteral("MS Sans Serif"));
    grid_font.setPixelSize(10);
    for (ui::FlexGrid* grid : {vflxTimesheet_, vflxTotals_}) {
        grid->setFont(grid_font);
        grid->setStyleSheet(QStringLiteral("QTableView::item { padding: 0px 1px; }"));
        // Qt does not let a section be smaller than the header's minimum, which comes from the
        // style. Lowering it first lets the 255-twip row height, 17 pixels at 15 twips each, take
        // effect.
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setDefaultSectionSize(ui::Twips_To_Pixels(kRow_Height));
    }

    lblTotal_ = new QLabel(QStringLiteral("Total Time:"), this);
    lblTotal_->setObjectName(QStringLiteral("lblTotal"));
    lblTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotal_ = Shown_Text(this, "txtTotal");
    txtTotal_->setText(QStringLiteral("0:00"));
    txtTotal_->setAlignment(Qt::AlignCenter);
    cmdPrint_ = Button(this, "cmdPrint", QStringLiteral("&Print"));
    cmdClose_ = Button(this, "cmdClose", QStringLiteral("Close"));
    Cancel_Button(cmdClose_);

    ui::Place(*fraResource_, 120, 60, 5775, 675);
    ui::Place(*txtResource_, 120, 270, 4980, 315);
    ui::Place(*cmdResourceSearch_, 5190, 270, 450, 315);
    ui::Place(*fraStatus_, 6000, 60, 4275, 675);
    ui::Place(*txtStatus_, 120, 270, 4035, 315);
    // Deep enough to hold the grand total under the totals.
    ui::Place(*fraTimesheet_, 120, 795, 10155, 6825);
    // Below the frame's title and line, and above the week grid it is drawn round.
    ui::Place(*txtDate_, 120, 270, 1500, 315);
    // Buttons of 450 twips at steps of 480 leave gaps of 30. The fifth starts at 9495 and ends at
    // 9945, inside the frame's width of 10155.
    int left = 7575;
    for (QPushButton* step : {cmdFirst_, cmdPrevious_, cmdNext_, cmdLast_, cmdPreviousTSList_}) {
        ui::Place(*step, left, 270, 450, 300);
        left += 480;
    }
    ui::Place(*vflxTimesheet_, kGrid_Left, kGrid_Top, kGrid_Width, kGrid_Height);
    ui::Place(*cmdPrint_, 7800, 7650, 1155, 375);
    ui::Place(*cmdClose_, 9060, 7650, 1155, 375);
    // Siblings stack in the order they were created, so the totals strip would otherwise lie over
    // the grid where the two overlap by one pixel.
    vflxTimesheet_->raise();

    connect(cmdFirst_, &QPushButton::clicked, this, &frmTimesheetView::cmdFirst_Click);
    connect(cmdPrevious_, &QPushButton::clicked, this, &frmTimesheetView::cmdPrevious_Click);
    connect(cmdNext_, &QPushButton::clicked, this, &frmTimesheetView::cmdNext_Click);
    connect(cmdLast_, &QPushButton::clicked, this, &frmTimesheetView::cmdLast_Click);
    connect(cmdPreviousTSList_, &QPushButton::clicked, this, &frmTimesheetView::cmdPreviousTSList_Click);
    connect(cmdResourceSearch_, &QPushButton::clicked, this, &frmTimesheetView::cmdResourceSearch_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmTimesheetView::cmdPrint_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmTimesheetView::cmdClose_Click);

    // The columns must exist before Place_Totals adds up their widths. No week is set yet, so the
    // day headings come out blank.
    m_Setup_Grid();
    Place_Totals(false);
    Week_Buttons(false);
}

// Switches the buttons that need a shown week, all together. The limits at the first and last week
// are applied afterwards by m_Refresh, so a later call with true would undo them.
void frmTimesheetView::Week_Buttons(bool on) {
    for (QPushButton* b : {cmdFirst_, cmdPrevious_, cmdNext_, cmdLast_, cmdPreviousTSList_, cmdPrint_})
        b->setEnabled(on);
}

// ---- loading ----

void frmTimesheetView::DisplayTimeSheet(long p_lngResourceID, bool p_blnPrint, vb::Date p_dtmDate) {
    // Set as the last step of the trapped block, so both a trapped error and the early return for
    // a resource without lines leave it false, and neither the refresh nor the print runs.
    bool shown = false;
    Client_Trap(".frmTimesheetView.DisplayTimeSheet", [&] {
        if (!Loaded()) Load();
        ui::Hourglass hourglass;
        week_ = p_dtmDate;
        resource_ = session_.System_Manager().Resource_Get(p_lngResourceID);
        txtResource_->setText(Cell_Text(resource_->ResourceName));
        ado::Connection& cn = *session_.System_Manager().DatabaseConnection();

        // The latest week that holds a line.
        ado::Recordset rs = cn.Execute(
            ado::SqlText("SELECT MAX(T.TimesheetDate) AS MaxOfWORKDATE FROM tblTimesheets T WHERE T.ResourceID = ",
                         General::Long_Param(p_lngResourceID),
                         " AND EXISTS (SELECT 1 FROM tblTimesheetData TD WHERE TD.TimesheetId = T.TimesheetID)"));
        // MAX without a matching row still returns one row, holding null, so the null test is the
        // one that catches a resource without lines.
        if (rs.EOF_() || rs[0].IsNull() || rs[0].IsEmpty()) {
            vb::MsgBox("No timesheets data available for the selected resource.", vb::vbExclamation,
                       ui::App::Title().toStdString());
            // With the buttons off the user cannot step through weeks whose limits were not read,
            // and cutting the grid to its heading row removes the lines of the resource shown
            // before.
            Week_Buttons(false);
            vflxTimesheet_->Rows(1);
            return;
        }
        last_week_ = vb::CDate(rs[0]);
        // An empty date asks for the latest week, which is how the resource search calls this. A
        // date that was passed in is kept as it is, even outside the first and last weeks.
        if (p_dtmDate == vb::Date()) week_ = last_week_;

        // A first week before 1998 counts as unset: worked out and stored.
        if (resource_->FirstTimesheet < kEarliest_First_Week) {
            // Unlike the latest week above, this counts weeks without lines as well. The check
            // above has already found a week for this resource, so MIN has a date to return.
            rs = cn.Execute(ado::SqlText("SELECT MIN(TimesheetDate) FROM tblTimesheets WHERE ResourceID = ",
                                         General::Long_Param(p_lngResourceID)));
            const vb::Date first = vb::CDate(rs[0]);
            cn.Execute(ado::SqlText("UPDATE tblResources SET First_Timesheet = ", General::Date_Param(first),
                                    " WHERE ResourceID = ", General::Long_Param(p_lngResourceID)));
            // The object in memory is brought in line with the stored row, because first_week_ is
            // read from it next.
            resource_->FirstTimesheet = first;
        }
        first_week_ = resource_->FirstTimesheet;
        shown = true;
    });
    if (!shown) return;
    m_Refresh();
    if (p_blnPrint) cmdPrint_Click();
}

// Lays the week grid out afresh for the current week and display option. Besides the headings it
// resets the column widths, which undoes the narrowing m_Refresh applied for a scroll bar in the
// week shown before.
void frmTimesheetView::m_Setup_Grid() {
    ui::FlexGrid& grid = *vflxTimesheet_;
    // Drops the previous week's lines and blank filler rows, leaving the heading row for m_Refresh
    // to add lines under.
    grid.Rows(1);
    grid.RowHeight(0, 435);
    const bool extended = Extended_Display();
    const QStringList headings = extended ? QStringList{"Client", "Project Name", "Project Desc", "Phase", "Task"}
                                          : QStringList{"Project", "Phase", "Task", "Description"};
    // Column 0 is the overtime flag, so the days start after it and the text columns: at column 5
    // with four headings, at 6 with five. The eight further columns are seven days and the total,
    // giving 13 or 14 in all.
    first_day_col_ = static_cast<int>(headings.size()) + 1;
    grid.Cols(first_day_col_ + 8);
    grid.TextMatrix(0, 0, QStringLiteral("OT"));
    grid.ColWidth(0, kOT_Width);
    grid.ColAlignment(0, ui::grdAlignCentre);
    // The text columns share what the flag, days and total leave: 9855 - 300 - 4320 = 5235 twips.
    // Four columns get 1309 each after rounding, five get 1047.
    const int text_width =
        static_cast<int>(std::lround(static_cast<double>(kGrid_Width - kOT_Width - 4320) / (first_day_col_ - 1)));
    for (int i = 1; i < first_day_col_; ++i) {
        grid.TextMatrix(0, i, headings[i - 1]);
        grid.ColWidth(i, text_width);
        grid.ColAlignment(i, ui::grdAlignLeft);
    }
    // Read back from the grid as the full width, from which m_Refresh works out the narrower one.
    col_width_ = grid.ColWidth(1);
    for (int n = 0; n < 7; ++n) {
        const vb::Variant day(vb::DateAdd("d", n, week_));
        const int col = first_day_col_ + n;
        // Before any week is shown the headings name no dates.
        const bool no_week = week_ == vb::Date();
        // The heading has two lines, for example 05/01 above Mon for 5 January 1998, which is why
        // the heading row is taller than the others.
        grid.TextMatrix(0, col, no_week ? QString() : QString::fromStdString(vb::Format(day, "dd/mm") + "\n" + vb::Format(day, "ddd")));
        grid.ColAlignment(col, ui::grdAlignCentre);
        grid.ColWidth(col, kDay_Width);
        // The strip's day columns get the same width as the grid's, so a day's totals stand under
        // that day.
        vflxTotals_->ColAlignment(n + 1, ui::grdAlignCentre);
        vflxTotals_->ColWidth(n + 1, kDay_Width);
    }
    const int total = first_day_col_ + 7;
    grid.TextMatrix(0, total, QStringLiteral("Total"));
    grid.ColAlignment(total, ui::grdAlignCentre);
    grid.ColWidth(total, kTotal_Width);
    // The week's totals stand under the Total column, as wide as it.
    vflxTotals_->ColAlignment(8, ui::grdAlignCentre);
    vflxTotals_->ColWidth(8, kTotal_Width);
}

// Reloads the grid, status, buttons and totals for resource_ and week_, which the callers set
// beforehand. The order inside matters: layout, lines, button limits, widths, then the totals,
// which turn the loaded minutes into texts.
void frmTimesheetView::m_Refresh() {
    Client_Trap(".frmTimesheetView.m_Refresh", [&] {
        ui::Hourglass hourglass;
        ui::FlexGrid& grid = *vflxTimesheet_;
        grid.Redraw(false);
        // Turns redrawing back on when the block is left, also when a query throws; otherwise the
        // grid would stay frozen after a trapped error.
        struct Thaw {
            ui::FlexGrid& g;
            ~Thaw() { g.Redraw(true); }
        } thaw{grid};
        m_Setup_Grid();
        txtResource_->setText(resource_ ? Cell_Text(resource_->ResourceName) : QString());
        txtDate_->setText(QString::fromStdString(vb::Format(vb::Variant(week_), "Short Date")));

        const long resource_id = resource_ ? resource_->ResourceID : 0;
        ado::Command command;
        command.ActiveConnection = session_.System_Manager().DatabaseConnection();
        // The fields are copied into the grid by position, so each query has to return them in the
        // order of the columns m_Setup_Grid lays out: the flag, the text columns, then the seven
        // days in minutes.
        command.CommandText = Extended_Display() ? "qry_Timesheet_Opt_1" : "qry_Timesheet_Opt_0";
        command.CommandType = ado::adCmdStoredProc;
        command.Append(ado::CreateParameter("WeekDate", ado::adDate, vb::Variant(week_)));
        command.Append(ado::CreateParameter("ResID", ado::adInteger, vb::Variant(resource_id)));
        ado::Recordset rs = command.Execute();
        txtStatus_->clear();
        if (!rs.EOF_()) {
            std::vector<QStringList> rows;
            // Takes the smaller count, so surplus fields are dropped instead of being written past
            // the last column.
            const int fields = std::min(rs.FieldCount(), grid.Cols());
            for (; !rs.EOF_(); rs.MoveNext()) {
                QStringList row;
                for (int f = 0; f < fields; ++f) row << Cell_Text(rs[f]);
                rows.push_back(std::move(row));
            }
            grid.Model().Add_Rows(rows);
            ado::Recordset state = command.ActiveConnection->Execute(
                ado::SqlText("SELECT StatusID FROM tblTimesheets WHERE ResourceID = ", General::Long_Param(resource_id),
                             " AND TimesheetDate = ", General::Date_Param(week_)));
            // A missing timesheet row counts as status 0. The status is looked up just for a week
            // with lines; for an empty week the box stays cleared.
            status_ = state.EOF_() ? 0 : vb::CLng(state[0]);
            txtStatus_->setText(QString::fromStdString(modGeneral::Timesheet_Status_Text(status_)));
        }
        rs.Close();

        // Everything is switched on first, then the limits take buttons away. When the first week
        // is also the last, all four step buttons end up off.
        Week_Buttons(true);
        // Compared with <= and not ==, since a week passed in or picked from the list need not lie
        // within the limits.
        if (week_ <= first_week_) {
            cmdFirst_->setEnabled(false);
            cmdPrevious_->setEnabled(false);
        }
        if (week_ >= last_week_) {
            cmdNext_->setEnabled(false);
            cmdLast_->setEnabled(false);
        }

        // More than 20 rows show a scroll bar; the text columns make room
        // for it (the divisor is the first day's column, as designed).
        const bool scroll_bar = grid.Rows() > 20;
        if (scroll_bar) {
            // Each text column gives up a share of the bar and one pixel. With four columns the
            // divisor is 5, so together they yield four fifths of the bar's width plus 60 twips,
            // enough for a bar of up to 300 twips.
            const int narrowed = static_cast<int>(
                std::lround(col_width_ - static_cast<double>(gintScrollWidth) / first_day_col_ - kPixel));
            for (int i = 1; i < first_day_col_; ++i) grid.ColWidth(i, narrowed);
        }
        // Has to follow the narrowing, because the strip's place is worked out from the current
        // column widths.
        Place_Totals(scroll_bar);

        // The totals; each day cell turns from minutes into its time text.
        long standard[7] = {}, overtime[7] = {};
        long grand = 0;
        // Runs before the grid is filled up with blank rows, so those rows do not get time texts.
        for (int r = 1; r < grid.Rows(); ++r) {
            // N marks standard time; a row with another flag, or none, is added to overtime.
            const bool is_standard = grid.TextMatrix(r, 0) == QLatin1String("N");
            long row_total = 0;
            for (int d = 0; d < 7; ++d) {
                const int col = first_day_col_ + d;
                // Val takes a blank cell as 0 and stops at the first character that is not part of
                // a number. Once the cell holds a text such as 7:30 it would read 7, so the
                // minutes can be taken just once per load.
                const long minutes = static_cast<long>(vb::Val(grid.TextMatrix(r, col).toStdString()));
                row_total += minutes;
                (is_standard ? standard : overtime)[d] += minutes;
                grid.TextMatrix(r, col, TS_Week::HHMM(minutes));
            }
            grid.TextMatrix(r, first_day_col_ + 7, TS_Week::HHMM(row_total));
            grand += row_total;
        }
        txtTotal_->setText(TS_Week::HHMM(grand));
        // Taken before the filling below, so it counts the heading row and the real lines without
        // the blank ones.
        row_count_ = grid.Rows();
        if (grid.Rows() < kShown_Rows) grid.Rows(kShown_Rows);
        long week_standard = 0, week_overtime = 0;
        for (int d = 0; d < 7; ++d) {
            vflxTotals_->TextMatrix(0, d + 1, TS_Week::HHMM(standard[d]));
            vflxTotals_->TextMatrix(1, d + 1, TS_Week::HHMM(overtime[d]));
            week_standard += standard[d];
            week_overtime += overtime[d];
        }
        vflxTotals_->TextMatrix(0, 8, TS_Week::HHMM(week_standard));
        vflxTotals_->TextMatrix(1, 8, TS_Week::HHMM(week_overtime));
    });
}

// The totals strip starts under the first day column and ends with the
// week grid (short of its scroll bar), the grand total stands under the
// Total column.
void frmTimesheetView::Place_Totals(bool scroll_bar) {
    const ui::FlexGrid& grid = *vflxTimesheet_;
    int day_left = 0;
    // The last eight columns are the days and the total, so this adds up the flag and text
    // columns. In the four-column layout that is 300 + 4 * 1309 = 5536 twips.
    for (int c = 0; c < grid.Cols() - 8; ++c) day_left += grid.ColWidth(c);
    int total_left = day_left;
    for (int c = grid.Cols() - 8; c < grid.Cols() - 1; ++c) total_left += grid.ColWidth(c);
    // The label column reaches left of the first day by its own width, so the strip's day columns
    // line up with the grid's: 240 + 5536 - 1260 = 4516 in the four-column layout.
    const int left = kGrid_Left + day_left - kTotals_Label_Width;
    int width = kGrid_Left + kGrid_Width - left;
    if (scroll_bar) width -= gintScrollWidth;
    // One pixel up from the grid's bottom edge, so the two borders overlap: 1380 + 5340 - 15 =
    // 6705.
    const int top = kGrid_Top + kGrid_Height - kPixel;
    ui::Place(*vflxTotals_, left, top, width, 2 * kRow_Height + 30);
    // Under the Total column, and wide enough for a week's total in three
    // figures of hours; a wider box reaches left, towards its label.
    const int column_width = grid.ColWidth(grid.Cols() - 1) + 4 * kPixel;
    // Measured in the box's own font with 12 pixels to spare, so the width follows the font in
    // use.
    const int text_width = ui::Pixels_To_Twips(txtTotal_->fontMetrics().horizontalAdvance(QStringLiteral("000:00")) + 12);
    const int total_width = std::max(column_width, text_width);
    // The right edge stays at the Total column's left plus column_width, whichever width was
    // chosen; extra width moves the left edge alone.
    const int box_left = kGrid_Left + total_left + column_width - total_width;
    ui::Place(*txtTotal_, box_left, top + 2 * kRow_Height + 60, total_width, 300);
    // The label is 1140 wide and starts 1200 before the box, which leaves a gap of 60.
    ui::Place(*lblTotal_, box_left - 1200, top + 2 * kRow_Height + 60, 1140, 300);
}

// ---- the buttons ----

void frmTimesheetView::Step_To(vb::Date week, const char* place) {
    // The place is passed in so that an error is reported under the button that was pressed. The
    // week is set before the refresh, which reads it for the headings, the query and the button
    // limits.
    Client_Trap(place, [&] {
        week_ = week;
        m_Refresh();
    });
}

void frmTimesheetView::cmdFirst_Click() { Step_To(first_week_, ".frmTimesheetView.cmdFirst_Click"); }

void frmTimesheetView::cmdPrevious_Click() {
    // A full step back may overshoot the first week, so the later of the two dates wins: with a
    // first week of 5 January and 10 January shown, 3 January becomes 5 January.
    Step_To(std::max(vb::DateAdd("d", -7, week_), first_week_), ".frmTimesheetView.cmdPrevious_Click");
}

void frmTimesheetView::cmdNext_Click() {
    // The mirror of the step back: the earlier date wins, so a step past the latest week stops on
    // it.
    Step_To(std::min(vb::DateAdd("d", 7, week_), last_week_), ".frmTimesheetView.cmdNext_Click");
}

void frmTimesheetView::cmdLast_Click() { Step_To(last_week_, ".frmTimesheetView.cmdLast_Click"); }

void frmTimesheetView::cmdPreviousTSList_Click() {
    Client_Trap(".frmTimesheetView.cmdPreviousTSList_Click", [&] {
        frmPreviousTimesheets list;
        list.ResourceID(resource_ ? resource_->ResourceID : 0);
        list.FromDate(week_);
        list.Show_Modal();
        // The choice is read before the list is unloaded. After a cancel the week stays as it was,
        // and the refresh below then reloads the same week.
        if (!list.UserCanceled()) week_ = list.SelectedWeek();
        list.Unload();
        m_Refresh();
    });
}

void frmTimesheetView::cmdResourceSearch_Click() {
    Client_Trap(".frmTimesheetView.cmdResourceSearch_Click", [&] {
        const std::shared_ptr<clsResource> picked = finder_ ? finder_() : nullptr;
        // No choice leaves the display untouched. An empty date opens the picked resource at its
        // latest week, not at the week shown for the previous one.
        if (picked) DisplayTimeSheet(picked->ResourceID, false, vb::Date());
    });
}

// Hides the window without unloading it here; DisplayTimeSheet checks Loaded itself before it
// shows another week.
void frmTimesheetView::cmdClose_Click() { Hide(); }
