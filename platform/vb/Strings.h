// VB's string functions with its 1-based positions.  Texts are UTF-8 in
// std::string and positions and lengths count bytes, not characters: the
// system's keys, codes and tagged texts are ASCII, where the two agree.
// UCase, LCase and StrComp's text compare map every script (Fold.h); the
// text compare of InStr, Replace and Split, which report byte positions,
// ignores the case of ASCII letters only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

inline const std::string vbCr = "\r";
inline const std::string vbLf = "\n";
inline const std::string vbCrLf = "\r\n";
inline const std::string vbTab = "\t";
inline const std::string vbNullString;

// Compare modes of InStr, Replace, Split and StrComp.
inline constexpr int vbBinaryCompare = 0;
inline constexpr int vbTextCompare = 1;

// Blanks (spaces) only, as VB's Trim; tabs and line breaks stay.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// Full case mapping: UCase("straße") is "STRASSE".
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

// Negative lengths and starts below 1 raise error 5, as VB.
std::string Left(std::string_view s, long length);
std::string Right(std::string_view s, long length);
std::string Mid(std::string_view s, long start);
std::string Mid(std::string_view s, long start, long length);
long Len(std::string_view s);

// The position of `find` from `start` (1-based), 0 when absent.  An empty
// `find` gives `start` (when start <= Len + 1).
long InStr(std::string_view s, std::string_view find);
long InStr(long start, std::string_view s, std::string_view find, int compare = vbBinaryCompare);
// Searching backwards from `start` (-1: the end).
long InStrRev(std::string_view s, std::string_view find, long start = -1, int compare = vbBinaryCompare);

// Every occurrence, left to right, not rescanning replaced text.  An empty
// `find` leaves the text unchanged.  `start` > 1 drops the text before it,
// as VB; `count` -1 replaces all.
std::string Replace(std::string_view s, std::string_view find, std::string_view replacement, long start = 1,
                    long count = -1, int compare = vbBinaryCompare);

// Split("") gives no elements; an empty delimiter gives the whole text as
// one element.  `limit` -1 splits everywhere.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter = " ", long limit = -1,
                               int compare = vbBinaryCompare);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter = " ");

// Every single quote doubled, for a text that stands between single quotes
// in SQL text (values typed by users travel as parameters instead).
std::string Fix_Quotes(std::string_view s);

std::string Space(long n);
std::string String_Of(long n, char ch);
std::string String_Of(long n, std::string_view first_char_of);  // VB's String(n, "abc") repeats "a"

std::string Chr(int code);  // 0..255; 128..255 become the UTF-8 of that Latin-1 character
int Asc(std::string_view s);  // first byte; "" raises 5
std::string StrReverse(std::string_view s);
// -1, 0, 1; Null handling is the caller's.  The text compare orders by the
// upper-case mappings (Fold_Compare).
int StrComp(std::string_view a, std::string_view b, int compare = vbBinaryCompare);

// The byte length of the well-formed UTF-8 character at `at`, or 0 when the
// bytes there are not one (a stray byte, a cut sequence, an overlong form,
// a surrogate, a value beyond U+10FFFF).
std::size_t Utf8_Length_At(std::string_view s, std::size_t at);
// True when the whole text is well-formed UTF-8.
bool Is_Utf8(std::string_view s);

}  // namespace vb
