// clsTS_Grid_Manager: the working-time rules in force for a resource and
// week (the resource's own period before the default periods), the
// minimum-time check before submission, and the overtime warning, which
// takes the same figures as the normal time allowed.
#include <array>
#include <string>

#include "services/core/General.h"
#include "services/timesheets/Timesheet_Db.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "vb/Error.h"

using namespace timesheet_db;

namespace {

constexpr std::string_view kClass = "clsTS_Grid_Manager";

std::string Where(std::string_view member) { return General::Location(kClass, member); }

// Both period queries select this one list and Rules_Of reads its columns by name, so a column
// added to the rules must be added here and exist in both settings tables.
constexpr std::string_view kRule_Columns =
    "ValidationDaily, ValidationWeekly, MonMinMins, TueMinMins, WedMinMins, ThurMinMins, FriMinMins, "
    "SatMinMins, SunMinMins, WeeklyTotal";

// A period's row as the rules in force; a Null minute column fails with
// the conversion's error.
std::shared_ptr<clsTimesheet_Times> Rules_Of(const ado::Recordset& rs) {
    auto times = std::make_shared<clsTimesheet_Times>();
    times->Daily = vb::CBool(rs["ValidationDaily"]);
    times->Weekly = vb::CBool(rs["ValidationWeekly"]);
    times->Mon = vb::CInt(rs["MonMinMins"]);
    times->Tue = vb::CInt(rs["TueMinMins"]);
    times->Wed = vb::CInt(rs["WedMinMins"]);
    times->Thu = vb::CInt(rs["ThurMinMins"]);
    times->Fri = vb::CInt(rs["FriMinMins"]);
    times->Sat = vb::CInt(rs["SatMinMins"]);
    times->Sun = vb::CInt(rs["SunMinMins"]);
    times->Week = vb::CInt(rs["WeeklyTotal"]);
    return times;
}

// The days in the order the checks test them, with their names in the
// messages: the minimum message names the day in title case followed by a
// blank, the overtime message in lower case.
struct Day {
    // Member pointers let one loop compare the same day in two different classes. Both members
    // must name the same day: a mismatched pair still compiles, because they are all 16-bit
    // integers.
    std::int16_t clsTimesheet_Times::*rule;
    std::int16_t clsValTimesheet::*entered;
    std::string_view title;
    std::string_view lower;
};
constexpr std::array<Day, 7> kDays = {{
    {&clsTimesheet_Times::Mon, &clsValTimesheet::Mon, "Monday ", "monday"},
    {&clsTimesheet_Times::Tue, &clsValTimesheet::Tue, "Tuesday ", "tuesday"},
    {&clsTimesheet_Times::Wed, &clsValTimesheet::Wed, "Wednesday ", "wednesday"},
    {&clsTimesheet_Times::Thu, &clsValTimesheet::Thu, "Thursday ", "thursday"},
    {&clsTimesheet_Times::Fri, &clsValTimesheet::Fri, "Friday ", "friday"},
    {&clsTimesheet_Times::Sat, &clsValTimesheet::Sat, "Saturday ", "saturday"},
    {&clsTimesheet_Times::Sun, &clsValTimesheet::Sun, "Sunday ", "sunday"},
}};

std::string HHMM(long minutes) {
    vb::Variant value(minutes);
    return vb::Text(General::Convert_Minutes_HHMM(value));
}

std::string Overtime_Message(std::string_view what) {
    return "The time for " + std::string(what) + " is over the allocated amount for normal time. ";
}

}  // namespace

// Null means that no period of the resource's own covers the date, which sends
// Get_Timesheet_Settings on to the default periods. DateFrom is inclusive and DateTo exclusive: a
// period from 1 January to 1 February covers 31 January but not 1 February, so a following period
// can start on the day the last one ends.
std::shared_ptr<clsTimesheet_Times> clsTS_Grid_Manager::Get_Resource_Times_Default(long p_lngResourceID,
                                                                                  vb::Date p_dtmDate) {
    return vb::Trap(Where("Get_Resource_Times_Default"), [&]() -> std::shared_ptr<clsTimesheet_Times> {
        ado::Recordset rs = Cn().Execute(ado::SqlText(
            "SELECT ", kRule_Columns, " FROM tblResourceTimeSettings WHERE ResourceId = ", Long_Param(p_lngResourceID),
            " AND DateFrom <= ", Date_Param(p_dtmDate), " AND DateTo > ", Date_Param(p_dtmDate)));
        if (rs.EOF_()) return nullptr;
        return Rules_Of(rs);
    });
}

