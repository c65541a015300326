// clsTS_Budget_Manager, the figures read from the database: the week as
// saved per level, the running totals of a week's or a list's ids, and the
// budgets of a list of ids.  One statement per level, all ids of a level in
// one statement; the rows come ordered by id so every engine answers alike.
#include <array>
#include <string>
#include <vector>

#include "ado/Dialect.h"
#include "ado/SqlScan.h"
#include "services/core/General.h"
#include "services/timesheets/BudgetManager_Common.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "vb/Strings.h"

using namespace budget;

namespace {

// 0x80040039: a level word outside the four.
constexpr long kErrIncorrectType = vb::vbObjectError + 0x39;
constexpr const char* kIncorrectType = "Incorrect RecordSet Type Specified in Function Call Parameter List";

const Level_Info& Level_Of_Word(const std::string& word) {
    const std::string lower = vb::LCase(word);
    for (const Level_Info& info : kLevels)
        if (info.word == lower) return info;
    vb::Raise(kErrIncorrectType, Where("Cm_Values_Get"), kIncorrectType);
}

// The words the two week members pass to the level members.
const std::array<std::string, 4> kLevelWords = {"Client", "Project", "Phase", "Task"};

// A sum as text; a Null sum (no value to add up) is 0.
std::string Sum_Text(const vb::Variant& value) { return value.IsNull() ? "0" : vb::Text(value); }

// Rows of a select of id and three sums, as a budget array.
Budget_Array Rows_Of(ado::Recordset rs) {
    Budget_Array array(4, rs.RecordCount());
    for (long r = 1; !rs.EOF_(); rs.MoveNext(), ++r) {
        array(1, r) = vb::Text(rs[0]);
        for (int f = 2; f <= 4; ++f) array(f, r) = Sum_Text(rs[f - 1]);
    }
    return array;
}

// A stop date as the budgets keep it: a text in the stored form
// ("yyyy mm dd hh:mm:ss", a real date) is already what the general
// conversion would write back; any other goes through that conversion.
std::string Stop_Date_Text(const std::string& stop) {
    if (stop.size() == 19 && stop[4] == ' ' && stop[7] == ' ') {
        std::string iso = stop;
        iso[4] = iso[7] = '-';
        vb::Date read;
        if (ado::sql::Read_Iso_Date(iso, read, false) && vb::Year(read) >= 1000) return stop;
    }
    return General::Format_Date_SQL(vb::Variant(stop));
}

// " IN (?, ?, ...)" over field 1 of rows 1 to n, each id bound as a number.
void Append_In_List(ado::SqlText& sql, const Budget_Array& ids) {
    const long last = Last_Row(ids);
    sql << " IN (";
    for (long r = 1; r <= last; ++r) {
        if (r > 1) sql << ", ";
        sql << General::Long_Param(Whole(ids(1, r)));
    }
    sql << ")";
}

// The resource's entries from the start date up to, not including, the end
// date; the file database compares with the bounds' date parts.
void Append_Week_Condition(ado::SqlText& sql, long resource, vb::Date start, vb::Date end) {
    const ado::Dialect dialect(General::Database_Kind());
    sql << "D.ResourceID = " << General::Long_Param(resource) << " AND D.WorkDate >= " << dialect.Date_Value(start)
        << " AND D.WorkDate < " << dialect.Date_Value(end);
}

// A level's statement texts around their conditions, written once: a
// check runs a dozen of them.
struct Level_Sql {
    // The sums of the level's ids over the entries a condition on D picks;
    // an entry without its level row is left out.
    std::string sums_head, sums_tail;
    // The running totals of the ids that such entries book.
    std::string week_totals_head, week_totals_tail;
    // The running totals and the budgets of a list of ids.
    std::string list_totals_head, list_totals_tail;
    std::string budgets_head, budgets_tail;
};

const Level_Sql& Sql_Of(const Level_Info& info) {
    static const std::array<Level_Sql, 4> texts = [] {
        std::array<Level_Sql, 4> all;
        for (size_t n = 0; n < kLevels.size(); ++n) {
            const std::string id(kLevels[n].id), table(kLevels[n].table), name(kLevels[n].name);
            all[n] = {"SELECT L." + id + ", SUM(D.CurrentCharge), SUM(D.CurrentCost), SUM(D.TimeInMins) "
                      "FROM tblTimesheetData D INNER JOIN " + table + " L ON D." + id + " = L." + id + " WHERE ",
                      " GROUP BY L." + id + " ORDER BY L." + id,
                      "SELECT L." + id + ", SUM(L.TotalCharge), SUM(L.TotalCost), SUM(L.TotalTime) FROM " + table +
                          " L WHERE L." + id + " IN (SELECT W." + id + " FROM tblTimesheetData D INNER JOIN " +
                          table + " W ON D." + id + " = W." + id + " WHERE ",
                      " GROUP BY W." + id + ") GROUP BY L." + id + " ORDER BY L." + id,
                      "SELECT " + id + ", SUM(TotalCharge), SUM(TotalCost), SUM(TotalTime) FROM " + table +
                          " WHERE " + id,
                      " GROUP BY " + id + " ORDER BY " + id,
                      "SELECT " + id + ", BudgetCharge, BudgetCost, BudgetTime, BudgetStopIndicator, " + name +
                          ", BudgetStopDate FROM " + table + " WHERE " + id,
                      " ORDER BY " + id};
        }
        return all;
    }();
    return texts[static_cast<size_t>(&info - kLevels.data())];
}

}  // namespace

