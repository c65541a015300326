// mdHVBilling: the billing module's state, shared by every entry object
// and window of the module (its connection, the logged-on user, the shared
// service objects and the cached charge codes and tax rates), the opening
// of its own connection, the user look-up of its logon, the loading of the
// shared objects and the pick list.  Everything runs on the host's
// user-interface thread, which is what makes plain module state safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ado/Connection.h"

namespace QX_Billing {

class clsBillingServices;
class clsDataServices;
class colChargeCodes;
class colTaxRates;

namespace mdHVBilling {

// The module's name in its error reports.
inline constexpr const char* kObject_Name = "modHVBilling";
// The module's application title: message boxes and the per-user settings.
inline constexpr const char* kApp_Title = "QX_Billing";
// The database file in the shared folder.
inline constexpr const char* kDatabase_File = "Hourvane.mdb";
// No shared-folder setting.
inline constexpr long kErr_No_Shared_Folder = 1001;

inline std::shared_ptr<ado::Connection> gobjADOCon;
// The SQL dialect of gobjADOCon (2 for the module's own file connection).
inline int gintDatabaseKind = 2;
inline std::string gstrSharedFolder;
inline std::int32_t glngUserID = 0;
inline std::string gstrUserName;
inline std::shared_ptr<clsBillingServices> gobjBillingServices;
inline std::shared_ptr<clsDataServices> gobjDataServices;
inline std::shared_ptr<colChargeCodes> gcolChargeCodes;
inline std::shared_ptr<colTaxRates> gcolTaxRates;

// Opens the module's own connection to <shared folder>/Hourvane.mdb.
// Without a shared-folder setting raises 1001; any other failure is
// reported and gives False.
bool gCreateDBConnection();
// Looks the user up on a freshly opened connection and verifies the
// password as the client's login does.
bool gLogon(const std::string& user_name, const std::string& password);
// The look-up itself, on gobjADOCon as it stands: the user's row by name
// (without regard to case) and the password verified against its hash.
// Sets or clears glngUserID and gstrUserName.  Raises what the query raises.
bool Verify_User(const std::string& user_name, const std::string& password);
// Rebuilds the shared objects and loads the charge codes and tax rates.
// Traps nothing.
void gLoad_Globals();
// The pick list (the client billing window's client choice).
bool gSelect_Object(std::int32_t& selection_type, std::int32_t& selection_id, std::string& selection_name);
// The module's start procedure: empty.
void Main();

// The database kind of a connection, read from its connection text: the
// file database (a provider or the SQLite driver) 2, else the kind of the
// driver or data source it names (0 when it names none).
int Database_Kind_Of(const ado::Connection& connection);

// Drops every piece of module state, as unloading the module does.
void Unload_Module();

}  // namespace mdHVBilling
}  // namespace QX_Billing