// Several default periods may cover the date but only the first row is read, so the sort decides
// which applies: the one with the highest SystemDefault.
std::shared_ptr<clsTimesheet_Times> clsTS_Grid_Manager::Get_System_Times_Default(vb::Date p_dtmDate) {
    return vb::Trap(Where("Get_System_Times_Default"), [&]() -> std::shared_ptr<clsTimesheet_Times> {
        ado::Recordset rs = Cn().Execute(ado::SqlText(
            "SELECT ", kRule_Columns, " FROM tblDefaultTimeSettings WHERE DateFrom <= ", Date_Param(p_dtmDate),
            " AND DateTo > ", Date_Param(p_dtmDate), " ORDER BY SystemDefault DESC"));
        if (rs.EOF_()) return nullptr;
        return Rules_Of(rs);
    });
}

std::shared_ptr<clsTimesheet_Times> clsTS_Grid_Manager::Get_Timesheet_Settings(long p_lngResourceID,
                                                                              const std::string& p_strTimesheet_Date) {
    std::shared_ptr<clsTimesheet_Times> rules = vb::Trap(Where("Get_Timesheet_Settings"), [&] {
        // The periods are whole days: the week's date counts without its time.
        const vb::Date day = vb::DateOnly(vb::CDate(vb::Variant(p_strTimesheet_Date)));
        std::shared_ptr<clsTimesheet_Times> found = Get_Resource_Times_Default(p_lngResourceID, day);
        // The defaults replace a missing period as a whole and never fill in single figures. A
        // resource period with ValidationDaily off therefore switches the daily check off,
        // whatever the default period says.
        if (!found) found = Get_System_Times_Default(day);
        return found;
    });
    // Having no period at all is an error, not a week without rules, so callers can use the result
    // without a null check.
    if (!rules)
        vb::Raise(timesheet_errors::kNoSettings, "Get_Timesheet_Settings", std::string(timesheet_errors::kNoSettingsText));
    return rules;
}

// An empty string means the week passes; otherwise the text describes the first failure only, with
// the days tested before the weekly total.
std::string clsTS_Grid_Manager::Validate_Timesheet(const std::shared_ptr<clsValTimesheet>& p_objValTimesheet) {
    return vb::Trap(Where("Validate_Timesheet"), [&]() -> std::string {
        if (!p_objValTimesheet) vb::Raise(vb::vbErrObjectNotSet);
        const clsValTimesheet& week = *p_objValTimesheet;
        const std::shared_ptr<clsTimesheet_Times> rules = Get_Timesheet_Settings(week.ResourceID, week.Timesheet_Date);
        if (rules->Daily) {
            for (const Day& day : kDays) {
                const std::int16_t minimum = (*rules).*day.rule;
                // Meeting the minimum exactly is enough: with 480 required, 480 passes and 479
                // returns the message, leaving later days untested.
                if (week.*day.entered < minimum)
                    return "The minimum time allowed for this resource for " + std::string(day.title) + " is " +
                           HHMM(minimum);
            }
        }
        // The weekly figure is compared as handed over, not summed from the days here. Five days
        // that each meet a minimum of 420 make 2100, which still fails a weekly total of 2250.
        if (rules->Weekly && week.Week < rules->Week)
            return "The minimum weekly time allowed for this resource is " + HHMM(rules->Week);
        return {};
    });
}

// The rules type carries the time entered here: its day and week fields hold the minutes to test.
// The Daily and Weekly switches are not consulted on either side, so overtime is reported even
// where the minimum checks are off.
std::shared_ptr<colTCResponses> clsTS_Grid_Manager::TS_OverTime_Validate(
    const std::shared_ptr<clsTimesheet_Times>& p_objTS_Times, long p_lngResourceID, vb::Date p_dtmTS_Date) {
    return vb::Trap(Where("TS_OverTime_Validate"), [&] {
        if (!p_objTS_Times) vb::Raise(vb::vbErrObjectNotSet);
        auto responses = std::make_shared<colTCResponses>();
        // Get_Timesheet_Settings takes its date as text, so the date goes through CStr here and
        // back through CDate there.
        const std::shared_ptr<clsTimesheet_Times> allowed =
            Get_Timesheet_Settings(p_lngResourceID, vb::CStr(vb::Variant(p_dtmTS_Date)));
        // Unlike the minimum check, this collects every excess instead of stopping at the first.
        // With Monday 500 against 450, Saturday 60 against 0 and the week 2300 against 2250, three
        // responses come back in that order; a figure equal to its allowance adds none.
        for (const Day& day : kDays)
            if ((*p_objTS_Times).*day.rule > (*allowed).*day.rule)
                responses->Add(Overtime_Message(day.lower), tcrOvertime);
        if (p_objTS_Times->Week > allowed->Week) responses->Add(Overtime_Message("the weekly total"), tcrOvertime);
        return responses;
    });
}
