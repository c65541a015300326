// The timesheet approval window over the shared core.  Each row keeps its
// week's date as item data: the Medium Date text loses the century, so the
// viewer and the notices take the date itself.
#include "frmApproveTimesheets.h"

#include "Client_Session.h"
#include "Client_Trap.h"
#include "Timesheet_Viewer.h"
#include "Window_Catalog.h"
#include "modGeneral.h"
#include "modGeneral_EMail.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "services/masterdata/clsResource.h"
#include "services/timesheets/Timesheet_Types.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"
#include "services/timesheets/colTimesheets.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/Strings.h"

namespace {

// Fills the shared approval window with submitted weeks and sends the chosen ones back for
// approval or rejection. Fill_List packs the resource and timesheet ids into the row key and the
// week into the item data; Save_Batch and View_Row unpack them with the small helpers below, so
// the two sides must change together. Save_Batch calls the service first and then returns senders
// that run Do_Mail_Function for each timesheet. That order matters, because the approval mail
// reads the new status to find the next approver.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The initialisers must follow the order of the members in Settings. With one_sort_order off, each
// column keeps its own order and the date column sorts on itself, which works because Fill_List
// gives it serial numbers to sort by.
const Signoff_Window::Settings kSettings{
    .form_name = "frmApproveTimesheets",
    .caption = "Approve Timesheets",
    .width_twips = 10650,
    .height_twips = 6645,
    .list_name = "lvwTimesheets",
    .list_frame_name = "fraTimesheets",
    .list_frame_caption = "Ti&mesheets",
    .notes_frame_name = "fraNotes",
    .notes_frame_caption = "Reject &Notes",
    .notes_tip = "Reasons Why The Timesheet Was Rejected",
    .notes_max_length = 255,
    .dates_label_name = "Label1",
    .resource_tip = "Specify Resource",
    .close_name = "cmdClose",
    .approve_tip = "Approve Timesheet",
    .reject_tip = "Reject Timesheet",
    .level_noun = "Timesheets",
    .reject_one = "Are you sure you want to reject this timesheet?",
    .reject_many = "Are you sure you want to reject these timesheets?",
    .permission_before_setup = false,
    .enter_guard = true,
    .has_view = true,
    .to_day_included = false,
    .one_sort_order = false,
    .date_column = frmApproveTimesheets::colDate,
    .date_sort_column = frmApproveTimesheets::colDate,
    .width_rule_column = frmApproveTimesheets::colTotalHours,
    .shrink_without_email = true,
};

// "12-345": everything before the first "-" is the resource.
long Resource_Of(const QString& key) { return key.section(QLatin1Char('-'), 0, 0).toLong(); }
// Takes everything after the first "-", so "12-345" gives 345. A key without a "-", or with
// something other than a number after it, gives 0. Resource ids must not be negative, as the sign
// would be taken for the separator.
long Timesheet_Of(const QString& key) { return key.section(QLatin1Char('-'), 1).toLong(); }

// The reverse of what Fill_List stores with week.Serial(); it holds only for rows that were filled
// there.
vb::Date Week_Of(const ui::ListItem& row) { return vb::Date(row.Item_Data().toDouble()); }

}  // namespace

frmApproveTimesheets::frmApproveTimesheets(Client_Session& session, QWidget* parent)
    : Signoff_Window(session, kSettings, parent) {
    // Called here and not in the base constructor, where Add_Columns would still be pure virtual.
    Build();
}

frmApproveTimesheets::~frmApproveTimesheets() = default;

vb::Date frmApproveTimesheets::End_Of_Month(int months) { return modGeneral::End_Of_Month(months); }
vb::Date frmApproveTimesheets::Start_Of_Month(int months) { return modGeneral::Start_Of_Month(months); }

// The order has to agree with the Column numbers, because cells are written by position. Resource
// comes first, as Fill_List passes the resource name as the row's own text.
void frmApproveTimesheets::Add_Columns(ui::ListView& list) {
    list.Add_Column(QStringLiteral("Resource"), 2800, QStringLiteral("Resource"));
    list.Add_Column(QStringLiteral("Date"), 1500, QStringLiteral("Date"));
    list.Add_Column(QStringLiteral("Date Submitted"), 1700, QStringLiteral("DateSubmitted"));
    list.Add_Column(QStringLiteral("Sign Off Level"), 1500, QStringLiteral("SignOffLevel"));
    list.Add_Column(QStringLiteral("Total Hours"), 1640, QStringLiteral("TotalHours"), 1);
}

