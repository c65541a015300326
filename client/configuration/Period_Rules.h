// The small rules the period editor's parts share: a period's day, its
// minutes and switches as whole numbers, its time texts, and which periods
// are the default one or new.
#pragma once

#include <string>

#include "modGeneral.h"
#include "services/core/clsTimeSetting.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Strings.h"

namespace period_rules {

inline vb::Date Day_Of(const vb::Variant& value) { return vb::DateOnly(vb::CDate(value)); }

// Minutes and switches as whole numbers (an empty value is 0), so a text
// read from the table and the number an edit wrote compare by value.
inline long Whole(const vb::Variant& value) {
    if (value.IsNumber()) return vb::CLng(value);
    return vb::CLng(vb::Variant(vb::Val(vb::Text(value))));
}

inline std::string Minutes_Text(const vb::Variant& value) { return vb::Text(modGeneral::Convert_Minutes_HHMM(value)); }

inline bool Is_Default(const clsTimeSetting& period) { return vb::Trim(vb::Text(period.SystemDefault)) == "1"; }

inline bool Is_New(const clsTimeSetting& period) { return vb::Text(period.Id).find("New") != std::string::npos; }

}  // namespace period_rules
