// The registry reader over the settings stores.
#include "Registry_Text.h"

#include <cstdio>

namespace Registry {

// Fetches the value once through Query_Value and formats it by its type; a missing value and any
// exception both end as kNot_Found.
std::string Read_Registry_Value(Hive root, std::string_view key, std::string_view value_name) {
    try {
        const std::optional<Value> value = Query_Value(root, key, value_name);
        if (!value) return std::string(kNot_Found);
        switch (value->type) {
            case Value_Type::DWord: {
                char text[16];
                // Only short numbers are padded: 5 gives "005", 1234 stays "1234".
                std::snprintf(text, sizeof text, "%03u", static_cast<unsigned>(value->number));
                return text;
            }
            case Value_Type::Binary: {
                std::string hex;
                char pair[3];
                // Taken as unsigned, a byte from 0x80 up is not sign-extended: 0xFF prints as
                // "FF", not "FFFFFFFF".
                for (unsigned char byte : value->data) {
                    std::snprintf(pair, sizeof pair, "%02X", byte);
                    hex += pair;
                }
                return hex;
            }
            default: return value->data;
        }
    } catch (...) {
        return std::string(kNot_Found);
    }
}

}  // namespace Registry
