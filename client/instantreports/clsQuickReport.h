// One instant report in memory, its profile: what data it covers (the
// filters), how that data is summarised (up to three levels), the fields it
// shows in order, its subtotals, totals, time format and print orientation.
// It loads and saves itself (tblQuickReportProfiles and tblQRReportFields)
// and runs itself into the connection's work tables (Create_Data).  The
// plain properties only store what is written; Orientation writes through.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Client_Globals.h"
#include "ado/Recordset.h"
#include "ado/SqlText.h"
#include "colQRFields.h"
#include "colValidationErrors.h"
#include "vb/Date.h"
#include "vb/Dictionary.h"

class clsQuickReport {
public:
    // The report runs for a user: only data on the client/project pairs
    // that user is granted is counted.
    explicit clsQuickReport(long UserId = NO_USER_ID) : UserId(UserId) {}

    // What SaveDB must do: 0 nothing, 1 an existing report with changes,
    // 3 a new report not yet stored.
    std::int32_t State = 0;

    // The logged-in user the report runs for.
    long UserId;

    std::int32_t ReportID = 0;
    std::string ReportName;
    std::int32_t Filter_ResourceID = 0;
    std::int32_t Filter_ClientID = 0;
    std::int32_t Filter_ProjectID = 0;
    std::int32_t Filter_PhaseID = 0;
    std::int32_t Filter_TaskID = 0;
    std::string Group_Phase_Name;
    std::string Group_Task_Name;
    std::int16_t Filter_Date_Type = 0;  // 0 none, 1 prompt when run, 2 fixed range
    vb::Date Filter_Date_From;
    vb::Date Filter_Date_To;  // inclusive
    std::int16_t Filter_Approved_Status = 0;  // 0 any, 1 approved only, 2 unapproved only
    bool Include_Expense = false;
    // 0 none, 1 time allocation level, 2 resource, 3 expense.
    std::int16_t Summary_Entity_Type_1 = 0;
    std::int16_t Summary_Entity_Type_2 = 0;
    std::int16_t Summary_Entity_Type_3 = 0;
    // 0 none, 1 client, 2 project, 3 phase, 4 task, 5 resource group,
    // 6 resource, 7 expense group, 8 expense category.
    std::int16_t Summary_Entity_1 = 0;
    std::int16_t Summary_Entity_2 = 0;
    std::int16_t Summary_Entity_3 = 0;
    // Entity words in subtotal order joined by "\": "client\project".
    std::string Subtotal_Levels;
    bool Prompt_Resource = false;
    bool Prompt_Client = false;
    bool Prompt_Project = false;
    bool Prompt_Phase = false;
    bool Prompt_Task = false;
    bool Prompt_Group_Phase_Name = false;
    bool Prompt_Group_Task_Name = false;
    std::int32_t TimeFormat = 0;  // 0 minutes, 1 hours and minutes, 2 decimal hours, 3 days
    bool ShowTotalCharge = false;
    bool ShowTotalCost = false;
    bool Fixed_Report = false;

    // 1 portrait, 2 landscape, 0 never set.  Writing stores it in the
    // report's row at once (a report never saved has none to change).
    std::int16_t Orientation() const { return orientation_; }
    void Orientation(std::int16_t value);

    // The report's fields in report order: the profile's own list.
    colQRFields& QRFields() { return *fields_.list; }
    const colQRFields& QRFields() const { return *fields_.list; }

    bool RequiresPrompts() const;
    bool IsReportSummarised() const;
    bool IsReportFiltered() const;
    bool IsExpenseSummarised() const;
    bool IsTimeSummarised() const;
    bool TimesheetTablesAvailable() const { return !IsReportSummarised(); }

    // Loads the profile and its fields; false, the profile unchanged, when
    // there is no such report.  State is not touched.
    bool LoadDB(std::int32_t plngReportID);
    // Stores the profile as State asks, in one transaction; the refusals
    // come back (a new report's taken name), a database failure is raised
    // with the database and State as they were.
    colValidationErrors SaveDB();

    // Runs the report into the work tables and returns its rows, sorted by
    // the subtotal levels; nothing when it cannot run (the user has been
    // told why).
    std::optional<ado::Recordset> Create_Data();

    // The statements of a run, built from the profile; they run nothing.
    ado::SqlText SQL_Phase1_Time() const;
    ado::SqlText SQL_Phase1_Expense() const;
    ado::SqlText SQL_Phase1_Merge_Time() const;
    ado::SqlText SQL_Phase1_Merge_Expense() const;

    // The entity words whose tables may supply fields, each item true.
    vb::Dictionary<bool> GetAvailableTables() const;

private:
    // The key columns of the work tables, one per summary level with an
    // entity that the report's kind totals, in level order.
    std::vector<int> Key_Entities() const;
    // The conditions that time and expenses share (permission, ids, dates,
    // approval) for the rows aliased `alias`.
    ado::SqlText Shared_Conditions(const char* alias, const char* status) const;
    void Create_Result_Table();
    std::string Result_Select() const;

    std::int16_t orientation_ = 0;
    // A copy of the profile gets its own list (a run on a copy leaves the
    // profile's fields as they were).
    struct Field_List {
        std::unique_ptr<colQRFields> list = std::make_unique<colQRFields>();
        Field_List() = default;
        Field_List(const Field_List& other) : list(std::make_unique<colQRFields>(*other.list)) {}
        Field_List& operator=(const Field_List& other) {
            *list = *other.list;
            return *this;
        }
        Field_List(Field_List&&) noexcept = default;
        Field_List& operator=(Field_List&&) noexcept = default;
        ~Field_List() = default;
    };
    Field_List fields_;
};
