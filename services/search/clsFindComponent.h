// clsFindComponent, the search service: name searches over clients,
// projects, phases, tasks (global ones too), resources, groups, users and
// reports, the data-permission checks and filters, and each resource's
// stored auto-search text.  No state between calls; every member runs on
// the thread's shared connection and returns a new collection.
//
// Patterns.  "*" stands for any run of characters and "?" for one; nothing
// else is added, so a text without wildcards matches only equal names.  The
// text always travels as a bound parameter.  A "%" or "_" typed by a user
// acts as a wildcard too ("%" like "*", "_" like "?"), exactly as on the
// original system; a backslash is an ordinary character on every engine.
// The phase, task and project-name searches ignore case everywhere; the
// client, resource, group and user name searches (and Get_Projects)
// compare as stored, so they follow the database's collation (case-blind
// on the file database, case-sensitive on PostgreSQL).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/core/colUSers.h"
#include "services/masterdata/colClients.h"
#include "services/masterdata/colItems.h"
#include "services/masterdata/colPhases.h"
#include "services/masterdata/colProjects.h"
#include "services/masterdata/colResources.h"
#include "services/masterdata/colTasks.h"
#include "services/search/Search_Types.h"
#include "vb/Date.h"

class clsFindComponent {
public:
    // ---- auto-search store ----
    // The stored text, "*" when nothing is stored; never raises (an error
    // gives what was read so far, "" when nothing was).
    std::string AutoSearch_Criteria_Get(long plngResourceId, SearchType SearchType);
    // Inserts the text unchanged, or updates every row of the pair (a text
    // of blanks becomes Null there).
    void AutoSearch_Save(long plngResourceId, const std::string& pstrSearchString, SearchType SearchType,
                         bool pblnUseAutoSearch);
    // Does nothing; False.
    bool Build_Client_Permission_Objs();
    // The stored flag, False when nothing is stored; never raises.
    bool Resource_Using_AutoSearch(long plngResourceId, SearchType SearchType);

    std::shared_ptr<colItems> Get_Projects_By_ClientID_ProjectName(long plngID, long plngClientId,
                                                                   const std::string& pstrProjectName,
                                                                   bool pblnActiveOnly, bool pblnFilterByPermissions,
                                                                   PermissionType PermissionType);

    // ---- resources, groups, users and reports ----
    std::shared_ptr<colItems> Get_Reports();
    std::shared_ptr<colItems> Get_ResourceGroups(bool pblnActiveOnly, const std::string& pstrSearchName);
    std::shared_ptr<colResources> Get_Resources(bool pblnActiveOnly, const std::string& pstrSearch = {});
    std::shared_ptr<colResources> Get_UserResources(bool pblnActiveOnly, long plngUserID,
                                                    const std::string& pstrSearch = {});
    // Active resources only, whatever pblnActiveOnly says.
    std::shared_ptr<colResources> Get_UserResources_First_Timesheet(long plngUserID, vb::Date pdFirstTimesheetDate,
                                                                    bool pblnActiveOnly, long plngGroupID = 0);

    std::shared_ptr<colItems> Get_Projects(bool pblnActiveOnly, const std::string& pstrSearch = {});
    std::shared_ptr<colItems> Get_All_Projects_Client_Order();

    std::shared_ptr<colUSers> Get_Users(const std::string& pstrFilter, bool pblnActiveOnly, bool pblnLoggedInOnly);
    // Despite its name: the users that have an address.  Only "*" is a
    // wildcard here; "?" is passed as typed.
    std::shared_ptr<colUSers> Get_Users_With_No_Email(const std::string& pstrFilter, bool pblnActiveOnly);

