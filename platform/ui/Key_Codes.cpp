// Qt's keys as VB's key codes.  Letters and digits are their upper-case
// ASCII codes whatever the shift state, as the desktop reported them.
#include "Key_Codes.h"

namespace ui {

namespace {

// Turns Qt key events into key codes, shift masks and character codes, and builds a new event when
// a handler swaps the character. For typing, Raise_Key_Press shows the handler the code from
// Key_Ascii and records what became of it; Deliver_Key then types the character, drops it or
// passes the event on according to that outcome. Nothing here keeps state between calls.
constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kDelete = 127;

struct Key_Pair {
    int qt;
    int vb;
};

// Searched from Qt's key to the code only, since several keys share a code, as Semicolon and Colon
// share 186. Letters, digits and function keys are missing because Vb_Key_Code computes them.
constexpr Key_Pair kKeys[] = {
    {Qt::Key_Backspace, vbKeyBack},   {Qt::Key_Tab, vbKeyTab},         {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Return, vbKeyReturn},    {Qt::Key_Enter, vbKeyReturn},    {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl},  {Qt::Key_Alt, vbKeyMenu},        {Qt::Key_Escape, vbKeyEscape},
    {Qt::Key_Space, vbKeySpace},      {Qt::Key_PageUp, vbKeyPageUp},   {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd},          {Qt::Key_Home, vbKeyHome},       {Qt::Key_Left, vbKeyLeft},
    {Qt::Key_Up, vbKeyUp},            {Qt::Key_Right, vbKeyRight},     {Qt::Key_Down, vbKeyDown},
    {Qt::Key_Insert, vbKeyInsert},    {Qt::Key_Delete, vbKeyDelete},   {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},           {Qt::Key_Print, 42},             {Qt::Key_Help, 47},
    {Qt::Key_NumLock, 144},           {Qt::Key_ScrollLock, 145},       {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},             {Qt::Key_Plus, 187},
    {Qt::Key_Equal, 187},             {Qt::Key_Comma, 188},            {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},            {Qt::Key_Slash, 191},            {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219},       {Qt::Key_Backslash, 220},        {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
};

// The Qt key that types `code`, for a character a handler swapped in.
Qt::Key Key_For(char16_t code) {
    switch (code) {
        case kBackspace: return Qt::Key_Backspace;
        case kEnter: return Qt::Key_Return;
        case kEscape: return Qt::Key_Escape;
        default: break;
    }
    // Qt names letter keys by their capitals: 'q' (113) becomes 81, which is Qt::Key_Q.
    if (code >= 'a' && code <= 'z') return static_cast<Qt::Key>(code - 'a' + 'A');
    // For the rest of printable ASCII Qt's key value equals the character. Codes from 127 up have
    // no key here, but Retyped still carries them as the event's text.
    if (code >= 32 && code < kDelete) return static_cast<Qt::Key>(code);
    return Qt::Key_unknown;
}

}  // namespace

int Vb_Key_Code(const QKeyEvent& event) {
    return Vb_Key_Code(event.key(), (event.modifiers() & Qt::KeypadModifier) != 0);
}

int Vb_Key_Code(int key, bool keypad) {
    // The keypad tests must come before the general ones: a keypad 5 gives vbKeyNumpad0 + 5, and
    // would otherwise fall through to vbKey0 + 5. In the same way keypad minus gives 109, not the
    // table's 189.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return vbKeyNumpad0 + (key - Qt::Key_0);
    if (keypad && key == Qt::Key_Asterisk) return 106;
    if (keypad && key == Qt::Key_Plus) return 107;
    if (keypad && key == Qt::Key_Minus) return 109;
    if (keypad && key == Qt::Key_Period) return 110;
    if (keypad && key == Qt::Key_Slash) return 111;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return vbKeyA + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return vbKey0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vbKeyF1 + (key - Qt::Key_F1);
    for (const Key_Pair& pair : kKeys)
        if (pair.qt == key) return pair.vb;
    // 0 means that the key has no code.
    return 0;
}

int Vb_Shift(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier) shift |= vbAltMask;
    return shift;
}

bool Is_Tab_Move(const QKeyEvent& event) {
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    // Shift is allowed, since Shift+Tab moves backwards.
    return tab && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

char16_t Typed_Character(const QKeyEvent& event) {
    const QString typed = event.text();
    // Text of two or more UTF-16 units, such as a character outside the basic plane, counts as no
    // character.
    return typed.size() == 1 ? typed.at(0).unicode() : char16_t{0};
}

std::optional<std::int16_t> Key_Ascii(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    const char16_t code = Typed_Character(event);
    const bool character = code >= 32 && code != kDelete;
    // Of the control characters only these three pass, so Tab (9) and Delete (127) raise no key
    // press.
    if (!character && code != kBackspace && code != kEnter && code != kEscape) return std::nullopt;
    // A character above 255 is shown to the handler as '?' (63), so the euro sign, 8364, arrives
    // as 63.
    return static_cast<std::int16_t>(code <= 255 ? code : u'?');
}

QKeyEvent Retyped(const QKeyEvent& event, char16_t code) {
    return QKeyEvent(event.type(), Key_For(code), event.modifiers(), QString(QChar(code)));
}

Key_Press Raise_Key_Press(const QKeyEvent& event, const std::function<void(std::int16_t&)>& raise) {
    const std::optional<std::int16_t> given = Key_Ascii(event);
    if (!given) return {};
    std::int16_t key = *given;
    raise(key);
    if (key == 0) return {Key_Press::Swallowed, 0};
    // An unchanged code types the event's own character, not the handler's view of it: the euro
    // sign shown as 63 is still typed as 8364.
    if (key == *given) return {Key_Press::Typed, Typed_Character(event)};
    // Going through the unsigned type keeps the 16 bits of a negative code, so -1 becomes 65535.
    return {Key_Press::Swapped, static_cast<char16_t>(static_cast<std::uint16_t>(key))};
}

bool Is_Window_Key(const QKeyEvent& event) {
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

void Deliver_Key(QKeyEvent& event, const Key_Press& typed, bool window_keys,
                 const std::function<void(QKeyEvent&, char16_t)>& type, const std::function<void(QKeyEvent&)>& other) {
    switch (typed.outcome) {
        case Key_Press::Not_Typed: other(event); return;
        // A swallowed Enter or Escape is left unaccepted when window_keys is set, so that Qt
        // offers it to the parent widget; other swallowed keys stop here.
        case Key_Press::Swallowed: event.setAccepted(!(window_keys && Is_Window_Key(event))); return;
        case Key_Press::Typed: type(event, typed.code); return;
        case Key_Press::Swapped: {
            QKeyEvent retyped = Retyped(event, typed.code);
            type(retyped, typed.code);
            // The control accepted or ignored the copy, but Qt looks at the original event to
            // decide whether the parent gets it.
            event.setAccepted(retyped.isAccepted());
            return;
        }
    }
}

}  // namespace ui
