// clsTS_Budget_Manager: checks a timesheet save against the budgets of the
// clients, projects, phases and tasks it books to (warn, stop, or stop
// entries after a date), and keeps the running totals of those four levels
// in step with the saved entries.  The one stateful service: the timesheet
// window calls its members in a fixed order during a week's load and save,
// and each call leaves its results in the arrays below for the next.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/timesheets/Budget_Array.h"
#include "services/timesheets/colTCResponses.h"
#include "vb/Array2D.h"
#include "vb/Date.h"
#include "vb/Variant.h"

class clsTS_Budget_Manager {
public:
    // The four levels, always worked through in this order.
    enum Budget_Level : int { Client = 0, Project = 1, Phase = 2, Task = 3 };

    // What the instance keeps for one level between calls; for the client
    // level these are m_arClient_IDs, m_arClient_Totals,
    // m_arTS_CmValues_Clients, m_arTotal_CmValues_Clients,
    // m_arTS_NewValues_Clients, m_arSummary_NewValues_Clients,
    // m_arAdjustments_Clients and m_arClient_Budgets.
    struct Level_State {
        Budget_Array IDs;                // distinct ids of the week's lines, ascending
        Budget_Array Totals;             // their running totals (id, charge, cost, minutes)
        Budget_Array TS_CmValues;        // the week as saved, summed per id
        Budget_Array Total_CmValues;     // running totals of the ids of the saved week
        Budget_Array TS_NewValues;       // one row per new entry, ascending by id (field 5 the date)
        Budget_Array Summary_NewValues;  // the new entries summed per id
        Budget_Array Adjustments;        // new minus saved, per id, for the validations
        Budget_Array Replaced;           // the stored rows a save replaces, as it found them
        vb::Array2D Budgets;             // id, charge, cost, time, indicator, name, stop date
    };

    // ---- new values (the week about to be saved) ----
    void Budget_Generate_New_Values(long p_lngNum_Time_Entries, const Budget_Array& p_arTS_NewValues_Clients,
                                    const Budget_Array& p_arTS_NewValues_Projects,
                                    const Budget_Array& p_arTS_NewValues_Phases,
                                    const Budget_Array& p_arTS_NewValues_Tasks);
    // ---- adjustments, the budgets and the validations ----
    void Budgets_Generate_Adjustment_Arrays();
    void Budgets_Compare();
    std::shared_ptr<colTCResponses> Budgets_Validation_Project_Budget();
    std::shared_ptr<colTCResponses> Budgets_Validation_Client_Budget();
    std::shared_ptr<colTCResponses> Budgets_Validation_Phase_Budget();
    std::shared_ptr<colTCResponses> Budgets_Validation_Task_Budget();
    // Inside the caller's save transaction, once it has confirmed its edit
    // lock and before its delete: records the week's stored rows (the
    // resource's rows of that timesheet) that the save replaces.  The lock
    // confirmation holds the week's row, so no other save can change them
    // before this one commits.
    void Budgets_Replaced_Values_Get(long p_lngResourceID, long p_lngTimeSheetId);
    // Inside the caller's save transaction, after its delete and inserts:
    // adds to the running totals what this save changed (the rows as now
    // written minus the rows it replaced), once.  Raises vbObjectError + 58
    // when a step of this save's budget check failed, so the caller's
    // rollback leaves everything as it was; error 9 when the replaced rows
    // were not recorded.
    void Budgets_Apply_Adjustments();
    // ---- the figures read from the database ----
    void Budgets_TS_Cm_Values(long p_lngResourceID, vb::Date p_dtmTS_Start_Date, vb::Date p_dtmTS_End_Date);
    void Budgets_Total_Cm_Values(long p_lngResourceID, vb::Date p_dtmTS_Start_Date, vb::Date p_dtmTS_End_Date);
    void Budget_Do_Setup(std::int16_t p_intRowCount, const Budget_Array& p_arClient_IDs,
                         const Budget_Array& p_arProject_IDs, const Budget_Array& p_arPhase_IDs,
                         const Budget_Array& p_arTask_IDs);
    void TS_Budgets_Get(const Budget_Array& r_strClients, const Budget_Array& r_strProjects,
                        const Budget_Array& r_strPhases, const Budget_Array& r_strTasks,
                        vb::Array2D& r_strClient_Budgets, vb::Array2D& r_strProject_Budgets,
                        vb::Array2D& r_strPhase_Budgets, vb::Array2D& r_strTask_Budgets);
    void TS_Total_Cm_Values_Get(const Budget_Array& r_strClients, const Budget_Array& r_strProjects,
                                const Budget_Array& r_strPhases, const Budget_Array& r_strTasks,
                                Budget_Array& r_strClient_Totals, Budget_Array& r_strProject_Totals,
                                Budget_Array& r_strPhase_Totals, Budget_Array& r_strTask_Totals);
    // The running totals of the line's task row (0 when there is none).
    void TS_CmValues_Get(long p_lngResourceID, const vb::Variant& p_lngClientID, long p_lngProjectID,
                         long p_lngPhaseID, long p_lngTaskID, double& r_dblCharge, double& r_dblCost,
                         long& r_lngTime);
    // Adds one charge, cost and time to the four rows; always False.
    bool TS_CmValues_Set(long p_lngClientID, long p_lngProjectID, long p_lngPhaseID, long p_lngTaskID,
                         float p_sngCharge, float p_sngCost, std::int16_t p_intTime);
    Budget_Array Cm_Total_Values_Get(long p_lngResourceID, vb::Date p_dtmStart_Date, vb::Date p_dtmEnd_Date,
                                     const std::string& p_strType);
    Budget_Array Cm_TS_Values_Get(long p_lngResourceID, vb::Date p_dtmStart_Date, vb::Date p_dtmEnd_Date,
                                  const std::string& p_strType);