    // ---- full project records (always filtered by resource) ----
    std::shared_ptr<colProjects> Get_ProjectsFull_By_ClientID_ProjectName(long plngResourceId, long plngClientId,
                                                                          const std::string& pstrProjectName,
                                                                          bool pblnActiveOnly,
                                                                          bool pblnFilterByPermissions);
    std::shared_ptr<colProjects> Get_ProjectsFull_By_ProjectName(long plngResourceId,
                                                                 const std::string& pstrProjectName,
                                                                 bool pblnActiveOnly, bool pblnFilterByPermissions);
    // What a list of found projects shows of each: its texts are views into
    // the row being read, good only inside the call that is handed it.
    struct Project_Row {
        long ProjectID = 0;
        long ClientID = 0;
        std::string_view ProjectName;
        std::string_view Description;
        std::string_view ClientName;
        std::string BudgetTime;  // "hh:mm", as the full record has it
        double BudgetCost = 0;
        double BudgetCharge = 0;
        bool Active = false;  // Active is "1"

        // A full record's row, viewing the record's texts.
        static Project_Row Of(const clsProject& project);
    };
    // The projects the member above finds (plngClientId 0) or
    // Get_ProjectsFull_By_ClientID_ProjectName finds (any other), with the
    // same failures, each handed to `visit` as it is read instead of kept
    // as a record: a window listing 20,000 of them makes no record it would
    // only copy and drop, and without the permission filter reads no column
    // a Project_Row does not hold.  In the same order where the engine
    // orders names as a list sorts them (Orders_Texts_As_Lists); elsewhere,
    // unfiltered, in the order the server reads them quickest, for the
    // list to sort.
    void Visit_ProjectsFull(long plngResourceId, long plngClientId, const std::string& pstrProjectName,
                            bool pblnActiveOnly, bool pblnFilterByPermissions,
                            const std::function<void(const Project_Row&)>& visit);

    // ---- phases and tasks ----
    std::shared_ptr<colTasks> Get_TasksFull_By_PhaseID_TaskName(long plngPhaseId, const std::string& pstrTaskName,
                                                                bool pblnActiveOnly);
    std::shared_ptr<colTasks> Get_TasksFull_By_TaskName(const std::string& pstrTaskName, bool pblnActiveOnly,
                                                        bool pblnGlobalOnly = false);
    std::shared_ptr<colItems> Get_Tasks_By_PhaseID_TaskName(long plngPhaseId, const std::string& pstrTaskName,
                                                            bool pblnActiveOnly);
    std::shared_ptr<colItems> Get_Phases_By_ProjectID_PhaseName(long plngProjectID, const std::string& pstrPhaseName,
                                                                bool pblnActiveOnly);
    std::shared_ptr<colItems> Get_Phases_Global(const std::string& pstrPhaseName, bool pblnActiveOnly);
    std::shared_ptr<colPhases> Get_PhasesFull_By_ProjectID_PhaseName(long plngProjectID,
                                                                     const std::string& pstrPhaseName,
                                                                     bool pblnActiveOnly);
    std::shared_ptr<colPhases> Get_PhasesFull_By_PhaseName(const std::string& pstrPhaseName, bool pblnActiveOnly);
    std::shared_ptr<colPhases> Get_Global_PhasesFull_By_PhaseName(const std::string& pstrPhaseName,
                                                                  bool pblnActiveOnly);
    std::shared_ptr<colTasks> Get_Global_TasksFull_By_TaskName(const std::string& pstrTaskName, bool pblnActiveOnly);
    std::shared_ptr<colItems> Get_Phases_By_ProjectID_TaskName(long plngProjectID, long plngPhaseId,
                                                               const std::string& pstrTaskName, bool pblnActiveOnly);
    std::shared_ptr<colItems> Get_Phases_Global_By_ProjectID_TaskName(long plngProjectID, long plngPhaseId,
                                                                      const std::string& pstrTaskName,
                                                                      bool pblnActiveOnly);

    // ---- projects and clients by the names below them ----
    std::shared_ptr<colItems> Get_Projects_By_ClientID_PhaseName(long plngID, long plngClientId, long plngProjectID,
                                                                 const std::string& pstrName, bool pblnActiveOnly,
                                                                 bool pblnFilterByPermissions,
                                                                 PermissionType PermissionType);
    std::shared_ptr<colItems> Get_Projects_By_ClientID_TaskName(long plngID, long plngClientId, long plngPhaseId,
                                                                const std::string& pstrName, bool pblnActiveOnly,
                                                                bool pblnFilterByPermissions,
                                                                PermissionType PermissionType);
    std::shared_ptr<colClients> Get_ClientsFull_By_Name(long plngID, bool pblnActiveOnly,
                                                        bool pblnFilterByPermissions, const std::string& pstrSearch,
                                                        PermissionType PermissionType);
    std::shared_ptr<colItems> Get_Clients_By_Name(long plngID, bool pblnActiveOnly, bool pblnFilterByPermissions,
                                                  const std::string& pstrSearch, PermissionType PermissionType);

