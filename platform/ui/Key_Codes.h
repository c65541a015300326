// The desktop's key codes (KeyDown's KeyCode) and shift flags, and the
// code of a Qt key, so handlers written against the desktop's codes
// (F2 made Delete, Home swallowed) read as they were designed.
#pragma once

#include <cstdint>

#include <Qt>

namespace ui {

inline constexpr std::int16_t vbKeyBack = 8;
inline constexpr std::int16_t vbKeyTab = 9;
inline constexpr std::int16_t vbKeyReturn = 13;
inline constexpr std::int16_t vbKeyEscape = 27;
inline constexpr std::int16_t vbKeySpace = 32;
inline constexpr std::int16_t vbKeyPageUp = 33;
inline constexpr std::int16_t vbKeyPageDown = 34;
inline constexpr std::int16_t vbKeyEnd = 35;
inline constexpr std::int16_t vbKeyHome = 36;
inline constexpr std::int16_t vbKeyLeft = 37;
inline constexpr std::int16_t vbKeyUp = 38;
inline constexpr std::int16_t vbKeyRight = 39;
inline constexpr std::int16_t vbKeyDown = 40;
inline constexpr std::int16_t vbKeyInsert = 45;
inline constexpr std::int16_t vbKeyDelete = 46;
inline constexpr std::int16_t vbKeyF1 = 112;
inline constexpr std::int16_t vbKeyF2 = 113;

inline constexpr std::int16_t vbShiftMask = 1;
inline constexpr std::int16_t vbCtrlMask = 2;
inline constexpr std::int16_t vbAltMask = 4;

// The desktop's code of a Qt key (letters and digits are their upper-case
// characters, F1-F12 112-123); 0 for a key it has no code for.
std::int16_t Vb_Key_Code(int qt_key);
std::int16_t Vb_Shift(Qt::KeyboardModifiers modifiers);

}  // namespace ui
