// The custom fields from the system keys, through the master-data
// services' custom-field key list.
#include "colUDFields.h"

#include "services/masterdata/clsRVServices.h"
#include "vb/Convert.h"
#include "vb/Strings.h"

// Turns rows of system keys into field objects. LoadDB cuts each key into an id and a property,
// creates the field when its id is first met and lets later rows fill in the rest, so a field's
// rows may come in any order. Entity_Of supplies the entity from the code's place in its table, so
// the order of that table is the numbering: "PR" stands second and gives 2.
long colUDFields::Entity_Of(std::string_view code) {
    static constexpr std::string_view kCodes[] = {"CL", "PR", "PH", "TA", "RE", "RG"};
    const std::string upper = vb::UCase(code);
    for (long i = 0; i < 6; ++i)
        if (upper == kCodes[i]) return i + 1;
    return 0;
}

void colUDFields::LoadDB() {
    // Emptied before the read, so no field from an earlier load remains when there are no rows.
    fields_.Clear();
    long count = 0;
    clsRVServices services;
    const clsRVServices::Row_Array rows = services.System_Keys_Get_Custom_Fields(count);
    if (!rows || count <= 0) return;
    for (long row = 0; row < rows->Rows(); ++row) {
        const std::string key = vb::UCase(vb::Trim(vb::Text((*rows)(0, row))));
        // "CFPR_02_NAME": a shorter or otherwise shaped key is no field's.
        if (key.size() < 9 || key.compare(0, 2, "CF") != 0 || key[4] != '_' || key[7] != '_') continue;
        const std::string id = key.substr(0, 7);
        // The length check above leaves at least one character here: "CFPR_02_WIDTH" gives
        // "WIDTH".
        const std::string property = key.substr(8);
        const std::string value = vb::Text((*rows)(1, row));
        if (!fields_.Exists(id)) {
            auto field = std::make_shared<clsUDField>();
            field->ID = id;
            field->Entity = Entity_Of(key.substr(2, 2));
            fields_.Add(field, id);
        }
        clsUDField& field = *fields_.Item(std::string_view(id));
        const vb::Variant number(vb::Trim(value));
        if (property == "NAME") field.Caption = vb::Trim(value);
        else if (property == "TYPE") field.ControlType = vb::IsNumeric(number) ? vb::CLng(number) : 0;
        else if (property == "WIDTH") field.Width = vb::IsNumeric(number) ? vb::CLng(number) : 0;
    }
}
