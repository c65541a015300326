// clsSystemManager: working-time settings, the system-wide periods of
// tblDefaultTimeSettings and each resource's of tblResourceTimeSettings.
// New ids are the locked MAX+1 of every other save.  Two periods clash when
// each starts on or before the other ends, so a period that encloses
// another is refused as well as one that overlaps an end.
#include <string>
#include <vector>

#include "ado/DataType.h"
#include "services/core/Save_Retry.h"
#include "services/core/Schema_Admin.h"
#include "services/core/clsSystemManager.h"
#include "services/core/colTimeSettings.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"

using General::Long_Param;
using General::Text_Param;

namespace {

constexpr const char* kMinuteColumns[] = {"MonMinMins", "TueMinMins", "WedMinMins", "ThurMinMins",
                                          "FriMinMins", "SatMinMins", "SunMinMins"};

std::vector<const vb::Variant*> Minutes_Of(const clsTimeSetting& s) {
    return {&s.MonMinMins, &s.TueMinMins, &s.WedMinMins, &s.ThurMinMins, &s.FriMinMins, &s.SatMinMins, &s.SunMinMins};
}

// "1" stays "1"; anything that reads as no number becomes "0".
std::string Flag_Reading(const vb::Variant& value) { return vb::Number_To_Text(vb::Val(vb::Text(value))); }

// WeeklyTotal goes in as given, so a value that is no number fails the save.
ado::Parameter Weekly_Total(const vb::Variant& value) { return Long_Param(vb::CLng(value)); }

// A period's date as the database keeps it: the date-and-time text of
// Convert_Time_For_Database, bound as the date it stands for (Null for none).
ado::Parameter Period_Date(clsSystemManager& manager, const vb::Variant& value) {
    const std::string text = manager.Convert_Time_For_Database(vb::Text(value));
    if (text.empty()) return General::Null_Param(ado::adDate);
    return General::Date_Param(vb::CDate(vb::Variant(text)));
}

std::shared_ptr<colTimeSettings> Read_Periods(ado::Recordset& rs, bool system_wide) {
    auto periods = std::make_shared<colTimeSettings>();
    while (!rs.EOF_()) {
        const std::string id = vb::Text(rs["Id"]);
        auto text = [&](const char* column) { return vb::Variant(vb::Text(rs[column])); };
        periods->Add(system_wide ? vb::Variant(id) : rs["Id"], rs["DateFrom"], rs["DateTo"], rs["StartDay"],
                     text("ValidationWeekly"), text("ValidationDaily"), text("MonMinMins"), text("TueMinMins"),
                     text("WedMinMins"), text("ThurMinMins"), text("FriMinMins"), text("SatMinMins"),
                     text("SunMinMins"), text("WeeklyTotal"),
                     system_wide ? text("SystemDefault") : vb::Variant("0"), vb::Variant(std::string()), id);
        rs.MoveNext();
    }
    return periods;
}

void Setup_TimeSetting_Defaults() {
    vb::Trap(General::Location("clsSystemManager", "Setup_TimeSetting_Defaults"), [] {
        if (General::Exists("SELECT DateFrom FROM tblDefaultTimeSettings")) return;
        ado::Connection& connection = General::Connection();
        General::Transaction transaction(connection);
        std::vector<ado::Column_Value> row;
        for (const auto& [column, value] : Default_Time_Setting_Row()) row.push_back({column, General::Value_Param(value)});
        connection.Execute(ado::Insert_Into("tblDefaultTimeSettings", row));
        transaction.Commit();
    });
}

// Inserts a dated period under `id` (with the resource's id when given).
void Insert_Period(clsSystemManager& manager, ado::Connection& connection, std::string_view table, long id,
                   const long* resource_id, const clsTimeSetting& s, bool with_system_default) {
    std::vector<ado::Column_Value> row = {{"Id", Long_Param(id)}};
    auto add = [&](const char* column, ado::Parameter p) { row.push_back({column, std::move(p)}); };
    if (resource_id) add("ResourceId", Long_Param(*resource_id));
    add("DateFrom", Period_Date(manager, s.DateFrom));
    add("DateTo", Period_Date(manager, s.DateTo));
    add("ValidationWeekly", Text_Param(Flag_Reading(s.ValidationWeekly)));
    add("ValidationDaily", Text_Param(Flag_Reading(s.ValidationDaily)));
    const auto minutes = Minutes_Of(s);
    for (std::size_t i = 0; i < minutes.size(); ++i) add(kMinuteColumns[i], Long_Param(General::Whole_Number(*minutes[i])));
    if (with_system_default) add("SystemDefault", Text_Param(vb::Text(s.SystemDefault)));
    add("WeeklyTotal", Weekly_Total(s.WeeklyTotal));
    connection.Execute(ado::Insert_Into(table, row));
}

// The calendar day of a date given as a value (a date, or a date's text).
vb::Date Day_Of(const vb::Variant& value) { return vb::DateOnly(vb::CDate(value)); }

// Whether the period [from, to] may stand beside the other periods of the
// set: none of them (apart from the one being edited and the system
// default) may share a day with it.  Then from must be before to.
bool Period_Fits(const std::string& record_id, const vb::Variant& checked, const vb::Variant& from,
                 const vb::Variant& to, const colTimeSettings* periods) {
    const vb::Date day = Day_Of(checked);
    const vb::Date first = Day_Of(from);
    const vb::Date last = Day_Of(to);
    if (periods) {
        for (const auto& other : *periods) {
            if (vb::Text(other->Id) == record_id || vb::Text(other->SystemDefault) == "1") continue;
            const vb::Date other_first = Day_Of(other->DateFrom);
            const vb::Date other_last = Day_Of(other->DateTo);
            // Only the checked end, inside another period with both ends
            // counting: a period enclosing another passes here, and the
            // editor's overlap check over every pair refuses it at the save.
            if (day >= other_first && day <= other_last) return false;
        }
    }
    return first < last;
}

}  // namespace

