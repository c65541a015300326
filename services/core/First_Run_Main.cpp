// hv_first_run: the first-run set-up as a command, for "./hv run" and for
// installers.  HOURVANE_ADMIN_NAME names the first administrator ("Admin").
#include <cstdlib>
#include <iostream>

#include "services/core/First_Run.h"
#include "vb/Error.h"

int main() {
    try {
        First_Run::Options options;
        if (const char* name = std::getenv("HOURVANE_ADMIN_NAME"); name && *name) options.admin_name = name;
        const First_Run::Outcome outcome = First_Run::Ensure_Database(options);
        if (outcome == First_Run::Outcome::Created)
            std::cout << "hv_first_run: database ready, first administrator " << options.admin_name << "\n";
        return 0;
    } catch (const vb::Error& e) {
        std::cerr << "hv_first_run: " << e.description << " (" << e.number << ", " << e.source << ")\n";
        return 1;
    }
}
