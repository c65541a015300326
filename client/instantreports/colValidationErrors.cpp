// The refusals of a save.
#include "colValidationErrors.h"

#include <string>

#include "vb/Strings.h"

// Stores each refusal as its own object with all three texts trimmed, appended without a key, so
// the same property can be refused more than once.
void colValidationErrors::Add(std::string_view ClassProperty, std::string_view FailReason,
                              std::string_view FailDescription) {
    auto error = std::make_shared<clsValidationError>();
    error->ClassProperty = vb::Trim(ClassProperty);
    error->FailReason = vb::Trim(FailReason);
    error->FailDescription = vb::Trim(FailDescription);
    errors_.Add(std::move(error));
}