std::shared_ptr<colTimeSettings> clsSystemManager::Default_TimeSettings_Get() {
    return vb::Trap(General::Location("clsSystemManager", "Default_TimeSettings_Get"), [] {
        Setup_TimeSetting_Defaults();
        ado::Recordset rs = General::Connection().Execute("SELECT * FROM tblDefaultTimeSettings ORDER BY Id");
        return Read_Periods(rs, true);
    });
}

std::shared_ptr<colTimeSettings> clsSystemManager::Resource_TimeSettings_Get(long plngResourceId) {
    return vb::Trap(General::Location("clsSystemManager", "Resource_TimeSettings_Get"), [&] {
        ado::Recordset rs = General::Connection().Execute(ado::SqlText(
            "SELECT * FROM tblResourceTimeSettings WHERE ResourceId = ", Long_Param(plngResourceId), " ORDER BY Id"));
        return Read_Periods(rs, false);
    });
}

vb::Variant clsSystemManager::Default_TimeSettings_Save(const std::shared_ptr<colTimeSettings>& pcolTimeSettings) {
    return vb::Trap(General::Location("clsSystemManager", "Default_TimeSettings_Save"), [&] {
        if (!pcolTimeSettings) vb::Raise(vb::vbErrObjectNotSet);
        ado::Connection& connection = General::Connection();
        General::Transaction transaction(connection);
        connection.Execute("DELETE FROM tblDefaultTimeSettings WHERE SystemDefault IS NULL OR SystemDefault <> '1'");
        long next_id = 0;
        for (const auto& s : *pcolTimeSettings) {
            if (vb::Text(s->SystemDefault) == "1") {
                // The system default row keeps its dates and start day.
                std::vector<ado::Column_Value> row = {{"ValidationWeekly", Text_Param(vb::Text(s->ValidationWeekly))},
                                                      {"ValidationDaily", Text_Param(vb::Text(s->ValidationDaily))}};
                const auto minutes = Minutes_Of(*s);
                for (std::size_t i = 0; i < minutes.size(); ++i)
                    row.push_back({kMinuteColumns[i], Long_Param(General::Whole_Number(*minutes[i]))});
                row.push_back({"SystemDefault", Text_Param(vb::Text(s->SystemDefault))});
                row.push_back({"WeeklyTotal", Weekly_Total(s->WeeklyTotal)});
                connection.Execute(ado::SqlText(ado::Update_Set("tblDefaultTimeSettings", row), " WHERE Id = ",
                                                Long_Param(vb::CLng(s->Id))));
                continue;
            }
            // The member's own id is a placeholder; the first new row takes
            // the locked MAX+1 and the others count on from it.
            next_id = next_id == 0 ? General::MaxPlusOneId("tblDefaultTimeSettings", "Id") : next_id + 1;
            Insert_Period(*this, connection, "tblDefaultTimeSettings", next_id, nullptr, *s, true);
        }
        transaction.Commit();
        return vb::Variant();
    });
}