    // ---- data-permission checks (own rows only, no group grants) ----
    bool Resource_Has_Client_Permission(long plngResourceId, long plngClientId);
    bool User_Has_Client_Permission(long plngUserID, long plngClientId);
    bool Resource_Has_Project_Permission(long plngResourceId, long plngProjectID);
    bool User_Has_Project_Permission(long plngUserID, long plngProjectID);
    bool ResourceGroup_Has_Project_Permission(long plngResourceGroupID, long plngProjectID);
    bool ResourceGroup_Has_Client_Permission(long plngResourceGroupID, long plngClientId);

    std::shared_ptr<colItems> Get_Clients_By_ProjectName(long plngClientId, long plngResourceId,
                                                         const std::string& pstrProjectName,
                                                         bool pblnFilterByPermissions, bool pblnActiveOnly,
                                                         PermissionType PermissionType);
    std::shared_ptr<colItems> Get_Clients_By_PhaseName(long plngProjectID, long plngResourceId,
                                                       const std::string& pstrName, bool pblnFilterByPermissions,
                                                       bool pblnActiveOnly, PermissionType PermissionType);
    std::shared_ptr<colItems> Get_Clients_By_TaskName(long plngPhaseId, long plngResourceId,
                                                      const std::string& pstrName, bool pblnFilterByPermissions,
                                                      bool pblnActiveOnly, PermissionType PermissionType);
    // A light item as a tree shows it, viewing the row being read (good
    // only inside the call that is handed it): the id as text, the name,
    // and whether Active is "1".
    struct Item_Row {
        std::string_view Key;
        std::string_view Value;
        bool Active = false;
    };
    // The level whose names find the clients above: Get_Clients_By_ProjectName
    // (`scope` its client id), _PhaseName (its project id) or _TaskName (its
    // phase id).
    enum class Owned_Level { Projects, Phases, Tasks };
    // The clients that member finds, with its failures and in its order,
    // each handed to `visit` as it is read: a tree of 5,000 clients makes no
    // collection it would only copy and drop.  Filtered, they are the
    // filtered collection's.
    void Visit_Clients_Owning(Owned_Level level, long scope, long plngResourceId, const std::string& pstrName,
                              bool pblnFilterByPermissions, bool pblnActiveOnly, PermissionType PermissionType,
                              const std::function<void(const Item_Row&)>& visit);

    // ---- data-permission filters ----
    // The client filters remove members in place, so the order stays; the
    // project filters put a new collection in the caller's variable, in the
    // order of the permission rows (ascending project id).
    void Filter_Clients_By_Permissions(long plngID, std::shared_ptr<colItems>& pcolClients,
                                       PermissionType PermissionType);
    void Filter_Projects_By_Permissions(long plngID, std::shared_ptr<colItems>& pcolProjects,
                                        PermissionType PermissionType);
    void Filter_ProjectsFull_By_Permissions(long plngResourceId, std::shared_ptr<colProjects>& pcolProjects);
    void Filter_ClientsFull_By_Permissions(long plngID, std::shared_ptr<colClients>& pcolClients,
                                           PermissionType PermissionType);

private:
    // 0 for a resource without a group (empty or Null) or without a row.
    long Get_ResourceGroupId_From_ResourceID(long plngResourceId);
    // The three Get_Clients_By_ members' body, `level` naming the member.
    std::shared_ptr<colItems> Clients_Owning_Items(Owned_Level level, long scope, long plngResourceId,
                                                   const std::string& pstrName, bool pblnFilterByPermissions,
                                                   bool pblnActiveOnly, PermissionType PermissionType);
};
