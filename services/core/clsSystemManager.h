// clsSystemManager, the library's main service class: the connection, login
// and logout, record locks, system keys, export profiles, system options and,
// from other files, users, permissions, settings, audit and master data.
// Its members stand in the order of its published interface.
#pragma once

#include <memory>
#include <string>

#include "ado/Connection.h"
#include "services/core/General.h"
#include "vb/Array2D.h"
#include "vb/Collection.h"
#include "vb/Date.h"
#include "vb/Variant.h"

class clsExportProfile;
class clsSystemOptions;
class clsClient;
class clsProject;
class clsPhase;
class clsTask;
class colTCResponses;
class colTSTaskComplete;
class clsUser;
class clsResource;
class clsAuditEvents;
class colItems;
class colForms;
class colUserPermissions;
class colDataPermissions;
class colTimeSettings;
class clsResourceGroup;
class colChargesGen;
class colExpenseCatGroups;
class colExpenseCategories;
class clsPPT_Names;
enum ResOverideEnum : long;  // clsChargeGen.h
class colAuditForms;
class colAuditTrailEvents;
enum FormPermissionLevel : long;  // clsUserPermission.h

using colExportProfiles = vb::Collection<std::shared_ptr<clsExportProfile>>;
// The report names granted to a user, each keyed by itself.
using colReportNames = vb::Collection<std::string>;

// The kinds of record a record lock can hold.
enum LockType : int {
    ltUserRecord = 1,  // tblUsers, keyed by UserID
};

// Login's result: a positive value is the user id.
enum LoginResult : long {
    lrUnknownUser = -1,
    lrWrongPassword = -2,
};

class clsSystemManager {
public:
    clsSystemManager() = default;
    // Ending any system manager drops the thread's connection (not closing
    // it), so the client keeps exactly one for its whole run.
    ~clsSystemManager();
    clsSystemManager(const clsSystemManager&) = delete;
    clsSystemManager& operator=(const clsSystemManager&) = delete;

    std::string Get_System_Key(const std::string& pcSystemKey);
    bool Update_System_Key(const std::string& pcSystemKey, const std::string& pcKeyValue);
    std::shared_ptr<colExportProfiles> Get_Export_Profiles(const long& plngUserID);
    bool Request_Lock(LockType penumLockType, long plngLockKey, const vb::Variant& plngLockRequestUser,
                      std::string& pstrAlreadyLockByUserName);
    bool Release_Lock(LockType penumLockType, long plngLockRequestUser);

    // Every group with its categories, or with pblnActiveOnly the groups
    // and categories in use (and the one category CategoryID names).
    std::shared_ptr<colExpenseCatGroups> ExpensesCatGroups_Get(bool pblnActiveOnly, long CategoryID = 0);
    // True when the whole tree was stored; False with the message when the
    // database refused a name, and the objects keep the ids they had.
    vb::Variant ExpensesCatGroups_Save(const std::shared_ptr<colExpenseCatGroups>& pcolGroups,
                                       std::string& r_strError_Message);
    std::string Get_NominalCode_From_Id(long plngID);
    std::string Get_ExpenseGroupName_From_GroupID(long plngID);
    bool ExpenseGroup_Is_Active(long GroupID);
    std::string Get_ExpenseCategoryName_From_CategoryID(long plngID);
    std::shared_ptr<colExpenseCategories> ExpensesCat_In_Group_Get(bool pblnActiveOnly, long plngGroupID,
                                                                   long CategoryID = 0);

    int DatabaseType() const;

    std::string Get_ClientName_By_ProjectId(long plngID);

    // The forms that can be audited, or none at all when no form can.
    std::shared_ptr<colAuditForms> Get_All_Audit_Forms();
    // None when the form has no row.
    std::shared_ptr<clsAuditEvents> Get_Audit_Tasks_By_Form(const std::string& pstrFormName);
    vb::Array2D Get_All_Audit_Controls();

    std::string Get_PhaseName_By_PhaseId(long plngID);

    vb::Array2D Get_Audited_Controls(const std::string& psrtFormName);
    // pstrFromDate: "yyyy mm dd hh:mm:ss", or empty for every event.
    vb::Array2D Get_Audit_Trail_All(const std::string& pstrFromDate = {});

