// The earlier lines' list: the stored query's rows that the resource may
// still book (client and project both permitted), in the query's order,
// unticked; double-click toggles a tick.  The rows stay until the window
// unloads, so GetDataRow serves after the window has hidden itself.
#include "frmPreviousTasks.h"

#include <string>
#include <tuple>

#include <QPushButton>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "services/core/clsSystemOptions.h"
#include "ui/Dialog_Buttons.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/Twips.h"
#include "vb/Convert.h"

namespace {

// Decides both the columns shown and which texts GetDataRow hands over. Without an options object
// the standard display applies.
bool Extended_Display() { return gobjSystemOptions && gobjSystemOptions->DisplayOption == 1; }

// Turns a query cell into text for the list and for GetDataRow alike, so both give the same
// wording.
QString Text_Of(const vb::Variant& value) { return QString::fromStdString(vb::Text(value)); }

// A key of a permission set: the id as decimal text.
std::string Key_Of(const vb::Variant& id) { return std::to_string(vb::CLng(id)); }

}  // namespace

frmPreviousTasks::frmPreviousTasks(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmPreviousTasks"));
    Caption(QStringLiteral("Select Tasks From Previous Timesheets"));
    lvwTasks_ = new ui::ListView(this);
    lvwTasks_->setObjectName(QStringLiteral("lvwTasks"));
    lvwTasks_->Checkboxes(true);
    // The helper returns both buttons together, and std::tie assigns them to the two members in
    // that order.
    std::tie(cmdOK_, cmdCancel_) = ui::Make_OK_Cancel(*this);
    Move(0, 0, 10800, 5000);
    ui::Place(*lvwTasks_, 120, 120, 10560, 4200);
    ui::Place(*cmdOK_, 8340, 4440, 1095, 375);
    ui::Place(*cmdCancel_, 9540, 4440, 1095, 375);
    connect(cmdOK_, &QPushButton::clicked, this, &frmPreviousTasks::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmPreviousTasks::cmdCancel_Click);
    // A double-click may come with no row selected, in which case nothing is toggled.
    connect(lvwTasks_, &ui::ListView::DblClick, this, [this] {
        if (ui::ListItem* item = lvwTasks_->SelectedItem()) item->Checked(!item->Checked());
    });
}

frmPreviousTasks::~frmPreviousTasks() = default;

// Keeps the resource and the earliest date for the query and fetches the permission sets before
// listing. m_Refresh leaves out all rows while a set is missing, so the order cannot be swapped.
void frmPreviousTasks::SetParams(long plngResourceID, vb::Date pdEarlestDate, long plngResourceGroupID) {
    Client_Trap(".frmPreviousTasks.SetParams", [&] {
        resource_id_ = plngResourceID;
        earliest_ = pdEarlestDate;
        services_ = std::make_unique<clsRVServices>();
        services_->Resource_Get_Permitted(plngResourceID, plngResourceGroupID, permitted_clients_, permitted_projects_);
        m_Refresh();
    });
}

