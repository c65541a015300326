// The "CF" keys from tblSystemKeys.
#include "Custom_Field_Keys.h"

#include "ado/Connection.h"
#include "ado/Recordset.h"
#include "services/core/General.h"
#include "vb/Convert.h"

namespace Custom_Field_Keys {

namespace {

// Reads all of tblSystemKeys in name order and keeps the rows whose name starts with "CF", a null
// name or value counting as empty text.
std::string Text_Of(const vb::Variant& value) { return value.IsNull() || value.IsEmpty() ? std::string() : vb::Text(value); }

}  // namespace

std::vector<Key> Read() {
    std::vector<Key> keys;
    ado::Recordset rs = General::Connection().Execute("SELECT KeyName, KeyValue FROM tblSystemKeys ORDER BY KeyName");
    for (; !rs.EOF_(); rs.MoveNext()) {
        std::string name = Text_Of(rs[0]);
        if (name.compare(0, 2, "CF") != 0) continue;
        keys.push_back({std::move(name), Text_Of(rs[1])});
    }
    return keys;
}

bool Ends_With(std::string_view name, std::string_view suffix) {
    // The length test comes first: for a shorter name the unsigned subtraction would wrap and
    // substr would throw.
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

}  // namespace Custom_Field_Keys
