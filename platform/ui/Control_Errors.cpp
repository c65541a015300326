// The controls' errors and their key rule.
#include "Control_Errors.h"

#include <cctype>

#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Variant.h"

namespace ui {

void Raise_Control_Error(long number, const std::string& control) {
    const char* text = "";
    switch (number) {
        case kErrIndexOutOfBounds: text = "Index out of bounds"; break;
        case kErrElementNotFound: text = "Element not found"; break;
        case kErrKeyNotUnique: text = "Key is not unique in collection"; break;
        case kErrInvalidKey: text = "Invalid key"; break;
        case kErrInvalidArrayIndex: text = "Invalid property array index"; break;
        case kErrTextReadOnly: text = "'Text' property is read-only"; break;
        default: break;
    }
    vb::Raise(number, control, text);
}

bool Is_Valid_Key(const std::string& key) {
    // A number never starts with a letter; most keys ("A12", "C7") do, and
    // long lists add thousands of them.
    if (!key.empty() && std::isalpha(static_cast<unsigned char>(key.front()))) return true;
    return key.empty() || !vb::IsNumeric(vb::Variant(key));
}

}  // namespace ui
