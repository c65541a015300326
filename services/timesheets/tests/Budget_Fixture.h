// The fixture of the budget manager's tests: a fresh database on each
// engine with a small hierarchy, and Timesheet_Window, which drives one
// clsTS_Budget_Manager exactly as the timesheet window does: it takes the
// week's lock and records the week when it opens one, runs the budget
// check in its fixed order before a save, and saves through the services'
// week save (confirm the lock, delete the week's rows, insert every entry,
// apply the adjustments, commit).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/core/Desktop_Session.h"
#include "services/core/Save_Retry.h"
#include "services/testing/Services_Fixture.h"
#include "services/timesheets/Budget_Array.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/colTCResponses.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"
#include "vb/Format.h"

namespace budget_test {

using services_test::Date_Param;
using services_test::Double_Param;
using services_test::Ends_With;
using services_test::Error_Of;
using services_test::Long_Param;
using services_test::Text_Param;
using Level = clsTS_Budget_Manager::Budget_Level;

inline const char* Table_Of(Level level) {
    static const char* const tables[] = {"tblClients", "tblProjects", "tblPhases", "tblTasks"};
    return tables[level];
}
inline const char* Id_Of(Level level) {
    static const char* const ids[] = {"ClientID", "ProjectID", "PhaseID", "TaskID"};
    return ids[level];
}
inline const std::array<Level, 4> kAllLevels = {clsTS_Budget_Manager::Client, clsTS_Budget_Manager::Project,
                                                clsTS_Budget_Manager::Phase, clsTS_Budget_Manager::Task};

inline std::string Date_Text(vb::Date d) { return vb::Format(vb::Variant(d), "yyyy mm dd hh:mm:ss"); }

// ---- a week as the window's grid holds it ----------------------------------

struct Cell {
    long minutes = 0;
    double charge = 0;
    double cost = 0;
};

struct Line {
    long client = 0, project = 0, phase = 0, task = 0;
    std::array<std::optional<Cell>, 7> days{};  // Monday first
};

// A line booking `cells` (day offset, cell) to one hierarchy.
inline Line Make_Line(long client, long project, long phase, long task, std::vector<std::pair<int, Cell>> cells) {
    Line line{client, project, phase, task, {}};
    for (auto& [day, cell] : cells) line.days[static_cast<size_t>(day)] = cell;
    return line;
}

// ---- the running totals and what the stored rows add up to ---------------

struct Figures {
    vb::Variant charge, cost, time;  // as read; Null stays Null
};

// ---- the window ------------------------------------------------------------

struct Check_Result {
    bool refused = false;
    std::vector<std::pair<long, std::string>> responses;  // code and message, levels in order
    std::vector<vb::Error> errors;                        // what the error window would have shown
};

// The entries of a week's lines, in line and day order.
inline std::vector<TimesheetEntry> Entries_Of(const std::vector<Line>& lines, vb::Date monday) {
    std::vector<TimesheetEntry> entries;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        for (int d = 0; d < 7; ++d) {
            const auto& cell = line.days[static_cast<size_t>(d)];
            if (!cell) continue;
            TimesheetEntry e;
            e.WorkDate = vb::DateAdd("d", d, monday);
            e.ClientID = line.client;
            e.ProjectID = line.project;
            e.PhaseID = line.phase;
            e.TaskID = line.task;
            e.Description = "line";
            e.OverTime = "N";
            e.CurrentCharge = static_cast<float>(cell->charge);
            e.CurrentCost = static_cast<float>(cell->cost);
            e.TimeInMins = cell->minutes;
            e.LineNum = static_cast<std::int16_t>(l);
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

class Timesheet_Window {
public:
    // The window of `user` (logged in on this thread while it works) on the
    // weeks of `resource`.
    Timesheet_Window(ado::Connection& /*the thread's, as the window's*/, clsTS_Budget_Manager& manager,
                     long resource, long user = 1)
        : manager_(manager), resource_(resource), user_(user) {}

    long Resource() const { return resource_; }
    long User() const { return user_; }
    long Timesheet() const { return timesheet_; }
    vb::Date Week() const { return week_; }

    // Opening a week (or moving to it): its lock moves here from the week
    // left, and the week as saved is recorded.
    void Open_Week(long timesheet, vb::Date monday) {
        Work_Here();
        grid_.DW_Get_Timesheet_Recordset("", timesheet_, timesheet, user_, resource_);
        timesheet_ = timesheet;
        week_ = monday;
        manager_.Budgets_TS_Cm_Values(resource_, week_, vb::DateAdd("d", 7, week_));
    }

    // The budget check of a save, in the window's order.  An error ends the
    // step it happens in; the window shows it and reads it as no refusal
    // (per level for the four validations, for the whole check before them).
    // `date_text` may replace the date text the window writes for an entry.
    Check_Result Budget_Check(const std::vector<Line>& lines,
                              std::function<std::string(vb::Date)> date_text = Date_Text) {
        Check_Result result;
        try {
            manager_.Budgets_Total_Cm_Values(resource_, week_, vb::DateAdd("d", 7, week_));
            const long n = static_cast<long>(lines.size());
            std::array<Budget_Array, 4> ids;
            for (auto& a : ids) a = Budget_Array(1, n);
            for (long i = 1; i <= n; ++i) {
                const Line& line = lines[static_cast<size_t>(i - 1)];
                const std::array<long, 4> line_ids = {line.client, line.project, line.phase, line.task};
                for (int l = 0; l < 4; ++l) ids[static_cast<size_t>(l)](1, i) = std::to_string(line_ids[static_cast<size_t>(l)]);
            }
            manager_.Budget_Do_Setup(static_cast<std::int16_t>(n), ids[0], ids[1], ids[2], ids[3]);

            long e = 0;
            for (const Line& line : lines)
                for (const auto& cell : line.days) e += cell ? 1 : 0;
            std::array<Budget_Array, 4> values;
            if (e > 0) {
                for (auto& a : values) a = Budget_Array(5, e);
                long k = 0;
                for (const Line& line : lines) {
                    const std::array<long, 4> line_ids = {line.client, line.project, line.phase, line.task};
                    for (int d = 0; d < 7; ++d) {
                        const auto& cell = line.days[static_cast<size_t>(d)];
                        if (!cell) continue;
                        ++k;
                        for (int l = 0; l < 4; ++l) {
                            Budget_Array& a = values[static_cast<size_t>(l)];
                            a(1, k) = std::to_string(line_ids[static_cast<size_t>(l)]);
                            a(2, k) = vb::Number_To_Text(cell->charge);
                            a(3, k) = vb::Number_To_Text(cell->cost);
                            a(4, k) = std::to_string(cell->minutes);
                            a(5, k) = date_text(vb::DateAdd("d", d, week_));
                        }
                    }
                }
            }
            manager_.Budget_Generate_New_Values(e, values[0], values[1], values[2], values[3]);
            manager_.Budgets_Generate_Adjustment_Arrays();
            manager_.Budgets_Compare();
        } catch (const vb::Error& error) {
            result.errors.push_back(error);
            return result;
        }
        using Validation = std::shared_ptr<colTCResponses> (clsTS_Budget_Manager::*)();
        const Validation levels[] = {&clsTS_Budget_Manager::Budgets_Validation_Client_Budget,
                                     &clsTS_Budget_Manager::Budgets_Validation_Project_Budget,
                                     &clsTS_Budget_Manager::Budgets_Validation_Phase_Budget,
                                     &clsTS_Budget_Manager::Budgets_Validation_Task_Budget};
        for (Validation validation : levels) {
            try {
                auto responses = (manager_.*validation)();
                if (!responses) continue;
                for (const auto& r : *responses) {
                    result.responses.emplace_back(r->TC_Type, r->Message);
                    const long c = r->TC_Type;
                    if (c == 0 || c == 1 || c == 4 || c == 5 || c == 8 || c == 9) result.refused = true;
                }
            } catch (const vb::Error& error) {
                result.errors.push_back(error);
            }
        }
        return result;
    }

    // Save_Timesheet: the services' week save; an error is shown, and the
    // caller is not told.  `after_apply` runs between the apply and the
    // commit (a test's way to make the save fail there).
    void Save_Timesheet(const std::vector<Line>& lines, const std::function<void()>& after_apply = {}) {
        Work_Here();
        Save_Retry::Test_Scope seam(
            [&](std::string_view member, int) -> long {
                if (after_apply && member == "Timesheet_Save") after_apply();
                return 0;
            },
            {});
        try {
            grid_.Timesheet_Save(timesheet_, resource_, Entries_Of(lines, week_), manager_);
        } catch (const vb::Error& error) {
            save_errors_.push_back(error);
        }
    }

    // cmdApply: the check; when nothing refuses, the save and the reload of
    // the week as saved.  True when the check let the save go ahead.
    bool Apply(const std::vector<Line>& lines, Check_Result* check = nullptr,
               const std::function<void()>& after_apply = {}) {
        Check_Result result = Budget_Check(lines);
        const bool go = !result.refused;
        if (go) {
            Save_Timesheet(lines, after_apply);
            manager_.Budgets_TS_Cm_Values(resource_, week_, vb::DateAdd("d", 7, week_));
        }
        if (check) *check = std::move(result);
        return go;
    }

    // A move to another week with changes pending: they are saved without a
    // budget check, then the target week is opened.
    void Move_To(long timesheet, vb::Date monday, const std::optional<std::vector<Line>>& pending,
                 const std::function<void()>& after_apply = {}) {
        if (pending) Save_Timesheet(*pending, after_apply);
        Open_Week(timesheet, monday);
    }

    const std::vector<vb::Error>& Save_Errors() const { return save_errors_; }

    // The window works in the desktop session `token` names from now on
    // (by default in the thread's own).
    void At_Desktop(std::string token) { desktop_ = std::move(token); }

private:
    void Work_Here() {
        General::Set_Current_User_Id(user_);
        if (!desktop_.empty()) General::Use_Desktop_Session_Token(desktop_);
    }

    clsTS_Budget_Manager& manager_;
    clsTS_Grid_Manager grid_;
    long resource_;
    long user_;
    long timesheet_ = 0;
    vb::Date week_{};
    std::vector<vb::Error> save_errors_;
    std::string desktop_;
};

// ---- the fixture -------------------------------------------------------------

class Budget_Test : public services_test::Services_Test {
protected:
    // One row of a level with running totals 0 (as the saves write them).
    void Add(Level level, long id, const std::string& name, long parent = 0) {
        switch (level) {
            case clsTS_Budget_Manager::Client: Add_Client(id, name); break;
            case clsTS_Budget_Manager::Project: Add_Project(id, parent, name); break;
            case clsTS_Budget_Manager::Phase: Add_Phase(id, parent, name); break;
            case clsTS_Budget_Manager::Task: Add_Task(id, parent, name); break;
        }
    }

    // The standard hierarchy: client 1 "Acme", project 2 "Alpha", phase 3
    // "Design", tasks 10 "Drawing" and 11 "Review" under it.
    void Add_Standard_Hierarchy() {
        Add(clsTS_Budget_Manager::Client, 1, "Acme");
        Add(clsTS_Budget_Manager::Project, 2, "Alpha", 1);
        Add(clsTS_Budget_Manager::Phase, 3, "Design", 2);
        Add(clsTS_Budget_Manager::Task, 10, "Drawing", 3);
        Add(clsTS_Budget_Manager::Task, 11, "Review", 3);
    }
    Line Standard_Line(long task, std::vector<std::pair<int, Cell>> cells) {
        return Make_Line(1, 2, 3, task, std::move(cells));
    }

    void Set_Budget(Level level, long id, const vb::Variant& charge, const vb::Variant& cost, const vb::Variant& time,
                    const vb::Variant& indicator, const vb::Variant& stop_date = vb::Null) {
        Cn().Execute(std::string("UPDATE ") + Table_Of(level) +
                         " SET BudgetCharge = ?, BudgetCost = ?, BudgetTime = ?, BudgetStopIndicator = ?, "
                         "BudgetStopDate = ? WHERE " + Id_Of(level) + " = ?",
                     {ado::CreateParameter("", ado::adDouble, charge), ado::CreateParameter("", ado::adDouble, cost),
                      ado::CreateParameter("", ado::adInteger, time), ado::CreateParameter("", ado::adVarWChar, indicator),
                      ado::CreateParameter("", ado::adVarWChar, stop_date), Long_Param(id)});
    }
    void Set_Totals(Level level, long id, const vb::Variant& charge, const vb::Variant& cost, const vb::Variant& time) {
        Cn().Execute(std::string("UPDATE ") + Table_Of(level) +
                         " SET TotalCharge = ?, TotalCost = ?, TotalTime = ? WHERE " + Id_Of(level) + " = ?",
                     {ado::CreateParameter("", ado::adDouble, charge), ado::CreateParameter("", ado::adDouble, cost),
                      ado::CreateParameter("", ado::adInteger, time), Long_Param(id)});
    }

    Figures Totals(Level level, long id) {
        ado::Recordset rs = Cn().Execute(std::string("SELECT TotalCharge, TotalCost, TotalTime FROM ") + Table_Of(level) +
                                             " WHERE " + Id_Of(level) + " = ?",
                                         {Long_Param(id)});
        return {rs[0], rs[1], rs[2]};
    }
    // What the stored rows of an id add up to (every resource, every week).
    Figures Stored(Level level, long id) {
        ado::Recordset rs = Cn().Execute(std::string("SELECT SUM(CurrentCharge), SUM(CurrentCost), SUM(TimeInMins) "
                                                     "FROM tblTimesheetData WHERE ") +
                                             Id_Of(level) + " = ?",
                                         {Long_Param(id)});
        return {rs[0], rs[1], rs[2]};
    }
    static double Num(const vb::Variant& v) { return v.IsNull() ? 0.0 : vb::CDbl(v); }

    // Every row of every level: its running totals equal the sums of its
    // stored rows (charges and costs to a millionth, minutes exactly), plus
    // the values of its approved expense claims in charge and cost.
    ::testing::AssertionResult Totals_Match_Stored_Rows() {
        for (Level level : kAllLevels) {
            const std::string id = Id_Of(level);
            ado::Recordset rs = Cn().Execute(
                "SELECT L." + id + ", L.TotalCharge, L.TotalCost, L.TotalTime, S.C, S.K, S.M, E.V FROM " +
                Table_Of(level) + " L LEFT JOIN (SELECT " + id + " AS I, SUM(CurrentCharge) AS C, SUM(CurrentCost) AS K, "
                "SUM(TimeInMins) AS M FROM tblTimesheetData GROUP BY " + id + ") S ON S.I = L." + id +
                " LEFT JOIN (SELECT " + id + " AS I, SUM(ExpenseValue) AS V FROM tblExpenses WHERE StatusID = 5 GROUP BY " +
                id + ") E ON E.I = L." + id);
            auto close = [](double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)); };
            for (; !rs.EOF_(); rs.MoveNext()) {
                const double claims = Num(rs[7]);
                if (!close(Num(rs[1]), Num(rs[4]) + claims) || !close(Num(rs[2]), Num(rs[5]) + claims) ||
                    Num(rs[3]) != Num(rs[6]))
                    return ::testing::AssertionFailure()
                           << Table_Of(level) << " " << vb::Text(rs[0]) << ": totals " << Num(rs[1]) << "/"
                           << Num(rs[2]) << "/" << Num(rs[3]) << ", stored rows " << Num(rs[4]) << "/" << Num(rs[5])
                           << "/" << Num(rs[6]);
            }
        }
        return ::testing::AssertionSuccess();
    }
};

}  // namespace budget_test
