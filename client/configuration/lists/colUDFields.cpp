// The custom fields from the system keys, on the services' shared
// connection.  The keys are filtered by position here rather than with
// LIKE, whose "_" is a wildcard and which ignores case on the file database.
#include "colUDFields.h"

#include "Custom_Field_Keys.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Variant.h"

long colUDFields::Entity_Of(std::string_view code) {
    static constexpr std::string_view kCodes[] = {"CL", "PR", "PH", "TA", "RE", "RG"};
    for (long i = 0; i < 6; ++i)
        if (code == kCodes[i]) return i + 1;
    return 0;
}

void colUDFields::LoadDB() {
    fields_.Clear();
    vb::Trap("..colUDFields.LoadDB", [&] {
        std::string current;
        std::shared_ptr<clsUDField> field;
        for (const Custom_Field_Keys::Key& row : Custom_Field_Keys::Read()) {
            const std::string& key = row.name;
            const std::string id = key.substr(0, 7);
            if (!field) {
                current = id;
                field = std::make_shared<clsUDField>();
            } else if (id != current) {
                fields_.Add(std::exchange(field, std::make_shared<clsUDField>()), current);
                current = id;
            }
            if (Custom_Field_Keys::Ends_With(key, "NAME")) {
                field->Caption = row.value;
                field->ID = current;
                field->Entity = key.size() >= 4 ? Entity_Of(std::string_view(key).substr(2, 2)) : 0;
            } else if (Custom_Field_Keys::Ends_With(key, "TYPE")) {
                field->ControlType = vb::CLng(vb::Variant(vb::Val(row.value)));
            } else if (Custom_Field_Keys::Ends_With(key, "WIDTH")) {
                // Not a number, the empty text included, fails the load.
                field->ControlWidth = vb::CInt(vb::Variant(row.value));
            }
        }
        if (field) fields_.Add(field, current);
    });
}
