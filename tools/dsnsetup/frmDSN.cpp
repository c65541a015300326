/*
 * Joins the arguments into one line, cuts it at the first bar and writes the two halves as a data
 * source, with a failure told by the return code and the message.
 */
#include "frmDSN.h"

#include "odbcconfig/DataSources.h"

namespace frmDSN {

int Form_Load(const std::vector<std::string>& arguments, std::string& message) {
    bool user = false;
    std::string command_line;
    for (const std::string& argument : arguments) {
        if (argument == "--user") {
            user = true;
            continue;
        }
        if (!command_line.empty()) command_line += ' ';
        command_line += argument;
    }
    // Searched only after the joining, so a path split at a blank is whole again: "HourMill|/d/my"
    // and "files/b.db" give "/d/my files/b.db". A bar at 0 means an empty name.
    const auto bar = command_line.find('|');
    if (bar == std::string::npos || bar == 0) {
        message = "dsnsetup: the command line must be \"name|database path\"; nothing was written.";
        return 1;
    }
    odbcconfig::DataSource source;
    source.name = command_line.substr(0, bar);
    source.driver = kSQLite_Driver;
    source.user_scope = user;
    // Written as an attribute so that an empty path is written too.
    source.attributes["Database"] = command_line.substr(bar + 1);
    std::string error;
    if (!odbcconfig::Write_Data_Source(source, false, &error)) {
        message = "dsnsetup: the data source \"" + source.name + "\" could not be written: " + error;
        return 1;
    }
    return 0;
}

}  // namespace frmDSN
