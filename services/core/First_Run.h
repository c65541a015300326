// Setting up a database for Hourvane, once: on a desktop of its own, the
// embedded database under the user's data folder and the user data source
// HourMill that names it; on a server, the empty database that HourMill
// names.  Either way the schema and the first administrator, with a
// password that the installer gives.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace ado {
class Connection;
}

namespace First_Run {

enum class Outcome {
    Already_Set_Up,  // HourMill opens and has users: nothing was done
    Created,         // the database (or its schema) and the administrator were made
    Set_Up_Meanwhile,  // another set-up made it while this one waited for it: nothing was done
};

// Where a set-up works, for its question and its messages.
struct Target {
    // A database server's, shared by every desktop that names it; else a
    // file database of this desktop's own.
    bool server = false;
    // "the data source HourMill (the database "hourvane" on the server db1)".
    std::string description;
};

struct Options {
    // The first administrator's login name.
    std::string admin_name = "Admin";
    // Asks for the administrator's password.  Unset: HOURVANE_ADMIN_PASSWORD,
    // else the terminal without echo.
    std::function<std::string(const Target&)> ask_password;
};

// $XDG_DATA_HOME/hourvane/Hourvane.db, ~/.local/share/hourvane/Hourvane.db
// by default.
std::filesystem::path Database_File();

// The set-up program, hv_first_run, beside the running program.
std::filesystem::path Set_Up_Program();

// Makes what is missing.  Raises vb::Error when the data source exists but
// does not open (it is left as it was), when its database holds tables
// that are not Hourvane's or only some of Hourvane's (nothing is changed),
// or when no password is given.
Outcome Ensure_Database(const Options& options = {});

// Why the database behind HourMill, open on `connection`, cannot take a
// logon, in words a user can act on: it is empty, holds other tables or
// part of the schema, or has no user yet.  Empty when it has users.
std::string Not_Set_Up_Message(ado::Connection& connection, int kind);

}  // namespace First_Run
