// clsTS_Grid_Manager: a resource's weeks.  A new week's id and date are
// worked out inside one transaction, after the table's write lock is
// taken, so two desktops creating a resource's next week at once get two
// consecutive weeks, never the same one twice.
#include <string>

#include "services/core/General.h"
#include "services/timesheets/Timesheet_Db.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/Strings.h"

using namespace timesheet_db;

namespace {

constexpr std::string_view kClass = "clsTS_Grid_Manager";

std::string Where(std::string_view member) { return General::Location(kClass, member); }

vb::Date Add_Days(vb::Date d, double days) { return vb::DateAdd("d", days, d); }

// Weekday numbers run Sunday 1 to Saturday 7.
constexpr int kMonday = 2;

vb::Date Monday_On_Or_Before(vb::Date d) {
    d = vb::DateOnly(d);
    while (vb::Weekday(d) != kMonday) d = Add_Days(d, -1);
    return d;
}

// The first week of a resource without weeks: the Monday on or before its
// First_Timesheet, or this week's Monday (today - weekday + 2, so a Sunday
// gives the next day) when the date is missing or before 2000.
vb::Date First_Week_Date(long resource_id) {
    ado::Recordset rs = Cn().Execute(
        ado::SqlText("SELECT First_Timesheet FROM tblResources WHERE ResourceId = ", Long_Param(resource_id)));
    vb::Date start;
    if (rs.EOF_()) {
        start = vb::Today();
    } else {
        const vb::Variant first = rs.Fields(0).Value();
        if (first.IsNull() || first.IsEmpty() || vb::Year(Date_Of(first)) < 2000) {
            const vb::Date today = vb::Today();
            start = Add_Days(today, 2 - vb::Weekday(today));
        } else {
            start = Date_Of(first);
        }
    }
    return Monday_On_Or_Before(start);
}

// The older week rule: the nearest Saturday before (or on) the start, or
// the next one after it.  Day names follow the client's language.
vb::Date Get_Weekday_Date(std::string_view direction, std::string_view day_name, vb::Date start) {
    const std::string wanted = vb::LCase(vb::Trim(day_name));
    const std::string way = vb::LCase(vb::Trim(direction));
    const auto name_of = [](vb::Date d) { return vb::LCase(vb::Trim(vb::Format(vb::Variant(d), "dddd"))); };
    if (way == "next") {
        if (vb::Format(vb::Variant(start), "ddd") == vb::Format(vb::Variant(vb::DateSerial(2000, 1, 1)), "ddd"))
            start = Add_Days(start, 1);
        for (int n = 0; n < 7; ++n)
            if (name_of(Add_Days(start, n)) == wanted) return Add_Days(start, n);
    } else if (way == "previous") {
        for (int n = 0; n < 7; ++n)
            if (name_of(Add_Days(start, -n)) == wanted) return Add_Days(start, -n);
    }
    return vb::Date();
}

}  // namespace

vb::Date clsTS_Grid_Manager::DW_Get_First_Week(long ResourceID) {
    return vb::Trap(Where("DW_Get_First_Week"), [&] {
        const vb::Variant v = First_Value(ado::SqlText("SELECT TimesheetDate FROM tblTimesheets WHERE ResourceID = ",
                                                       Long_Param(ResourceID), " ORDER BY TimesheetDate ASC"));
        return v.IsEmpty() || v.IsNull() ? vb::Date() : Date_Of(v);
    });
}

vb::Date clsTS_Grid_Manager::DW_Get_Last_Week(long plngResourceId) {
    return vb::Trap(Where("DW_Get_Last_Week"), [&] {
        const vb::Variant v = First_Value(ado::SqlText("SELECT TimesheetDate FROM tblTimesheets WHERE ResourceID = ",
                                                       Long_Param(plngResourceId), " ORDER BY TimesheetDate DESC"));
        return v.IsEmpty() || v.IsNull() ? vb::Date() : Date_Of(v);
    });
}

long clsTS_Grid_Manager::DW_Get_Latest_TimesheetID(long ResourceID) {
    return vb::Trap(Where("DW_Get_Latest_TimesheetID"), [&] {
        const vb::Variant v = First_Value(ado::SqlText("SELECT TimesheetID FROM tblTimesheets WHERE ResourceID = ",
                                                       Long_Param(ResourceID), " ORDER BY TimesheetID DESC"));
        if (v.IsEmpty()) return DW_Create_Timesheet(ResourceID);
        return Whole_Number(v);
    });
}

// Inside one transaction: the id under the table lock, then the week's date
// from the resource's latest week read under the same lock, then the row.
long clsTS_Grid_Manager::Insert_Week(long p_lngResourceID, bool p_blnMonday_Weeks, vb::Date& r_dtmWeek) {
    General::Transaction transaction(Cn());
    const long id = General::MaxPlusOneId("tblTimesheets", "TimesheetID");
    const vb::Date last = DW_Get_Last_Week(p_lngResourceID);
    const bool none = vb::Year(last) < 1900;
    if (p_blnMonday_Weeks)
        r_dtmWeek = none ? First_Week_Date(p_lngResourceID) : Add_Days(last, 7);
    else
        r_dtmWeek = none ? Get_Weekday_Date("Previous", "Saturday", vb::Now())
                         : Get_Weekday_Date("Next", "Saturday", last);
    Cn().Execute(
        ado::SqlText("INSERT INTO tblTimesheets (ResourceID, TimesheetDate, StatusID, TimesheetID, Locked) VALUES (",
                     Long_Param(p_lngResourceID), ", ", Date_Param(r_dtmWeek), ", 0, ", Long_Param(id), ", '0')"));
    transaction.Commit();
    return id;
}

