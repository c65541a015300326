// Raising the engine's errors with its source prefix.
#include "Report_Errors.h"

#include "vb/Error.h"

namespace reports {

void Raise_Report_Error(long number, const std::string& source, const std::string& description) {
    vb::Raise(number, "reports." + source, description);
}

}  // namespace reports
