// VB's string functions over byte strings.
#include "Strings.h"

#include <cctype>
#include <cstdint>

#include "Error.h"
#include "Fold.h"

namespace vb {

namespace {

// Implements the string functions on byte offsets, taking 1-based positions in and handing them
// back out, with 0-based offsets in between. Forward searches, including those of Replace and
// Split, go through one helper, while the backward search tests each offset with another. Text
// compare in these searches folds one byte at a time; whole-string case mapping and text ordering
// go to the Fold functions instead. The UTF-8 check walks a text by the length its decoder reports
// for each character.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Folding byte by byte keeps lengths equal, so a hit's offset is valid in the original text; a
// full case mapping could shift it, as ß becomes SS. An empty find matches at from, so looping
// callers must rule it out first.
size_t Find(std::string_view s, std::string_view find, size_t from, int compare) {
    if (compare == vbBinaryCompare) return s.find(find, from);
    if (find.size() > s.size()) return std::string_view::npos;
    for (size_t i = from; i + find.size() <= s.size(); ++i) {
        size_t k = 0;
        while (k < find.size() && Lower(s[i + k]) == Lower(find[k])) ++k;
        if (k == find.size()) return i;
    }
    return std::string_view::npos;
}

bool Match_At(std::string_view s, size_t at, std::string_view find, int compare) {
    if (at + find.size() > s.size()) return false;
    for (size_t k = 0; k < find.size(); ++k) {
        const char a = s[at + k], b = find[k];
        if (compare == vbBinaryCompare ? a != b : Lower(a) != Lower(b)) return false;
    }
    return true;
}

}  // namespace

std::string LTrim(std::string_view s) {
    const size_t i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
    const size_t i = s.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(0, i + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) { return Fold_Upper(s); }

std::string LCase(std::string_view s) { return Fold_Lower(s); }

std::string Left(std::string_view s, long length) {
    if (length < 0) Raise(vbErrInvalidProcedureCall);
    return std::string(s.substr(0, static_cast<size_t>(length)));
}

std::string Right(std::string_view s, long length) {
    if (length < 0) Raise(vbErrInvalidProcedureCall);
    // Without the cap, a length above the text's size would make the subtraction below wrap
    // around.
    const size_t n = std::min(s.size(), static_cast<size_t>(length));
    return std::string(s.substr(s.size() - n));
}

std::string Mid(std::string_view s, long start) {
    if (start < 1) Raise(vbErrInvalidProcedureCall);
    // Past the end is an empty result, not an error; substr would throw for an offset beyond the
    // size.
    if (static_cast<size_t>(start) > s.size()) return {};
    return std::string(s.substr(static_cast<size_t>(start) - 1));
}

std::string Mid(std::string_view s, long start, long length) {
    if (start < 1 || length < 0) Raise(vbErrInvalidProcedureCall);
    if (static_cast<size_t>(start) > s.size()) return {};
    return std::string(s.substr(static_cast<size_t>(start) - 1, static_cast<size_t>(length)));
}

long Len(std::string_view s) { return static_cast<long>(s.size()); }

long InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

long InStr(long start, std::string_view s, std::string_view find, int compare) {
    if (start < 1) Raise(vbErrInvalidProcedureCall);
    // One past the end is still allowed: InStr(4, "abc", "") gives 4, while a start of 5 gives 0.
    if (static_cast<size_t>(start) > s.size() + 1) return 0;
    if (find.empty()) return start;
    const size_t at = Find(s, find, static_cast<size_t>(start) - 1, compare);
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

long InStrRev(std::string_view s, std::string_view find, long start, int compare) {
    if (start == 0 || start < -1) Raise(vbErrInvalidProcedureCall);
    const long n = static_cast<long>(s.size());
    if (start == -1) start = n;
    if (start > n) return 0;
    if (find.empty()) return start;
    // The whole match must lie within the first start bytes: in "abcabc", seeking "abc" from 5
    // begins at offset 2 and finds the one at offset 0, returning 1. A find longer than start
    // makes i negative at once, and the result is 0.
    for (long i = start - static_cast<long>(find.size()); i >= 0; --i)
        if (Match_At(s, static_cast<size_t>(i), find, compare)) return i + 1;
    return 0;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view replacement, long start, long count,
                    int compare) {
    if (start < 1 || count < -1) Raise(vbErrInvalidProcedureCall);
    if (static_cast<size_t>(start) > s.size()) return {};
    s = s.substr(static_cast<size_t>(start) - 1);
    // An empty find must leave here: it would match without moving from, and the loop would not
    // end when count is -1.
    if (find.empty() || count == 0) return std::string(s);
    std::string out;
    size_t from = 0;
    long done = 0;
    while (count == -1 || done < count) {
        const size_t at = Find(s, find, from, compare);
        if (at == std::string_view::npos) break;
        out.append(s.substr(from, at - from));
        out.append(replacement);
        // The search resumes in the source, behind the match, so inserted text is not searched:
        // replacing "aa" by "a" in "aaa" gives "aa".
        from = at + find.size();
        ++done;
    }
    out.append(s.substr(from));
    return out;
}

std::string Fix_Quotes(std::string_view s) {
    if (s.find('\'') == std::string_view::npos) return std::string(s);
    return Replace(s, "'", "''");
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter, long limit, int compare) {
    std::vector<std::string> parts;
    if (s.empty() || limit == 0) return parts;
    if (delimiter.empty() || limit == 1) {
        parts.emplace_back(s);
        return parts;
    }
    size_t from = 0;
    // One place is kept for the unsplit rest: "a,b,c" with limit 2 gives "a" and "b,c".
    while (limit == -1 || static_cast<long>(parts.size()) < limit - 1) {
        const size_t at = Find(s, delimiter, from, compare);
        if (at == std::string_view::npos) break;
        parts.emplace_back(s.substr(from, at - from));
        from = at + delimiter.size();
    }
    // Added even when empty, so "a," splits into "a" and an empty text.
    parts.emplace_back(s.substr(from));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(delimiter);
        out.append(parts[i]);
    }
    return out;
}

std::string Space(long n) {
    if (n < 0) Raise(vbErrInvalidProcedureCall);
    return std::string(static_cast<size_t>(n), ' ');
}

std::string String_Of(long n, char ch) {
    if (n < 0) Raise(vbErrInvalidProcedureCall);
    return std::string(static_cast<size_t>(n), ch);
}

std::string String_Of(long n, std::string_view first_char_of) {
    if (first_char_of.empty()) Raise(vbErrInvalidProcedureCall);
    return String_Of(n, first_char_of[0]);
}

std::string Chr(int code) {
    if (code < 0 || code > 255) Raise(vbErrInvalidProcedureCall);
    if (code < 128) return std::string(1, static_cast<char>(code));
    std::string r;
    // The two-byte UTF-8 form, top two bits first: 233 is 0xE9 and becomes 0xC3 0xA9.
    r.push_back(static_cast<char>(0xC0 | (code >> 6)));
    r.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    return r;
}

int Asc(std::string_view s) {
    if (s.empty()) Raise(vbErrInvalidProcedureCall);
    const unsigned char c = static_cast<unsigned char>(s[0]);
    // The UTF-8 of a Latin-1 character reads back as its code, so Asc(Chr(n)) == n.
    if ((c == 0xC2 || c == 0xC3) && s.size() >= 2) return ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[1]) & 0x3F);
    return c;
}

std::string StrReverse(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

int StrComp(std::string_view a, std::string_view b, int compare) {
    if (compare == vbBinaryCompare) {
        const int c = a.compare(b);
        // compare promises only the sign of its result, so it is reduced to -1, 0 or 1.
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return Fold_Compare(a, b);
}

// The caller must pass an offset inside the text, since the lead byte is read before any check.
std::size_t Utf8_Length_At(std::string_view s, std::size_t at) {
    const auto b = static_cast<unsigned char>(s[at]);
    if (b < 0x80) return 1;
    std::size_t n = 0;
    std::uint32_t cp = 0;
    // The lead byte fixes the length and gives the top bits. 0xC0 and 0xC1 could only begin
    // overlong two-byte forms, so they match no range and n stays 0.
    if (b >= 0xC2 && b <= 0xDF) n = 2, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, cp = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, cp = b & 0x07;
    // The length is checked before the loop, so a sequence cut off at the end is not read past it.
    if (n == 0 || at + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[at + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Three- and four-byte overlong forms show only in the decoded value: 0xE0 0x80 0x80 gives 0,
    // below 0x800, and is refused.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool Is_Utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = Utf8_Length_At(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

}  // namespace vb
