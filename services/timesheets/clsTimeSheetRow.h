// clsTimeSheetRow: one line of a week in the timesheet object model (one
// client, project, phase, task and overtime choice) with its day entries.
#pragma once

#include <memory>
#include <string>

class colTimeSheetEntries;

class clsTimeSheetRow {
public:
    std::shared_ptr<::colTimeSheetEntries> colTimeSheetEntries;  // none until set
    long RowNo = 0;
    long TimeSheetId = 0;
    bool OverTime = false;
    std::string RowDescription;
    std::string TaskName;
    long TaskID = 0;
    std::string PhaseName;
    long PhaseID = 0;
    std::string ProjectName;
    long ProjectID = 0;
    std::string ClientName;
    long ClientID = 0;
};
