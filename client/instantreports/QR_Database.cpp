// The client's connection, reached through its system manager.
#include "QR_Database.h"

#include "Client_Globals.h"
#include "ado/Connection.h"
#include "services/core/clsSystemManager.h"
#include "vb/Error.h"

namespace QR_Database {

ado::Connection& Connection() {
    std::shared_ptr<ado::Connection> connection;
    if (gobjSystemManager) connection = gobjSystemManager->DatabaseConnection();
    if (!connection) vb::Raise(vb::vbErrObjectNotSet, kClient_Name, "Object variable or With block variable not set");
    // The system manager keeps the connection until the logoff; the
    // reference outlives every statement a caller runs on it.
    return *connection;
}

int Kind() { return gobjSystemManager ? gobjSystemManager->DatabaseType() : 0; }

}  // namespace QR_Database