    // The week's timesheets with their resources, column first; the one
    // empty element when there are none.
    vb::Array2D Get_Timesheets(const vb::Date& pdTimesheetweek, const long& plngResourceGroupID);
    // Fills the connection's own tblDateRange with every seventh day from
    // the start to the end; raises nothing.
    vb::Variant Build_Date_Table(const vb::Date& pdStartDate, const vb::Date& pdEndDate);
    vb::Date Get_First_Week();

    bool Clear_Audit_Trail(vb::Date pdToDate);
    vb::Array2D Get_Audit_Trail_Controls(const std::string& pstrFromDate = {});
    // False, without a message, when the ids keep clashing.
    bool Save_Audit_Trail(const std::string& pstrFormName,
                          const std::shared_ptr<colAuditTrailEvents>& pcolAuditEvents);
    bool Save_Audit_Control(const std::shared_ptr<colAuditForms>& pobjAFCol);
    // Whether a period may end (start) on that date beside the other
    // periods of the set: it may share no day with any of them.
    bool Valid_ToDate(const std::string& pstrRecordId, const std::string& pstrToDate,
                      const std::shared_ptr<colTimeSettings>& pcolTime, const std::string& pstrFromDate);
    bool Valid_FromDate(const std::string& pstrRecordId, const std::string& pstrFromDate,
                        const std::shared_ptr<colTimeSettings>& pcolTime, const std::string& pstrToDate);

    bool Create_Database_Connection(int pDatabaseType, const std::string& p_strApplication_Title);
    bool Close_Database_Connection();
    std::shared_ptr<ado::Connection> DatabaseConnection() const;

    std::shared_ptr<colTimeSettings> Default_TimeSettings_Get();
    std::shared_ptr<colTimeSettings> Resource_TimeSettings_Get(long plngResourceId);
    vb::Variant Default_TimeSettings_Save(const std::shared_ptr<colTimeSettings>& pcolTimeSettings);
    // True when stored; False with the message after the retries.
    vb::Variant Resource_TimeSettings_Save(long plngResourceId,
                                           const std::shared_ptr<colTimeSettings>& pcolTimeSettings,
                                           std::string& r_strError_Message);
    // Deletes the periods whose ids the collection holds.
    vb::Variant Resource_TimeSettings_Delete(const std::shared_ptr<vb::Collection<vb::Variant>>& pcolCollection);
    std::string Get_UserName_From_UserID(long UserID);
    bool Is_User_Password_Valid(long UserID, const std::string& pstrPassword);
    // The same check under the name the password window uses.
    bool User_VerifyPassword(long p_lngUserID, const std::string& p_strPassword);

    std::string Get_ProjectName_From_ProjectID(long plngID);
    std::string Get_TaskName_From_TaskID(long plngID);
    long Get_ProjectId_From_PhaseID(long plngID);
    long Get_ClientId_From_ProjectID(long plngID);
    std::string Get_ClientName_From_ClientID(long plngID);

    std::string Get_ResourceName_From_ResourceID(long ResourceID);
    std::string Get_ResourceGroupName_From_ResourceGroupID(long plngID);

    std::string Get_Last_ResourceID_For_User(long UserID);
    long Login(const std::string& UserName, const std::string& Password, long& ReturnedUserId);
    void LogOut(long UserID, long plngLastResourceId);

    // The task-complete responses of a week's bookings, one per distinct
    // response (type and text).
    std::shared_ptr<colTCResponses> Timesheet_TaskComplete_Action_Validation(
        const std::shared_ptr<colTSTaskComplete>& p_objTS_Tasks);

    // An empty record (UserID 0) when there is no such user.
    std::shared_ptr<clsUser> User_Get(long UserID);
    std::shared_ptr<colForms> Forms_Get();
    std::shared_ptr<colItems> Controls_Get(const std::string& pstrFormName);

    std::shared_ptr<clsClient> Client_Get(long plngClientId);

    // An empty record (ResourceID 0) when there is no such resource.
    std::shared_ptr<clsResource> Resource_Get(long plngResourceId);

    std::shared_ptr<clsProject> Project_Get(long plngID);