vb::Variant clsSystemManager::Resource_TimeSettings_Save(long plngResourceId,
                                                         const std::shared_ptr<colTimeSettings>& pcolTimeSettings,
                                                         std::string& r_strError_Message) {
    return vb::Trap(General::Location("clsSystemManager", "Resource_TimeSettings_Save"), [&] {
        ado::Connection& connection = General::Connection();
        const bool saved = Save_Retry::Run(
            connection, "Resource_TimeSettings_Save", Save_Retry::kBusy, &r_strError_Message, [&] {
                if (!pcolTimeSettings) vb::Raise(vb::vbErrObjectNotSet);
                connection.Execute(ado::SqlText("DELETE FROM tblResourceTimeSettings WHERE ResourceId = ",
                                                Long_Param(plngResourceId)));
                long next_id = 0;
                for (const auto& s : *pcolTimeSettings) {
                    next_id = next_id == 0 ? General::MaxPlusOneId("tblResourceTimeSettings", "Id") : next_id + 1;
                    Insert_Period(*this, connection, "tblResourceTimeSettings", next_id, &plngResourceId, *s, false);
                }
            });
        return vb::Variant(saved);
    });
}

vb::Variant clsSystemManager::Resource_TimeSettings_Delete(const std::shared_ptr<vb::Collection<vb::Variant>>& pcolCollection) {
    return vb::Trap(General::Location("clsSystemManager", "Resource_TimeSettings_Delete"), [&] {
        if (!pcolCollection) vb::Raise(vb::vbErrObjectNotSet);
        ado::Connection& connection = General::Connection();
        General::Transaction transaction(connection);
        for (const vb::Variant& id : *pcolCollection)
            connection.Execute(
                ado::SqlText("DELETE FROM tblResourceTimeSettings WHERE Id = ", Long_Param(vb::CLng(id))));
        transaction.Commit();
        return vb::Variant();
    });
}

bool clsSystemManager::Valid_ToDate(const std::string& pstrRecordId, const std::string& pstrToDate,
                                    const std::shared_ptr<colTimeSettings>& pcolTime, const std::string& pstrFromDate) {
    return Period_Fits(pstrRecordId, vb::Variant(pstrToDate), vb::Variant(pstrFromDate), vb::Variant(pstrToDate),
                       pcolTime.get());
}

bool clsSystemManager::Valid_FromDate(const std::string& pstrRecordId, const std::string& pstrFromDate,
                                      const std::shared_ptr<colTimeSettings>& pcolTime, const std::string& pstrToDate) {
    return Period_Fits(pstrRecordId, vb::Variant(pstrFromDate), vb::Variant(pstrFromDate), vb::Variant(pstrToDate),
                       pcolTime.get());
}

std::string clsSystemManager::Convert_Time_For_Database(const std::string& strTime) {
    if (strTime.empty()) return {};
    return General::Format_Date_SQL(vb::Variant(strTime));
}

bool clsSystemManager::Validate_MinutesPerDay(const vb::Variant& pvntValue) {
    return vb::Trap("..clsSystemManager..Validate_MinutesPerDay", [&] { return vb::Val(vb::CStr(pvntValue)) <= 1440; });
}
