// Letter case for every script, in one place: ICU's full case mapping in
// the root locale ("straße" upper-cases to "STRASSE", "σοφία" to "ΣΟΦΊΑ",
// "étude" to "ÉTUDE").  Two texts are the same without regard to case when
// their upper-case mappings are equal; PostgreSQL's upper() under its ICU
// root collation maps the same way, so both engines and the run time agree.
// Texts are UTF-8; bytes that are not UTF-8 pass through unchanged.
#pragma once

#include <string>
#include <string_view>

namespace vb {

// The fast paths' pieces: a text of ASCII alone maps letter by letter.
inline bool Is_Ascii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
inline char Ascii_Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char Ascii_Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Fold_Upper(std::string_view text);
std::string Fold_Lower(std::string_view text);

// -1, 0 or 1: the upper-case mappings compared by code point (their UTF-8
// bytes), so the order is a total one and 0 exactly when they are equal.
int Fold_Compare(std::string_view a, std::string_view b);
inline bool Fold_Equal(std::string_view a, std::string_view b) { return Fold_Compare(a, b) == 0; }

}  // namespace vb
