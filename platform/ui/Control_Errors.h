// The error numbers the desktop's common controls raise, shared by the list
// view, tree view, image combo, tab strip, toolbar and status bar stand-ins
// and the combo and list boxes.
#pragma once

#include <string>

namespace ui {

inline constexpr long kErrIndexOutOfBounds = 35600;  // "Index out of bounds"
inline constexpr long kErrElementNotFound = 35601;   // "Element not found"
inline constexpr long kErrKeyNotUnique = 35602;      // "Key is not unique in collection"
inline constexpr long kErrInvalidKey = 35603;        // "Invalid key"
// The run time's numbers that the intrinsic controls raise.
inline constexpr long kErrInvalidArrayIndex = 381;  // "Invalid property array index"
inline constexpr long kErrTextReadOnly = 383;       // "'Text' property is read-only"

// Raises one of the numbers above with its text and the control's name as
// the source.
[[noreturn]] void Raise_Control_Error(long number, const std::string& control);

// A key the controls accept: empty (no key) or a text that does not read as
// a number.
bool Is_Valid_Key(const std::string& key);

}  // namespace ui
