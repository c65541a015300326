// clsSystemManager: opening, closing and handing out the thread's one
// connection over the data source HourMill, and the kind that goes with it.
// Database logins are installation settings, never written here.
#include <string>

#include "services/core/clsSystemManager.h"
#include "vb/Error.h"
#include "vb/MsgBox.h"

clsSystemManager::~clsSystemManager() { General::Drop_Connection(); }

int clsSystemManager::DatabaseType() const { return General::Database_Kind(); }

std::shared_ptr<ado::Connection> clsSystemManager::DatabaseConnection() const { return General::Get_Connection(); }

bool clsSystemManager::Create_Database_Connection(int pDatabaseType, const std::string& /*p_strApplication_Title*/) {
    // Closing the one we replace may fail (a broken link); that must not
    // keep the new one from opening.
    if (auto old = General::Get_Connection()) {
        try {
            old->Close();
        } catch (...) {
        }
    }
    General::Drop_Connection();

    auto connection = std::make_shared<ado::Connection>();
    General::Hold_Connection(connection);
    try {
        connection->ConnectionString = General::Connection_String(pDatabaseType);
        connection->CursorLocation = ado::adUseClient;
        connection->Open();
        General::Set_Database_Kind(pDatabaseType);
        return true;
    } catch (...) {
        if (!connection->Errors().empty()) vb::MsgBox(connection->Errors().front().Description, vb::vbOKOnly);
        vb::Rethrow_Current_At(General::Location("clsSystemManager", "Create_Database_Connection"));
    }
}

bool clsSystemManager::Close_Database_Connection() {
    return vb::Trap(General::Location("clsSystemManager", "Close_Database_Connection"), [] {
        General::Connection().Close();
        General::Drop_Connection();
        return true;
    });
}

std::string clsSystemManager::Get_Crystal_ConnectString() { return {}; }

bool clsSystemManager::Is_System_Setup() {
    return vb::Trap(".clsSystemManager.Is_System_Setup", [] {
        ado::Recordset rs = General::Connection().Execute("SELECT UserID FROM tblUsers");
        return !General::Is_Recordset_Empty(rs);
    });
}
