// One parameter of a report, as the windows set it: by position or name,
// with a value and the engine's value type (7 number, 12 text).
#pragma once

#include <string>

#include "Template.h"
#include "vb/Variant.h"

namespace reports {

inline constexpr int crNumberParameter = 7;
inline constexpr int crTextParameter = 12;

class ParameterField {
public:
    explicit ParameterField(Parameter_Def definition) : definition_(std::move(definition)) {}

    const std::string& Name() const { return definition_.name; }
    Parameter_Type Type() const { return definition_.type; }

    // The value is kept as the template declares the parameter: a number
    // parameter takes numbers and texts that read as one (else 13), a text
    // parameter takes anything as its text.  A value type other than 7 or
    // 12 raises 5.
    void SetCurrentValue(const vb::Variant& value, int value_type);

    // The value set, else the template's default; nullptr when neither.
    const vb::Variant* Current_Value() const;
    void Clear() { set_ = false; }

private:
    Parameter_Def definition_;
    vb::Variant value_;
    bool set_ = false;
};

}  // namespace reports
