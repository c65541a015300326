// The connection the instant reports work on: the logged-in user's, which
// the client's system manager holds, and its database kind.
#pragma once

namespace ado {
class Connection;
}

namespace QR_Database {

// Error 91 when the client has no system manager or no connection.
ado::Connection& Connection();
int Kind();

}  // namespace QR_Database
