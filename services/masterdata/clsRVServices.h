// clsRVServices: the short-lived master-data service class that windows
// create as they need it (lists, permitted data, last tasks, favourites,
// instant-report and system-key lists, the project clone).  It reaches the
// database through the thread's connection (General::Get_Connection).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "vb/Array2D.h"
#include "vb/Date.h"
#include "vb/Dictionary.h"
#include "vb/Variant.h"

class colItems;
class colProjects;
class colResources;
class colUsersLite;

class clsRVServices {
public:
    // A list's rows, column first and row second; no array (std::nullopt)
    // is the empty value a list gives when no row matches.
    using Row_Array = std::optional<vb::Array2D>;
    // The scripting run time's dictionary of the permission and system-key
    // exchanges: text keys, any-value items, in insertion order.
    using Dictionary = vb::Dictionary<vb::Variant>;

    std::shared_ptr<colUsersLite> User_Get_All_Active();
    // The user's project ids on one client; the count is 0 when there are none.
    Row_Array User_Get_Client_Projects(long plngUserID, long plngClientId, long& plngRecordCount);
    // The stored queries' rows; with none, the count holds what the
    // database reported (below 1).
    Row_Array Timesheet_Get_Last_Tasks(long plngResourceId, vb::Date pdFromDate, long& plngRecordCount);
    Row_Array Timesheet_Get_Favourites(long plngResourceId, long& plngRecordCount);
    Row_Array Timesheet_Get_All_Weeks(long plngResourceId, long& plngRecordCount);
    std::shared_ptr<colItems> Get_All_Projects_Client_Order();
    std::shared_ptr<colItems> Clients_Get_All_Active();
    // Without a group (0 or less): the active resources in no group.
    std::shared_ptr<colResources> Resource_Get_All_Active(long plngResourceGroupID = 0);
    // The client set replaces the owner's client permissions; the project
    // changes ("P" and the id, True or False) apply one by one.
    bool Resource_Group_Save_All(long plngResourceGroupID, const std::shared_ptr<Dictionary>& pobjDicClients,
                                 const std::shared_ptr<Dictionary>& pobjDicProjects);
    bool Resource_Save_All(long plngResourceId, const std::shared_ptr<Dictionary>& pobjDicClients,
                           const std::shared_ptr<Dictionary>& pobjDicProjects);
    // Items "Y"/"N" and the project's client id; empties the dictionary
    // once stored.
    bool User_Save_All(long plngUserID, const std::shared_ptr<Dictionary>& pobjDicProjects);
    // The permission reads below set the count to -1 when there is no row.
    Row_Array Resource_Get_Permitted_Clients(long plngResourceId, long& plngResultCount);
    Row_Array Resource_Group_Get_Permitted_Clients(long plngResourceGourpID, long& plngResultCount);
    // Replaces both dictionaries with the clients and projects (decimal id
    // keys, items True) of the resource's own permissions and its group's.
    bool Resource_Get_Permitted(long plngResourceId, long plngResourceGroupID,
                                std::shared_ptr<Dictionary>& pdicPermitted_Clients,
                                std::shared_ptr<Dictionary>& pdicPermitted_Projects);
    Row_Array User_Get_Permitted_Clients(long plngUserID, long& plngResultCount);
    Row_Array Resource_Group_Get_Permitted_Projects(long plngClientId, long plngResourceGroupID,
                                                    long& plngResultCount);
    Row_Array Resource_Get_Permitted_Projects(long plngClientId, long plngResourceId, long& plngResultCount);
    // False, with the id 0 and the date left alone, when the resource has no
    // timesheet at all.
    bool Resource_Get_Last_Timesheet(long plngUserID, long plngResourceId, long& plngTimesheetID,
                                     vb::Date& pdTimesheetDate);
    bool Resource_Save_Last_Timesheet(long plngUserID, long plngResourceId, long plngTimesheetID,
                                      vb::Date pdTimesheetDate);
    Row_Array User_Get_Permitted_Projects(long plngClientId, long plngUserID, long& plngResultCount);
    Row_Array User_Get_Permitted_Resources(long plngUserID, long& plngResultCount, long plngResourceGroupID = 0);
    // The user's permitted projects with their clients, by name; the name
    // pattern takes "*" and "?" and compares without regard to case.
    std::shared_ptr<colProjects> User_Get_Permitted_Projects_Full(long plngUserID, const std::string& pstrProjectName,
                                                                  bool pblnActiveOnly, long plngClientId = 0);
    std::shared_ptr<colItems> Resource_Group_Get_All_Active();
    std::shared_ptr<colItems> Projects_Get_All_Active();
    Row_Array Phases_Get_Distinct_Names();
    Row_Array Tasks_Get_Distinct_Names();
    // With no row the count is left as passed.
    Row_Array QReports_Get_All(long& plngReportCount, bool pblnFixed = false);
    Row_Array QReports_Get_All_Fields(long& plngReportCount);
    // The count is 0 when there is no key.
    Row_Array System_Keys_Get_All(long& plngCount);
    Row_Array System_Keys_Get_Custom_Fields(long& plngCount);
    // Empty text for a key that is not there.
    std::string System_Key_Get(const std::string& pstrKeyName);
    // Updates the keys named (never adds one); the dictionary is left as it is.
    bool System_Keys_Save(const std::shared_ptr<Dictionary>& pobjChangedKeys);
    // Makes a new project under plngClientId as a copy of the source: its
    // non-global phases and their tasks under new ids and, on request, its
    // details (note, expense flag, budgets, codes, UDF1) and its resource,
    // group and user permissions.  All or nothing.  A name the client
    // already uses raises 6000 with the source "VALIDATION".
    bool Project_Clone(long plngSourceProjectId, long plngClientId, const std::string& pstrProjectName,
                       const std::string& pstrDescription, bool pblnCopyRes, bool pblnCopyUsers, bool pblnCopyDetail);
    std::shared_ptr<colItems> Projects_Get_By_ClientID(long plngClientId);
};
