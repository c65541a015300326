// The chooser: the list of stored reports with its two pictures, View
// Report, Edit, Copy and Close, and the Select Report loop.  A failure in a
// handler goes to the error window and the window stays open.
#include "frmQuickReportSelect.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "QR_Designer.h"
#include "Window_Catalog.h"
#include "QR_Window_Parts.h"
#include "clsQuickReport.h"
#include "frmQuickReportData.h"
#include "frmQuickReportPrompt.h"
#include "services/masterdata/clsRVServices.h"
#include "ui/ListItem.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"

namespace {

using qr_window::Button;
using qr_window::Wait_Cursor;


// A padlock for the fixed reports.
QIcon Lock_Picture() {
    QPixmap picture(16, 16);
    // A new QPixmap holds undefined pixels, so it is made transparent before anything is drawn on
    // it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is half a turn: the upper half
    // of the ellipse, ending at x 4 and x 12 on its middle height, 1 + 9 / 2 = 5.5. The two lines
    // below carry on from those ends.
    painter.drawArc(QRectF(4, 1, 8, 9), 0, 180 * 16);
    painter.drawLine(QPointF(4, 5.5), QPointF(4, 8));
    painter.drawLine(QPointF(12, 5.5), QPointF(12, 8));
    // The body is drawn last, filled and without an outline; it starts at y 7 and so covers the
    // ends of the two lines, which reach y 8.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc8, 0x9b, 0x2c));
    painter.drawRoundedRect(QRectF(2, 7, 12, 8), 1.5, 1.5);
    return QIcon(picture);
}

// A head and shoulders for the user's own reports.
QIcon Person_Picture() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x6d, 0xb5));
    painter.drawEllipse(QRectF(5, 1, 6, 6));
    painter.drawRoundedRect(QRectF(2, 8, 12, 8), 4, 4);
    return QIcon(picture);
}

}  // namespace

frmQuickReportSelect::frmQuickReportSelect(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmQuickReportSelect"));
    Caption(QStringLiteral("Select Instant Report"));
    Build_Controls();
}

frmQuickReportSelect::~frmQuickReportSelect() = default;

void frmQuickReportSelect::Build_Controls() {
    Move(0, 0, 5400, 5295);
    // The two keys are the picture names that m_Add_Report gives to a list item, so a key changed
    // here must change there too.
    ilsGlyphs_.Add(QStringLiteral("Lock"), Lock_Picture());
    ilsGlyphs_.Add(QStringLiteral("Person"), Person_Picture());
    lvwQReports_ = new ui::ListView(this);
    lvwQReports_->setObjectName(QStringLiteral("lvwQReports"));
    lvwQReports_->Add_Column(QStringLiteral("Instant Report"), 4800);
    lvwQReports_->Set_Images(&ilsGlyphs_);
    ui::Place(*lvwQReports_, 120, 120, 5160, 4440);
    cmdOK_ = Button(this, "cmdOK", QStringLiteral("View Report"));
    cmdOK_->setDefault(true);
    cmdEdit_ = Button(this, "cmdEdit", QStringLiteral("Edit"));
    cmdCopy_ = Button(this, "cmdCopy", QStringLiteral("Copy"));
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("Close"));
    const int top = 4680;
    ui::Place(*cmdOK_, 120, top, 1215, 375);
    ui::Place(*cmdEdit_, 1440, top, 1215, 375);
    ui::Place(*cmdCopy_, 2760, top, 1215, 375);
    ui::Place(*cmdCancel_, 4065, top, 1215, 375);
    // These three need a selected report. They stay disabled until lvwQReports_Click enables them,
    // so a first load that finds no reports leaves only Close usable.
    for (QPushButton* b : {cmdOK_, cmdEdit_, cmdCopy_}) b->setEnabled(false);
    Cancel_Button(cmdCancel_);

    connect(lvwQReports_, &ui::ListView::ItemClick, this, [this](ui::ListItem&) { lvwQReports_Click(); });
    connect(lvwQReports_, &ui::ListView::DblClick, this, [this] {
        if (lvwQReports_->SelectedItem()) cmdOK_Click();
    });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdCopy_, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmQuickReportSelect::Form_Load() { canceled_ = true; }

// Each activation goes back to cancelled. Unless cmdOK_Click runs afterwards, SelectedReport then
// returns null, even if an earlier pass of the loop had chosen a report.
void frmQuickReportSelect::Form_Activate() { canceled_ = true; }

void frmQuickReportSelect::LoadReports() {
    Client_Trap(".frmQuickReportSelect.LoadReports", [&] {
        clsRVServices services;
        long count = 0;
        // The query runs before the list is cleared, so a query that fails leaves the old items
        // showing.
        const clsRVServices::Row_Array rows = services.QReports_Get_All(count, false);
        lvwQReports_->ListItems().Clear();
        if (rows) {
            // The user's own reports, then the fixed ones; a null flag is neither.
            for (const bool fixed : {false, true})
                for (long r = 0; r <= rows->UBound2(); ++r) {
                    // The array is indexed column first, then row: column 0 is the name, 1 the
                    // fixed flag and 2 the id. The outer loop reads the rows twice, so flags
                    // false, true, false list rows 0 and 2, then row 1, keeping the query's order
                    // within each group.
                    const vb::Variant& flag = (*rows)(1, r);
                    if (flag.IsNull() || flag.IsEmpty() || vb::CBool(flag) != fixed) continue;
                    m_Add_Report(QString::fromStdString(vb::Text((*rows)(0, r))), vb::CLng((*rows)(2, r)), fixed);
                }
        }
        if (lvwQReports_->ListItems().Count() > 0) {
            // Items count from 1. The handler is called directly after the selection is made in
            // code, so that the buttons are enabled without waiting for a click.
            lvwQReports_->SelectedItem(&lvwQReports_->ListItems().Item(1));
            lvwQReports_Click();
        }
    });
}

