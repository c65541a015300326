// The pick lists from the system keys and tblListItems, on the services'
// shared connection, every value bound.
#include "colLookupLists.h"

#include "Custom_Field_Keys.h"

#include "ado/Connection.h"
#include "ado/Recordset.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

colLookupLists gcolLookupLists;

namespace {

std::string Text_Of(const vb::Variant& value) { return value.IsNull() || value.IsEmpty() ? std::string() : vb::Text(value); }

}  // namespace

void colLookupLists::LoadDB() {
    lists_.Clear();
    try {
        ado::Connection& cn = General::Connection();
        // The NAME keys only: "CF", then "_NAME" exactly from the eighth
        // character on ("CFPR_01_NAME").
        for (const Custom_Field_Keys::Key& name : Custom_Field_Keys::Read()) {
            const std::string& key = name.name;
            if (key.size() < 8 || key.substr(7) != "_NAME") continue;
            ado::Recordset type = cn.Execute("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = ?",
                                             {General::Text_Param(key.substr(0, 8) + "TYPE")});
            // A field without a TYPE key fails here: an empty result has no value.
            if (vb::Val(Text_Of(type[0])) <= 1) continue;
            auto list = std::make_shared<clsLookupList>();
            list->ListID = key.substr(0, 7);
            list->LookupName = name.value;
            lists_.Add(list, list->ListID);
        }
        for (const auto& list : lists_) {
            list->LookupItems->ListID(list->ListID);
            ado::Recordset items = cn.Execute(
                "SELECT ItemKey, ItemText, Active FROM tblListItems WHERE ListID = ? ORDER BY ItemText",
                {General::Text_Param(list->ListID)});
            for (; !items.EOF_(); items.MoveNext()) {
                const vb::Variant& active = items[2];
                const bool is_active = !active.IsNull() && !active.IsEmpty() && vb::CDbl(active) != 0;
                list->LookupItems->Add(Text_Of(items[1]), Text_Of(items[0]), is_active);
            }
        }
    } catch (const vb::Error& failure) {
        throw vb::Error(failure.number, "colLookupLists.LoadDB",
                        "Source: " + failure.source + "\r\n\r\nDescription:" + failure.description);
    }
}