    // The arrays kept between calls, read-only (diagnostics and tests).
    const Level_State& State(Budget_Level level) const { return m_levels[level]; }

private:
    // ---- set-up ----
    void ID_Selection_Sort(Budget_Array& r_arIDs, long p_lngFirst, long p_lngLast);
    void Filter_ID_Arrays();
    // ---- new values ----
    void Order_NewVlaues_Arrays();
    void Sort_NewValues(Budget_Array& r_arValues, long p_lngFirst, long p_lngLast);
    void Calc_Summary_Values_TS_NewValues();
    void Generate_Summary_TS_NewValues(Budget_Level level);
    // ---- adjustments ----
    void Generate_Adjustment(Budget_Level level);
    Budget_Array Adjustments_Of(const Budget_Array& saved, const Budget_Array& saved_ids,
                                const Budget_Array& new_summary);
    void Sort_Adjustments(Budget_Array& r_arAdjustments, long p_lngFirst, long p_lngLast);
    void Apply_Adjustments_To_DB(const Budget_Array& p_arClients, const Budget_Array& p_arProjects,
                                 const Budget_Array& p_arPhases, const Budget_Array& p_arTasks);
    // ---- validation ----
    std::shared_ptr<colTCResponses> Budgets_Validation(Budget_Level level);
    std::shared_ptr<colTCResponses> Filter_Responses(Budget_Level level, std::shared_ptr<colTCResponses>& r_colResponses);
    std::shared_ptr<colTCResponses> Filter_Collection(std::shared_ptr<colTCResponses>& r_colResponses);
    // ---- figures ----
    Budget_Array Cm_Values_Get(long p_lngResourceID, vb::Date p_dtmStart_Date, vb::Date p_dtmEnd_Date,
                               const std::string& p_strType, bool p_blnTotals);
    // The stored rows of one resource's timesheet, summed per id of a level.
    Budget_Array Timesheet_Values_Get(long p_lngResourceID, long p_lngTimeSheetId, Budget_Level level);

    // Runs one step of a save's budget check: a failure is raised on as
    // usual and also marks the check as failed, so that the save that
    // follows cannot apply anything.
    template <class F>
    decltype(auto) Check_Step(std::string_view member, F&& body);

    std::array<Level_State, 4> m_levels;

    // The week whose replaced rows are recorded (Budgets_Replaced_Values_Get);
    // a new week or a new check forgets them.
    bool m_blnReplaced_Loaded = false;
    long m_lngReplaced_ResourceID = 0;
    long m_lngReplaced_TimeSheetId = 0;
    // Set when a step of the current budget check raised an error; cleared
    // when a check starts again or the saved week is reloaded.
    bool m_blnCheck_Failed = false;
};
