// VB's view of a key: the key code and shift state that KeyDown and KeyUp
// report, and the character code that KeyPress reports.  Shared by the
// controls, the forms' key preview and the grid, so every handler sees the
// same numbers for the same key.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QKeyEvent>

namespace ui {

// Key codes (VB's vbKey constants) for the keys the windows test for.
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyShift = 16;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyMenu = 18;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKey0 = 48;  // to vbKey9 = 57
inline constexpr int vbKeyA = 65;  // to vbKeyZ = 90
inline constexpr int vbKeyNumpad0 = 96;
inline constexpr int vbKeyF1 = 112;  // to vbKeyF12 = 123
inline constexpr int vbKeyF2 = 113;

// The Shift argument of KeyDown and KeyUp: a sum of these.
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// The key code of a Qt key event; 0 for a key VB had no code for.
int Vb_Key_Code(const QKeyEvent& event);
// The same for a bare Qt key (`keypad` when it came from the number pad).
int Vb_Key_Code(int qt_key, bool keypad = false);
int Vb_Shift(Qt::KeyboardModifiers modifiers);

// The character code KeyPress reports for the key (backspace 8, Enter 13,
// Escape 27, characters above 255 as "?"), or nothing for a key that
// types no character: arrows, Delete, and keys with Ctrl, Alt or Meta
// held (copy, paste, undo).
std::optional<std::int16_t> Key_Ascii(const QKeyEvent& event);

// Tab or Shift+Tab, which move between controls and are no key for the
// control or the form's key preview, as on the desktop.
bool Is_Tab_Move(const QKeyEvent& event);

// The typed character behind Key_Ascii (the real one, also above 255).
char16_t Typed_Character(const QKeyEvent& event);

// The same key event typing `code` instead: a KeyPress handler swapped the
// character.
QKeyEvent Retyped(const QKeyEvent& event, char16_t code);

// Raises KeyPress for a key through `raise` and tells what became of it:
// not a typing key, swallowed (KeyAscii set to 0), typed as it was, or
// swapped for another character (`code`).
struct Key_Press {
    enum Outcome { Not_Typed, Swallowed, Typed, Swapped };
    Outcome outcome = Not_Typed;
    char16_t code = 0;
};
Key_Press Raise_Key_Press(const QKeyEvent& event, const std::function<void(std::int16_t&)>& raise);

// Enter or Escape: a swallowed one still belongs to the window's default
// and cancel buttons.
bool Is_Window_Key(const QKeyEvent& event);

// Hands a key on as KeyPress left it: `type` gets a typing key (a swapped
// character as a new event), `other` a key that types nothing; a swallowed
// key is accepted, or left for the window when `window_keys` and it is
// Enter or Escape.
void Deliver_Key(QKeyEvent& event, const Key_Press& typed, bool window_keys,
                 const std::function<void(QKeyEvent&, char16_t)>& type, const std::function<void(QKeyEvent&)>& other);

}  // namespace ui
