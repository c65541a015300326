// The timesheet window's set-up, layout, captions, and its cursor and row
// routines.
#include "frmTimesheet.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

#include "Client_Trap.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "ui/CheckBox.h"
#include "ui/DataGrid.h"
#include "ui/Frame.h"
#include "ui/ImageCombo.h"
#include "ui/Key_Codes.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "vb/Locale.h"

namespace {

constexpr int kNotes_Max = 254;  // characters a user may type into the notes box
constexpr int kPixel = 15;       // one screen pixel in twips
constexpr int kDesigned_Width = 11775;
constexpr int kDesigned_Height = 7170;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

ui::CheckBox* Indicator(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new ui::CheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

}  // namespace

frmTimesheet::frmTimesheet(TS_Session session, QWidget* parent)
    : ui::Form(parent), session_(std::move(session)), ssdTimesheet_(new ui::DataGrid(this)),
      ssdDates_(new ui::DataGrid(this)), ssdSummary_Totals_(new ui::DataGrid(this)), ssdCharges_(ssdTimesheet_->Model()) {
    setObjectName(QStringLiteral("frmTimesheet"));
    Build_Controls();
    keys_ = std::make_unique<TS_Grid_Keys>(ssdTimesheet_->Events(),
                                           TS_Grid_Keys::Hooks{[this] { return ReadOnly(); }, [this] { return m_blnSubmitted; },
                                                               [this] { Update_Display_Notes(); }});
    Connect_Grid();
    Connect_Buttons();
}

frmTimesheet::~frmTimesheet() = default;

ui::Grid_Model& frmTimesheet::Week() const { return ssdTimesheet_->Model(); }

QDateTime frmTimesheet::Timesheet_Date_Time() const {
    const vb::Date d = m_dtmTimesheet_Date;
    return QDateTime(QDate(vb::Year(d), vb::Month(d), vb::Day(d)), QTime(0, 0));
}

void frmTimesheet::Build_Controls() {
    Move(1, 0, kDesigned_Width, kDesigned_Height);

    ssdTimesheet_->setObjectName(QStringLiteral("ssdTimesheet"));
    ssdDates_->setObjectName(QStringLiteral("ssdDates"));
    ssdSummary_Totals_->setObjectName(QStringLiteral("ssdSummary_Totals"));
    ssdSummary_Totals_->horizontalHeader()->hide();
    ssdSummary_Totals_->AllowUpdate(false);
    ssdDates_->AllowUpdate(false);
    for (ui::DataGrid* strip : {ssdDates_, ssdSummary_Totals_}) {
        strip->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setFocusPolicy(Qt::NoFocus);
    }

    lblStandardTotals_ = new QLabel(QStringLiteral("Standard Hours:"), this);
    lblStandardTotals_->setObjectName(QStringLiteral("lblStandardTotals"));
    lblOvertimeTotals_ = new QLabel(QStringLiteral("Overtime Hours:"), this);
    lblOvertimeTotals_->setObjectName(QStringLiteral("lblOvertimeTotals"));

    fraInformation_ = new ui::Frame(QStringLiteral("Information"), this);
    fraInformation_->setObjectName(QStringLiteral("fraInformation"));
    chkOvertime_ = Indicator(fraInformation_, "chkOvertime", QStringLiteral("Overtime"));
    chkExpenses_ = Indicator(fraInformation_, "chkExpenses", QStringLiteral("Expenses"));
    chkTaskComplete_ = Indicator(fraInformation_, "chkTaskComplete", QStringLiteral("Task Complete"));

    fraNotes_ = new ui::Frame(QStringLiteral("&Notes"), this);
    fraNotes_->setObjectName(QStringLiteral("fraNotes"));
    txtNotes_ = new ui::MultiLine_TextBox(fraNotes_);
    txtNotes_->setObjectName(QStringLiteral("txtNotes"));
    txtNotes_->setToolTip(QStringLiteral("Timesheet Entry Notes."));
    txtNotes_->ScrollBars(ui::vbVertical);
    txtNotes_->MaxLength(kNotes_Max);

    fraMovement_ = new ui::Frame(QStringLiteral("Movement"), this);
    fraMovement_->setObjectName(QStringLiteral("fraMovement"));
    imgcboMoveOptions_ = new ui::ImageCombo(fraMovement_);
    imgcboMoveOptions_->setObjectName(QStringLiteral("imgcboMoveOptions"));
    cmdFirst_ = Button(fraMovement_, "cmdFirst", QStringLiteral("&First"));
    cmdPrevious_ = Button(fraMovement_, "cmdPrevious", QStringLiteral("&Previous"));
    cmdNext_ = Button(fraMovement_, "cmdNext", QStringLiteral("&Next"));
    cmdLast_ = Button(fraMovement_, "cmdLast", QStringLiteral("&Last"));
    cmdPreviousTSList_ = Button(fraMovement_, "cmdPreviousTSList", QStringLiteral("..."));

    cmdView_ = Button(this, "cmdView", QStringLiteral("To &Date"));
    cmdPrint_ = Button(this, "cmdPrint", QStringLiteral("P&rint"));
    cmdSubmit_ = Button(this, "cmdSubmit", QStringLiteral("&Submit"));
    cmdOK_ = Button(this, "cmdOK", QStringLiteral("OK"));
    cmdApply_ = Button(this, "cmdApply", QStringLiteral("&Apply"));
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdApply_->setEnabled(false);

    tlbToolbar_ = new ui::ToolBar(this);
    tlbToolbar_->setObjectName(QStringLiteral("tlbToolbar"));
    tlbToolbar_->Add_Button(QStringLiteral("Print"), QStringLiteral("Print"), QStringLiteral("Print Timesheet"));
    tlbToolbar_->Add_Separator();
    tlbToolbar_->Add_Button(QStringLiteral("AddProject"), QStringLiteral("Add"), QStringLiteral("Add Task"));
    tlbToolbar_->Add_Button(QStringLiteral("EditProject"), QStringLiteral("Edit"), QStringLiteral("Edit Task"));
    tlbToolbar_->Add_Button(QStringLiteral("RemoveProject"), QStringLiteral("Remove"), QStringLiteral("Remove Task"));
    tlbToolbar_->Add_Separator();
    tlbToolbar_->Add_Button(QStringLiteral("RevertToSaved"), QStringLiteral("Revert"), QStringLiteral("Revert To Saved"));
    tlbToolbar_->Add_Button(QStringLiteral("GetLastTasks"), QStringLiteral("Previous"), QStringLiteral("Copy Previous Tasks"));
    tlbToolbar_->Add_Button(QStringLiteral("GetFavourites"), QStringLiteral("Favourites"), QStringLiteral("Favourite Tasks"));

    // The fixed places, in twips, of what the grids' layout does not place.
    // What a frame holds starts below its title and its line.
    ui::Place(*tlbToolbar_, 0, 0, 6600, 360);
    ui::Place(*txtNotes_, 120, 270, 4260, 870);
    ui::Place(*imgcboMoveOptions_, 120, 270, 1500, 315);
    ui::Place(*cmdFirst_, 120, 720, 900, 375);
    ui::Place(*cmdPrevious_, 1080, 720, 900, 375);
    ui::Place(*cmdNext_, 2040, 720, 900, 375);
    ui::Place(*cmdLast_, 3000, 720, 900, 375);
    ui::Place(*cmdPreviousTSList_, 1680, 270, 450, 315);
    Place_Lower_Controls(4650);

    for (ui::CheckBox* indicator : {chkOvertime_, chkTaskComplete_, chkExpenses_}) indicator->installEventFilter(this);
    // The frame's title changes its height with the font or the style.
    fraInformation_->installEventFilter(this);
}

// ---- set-up ----

void frmTimesheet::Setup_Form() {
    Client_Trap(".frmTimesheet.Setup_Form", [&] {
        const long level = session_.SystemManager->User_Has_Form_Permisison(session_.UserId, TS_Week::kPermission_Key);
        const int display = session_.SystemOptions ? session_.SystemOptions->DisplayOption : 0;
        const TS_Week::Setup setup = TS_Week::Setup_State(level, display);
        ReadOnly(setup.ReadOnly);
        m_strSortColumn = setup.SortColumn;
        m_objConnection = session_.SystemManager->DatabaseConnection();
        layout_ = setup.Grid;
        keys_->Layout(layout_);
        TS_Week::Setup_Columns(Week(), layout_);
        // The line's names stay in view while the days scroll.
        ssdTimesheet_->Fixed_Columns(layout_.First_Day_Col);
        TS_Week::Setup_Date_Columns(ssdDates_->Model(), layout_);
        TS_Week::Setup_Summary_Columns(ssdSummary_Totals_->Model());
        Size_Timesheet_Grids();

        imgcboMoveOptions_->Clear();
        int position = 1;
        for (const char* period : {"Weekly", "Monthly", "Quarterly", "Annually"})
            imgcboMoveOptions_->Add(position++, QLatin1String(period), QLatin1String(period));
        const QString movement = session_.SystemOptions ? QString::fromStdString(session_.SystemOptions->TimesheetMovement) : QString();
        if (imgcboMoveOptions_->Index_Of(movement) > 0) imgcboMoveOptions_->Select(movement);

        m_blnWeeklyTotals = setup.WeeklyTotals;
        tlbToolbar_->Button(QStringLiteral("EditProject")).setEnabled(false);
        if (session_.Menu_Enabled) session_.Menu_Enabled(QStringLiteral("mnuEditProject"), false);
        Reset_Summary_Totals_Grid();
    });
}

void frmTimesheet::Form_Resize() {
    if (Week().Cols() > 0) Size_Timesheet_Grids();
}

void frmTimesheet::Size_Timesheet_Grids() {
    Client_Trap(".frmTimesheet.Size_Timesheet_Grids", [&] {
        // At the designed size the grids stand as designed; what the window
        // grows beyond it goes to the week grid: more days, more lines.
        const int extra_width = std::max(0, ScaleWidth() - kDesigned_Width);
        const int extra_height = std::max(0, ScaleHeight() - kDesigned_Height);
        constexpr int dates_top = 360;
        constexpr int dates_height = 270;
        const int grid_top = dates_top + dates_height - kPixel;
        const int grid_height = 3621 + extra_height;
        ui::Place(*ssdTimesheet_, 1, grid_top, 11640 + extra_width, grid_height);
        ssdDates_->verticalHeader()->setDefaultSectionSize(0);
        ui::Place(*ssdDates_, 6660, dates_top, 11640, dates_height);
        const int summary_top = grid_top + grid_height - kPixel;
        // Both rows whole, each as high as a line of the week.
        const int row = ssdTimesheet_->verticalHeader()->defaultSectionSize();
        ssdSummary_Totals_->verticalHeader()->setDefaultSectionSize(row);
        const int summary_height = (2 * row + 2 * ssdSummary_Totals_->frameWidth()) * kPixel;
        ui::Place(*ssdSummary_Totals_, 6660, summary_top, 11640, summary_height);
        const int label_height = (row - 2) * kPixel;
        ui::Place(*lblStandardTotals_, 60, summary_top + 60, 1500, label_height);
        ui::Place(*lblOvertimeTotals_, 60, summary_top + 60 + label_height + 30, 1500, label_height);
        // The frames and buttons keep clear of the summary's rows.
        Place_Lower_Controls(std::max(4650 + extra_height, summary_top + summary_height + 6 * kPixel));
        Place_Strips();
        lblStandardTotals_->raise();
        lblOvertimeTotals_->raise();
        ssdTimesheet_->raise();
    });
}

void frmTimesheet::Place_Lower_Controls(int top) {
    ui::Place(*fraInformation_, 60, top, 2700, 1200);
    ui::Place(*fraNotes_, 2820, top, 4500, 1200);
    ui::Place(*fraMovement_, 7380, top, 4260, 1200);
    Place_Indicators();
    int left = 60;
    for (QPushButton* b : {cmdView_, cmdPrint_, cmdSubmit_, cmdOK_, cmdApply_, cmdCancel_}) {
        ui::Place(*b, left, top + 1350, 1095, 375);
        left += 1155;
    }
}

// The three indicators, each as high as designed, stand one under the
// other with the same room above the first, under the frame's line, as
// below the last, and about as much between them.
void frmTimesheet::Place_Indicators() {
    const QRect inside = ui::Frame_Inside(*fraInformation_);
    const int left = ui::Twips_To_Pixels(120);
    const int width = ui::Twips_To_Pixels(2400);
    const int height = ui::Twips_To_Pixels(255);
    // The room over the three: two margins and two gaps, a quarter each,
    // rounded; the gaps share what the margins leave, the first taking an
    // odd pixel.
    const int spare = std::max(0, inside.height() - 3 * height);
    const int margin = (spare + 2) / 4;
    const int gaps = spare - 2 * margin;
    int top = inside.top() + margin;
    chkOvertime_->setGeometry(left, top, width, height);
    top += height + gaps - gaps / 2;
    chkExpenses_->setGeometry(left, top, width, height);
    top += height + gaps / 2;
    chkTaskComplete_->setGeometry(left, top, width, height);
}

// The date strip and the summary stand over and under the day columns, from
// the right edge of the fixed text columns, and scroll sideways with the
// days; what has scrolled under the text columns is out of sight in both.
void frmTimesheet::Place_Strips() {
    // Nothing to place until the grid and both strips have their columns.
    if (Week().Cols() <= layout_.Last_Day_Col + 1 || ssdDates_->Model().Column_Index(QStringLiteral("Day7")) < 0 ||
        ssdSummary_Totals_->Model().Cols() < 8)
        return;
    ui::DataGrid& grid = *ssdTimesheet_;
    const int fixed = grid.Fixed_Width();
    const int x = grid.geometry().left() + grid.frameWidth() + fixed;
    const int scrolled = grid.horizontalScrollBar()->value();
    const int room = std::max(0, grid.viewport()->width() - fixed);
    int days = 0;
    for (int c = layout_.First_Day_Col; c <= layout_.Last_Day_Col; ++c) days += grid.columnWidth(c);
    const int totals = grid.columnWidth(layout_.Totals_Col());
    // Each strip is as wide as what it still shows, so it can always scroll
    // as far as the week grid has.
    auto place = [&](ui::DataGrid& strip, int content) {
        const int shown = std::clamp(content - scrolled, 0, room);
        const QRect at = strip.geometry();
        strip.setGeometry(x - strip.frameWidth(), at.top(), shown + 2 * strip.frameWidth(), at.height());
        strip.horizontalScrollBar()->setValue(scrolled);
    };
    // Each day stands over its day column, whatever the widths.
    for (int d = 0; d < 7; ++d) {
        const int day_width = grid.columnWidth(layout_.First_Day_Col + d);
        ssdDates_->setColumnWidth(ssdDates_->Columns(QStringLiteral("Day%1").arg(d + 1)).Index(), day_width);
        ssdSummary_Totals_->setColumnWidth(d, day_width);
    }
    ssdSummary_Totals_->setColumnWidth(7, totals);
    place(*ssdDates_, days);
    place(*ssdSummary_Totals_, days + totals);
}

// ---- captions and dates ----

void frmTimesheet::Label_Timesheet() {
    m_Set_Day_Captions();
    Label_Timesheet_Dates();
}

void frmTimesheet::m_Set_Day_Captions() {
    const std::array<QString, 7> captions = TS_Week::Day_Captions(m_dtmTimesheet_Date);
    for (int d = 0; d < 7; ++d) ssdTimesheet_->Columns(layout_.First_Day_Col + d).Caption(captions[static_cast<size_t>(d)]);
}

void frmTimesheet::Label_Timesheet_Dates() {
    const std::array<QString, 7> dates = TS_Week::Date_Captions(m_dtmTimesheet_Date, vb::Current_Locale().day_before_month);
    for (int d = 0; d < 7; ++d) ssdDates_->Columns(QStringLiteral("Day%1").arg(d + 1)).Caption(dates[static_cast<size_t>(d)]);
}

// ---- the cursor and the rows ----

void frmTimesheet::Move_Cursor_To_Default_Column() {
    Client_Trap(".frmTimesheet.call Move_Cursor_To_Default_Column", [&] {
        ssdTimesheet_->Col(TS_Week::Default_Column(Week(), layout_, vb::Today()));
    });
}

void frmTimesheet::Move_Cursor_To_Default_Row() {
    Client_Trap(".frmTimesheet.Move_Cursor_To_Default_Row", [&] {
        if (ssdTimesheet_->Rows() > m_intNumRows) ssdTimesheet_->Row(m_intNumRows);
    });
}

std::int16_t frmTimesheet::Find_Num_Valid_Rows_In_Grid() {
    std::int16_t count = 0;
    Client_Trap(".frmTimesheet..Find_Num_Valid_Rows_In_Grid", [&] {
        const int project = Week().Column_Index_Or_Raise(QStringLiteral("Project"));
        while (count < Week().Rows() && !Week().Text(count, project).trimmed().isEmpty()) ++count;
    });
    return count;
}

bool frmTimesheet::Check_Timesheet() {
    bool blank_line = false;
    Client_Trap(".frmTimesheet..Check_Timesheet", [&] {
        const int project = Week().Column_Index_Or_Raise(QStringLiteral("Project"));
        for (int r = 0; r < Week().Rows() && !Week().Text(r, project).trimmed().isEmpty(); ++r) {
            bool any = false;
            for (int c = layout_.First_Day_Col; c <= layout_.Last_Day_Col; ++c)
                if (!Week().Text(r, c).trimmed().isEmpty()) any = true;
            if (!any) {
                // The cursor shows the line without time.
                ssdTimesheet_->Row(r);
                blank_line = true;
                return;
            }
        }
    });
    return blank_line;
}

vb::Date frmTimesheet::Get_Currentcolumn_Date(int col) {
    vb::Date date;
    Client_Trap(".frmTimesheet.Get_Currentcolumn_Date",
                [&] { date = vb::DateAdd("d", col - layout_.First_Day_Col, m_dtmTimesheet_Date); });
    return date;
}

std::int16_t frmTimesheet::Current_Timesheet_Row_Number() {
    std::int16_t row = 0;
    Client_Trap(".frmTimesheet.Current_Timesheet_Row_Number", [&] {
        const long bookmark = ssdTimesheet_->Bookmark();
        row = static_cast<std::int16_t>(bookmark == 0 ? 0 : Week().Row_Of(bookmark));
    });
    return row;
}

QString frmTimesheet::Create_Sql_Order_String() {
    QString term;
    Client_Trap(".frmTimesheet.Create_Sql_Order_String", [&] { term = TS_Week::Create_Sql_Order_String(m_strSortColumn); });
    return term;
}

QString frmTimesheet::Cell_Text(const char* column) const {
    const int row = ssdTimesheet_->Row();
    if (row < 0) return {};
    return Week().Text(row, Week().Column_Index_Or_Raise(QLatin1String(column)));
}

// ---- the controls' own events ----

bool frmTimesheet::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == chkOvertime_ || watched == chkTaskComplete_ || watched == chkExpenses_) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // The indicators only show the line; the press goes back to the grid.
        ssdTimesheet_->setFocus(Qt::MouseFocusReason);
        return true;
    }
    // The grid's room changes without a scroll when the window grows or
    // shrinks, and while the frame hides the window to maximise or restore
    // it the room comes only as the window shows again.
    if (watched == days_viewport_ && event->type() == QEvent::Resize) Place_Strips();
    if (watched == fraInformation_ && event->type() == QEvent::ContentsRectChange) Place_Indicators();
    return ui::Form::eventFilter(watched, event);
}