// Adds a row per week returned and gives back their number, or 0 for a null collection. An Empty
// from and to mean no date range.
int frmApproveTimesheets::Fill_List(ui::ListItems& items, long resource, const std::array<bool, 4>& levels,
                                    const vb::Variant& from, const vb::Variant& to) {
    const std::shared_ptr<colTimesheets> weeks = session_.Services().TSGeneralManager->Get_Timesheets(
        session_.UserId(), resource, levels[0], levels[1], levels[2], levels[3], from, to);
    if (!weeks) return 0;
    int count = 0;
    for (const auto& t : *weeks) {
        const vb::Date week = vb::CDate(vb::Variant(t->TimeSheetDate));
        // Both ids go into the key because the later steps need both: the viewer opens by
        // resource, while the batch names the timesheet too.
        const QString key = QStringLiteral("%1-%2").arg(t->ResourceID).arg(t->TimeSheetId);
        ui::ListItem& item = items.Add(0, key, Q(t->Resource_Name));
        item.Item_Data(week.Serial());
        item.SubItems(colDate - 1, Q(modGeneral::Format_Medium_Date(vb::Variant(week))));
        // Dates sort in time order, not as their day-month texts.
        item.Sort_Data(colDate - 1, week.Serial());
        // A blank submit date is left out, since CDate cannot convert an empty text and would
        // raise an error that stops the load. Such a row keeps an empty cell and no sort value in
        // this column.
        if (!vb::Trim(t->SUBMITDATE).empty()) {
            const vb::Date submitted = vb::CDate(vb::Variant(t->SUBMITDATE));
            item.SubItems(colDateSubmitted - 1, Q(modGeneral::Format_Medium_Date(vb::Variant(submitted))));
            item.Sort_Data(colDateSubmitted - 1, submitted.Serial());
        }
        item.SubItems(colSignOffLevel - 1, QString::number(t->StatusID));
        // Despite its name, Total_Hours is handled as minutes in a text: "450" becomes 450 and is
        // shown as 7 hours 30 minutes.
        const std::string hours =
            vb::Text(modGeneral::Convert_Minutes_HHMM(vb::Variant(vb::CLng(vb::Variant(vb::Val(t->Total_Hours))))));
        item.SubItems(colTotalHours - 1, hours.empty() ? QStringLiteral("00:00") : Q(hours));
        ++count;
    }
    return count;
}

// Rebuilds the timesheets from the rows without fetching them again, so the level, name and hours
// are those of the last load. Typed reject notes go along in both cases, though only the rejection
// mail quotes them.
std::vector<std::function<void()>> frmApproveTimesheets::Save_Batch(bool approve,
                                                                     const std::vector<const ui::ListItem*>& rows) {
    auto batch = std::make_shared<colTimesheets>();
    for (const ui::ListItem* row : rows) {
        const std::string key = row->Key().toStdString();
        batch->Add(Timesheet_Of(row->Key()), vb::Format(vb::Variant(Week_Of(*row)), "dd mmm yyyy"), std::string(),
                   Resource_Of(row->Key()), static_cast<std::int16_t>(row->SubItems(colSignOffLevel - 1).toInt()),
                   row->Text().toStdString(), row->SubItems(colTotalHours - 1).toStdString(),
                   Notes_Of(*row).toStdString(), key);
    }
    // Approval and rejection belong to different services, and only the rejection is given the
    // user id as an argument. An error raised by either leaves before any sender is built.
    if (approve)
        session_.Services().TSGeneralManager->Approve_Timesheets(batch);
    else
        session_.Services().TimeSheetNew->Timesheets_Reject(batch, session_.UserId());
    std::vector<std::function<void()>> senders;
    // Copies the timesheet pointer, so the sender does not depend on the batch variable. It also
    // holds this, so the window must still exist when it runs.
    for (const auto& t : *batch) senders.push_back([this, t, approve] { Do_Mail_Function(*t, approve); });
    return senders;
}