void frmPreviousTasks::m_Refresh() {
    Client_Trap(".frmPreviousTasks.m_Refresh", [&] {
        ui::Hourglass hourglass;
        // The window counts as cancelled until OK is pressed, also after a repeated refresh.
        user_canceled_ = true;
        // There is no service before SetParams has run or after an unload, so one is made here
        // when needed.
        if (!services_) services_ = std::make_unique<clsRVServices>();
        // The call also sets record_count_, which limits the loop below. The rows are kept in the
        // member because GetDataRow reads them later.
        rows_ = services_->Timesheet_Get_Last_Tasks(resource_id_, earliest_, record_count_);

        const bool extended = Extended_Display();
        ui::ListItems& items = lvwTasks_->ListItems();
        items.Clear();
        items.Clear_Columns();
        struct Heading {
            const char* text;
            int extended, standard;  // twips; 0 none
        };
        // Widths for the extended and the standard display. Both sets add up to 10125 twips,
        // within the list's 10560; in the standard one the description's 1500 goes to the client,
        // project and phase columns.
        for (const Heading& h :
             {Heading{"Timesheet", 1455, 1455}, Heading{"Overtime", 870, 870}, Heading{"Client", 1500, 1800},
              Heading{"Project Name", 1500, 2100}, Heading{"Project Description", 1500, 0},
              Heading{"Phase", 1500, 2100}, Heading{"Task", 1800, 1800}}) {
            const int width = extended ? h.extended : h.standard;
            if (width > 0) lvwTasks_->Add_Column(QLatin1String(h.text), width);
        }
        // Leaves only after the headings are in place, so an empty result shows an empty list with
        // its columns.
        if (record_count_ < 1 || !rows_) return;

        const vb::Array2D& rows = *rows_;
        items.Begin_Update();
        // The array is addressed as (field, row), both from 0. Fields 8 and 9 are the client and
        // project ids.
        for (long r = 0; r < record_count_; ++r) {
            if (!permitted_clients_ || !permitted_clients_->Exists(Key_Of(rows(8, r))) || !permitted_projects_ ||
                !permitted_projects_->Exists(Key_Of(rows(9, r))))
                continue;
            ui::ListItem& item = items.Add(0, {}, Text_Of(rows(0, r)));
            // Counts on from one sub-item to the next, so the optional description shifts the
            // phase and task without separate column numbers.
            int col = 1;
            item.SubItems(col++,
                          Text_Of(rows(1, r)) == QLatin1String("N") ? QStringLiteral("No") : QStringLiteral("Yes"));
            item.SubItems(col++, Text_Of(rows(2, r)));
            item.SubItems(col++, Text_Of(rows(3, r)));
            if (extended) item.SubItems(col++, Text_Of(rows(4, r)));
            item.SubItems(col++, Text_Of(rows(5, r)));
            item.SubItems(col++, Text_Of(rows(6, r)));
            // Holds the row's number in the query result, not in the list. If row 1 of rows 0 to 2
            // is not permitted, the two listed rows carry 0 and 2. This is the number GetDataRow
            // expects.
            item.Tag(QString::number(r));
        }
        items.End_Update();
    });
}

// Reads one row of the stored result by the number in its tag. m_Refresh must have stored rows
// before this is called, and plngRow is not checked against their count.
void frmPreviousTasks::GetDataRow(long plngRow, long& ClientId, long& ProjectID, long& PhaseId, long& TaskID,
                                  QString& ClientName, QString& ProjectName, QString& ProjectDesc, QString& PhaseName,
                                  QString& TaskName, QString& TaskDesc, bool& Overtime) const {
    const vb::Array2D& rows = rows_.value();
    ClientId = vb::CLng(rows(8, plngRow));
    ProjectID = vb::CLng(rows(9, plngRow));
    PhaseId = vb::CLng(rows(10, plngRow));
    TaskID = vb::CLng(rows(11, plngRow));
    ProjectName = Text_Of(rows(3, plngRow));
    PhaseName = Text_Of(rows(5, plngRow));
    TaskName = Text_Of(rows(6, plngRow));
    TaskDesc = Text_Of(rows(7, plngRow));
    Overtime = Text_Of(rows(1, plngRow)) == QLatin1String("Y");
    // In the standard display the client name and project description are not written, so the
    // caller's variables keep what they held before.
    if (Extended_Display()) {
        ClientName = Text_Of(rows(2, plngRow));
        ProjectDesc = Text_Of(rows(4, plngRow));
    }
}

// Hides the window instead of unloading it, so the caller can still go through the ticked rows and
// call GetDataRow for each.
void frmPreviousTasks::cmdOK_Click() {
    user_canceled_ = false;
    Hide();
}

// Sets the flag itself, so a Cancel counts even if the window was accepted earlier and shown again
// without a refresh.
void frmPreviousTasks::cmdCancel_Click() {
    user_canceled_ = true;
    Hide();
}

// Drops the service and the permission sets; the stored rows are not cleared here. A new listing
// needs SetParams again, since without the sets m_Refresh lists nothing.
void frmPreviousTasks::Form_Unload(int& /*Cancel*/) {
    services_.reset();
    permitted_clients_.reset();
    permitted_projects_.reset();
}
