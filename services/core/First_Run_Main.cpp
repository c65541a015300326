// hv_first_run: the set-up program, built beside the client.  Run once by
// an administrator, it sets up the database that HourMill names (or, with
// no HourMill, this desktop's own file database): the schema and the first
// administrator, whose password comes from HOURVANE_ADMIN_PASSWORD or the
// terminal (its own, else standard input when that is one, as under
// "su - account -c").  Two started at once make it once: the second waits
// for the first and then finds the database set up.  HOURVANE_ADMIN_NAME names that administrator ("Admin").  On a
// database that is set up already it makes nothing and asks nothing.
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "odbcconfig/DataSources.h"
#include "services/core/First_Run.h"
#include "vb/Error.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << "usage: hv_first_run\n"
                         "Sets up the database of the data source HourMill once: its tables and the first\n"
                         "administrator (HOURVANE_ADMIN_NAME, else Admin), whose password it asks for on the\n"
                         "terminal unless HOURVANE_ADMIN_PASSWORD gives it.  Without HourMill it makes this\n"
                         "desktop's own file database and the data source.\n";
            return 0;
        }
        std::cerr << "hv_first_run: takes no argument (" << arg << "); see hv_first_run --help\n";
        return 2;
    }
    if (const auto notice = odbcconfig::Protect_User_Passwords()) std::cerr << "hv_first_run: " << *notice << "\n";
    try {
        First_Run::Options options;
        if (const char* name = std::getenv("HOURVANE_ADMIN_NAME"); name && *name) options.admin_name = name;
        switch (First_Run::Ensure_Database(options)) {
            case First_Run::Outcome::Created:
                std::cout << "hv_first_run: database ready, first administrator " << options.admin_name << "\n";
                break;
            case First_Run::Outcome::Already_Set_Up:
                std::cout << "hv_first_run: the database is set up already; nothing was changed\n";
                break;
            case First_Run::Outcome::Set_Up_Meanwhile:
                std::cout << "hv_first_run: another set-up made the database while this one waited for it; "
                             "nothing was changed here, and its first administrator is the one that set-up "
                             "made\n";
                break;
        }
        return 0;
    } catch (const vb::Error& e) {
        std::cerr << "hv_first_run: " << e.description;
        // The set-up's own refusals say all there is; anything else comes
        // with the number and source that locate it.
        if (e.source != "First_Run") std::cerr << " (" << e.number << ", " << e.source << ")";
        std::cerr << "\n";
        return 1;
    }
}
