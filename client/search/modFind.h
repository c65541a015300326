// modFind, the one way into the search window: each finder sets the
// window's properties for its kind of record, shows it modally and returns
// what the user chose (a record fetched afresh from the services), or none
// when the user cancelled.  Each call works on a new window, released
// before it returns, so nothing of one search carries into the next but the
// auto-search text the window stores.  The two code finders do the same
// with the code search window.
//
// Every finder takes the client session of the window that calls it (the
// current user and resource, the services), then the arguments in their
// published order.  The finders trap nothing: a failure reaches the
// calling window's own trap.
#pragma once

#include <memory>
#include <string>

class Client_Session;
class clsClient;
class clsPhase;
class clsProject;
class clsResource;
class clsResourceGroup;
class clsTask;
class clsUser;

namespace modFind {

std::shared_ptr<clsClient> Find_Client(Client_Session& session, bool p_blnActiveOnly, bool p_blnFilterByPermissions,
                                       int p_enumPermissionType, long p_lngID);
std::shared_ptr<clsProject> Find_Project(Client_Session& session, long p_lngClientID, bool p_blnActiveOnly,
                                         bool p_blnFilterByPermissions, int p_enumPermissionType, long p_lngID);
// The maintenance mode travels by reference in the published interface and
// is never changed, so it is taken by value here.
std::shared_ptr<clsPhase> Find_Phase(Client_Session& session, long p_lngProjectID, bool p_blnActiveOnly,
                                     bool p_blnFilterByPermissions, bool p_blnShowGlobalPhases,
                                     int p_enumPermissionType, long p_lngID, bool p_blnMaintenanceMode);
std::shared_ptr<clsTask> Find_Task(Client_Session& session, long p_lngPhaseID, bool p_blnActiveOnly,
                                   bool p_blnFilterByPermissions, int p_enumPermissionType, long p_lngID,
                                   bool p_blnMaintenanceMode);
std::shared_ptr<clsResource> Find_Resource(Client_Session& session, bool p_blnActiveOnly);
std::shared_ptr<clsResource> Find_User_Resource(Client_Session& session, bool p_blnActiveOnly, long p_lngUserID);
// Never sets active only, so inactive groups are listed too.
std::shared_ptr<clsResourceGroup> Find_Resource_Group(Client_Session& session);
std::shared_ptr<clsUser> Find_User(Client_Session& session, bool p_blnActiveOnly);
std::shared_ptr<clsUser> Find_User_With_Email(Client_Session& session, bool p_blnActiveOnly);

// The code search window ("frmCodeSearch", from the window catalogue):
// True with the chosen code and its description; False when the user
// cancelled, or when the window is not available yet (after saying so),
// with both arguments as they were.
bool Find_Charge_Code(Client_Session& session, std::string& r_strCode, std::string& r_strDescription);
bool Find_Cost_Code(Client_Session& session, std::string& r_strCode, std::string& r_strDescription);

}  // namespace modFind
