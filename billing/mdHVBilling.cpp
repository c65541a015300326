// mdHVBilling's procedures.  The module opens its own connection to the
// database file in the shared folder (SQLite keeps no file password, so
// the file is guarded by its permissions), and its logon verifies the
// password by the core services' hash, so one password serves both logons.
#include "billing/mdHVBilling.h"

#include <exception>

#include "ado/ConnectionString.h"
#include "ado/Dialect.h"
#include "billing/Billing_Sql.h"
#include "billing/clsBillingServices.h"
#include "billing/clsDataServices.h"
#include "billing/clsRegistry.h"
#include "billing/colChargeCodes.h"
#include "billing/colTaxRates.h"
#include "billing/frmSelect.h"
#include "billing/modGen.h"
#include "odbcconfig/DataSources.h"
#include "services/core/Password_Hash.h"
#include "sys/Shared_Folder.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace QX_Billing::mdHVBilling {

namespace {

constexpr const char* kFile_Provider = "Microsoft.Jet.OLEDB.4.0";

// The provider's first error on the connection, else the error's own text.
std::string Description_Of(const vb::Error& e) {
    if (gobjADOCon && !gobjADOCon->Errors().empty()) return gobjADOCon->Errors().front().Description;
    return e.description;
}

// A braced connection-string value, so that a folder holding ";" or "="
// names a file and nothing else.
std::string Braced(const std::string& value) { return "{" + vb::Replace(value, "}", "}}") + "}"; }

// The shared folder from the machine's setting, read without creating
// anything: a user who may not write the machine settings still reads it,
// and a missing key reads as no folder.
std::string Shared_Folder() {
    clsRegistry registry;
    registry.AutoCreate(false);
    registry.root(clsRegistry::HKEY_LOCAL_MACHINE);
    try {
        registry.Key(std::string(sys::kShared_Folder_Key));
    } catch (const vb::Error& e) {
        if (e.number != clsRegistry::kErr_Open_Key) throw;
        return {};
    }
    return registry.GetValue(vb::Variant(sys::kShared_Folder_Value));
}

}  // namespace

int Database_Kind_Of(const ado::Connection& connection) {
    if (!connection.Provider.empty()) return ado::dbAccess;
    const ado::ConnectionString text(connection.ConnectionString);
    if (auto provider = text.Get("Provider"); provider && vb::UCase(*provider) != "MSDASQL") return ado::dbAccess;
    if (auto dsn = text.Get("DSN"); dsn && !dsn->empty()) {
        const auto source = odbcconfig::Find_Data_Source(*dsn);
        return source ? odbcconfig::Kind_Of_Driver(source->driver) : ado::dbSQLServer;
    }
    if (auto driver = text.Get("Driver")) return odbcconfig::Kind_Of_Driver(*driver);
    return ado::dbSQLServer;
}

bool gCreateDBConnection() {
    try {
        gobjADOCon.reset();
        gobjADOCon = std::make_shared<ado::Connection>();
        gintDatabaseKind = ado::dbAccess;

        gstrSharedFolder = Shared_Folder();
        if (gstrSharedFolder.empty())
            vb::Raise(kErr_No_Shared_Folder, "modHVBilling.gCreateDBConnection",
                      "The path of the shared folder could not be obtained.");
        std::string file = gstrSharedFolder;
        if (!file.ends_with('/')) file += '/';
        file += kDatabase_File;

        gobjADOCon->Provider = kFile_Provider;
        gobjADOCon->Open("Data Source=" + Braced(file));
        return true;
    } catch (const vb::Error& e) {
        if (e.number == kErr_No_Shared_Folder) throw;
        modGen::HandleError(kObject_Name, "gCreateDBConnection", e.number, Description_Of(e));
        return false;
    }
}

bool Verify_User(const std::string& user_name, const std::string& password) {
    glngUserID = 0;
    gstrUserName.clear();
    // The name compared without regard to case, for equality only (never
    // LIKE, so "%" in a typed name matches only itself).
    ado::Recordset rs = Billing_Sql::Connection().Execute(
        "SELECT UserID, UserName, Password FROM tblUsers WHERE " + Billing_Sql::Dialect().Upper("UserName") + " = ?",
        {ado::CreateParameter("UserName", ado::adVarChar, vb::Variant(vb::UCase(user_name)))});
    if (rs.EOF_() || !Password_Hash::Verify(password, vb::Text(rs["Password"]))) return false;
    glngUserID = vb::CLng(rs["UserID"]);
    gstrUserName = vb::Trim(vb::Text(rs["UserName"]));
    return true;
}

bool gLogon(const std::string& user_name, const std::string& password) {
    try {
        // Every attempt on a freshly opened connection.
        gobjADOCon.reset();
        gCreateDBConnection();
        return Verify_User(user_name, password);
    } catch (const vb::Error& e) {
        glngUserID = 0;
        gstrUserName.clear();
        modGen::HandleError(kObject_Name, "gLogon", e.number, Description_Of(e));
        return false;
    }
}

void gLoad_Globals() {
    gobjBillingServices = std::make_shared<clsBillingServices>();
    gobjDataServices = std::make_shared<clsDataServices>();
    gcolTaxRates = std::make_shared<colTaxRates>();
    gcolTaxRates->DBLoadAll();
    gcolChargeCodes = std::make_shared<colChargeCodes>();
    gcolChargeCodes->DBLoadAll("", "");
}

bool gSelect_Object(std::int32_t& selection_type, std::int32_t& selection_id, std::string& selection_name) {
    try {
        frmSelect pick;
        pick.SelectType(selection_type);
        pick.Show_Modal();
        const bool picked = !pick.UserCanceled();
        if (picked) {
            selection_id = pick.SelectionID();
            selection_name = pick.SelectionName();
        }
        pick.Unload();
        return picked;
    } catch (const vb::Error& e) {
        modGen::HandleError(kObject_Name, "gSelect_Object", e.number, e.description);
        return false;
    }
}

void Main() {}

void Unload_Module() {
    gobjADOCon.reset();
    gintDatabaseKind = ado::dbAccess;
    gstrSharedFolder.clear();
    glngUserID = 0;
    gstrUserName.clear();
    gobjBillingServices.reset();
    gobjDataServices.reset();
    gcolChargeCodes.reset();
    gcolTaxRates.reset();
}

}  // namespace QX_Billing::mdHVBilling