void frmQuickReportSelect::m_Add_Report(const QString& name, long id, bool fixed) {
    // The key carries the id behind a letter: id 42 becomes K42, and Load_Selected drops the first
    // character to get 42 back.
    lvwQReports_->ListItems().Add(0, QStringLiteral("K%1").arg(id), name,
                                  fixed ? QStringLiteral("Lock") : QStringLiteral("Person"));
}

void frmQuickReportSelect::lvwQReports_Click() {
    for (QPushButton* b : {cmdOK_, cmdEdit_, cmdCopy_}) b->setEnabled(true);
}

// Builds a new profile on each call, so edits made to one that was loaded earlier do not show up
// in the next. View Report, Edit and Copy all come through here and so all replace selected_. With
// no item selected the result is a profile on which LoadDB was not called.
std::shared_ptr<clsQuickReport> frmQuickReportSelect::Load_Selected() {
    auto report = std::make_shared<clsQuickReport>(session_.UserId());
    selected_ = report;
    const ui::ListItem* item = lvwQReports_->SelectedItem();
    if (!item) return report;
    report->LoadDB(vb::CLng(vb::Variant(item->Key().mid(1).toStdString())));
    return report;
}

void frmQuickReportSelect::cmdOK_Click() {
    Client_Trap(".frmQuickReportSelect.cmdOK_Click", [&] {
        canceled_ = false;
        {
            // The inner block limits the wait cursor to the load, so it is gone before the window
            // hides. A load that throws skips Hide.
            const Wait_Cursor wait;
            Load_Selected();
        }
        Hide();
    });
}

void frmQuickReportSelect::Open_Designer(const std::shared_ptr<clsQuickReport>& report, bool copy) {
    std::unique_ptr<ui::Form> window = Window_Catalog::Create("frmQuickReports", session_);
    // The window is created by name and used through the QR_Designer interface. The cast gives
    // null both for a window that was not created and for one of another type, so one test covers
    // both.
    auto* designer = dynamic_cast<QR_Designer*>(window.get());
    if (!designer) {
        Window_Catalog::Not_Available(QStringLiteral("Instant Report Designer"));
        return;
    }
    designer->LoadReport(report);
    if (copy) {
        // LoadReport ends by clearing the pending mark, so this must follow it. Selecting the
        // whole name lets typing replace it, and marking changes pending makes OK save a copy the
        // user left untouched; without it OK would just close.
        ui::TextBox& name = designer->txtQRName();
        name.setSelection(0, static_cast<int>(name.text().size()));
        designer->ChangesPending(true);
    }
    window->Show_Modal();
    // The designer's flag turns false once a save succeeds, so the list is read again only when
    // something was stored. The designer pointer refers into the window and is not used after
    // Unload.
    if (!designer->UserCanceled()) LoadReports();
    window->Unload();
}

void frmQuickReportSelect::cmdEdit_Click() {
    Client_Trap(".frmQuickReportSelect.cmdEdit_Click", [&] { Open_Designer(Load_Selected(), false); });
}

void frmQuickReportSelect::cmdCopy_Click() {
    Client_Trap(".frmQuickReportSelect.cmdCopy_Click", [&] {
        const std::shared_ptr<clsQuickReport> report = Load_Selected();
        report->ReportName = "Copy of " + report->ReportName;
        // State 3 is also what the designer's LoadNewReport gives a new profile. The new name and
        // state exist only in memory until the designer saves.
        report->State = 3;
        Open_Designer(report, true);
    });
}

bool frmQuickReportSelect::Run_Report(const std::shared_ptr<clsQuickReport>& report) {
    if (runner_) return runner_(report);
    // PromptForParams gets this same profile object, so the answers written by the dialog's OK are
    // what Show_Report reads below. False means the prompts were cancelled; a run that fails still
    // returns true.
    if (report->RequiresPrompts()) {
        frmQuickReportPrompt prompt(session_);
        prompt.PromptForParams(report);
        prompt.Show_Modal();
        const bool canceled = prompt.UserCanceled();
        prompt.Unload();
        if (canceled) return false;
    }
    frmQuickReportData result(session_);
    // A failed run is shown in the error window (or a report that cannot be
    // run says so) and the result is not.
    if (Client_Trap(".frmMain.mnuReportQuickStandard_Click", [&] { result.Show_Report(report); }) &&
        result.Has_Result())
        result.Show_Modal();
    result.Unload();
    return true;
}

void frmQuickReportSelect::Select_Report_Loop() {
    LoadReports();
    for (;;) {
        Show_Modal();
        if (UserCanceled()) break;
        const std::shared_ptr<clsQuickReport> report = SelectedReport();
        // The result is not looked at: cancelled prompts lead back to the chooser just as a
        // finished report does. Only closing the chooser without View Report ends the loop.
        if (report) Run_Report(report);
    }
    Unload();
}