void clsTS_Budget_Manager::Budgets_TS_Cm_Values(long p_lngResourceID, vb::Date p_dtmTS_Start_Date,
                                                vb::Date p_dtmTS_End_Date) {
    Trap_At("Budgets_TS_Cm_Values", [&] {
        // Another week: rows a save of the week before recorded are no base
        // for an apply.
        m_blnReplaced_Loaded = false;
        for (Budget_Level level : kLevelOrder)
            m_levels[level].TS_CmValues =
                Cm_TS_Values_Get(p_lngResourceID, p_dtmTS_Start_Date, p_dtmTS_End_Date, kLevelWords[level]);
        // A new load starts afresh: a failed check belonged to the values before it.
        m_blnCheck_Failed = false;
    });
}

void clsTS_Budget_Manager::Budgets_Total_Cm_Values(long p_lngResourceID, vb::Date p_dtmTS_Start_Date,
                                                   vb::Date p_dtmTS_End_Date) {
    // The first step of a save's check: the check starts clean.
    m_blnCheck_Failed = false;
    m_blnReplaced_Loaded = false;
    Check_Step("Budgets_Total_Cm_Values", [&] {
        for (Budget_Level level : kLevelOrder)
            m_levels[level].Total_CmValues =
                Cm_Total_Values_Get(p_lngResourceID, p_dtmTS_Start_Date, p_dtmTS_End_Date, kLevelWords[level]);
    });
}

Budget_Array clsTS_Budget_Manager::Cm_TS_Values_Get(long p_lngResourceID, vb::Date p_dtmStart_Date,
                                                    vb::Date p_dtmEnd_Date, const std::string& p_strType) {
    return Trap_At("Cm_TS_Values_Get",
                    [&] { return Cm_Values_Get(p_lngResourceID, p_dtmStart_Date, p_dtmEnd_Date, p_strType, false); });
}

Budget_Array clsTS_Budget_Manager::Cm_Total_Values_Get(long p_lngResourceID, vb::Date p_dtmStart_Date,
                                                       vb::Date p_dtmEnd_Date, const std::string& p_strType) {
    return Trap_At("Cm_Total_Values_Get",
                    [&] { return Cm_Values_Get(p_lngResourceID, p_dtmStart_Date, p_dtmEnd_Date, p_strType, true); });
}

// The two level members' shared body; it has no trap of its own.
Budget_Array clsTS_Budget_Manager::Cm_Values_Get(long p_lngResourceID, vb::Date p_dtmStart_Date,
                                                 vb::Date p_dtmEnd_Date, const std::string& p_strType,
                                                 bool p_blnTotals) {
    const Level_Sql& texts = Sql_Of(Level_Of_Word(p_strType));
    // The week's entries summed per id, or the running totals of the ids
    // that the week books.
    ado::SqlText sql(p_blnTotals ? texts.week_totals_head : texts.sums_head);
    Append_Week_Condition(sql, p_lngResourceID, p_dtmStart_Date, p_dtmEnd_Date);
    sql << (p_blnTotals ? texts.week_totals_tail : texts.sums_tail);
    return Rows_Of(General::Connection().Execute(sql));
}

// The rows the save's delete names, and no others: those of the resource's
// timesheet, whatever their dates.
Budget_Array clsTS_Budget_Manager::Timesheet_Values_Get(long p_lngResourceID, long p_lngTimeSheetId,
                                                        Budget_Level level) {
    const Level_Sql& texts = Sql_Of(Info(level));
    return Rows_Of(General::Connection().Execute(ado::SqlText(
        texts.sums_head, "D.ResourceID = ", General::Long_Param(p_lngResourceID), " AND D.TimesheetId = ",
        General::Long_Param(p_lngTimeSheetId), texts.sums_tail)));
}

void clsTS_Budget_Manager::Budgets_Replaced_Values_Get(long p_lngResourceID, long p_lngTimeSheetId) {
    Trap_At("Budgets_Replaced_Values_Get", [&] {
        m_blnReplaced_Loaded = false;
        for (Budget_Level level : kLevelOrder)
            m_levels[level].Replaced = Timesheet_Values_Get(p_lngResourceID, p_lngTimeSheetId, level);
        m_blnReplaced_Loaded = true;
        m_lngReplaced_ResourceID = p_lngResourceID;
        m_lngReplaced_TimeSheetId = p_lngTimeSheetId;
    });
}

