// ICU's UTF-8 case mapping, with a path of its own for plain ASCII, which
// is most of what the system compares (codes, keys, most names).
#include "Fold.h"

#include <unicode/ucasemap.h>

#include <algorithm>
#include <cstdint>

#include "Error.h"

namespace vb {

namespace {

// One case map for the process: ICU's mapping calls take it as const, so
// every thread may share it.
const UCaseMap* Root_Case_Map() {
    struct Holder {
        UCaseMap* map = nullptr;
        Holder() {
            UErrorCode status = U_ZERO_ERROR;
            map = ucasemap_open("", 0, &status);
            if (U_FAILURE(status)) map = nullptr;
        }
        ~Holder() { ucasemap_close(map); }
    };
    static const Holder holder;
    if (!holder.map) Raise(vbErrInvalidProcedureCall, "vb.Fold", "The Unicode case mapping is not available");
    return holder.map;
}

using Mapping = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

std::string Map(std::string_view text, Mapping mapping) {
    if (text.size() > static_cast<size_t>(INT32_MAX / 4)) Raise(vbErrInvalidProcedureCall, "vb.Fold", "Text too long");
    const UCaseMap* map = Root_Case_Map();
    // A full mapping can grow a text (ß to SS); one retry with the length
    // ICU asks for always suffices.
    std::string out(text.size() + 8, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = mapping(map, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                       static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<size_t>(length), '\0');
            continue;
        }
        if (U_FAILURE(status)) Raise(vbErrInvalidProcedureCall, "vb.Fold", u_errorName(status));
        out.resize(static_cast<size_t>(length));
        return out;
    }
    Raise(vbErrInvalidProcedureCall, "vb.Fold", "The case mapping did not settle");
}

int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

std::string Map_Case(std::string_view text, char (*ascii)(char), Mapping mapping) {
    if (!Is_Ascii(text)) return Map(text, mapping);
    std::string out(text);
    for (char& c : out) c = ascii(c);
    return out;
}

}  // namespace

std::string Fold_Upper(std::string_view text) { return Map_Case(text, Ascii_Upper, ucasemap_utf8ToUpper); }

std::string Fold_Lower(std::string_view text) { return Map_Case(text, Ascii_Lower, ucasemap_utf8ToLower); }

int Fold_Compare(std::string_view a, std::string_view b) {
    // Byte by byte while both are ASCII; the first other byte hands the
    // rest of both texts to the full mapping.
    const size_t common = std::min(a.size(), b.size());
    size_t i = 0;
    for (; i < common; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) break;
        const char ux = Ascii_Upper(static_cast<char>(x)), uy = Ascii_Upper(static_cast<char>(y));
        if (ux != uy) return static_cast<unsigned char>(ux) < static_cast<unsigned char>(uy) ? -1 : 1;
    }
    // One text ran out: no character upper-cases to nothing, so it is the
    // smaller unless both ran out together.
    if (i == common) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // Upper-case mappings work character by character, so the ASCII prefix
    // maps alone and only the rest needs comparing.
    return Sign(Map(a.substr(i), ucasemap_utf8ToUpper).compare(Map(b.substr(i), ucasemap_utf8ToUpper)));
}

}  // namespace vb
