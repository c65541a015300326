// Setting a parameter's value.
#include "ParameterField.h"

#include "Report_Errors.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace reports {

// Converts a parameter's value as it is set and picks the one in force when it is read. The
// template's type decides the conversion, while value_type is only checked: the text "8" passed as
// crTextParameter to a number parameter is kept as the number 8.
void ParameterField::SetCurrentValue(const vb::Variant& value, int value_type) {
    if (value_type != crNumberParameter && value_type != crTextParameter)
        Raise_Report_Error(vb::vbErrInvalidProcedureCall, "ParameterField.SetCurrentValue",
                           "The value type of " + Name() + " must be 7 (number) or 12 (text).");
    if (definition_.type == Parameter_Type::Number) {
        if (!(value.IsNumber() || value.IsBoolean() || (value.IsString() && vb::IsNumeric(value))))
            Raise_Report_Error(vb::vbErrTypeMismatch, "ParameterField.SetCurrentValue",
                               "The parameter " + Name() + " takes a number, not \"" + vb::Text(value) + "\".");
        value_ = vb::Variant(vb::CDbl(value));
    } else {
        value_ = vb::Variant(vb::Text(value));
    }
    set_ = true;
}

// The pointer leads into this object, so a later SetCurrentValue changes the value behind it.
const vb::Variant* ParameterField::Current_Value() const {
    if (set_) return &value_;
    if (definition_.has_default) return &definition_.default_value;
    return nullptr;
}

}  // namespace reports
