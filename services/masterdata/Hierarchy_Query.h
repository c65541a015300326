// Small reading helpers shared by the hierarchy members: one-column look-ups
// by id and the column readings the records use (text, whole number,
// double).  Internal to the master data services.
#pragma once

#include <cstdint>
#include <string>

#include "ado/SqlText.h"
#include "vb/Variant.h"

namespace hierarchy {

// Runs a one-column select (by an id) and gives the value of the last row,
// or Empty when there is none.
vb::Variant Last_Value(const ado::SqlText& sql);

// A string look-up: the value as text, untrimmed; Null and no row give "".
std::string Text_Value(const ado::SqlText& sql);
// A long look-up: no row gives 0; a Null value is a type mismatch.
long Long_Value(const ado::SqlText& sql);

// A column read as a double: Null, an empty or a non-numeric value is a
// type mismatch.
double As_Double(const vb::Variant& value);

}  // namespace hierarchy