    // False with the message when the login name is taken or the user's
    // own resource cannot be stored; nothing of the user is then kept.
    bool User_Save(const std::shared_ptr<clsUser>& objUser, std::string& r_strError_Message);
    // False when there is no such user.
    bool User_ChangePassword(long plngUserID, const std::string& pstrNewPassword);
    // Marks the stored password as temporary (to be changed at the next
    // logon) or not; false when there is no such user.
    bool User_Password_Change_Required(long plngUserID, bool pblnRequired);
    bool Validate_Addin_Permisisons(const std::string& pstrAddinID, const std::string& pstrAddinName);
    FormPermissionLevel User_Has_Form_Permisison(long plngUserID, const std::string& pstrFormName);
    bool User_Has_Resource_Permission(long plngUserID, long plngResourceId);

    // False with the message when the database refuses a duplicate name.
    bool Client_Save(const std::shared_ptr<clsClient>& objClient, std::string& r_strError_Message);

    // With pblnWithinTransaction it works inside the caller's open
    // transaction.  False with the message for a duplicate name.
    bool Resource_Save(const std::shared_ptr<clsResource>& objResource, bool pblnWithinTransaction,
                       std::string& r_strError_Message);

    // False with the message when the database refuses a duplicate name.
    bool ResourceGroup_Save(const std::shared_ptr<clsResourceGroup>& objResourceGroup,
                            std::string& r_strError_Message);

    std::shared_ptr<clsSystemOptions> SystemOptions_Get();
    vb::Variant SystemOptions_Save(const std::shared_ptr<clsSystemOptions>& pobjSystemOptions);

    // The code tables: False with the message for a code that exists.
    bool Charges_Save(const std::shared_ptr<colChargesGen>& pobjCharges, std::string& r_strError_Message);
    bool Costs_Save(const std::shared_ptr<colChargesGen>& pobjCosts, std::string& r_strError_Message);
    // The override batch, column first (1 state, 2 code, 3 owner id, 4 owner
    // kind, 5 rate text), rows 1 to n; True once committed, False for an
    // empty batch.
    bool Charges_Overide_Update(const vb::Array2D& pvResources);
    bool Charges_Overide_Remove(const std::string& pstrChargeCode, long plngID, ResOverideEnum penumResOverideEnum);
    bool Costs_Overide_Remove(const std::string& pstrCostCode, long plngID, ResOverideEnum penumResOverideEnum);
    bool Costs_Overide_Update(const vb::Array2D& pvResources);

    // Exactly one of the two flags must be True.
    std::shared_ptr<colItems> UserResourceGroups_Get(long plngUserID, bool pblnAssigned, bool pblnNotAssigned);

    // A record with every property empty when there is no such group.
    std::shared_ptr<clsResourceGroup> ResourceGroup_Get(const long& pstrGroupId);
    // None when no code matches.  pstrSortBy: empty (by code), or one of
    // the table's own columns.
    std::shared_ptr<colChargesGen> Charges_Get(const std::string& pstrCodeFilter,
                                               const std::string& pstrDescriptionFilter,
                                               const std::string& pstrSortBy, bool pblnDecending = false);
    std::shared_ptr<colChargesGen> Costs_Get(const std::string& pstrCodeFilter,
                                             const std::string& pstrDescriptionFilter, const std::string& pstrSortBy,
                                             bool pblnDecending = false);
    // The charge and cost rate per hour of a booking: the resource's
    // override, else its group's, else the code's default (an override of
    // 0 counts as none).  Raises 105000, 105002 or 105003; False otherwise.
    bool Charge_Cost_Default_Get(long plngProjectID, long plngPhaseId, long plngTaskId, long plngResourceId,
                                 bool pblnISOvertime, double& rsngDefaultCost, double& rsngDefaultCharge);
    bool Charges_Costs_Descr(const std::string& pstrCstStdCode, const std::string& pstrCstOvtCode,
                             const std::string& pstrChgStdCode, const std::string& pstrChgOvtCode,
                             std::string& pstrCstStdCodeDesc, std::string& pstrCstOvtCodeDesc,
                             std::string& pstrChgStdCodeDesc, std::string& pstrChgOvtCodeDesc);
    // Completes a typed code (the first code beginning with it unless an
    // exact match is asked for) and gives its description.
    bool Charges_Get_Code_Descr_Sngl(std::string& pstrCode, std::string& pstrCstOvtCode,
                                     bool pblnExactMatchOnly = false);
    bool Costs_Get_Code_Descr_Sngl(std::string& pstrCode, std::string& pstrCstOvtCode,
                                   bool pblnExactMatchOnly = false);
    // The overrides of a code, column first (code, owner id, rate, owner
    // name), by owner name; the one empty element when there are none.
    vb::Array2D Get_Resource_Charges(const std::string& pstrCode);
    vb::Array2D Get_Resource_Costs(const std::string& pstrCode);
    vb::Array2D Get_Resource_Group_Charges(const std::string& pstrCode);
    vb::Array2D Get_Resource_Group_Costs(const std::string& pstrCode);

