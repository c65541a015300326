// First run on a desktop: the embedded database under the user's data
// folder, the user data source HourMill that names it, the schema, and the
// first administrator with a password that the installer gives.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace First_Run {

enum class Outcome {
    Already_Set_Up,  // HourMill opens and has users: nothing was done
    Created,         // the database (or its schema) and the administrator were made
};

struct Options {
    // The first administrator's login name.
    std::string admin_name = "Admin";
    // Asks for the administrator's password.  Unset: HOURVANE_ADMIN_PASSWORD,
    // else the terminal without echo.
    std::function<std::string()> ask_password;
};

// $XDG_DATA_HOME/hourvane/Hourvane.db, ~/.local/share/hourvane/Hourvane.db
// by default.
std::filesystem::path Database_File();

// Makes what is missing.  Raises vb::Error when the data source exists but
// does not open (it is left as it was) or when no password is given.
Outcome Ensure_Database(const Options& options = {});

}  // namespace First_Run