// Separates refusals of the batch from other errors: only these four numbers return true.
bool frmApproveTimesheets::Refused(long number) const {
    return number == timesheet_errors::kStateChanged || number == timesheet_errors::kNotAwaitingSignoff ||
           number == timesheet_errors::kNotApprover || number == timesheet_errors::kTimesheetGone;
}

void frmApproveTimesheets::View_Row(const ui::ListItem& row) {
    std::unique_ptr<ui::Form> window = Window_Catalog::Create("frmTimesheetView", session_);
    // The cast gives null both when no window was created and when the window is not a
    // Timesheet_Viewer, so one check covers both. The viewer pointer only borrows the object;
    // window owns it.
    auto* viewer = dynamic_cast<Timesheet_Viewer*>(window.get());
    if (!viewer) {
        Window_Catalog::Not_Available(QStringLiteral("Timesheet View"));
        return;
    }
    // The week is loaded before the modal show, which holds the code here until the window closes.
    // It is found by resource and date, not by timesheet id.
    viewer->DisplayTimeSheet(Resource_Of(row.Key()), false, Week_Of(row));
    window->Show_Modal();
    window->Unload();
}

// Sends two mails for an approval, to the next approver and to the resource, and one to the
// resource for a rejection. A resource or user that is not found gives an empty address or name
// instead of a null access.
void frmApproveTimesheets::Do_Mail_Function(const clsTimesheet& timesheet, bool approve) {
    Client_Trap(Place("Do_Mail_Function"), [&] {
        clsSystemManager& manager = session_.System_Manager();
        const std::string week = modGeneral::Format_Medium_Date(vb::Variant(timesheet.TimeSheetDate));
        const std::shared_ptr<clsResource> resource = manager.Resource_Get(timesheet.ResourceID);
        const std::string resource_address = resource ? vb::Text(resource->Email) : std::string();
        if (approve) {
            // Read afresh from the service, because the timesheet object still carries the level
            // its row showed before the approval.
            const TimesheetStatus state =
                session_.Services().TSGridManager->Admin_Timesheet_Status_Get_By_ID(timesheet.TimeSheetId);
            // Stays 0 when the timesheet is now fully approved or no further sign-off is left.
            long approver = 0;
            if (state != tsApproved) {
                // The id comes back as text and has to be compared with the kNoMoreSignoffs marker
                // before it is turned into a number.
                const std::string id = session_.Services().TSGeneralManager->ID_Of_Current_Signoff_Get(
                    timesheet.ResourceID, state);
                if (id != kNoMoreSignoffs) approver = vb::CLng(vb::Variant(vb::Val(id)));
            }
            const std::shared_ptr<clsUser> next = manager.User_Get(approver);
            modGeneral::Send_EMail_Notice(next ? next->Email : std::string(), "New timesheet for approval.",
                                          "A timesheet for " +
                                              manager.Get_ResourceName_From_ResourceID(timesheet.ResourceID) +
                                              " has been added to your list for approval.");
            const std::shared_ptr<clsUser> me = manager.User_Get(session_.UserId());
            modGeneral::Send_EMail_Notice(resource_address, "Timesheet approved.",
                                          "Your timesheet dated " + week + " was approved by " +
                                              (me ? me->UserName : std::string()) + ".");
            // Leaves only the lambda, which keeps an approval from running on into the rejection
            // mail.
            return;
        }
        // Trim serves only the test: notes of nothing but spaces count as none, while real notes
        // are quoted as typed.
        const std::string notes =
            vb::Trim(timesheet.RejectNotes).empty() ? std::string(" - none given.") : timesheet.RejectNotes;
        // The rejection date is the moment of sending, taken from Now, and the name is that of the
        // user logged in to this session.
        modGeneral::Send_EMail_Notice(resource_address, "Your timesheet dated " + week + " was rejected.",
                                      "The reasons for rejection are " + notes + ", the timesheet was rejected by " +
                                          manager.Get_UserName_From_UserID(session_.UserId()) + " on the " +
                                          modGeneral::Format_Medium_Date(vb::Variant(vb::Now())) + ".");
    });
}