void clsTS_Budget_Manager::TS_Total_Cm_Values_Get(const Budget_Array& r_strClients, const Budget_Array& r_strProjects,
                                                  const Budget_Array& r_strPhases, const Budget_Array& r_strTasks,
                                                  Budget_Array& r_strClient_Totals, Budget_Array& r_strProject_Totals,
                                                  Budget_Array& r_strPhase_Totals, Budget_Array& r_strTask_Totals) {
    Trap_At("TS_Total_Cm_Values_Get", [&] {
        const std::array<const Budget_Array*, 4> lists = {&r_strClients, &r_strProjects, &r_strPhases, &r_strTasks};
        const std::array<Budget_Array*, 4> outputs = {&r_strClient_Totals, &r_strProject_Totals, &r_strPhase_Totals,
                                                      &r_strTask_Totals};
        for (Budget_Level level : kLevelOrder) {
            const Budget_Array& ids = *lists[level];
            if (Last_Row(ids) < 1) {
                *outputs[level] = Budget_Array::Empty(4);
                continue;
            }
            const Level_Sql& texts = Sql_Of(Info(level));
            ado::SqlText sql(texts.list_totals_head);
            Append_In_List(sql, ids);
            sql << texts.list_totals_tail;
            *outputs[level] = Rows_Of(General::Connection().Execute(sql));
        }
    });
}

void clsTS_Budget_Manager::TS_Budgets_Get(const Budget_Array& r_strClients, const Budget_Array& r_strProjects,
                                          const Budget_Array& r_strPhases, const Budget_Array& r_strTasks,
                                          vb::Array2D& r_strClient_Budgets, vb::Array2D& r_strProject_Budgets,
                                          vb::Array2D& r_strPhase_Budgets, vb::Array2D& r_strTask_Budgets) {
    Trap_At("TS_Budgets_Get", [&] {
        const std::array<const Budget_Array*, 4> lists = {&r_strClients, &r_strProjects, &r_strPhases, &r_strTasks};
        const std::array<vb::Array2D*, 4> outputs = {&r_strClient_Budgets, &r_strProject_Budgets, &r_strPhase_Budgets,
                                                     &r_strTask_Budgets};
        for (Budget_Level level : kLevelOrder) {
            const Budget_Array& ids = *lists[level];
            if (Last_Row(ids) < 1) {
                *outputs[level] = vb::Array2D(8, 1);
                continue;
            }
            const Level_Sql& texts = Sql_Of(Info(level));
            ado::SqlText sql(texts.budgets_head);
            Append_In_List(sql, ids);
            sql << texts.budgets_tail;
            ado::Recordset rs = General::Connection().Execute(sql);
            vb::Array2D table(8, rs.RecordCount() + 1);
            for (long r = 1; !rs.EOF_(); rs.MoveNext(), ++r) {
                table(1, r) = rs[0];
                for (int f = 2; f <= 4; ++f) table(f, r) = rs[f - 1].IsNull() ? vb::Variant(0) : rs[f - 1];
                table(5, r) = vb::Text(rs[4]);
                table(6, r) = rs[5];
                const std::string stop = vb::Trim(vb::Text(rs[6]));
                table(7, r) = stop.empty() ? std::string() : Stop_Date_Text(stop);
            }
            *outputs[level] = std::move(table);
        }
    });
}

void clsTS_Budget_Manager::TS_CmValues_Get(long /*p_lngResourceID*/, const vb::Variant& /*p_lngClientID*/,
                                           long /*p_lngProjectID*/, long /*p_lngPhaseID*/, long p_lngTaskID,
                                           double& r_dblCharge, double& r_dblCost, long& r_lngTime) {
    // The line's most specific level: the task's running totals.
    Trap_At("TS_CmValues_Get", [&] {
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT TotalCharge, TotalCost, TotalTime FROM tblTasks WHERE TaskID = ",
                         General::Long_Param(p_lngTaskID)));
        r_dblCharge = 0;
        r_dblCost = 0;
        r_lngTime = 0;
        if (rs.EOF_()) return;
        if (!rs[0].IsNull()) r_dblCharge = vb::CDbl(rs[0]);
        if (!rs[1].IsNull()) r_dblCost = vb::CDbl(rs[1]);
        if (!rs[2].IsNull()) r_lngTime = vb::CLng(rs[2]);
    });
}

bool clsTS_Budget_Manager::TS_CmValues_Set(long p_lngClientID, long p_lngProjectID, long p_lngPhaseID,
                                           long p_lngTaskID, float p_sngCharge, float p_sngCost,
                                           std::int16_t p_intTime) {
    Trap_At("TS_CmValues_Set", [&] {
        const std::array<long, 4> ids = {p_lngClientID, p_lngProjectID, p_lngPhaseID, p_lngTaskID};
        for (Budget_Level level : kLevelOrder) {
            General::Connection().Execute(
                ado::SqlText("UPDATE ", std::string(Info(level).table), " SET TotalCharge = TotalCharge + ",
                             ado::CreateParameter("", ado::adDouble, vb::Variant(static_cast<double>(p_sngCharge))),
                             ", TotalCost = TotalCost + ",
                             ado::CreateParameter("", ado::adDouble, vb::Variant(static_cast<double>(p_sngCost))),
                             ", TotalTime = TotalTime + ",
                             ado::CreateParameter("", ado::adInteger, vb::Variant(static_cast<long>(p_intTime))),
                             " WHERE ", std::string(Info(level).id), " = ", General::Long_Param(ids[level])));
        }
    });
    return false;
}