    std::shared_ptr<colItems> UserResources_Get(long plngUserID, bool pblnAssigned, bool pbActiveOnly = false);
    bool UserResources_Save(long pnlgUserId, const std::shared_ptr<colItems>& pcolResources);
    bool UserResourceGroups_Save(long pnlgUserId, const std::shared_ptr<colItems>& pcolGroups);
    // "yyyy mm dd hh:mm:ss"; an empty text gives an empty text.
    std::string Convert_Time_For_Database(const std::string& strTime);
    bool Validate_MinutesPerDay(const vb::Variant& pvntValue);

    bool Project_Save(const std::shared_ptr<clsProject>& pobjProject, std::string& r_strError_Message);
    bool Task_Save(const std::shared_ptr<clsTask>& pobjTask, std::string& r_strError_Message);
    bool Phase_Save(const std::shared_ptr<clsPhase>& pobjPhase, std::string& r_strError_Message);

    // True when the name (trimmed, any case) is free.
    bool Is_ResourceGroup_Unique(const std::string& pstrItemName);
    bool Is_Resource_Unique(const std::string& pstrItemName, long plngResourceId = 0);
    bool Is_Resource_Active(long p_lngResourceID);
    bool Is_ResourceID_Unique(const std::string& pstrID, long plngResourceId);

    // True when no other user has the login name (trimmed, any case).
    bool Is_User_Unique(const std::string& pstrItemName, long plngUserID = 0);

    // Is_Client_Unique is True when the name is free; the other name
    // checks are True when it is taken.
    bool Is_Phase_Unique(const std::string& pstrItemName, long plngProjectID = 0);
    vb::Variant Is_GlobalPhase_Unique(const std::string& pstrItemName);
    bool Is_Project_Unique(const std::string& pstrItemName, long plngClientId);
    bool Is_GlobalTask_Unique(const std::string& pstrItemName);
    bool Is_Phase_Global(long PhaseID);
    bool Is_Task_Unique(const std::string& pstrItemName, long plngProjectID, long plngPhaseId, long plngClientId);
    bool Is_Client_Unique(const std::string& pstrItemName, long plngClientId);
    std::shared_ptr<clsPhase> Phase_Get(long plngPhaseId);
    std::shared_ptr<clsTask> Task_Get(long plngTaskId);

    // The data and form permission saves replace the owner's rows as a
    // whole; False with the message when the database stays busy.
    bool Resource_Permissions_Save(long plngID, const std::shared_ptr<colDataPermissions>& p_colClients,
                                   std::string& r_strError_Message);
    bool User_Data_Permissions_Save(long plngID, const std::shared_ptr<colDataPermissions>& p_colClients,
                                    std::string& r_strError_Message);
    bool ResourceGroup_Permissions_Save(long plngID, const std::shared_ptr<colDataPermissions>& p_colClients,
                                        std::string& r_strError_Message);
    bool User_Permissions_Save(long plngUserID, const std::shared_ptr<colUserPermissions>& pcolPermissions,
                               std::string& r_strError_Message);

    long Get_Users_last_Resource(long p_lngUserID);
    std::string Get_Crystal_ConnectString();

    // None when the resource's default client, project, phase or task is
    // missing or inactive.
    std::shared_ptr<clsPPT_Names> Get_Defaults_For_Resource(long p_lngResourceID);

    void User_Reset_Login(long p_lngUserID);

    std::string Get_Description_From_TaskID(long p_lngTaskID);

    bool Report_Permissions_Save(long p_lngUserID, const std::shared_ptr<colReportNames>& p_colReports,
                                 std::string& r_strError_Message);
    std::shared_ptr<colReportNames> Report_Permissions_Get(long p_lngUserID);

    bool Is_User_Logged_In(const std::string& p_strUserName);
    bool Is_System_Setup();

    void Assign_Resource_To_User(long p_lngResourceID, long p_lngUserID);

    bool Task_Complete(long plngTaskId);
};