long clsTS_Grid_Manager::DW_Create_Timesheet(long ResourceID) {
    return vb::Trap(Where("DW_Create_Timesheet"), [&] {
        vb::Date week;
        return Insert_Week(ResourceID, /*monday_weeks=*/true, week);
    });
}

vb::Date clsTS_Grid_Manager::Create_Timesheet(long p_lngResourceID) {
    vb::Date week;
    Insert_Week(p_lngResourceID, /*monday_weeks=*/false, week);
    return week;
}

bool clsTS_Grid_Manager::Timesheet_Exists(long p_lngResourceID) {
    return !First_Value(ado::SqlText("SELECT TimesheetDate FROM tblTimesheets WHERE ResourceID = ",
                                     Long_Param(p_lngResourceID)))
                .IsEmpty();
}

// The week of that day, whatever its time of day.  A read only: a resource
// without weeks gets none made here (its first week comes from the
// timesheet window's own creation).
TimesheetStatus clsTS_Grid_Manager::Admin_Timesheet_Status_Get(vb::Date p_dtmTimesheet_Date, long p_lngResourceID) {
    return vb::Trap(Where("Admin_Timesheet_Status_Get"), [&] {
        const vb::Date day = vb::DateOnly(p_dtmTimesheet_Date);
        const vb::Variant v = First_Value(ado::SqlText(
            "SELECT StatusID FROM tblTimesheets WHERE ResourceID = ", Long_Param(p_lngResourceID),
            " AND TimesheetDate >= ", Date_Param(day), " AND TimesheetDate < ", Date_Param(Add_Days(day, 1))));
        return static_cast<TimesheetStatus>(Whole_Number(v));
    });
}

TimesheetStatus clsTS_Grid_Manager::Admin_Timesheet_Status_Get_By_ID(long p_lngTimeSheetId) {
    return vb::Trap(Where("Admin_Timesheet_Status_Get_By_ID"), [&] {
        const vb::Variant v = First_Value(
            ado::SqlText("SELECT StatusID FROM tblTimesheets WHERE TimesheetID = ", Long_Param(p_lngTimeSheetId)));
        return static_cast<TimesheetStatus>(Whole_Number(v));
    });
}

vb::Date clsTS_Grid_Manager::DW_Get_TimeSheetDate_From_TimeSheetId(long TimeSheetId) {
    const vb::Variant v = vb::Trap(Where("DW_Get_TimeSheetDate_From_TimeSheetId"), [&] {
        return First_Value(
            ado::SqlText("SELECT TimesheetDate FROM tblTimesheets WHERE TimesheetID = ", Long_Param(TimeSheetId)));
    });
    if (v.IsEmpty())
        vb::Raise(timesheet_errors::kTimesheetGone, "Get_TimeSheetDate_From_TimeSheetId",
                  std::string(timesheet_errors::kTimesheetGoneText));
    return vb::Trap(Where("DW_Get_TimeSheetDate_From_TimeSheetId"), [&] { return Date_Of(v); });
}

long clsTS_Grid_Manager::DW_Get_TimeSheetId_From_TimeSheetDate(vb::Date TimeSheetDate, long ResourceID) {
    return vb::Trap(Where("DW_Get_TimeSheetId_From_TimeSheetDate"), [&] {
        return Whole_Number(First_Value(
            ado::SqlText("SELECT TimesheetID FROM tblTimesheets WHERE ResourceID = ", Long_Param(ResourceID),
                         " AND TimesheetDate = ", Date_Param(TimeSheetDate))));
    });
}

long clsTS_Grid_Manager::Get_TimesheetID(vb::Date p_dtmDate1, std::int16_t p_intStartDay, long p_lngResourceID) {
    return vb::Trap(Where("Get_TimesheetID"), [&] {
        const vb::Date from = Add_Days(p_dtmDate1, p_intStartDay);
        ado::Recordset rs = Cn().Execute(
            ado::SqlText("SELECT TimesheetID FROM tblTimesheets WHERE ResourceID = ", Long_Param(p_lngResourceID),
                         " AND Start_Date >= ", Date_Param(from), " AND Start_Date < ", Date_Param(Add_Days(from, 7))));
        return Whole_Number(rs.Fields(0).Value());  // no row: the recordset's error
    });
}

long clsTS_Grid_Manager::DW_NoOfRows_In_Timesheet(long TimeSheetId) {
    return vb::Trap(Where("DW_NoOfRows_In_Timesheet"), [&] {
        return Whole_Number(First_Value(
            ado::SqlText("SELECT MAX(LineNum) FROM tblTimesheetData WHERE TimeSheetId = ", Long_Param(TimeSheetId))));
    });
}

std::shared_ptr<vb::Collection<vb::Variant>> clsTS_Grid_Manager::Timesheet_Dates_Get(vb::Date) { return nullptr; }
