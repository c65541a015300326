// Jet's functions as SQLite functions, built on the VB run time so that
// they read and format values exactly as the rest of the system does.
#include "JetFunctions.h"

// Built into the database shell's extension too, where every sqlite3 call
// goes through the table of routines the loading program hands over.
#ifdef HV_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "SqlScan.h"
#include "../vb/Convert.h"
#include "../vb/Date.h"
#include "../vb/Error.h"
#include "../vb/Fold.h"
#include "../vb/Format.h"
#include "../vb/Strings.h"

namespace ado::jet {

namespace {

// The bytes of the character at `at`, by the run time's one reading of
// UTF-8; a byte that starts no well-formed character is one of its own.
size_t Character_Length(std::string_view text, size_t at) { return std::max<size_t>(1, vb::Utf8_Length_At(text, at)); }

std::string Text_Of(sqlite3_value* v) {
    const unsigned char* p = sqlite3_value_text(v);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_value_bytes(v))) : std::string();
}

void Result(sqlite3_context* ctx, const vb::Variant& v) {
    switch (v.Type()) {
        case vb::VarType::Empty:
        case vb::VarType::Null:
            sqlite3_result_null(ctx);
            break;
        case vb::VarType::Boolean:
            sqlite3_result_int(ctx, v.Bool() ? 1 : 0);
            break;
        case vb::VarType::Integer:
        case vb::VarType::Long:
            sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v.Number()));
            break;
        case vb::VarType::Date: {
            const std::string iso = vb::To_Iso_Text(v.Date());
            sqlite3_result_text(ctx, iso.c_str(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
            break;
        }
        case vb::VarType::String:
            sqlite3_result_text(ctx, v.String().c_str(), static_cast<int>(v.String().size()), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_result_double(ctx, v.Number());
            break;
    }
}

void Result_Date(sqlite3_context* ctx, vb::Date d) { Result(ctx, vb::Variant(d)); }

// A date argument: the stored text, any text VB reads as a date (the
// client's locale, as Jet reads its regional setting), or a serial number.
bool Date_Of(sqlite3_value* v, vb::Date& out) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            out = vb::Date(sqlite3_value_double(v));
            return true;
        case SQLITE_TEXT: {
            const std::string text = Text_Of(v);
            if (sql::Read_Iso_Date(text, out, true)) return true;
            return vb::Try_Parse_Date(text, out);
        }
        default:
            return false;
    }
}

// Every function reports a VB error as an SQL error, so it reaches the
// caller as the statement's failure.
template <class F>
void Guarded(sqlite3_context* ctx, F&& body) {
    try {
        body();
    } catch (const vb::Error& e) {
        sqlite3_result_error(ctx, e.description.c_str(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

std::string_view View_Of(sqlite3_value* v) {
    const unsigned char* p = sqlite3_value_text(v);
    return p ? std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
}

void Result_Text(sqlite3_context* ctx, const std::string& text) {
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Fn_UCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const std::string_view text = View_Of(argv[0]);
    // ASCII (most names and codes) straight into SQLite's own buffer.
    if (vb::Is_Ascii(text)) {
        char* out = static_cast<char*>(sqlite3_malloc64(text.size() + 1));
        if (!out) return sqlite3_result_error_nomem(ctx);
        for (size_t i = 0; i < text.size(); ++i) out[i] = vb::Ascii_Upper(text[i]);
        return sqlite3_result_text64(ctx, out, text.size(), sqlite3_free, SQLITE_UTF8);
    }
    Guarded(ctx, [&] { Result_Text(ctx, vb::Fold_Upper(text)); });
}

void Fn_LCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    Guarded(ctx, [&] { Result_Text(ctx, vb::Fold_Lower(View_Of(argv[0]))); });
}

// X LIKE Y [ESCAPE Z] as like(Y, X[, Z]), case-blind by the same mapping as
// UCASE; "%", "_" and the escape character keep SQLite's meaning, "_"
// standing for one character (not one byte).
void Fn_Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    Guarded(ctx, [&] {
        std::optional<std::string_view> escape;
        if (argc == 3) {
            escape = View_Of(argv[2]);
            if (escape->empty() || Character_Length(*escape, 0) != escape->size())
                return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        }
        sqlite3_result_int(ctx, Like_Ignoring_Case(View_Of(argv[1]), View_Of(argv[0]), escape) ? 1 : 0);
    });
}

// The collation of case-blind columns: equal when the upper-case mappings
// are, ordered by them.
int Compare_Case_Blind(void*, int n1, const void* s1, int n2, const void* s2) {
    const std::string_view a(static_cast<const char*>(s1), static_cast<size_t>(n1));
    const std::string_view b(static_cast<const char*>(s2), static_cast<size_t>(n2));
    try {
        return vb::Fold_Compare(a, b);
    } catch (...) {
        // No case mapping at all: the bytes still give a consistent order.
        const int c = a.compare(b);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
}

void Fn_DateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
        vb::Date d;
        if (!Date_Of(argv[0], d)) vb::Raise(vb::vbErrTypeMismatch, {}, "Data type mismatch in criteria expression.");
        Result_Date(ctx, vb::DateOnly(d));
    });
}

void Fn_DateAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Guarded(ctx, [&] {
        if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
        vb::Date d;
        if (!Date_Of(argv[2], d)) vb::Raise(vb::vbErrTypeMismatch, {}, "Data type mismatch in criteria expression.");
        Result_Date(ctx, vb::DateAdd(Text_Of(argv[0]), sqlite3_value_double(argv[1]), d));
    });
}

void Fn_Nz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// A condition given as text: a number that is not 0, or "True".
bool Text_Truth(const std::string& text) {
    char* stop = nullptr;
    const double d = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() && *stop == '\0') return d != 0.0;
    return sql::Same_Text(sql::Trim(text), "TRUE");
}

void Fn_IIf(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool truth = false;
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL:
            truth = false;
            break;
        case SQLITE_INTEGER:
            truth = sqlite3_value_int64(argv[0]) != 0;
            break;
        case SQLITE_FLOAT:
            truth = sqlite3_value_double(argv[0]) != 0.0;
            break;
        default: {
            const std::string text = Text_Of(argv[0]);
            truth = Text_Truth(text);
        }
    }
    sqlite3_result_value(ctx, argv[truth ? 1 : 2]);
}

void Fn_Val(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
        sqlite3_result_double(ctx, vb::Val(Text_Of(argv[0])));
    });
}

void Fn_Format(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Guarded(ctx, [&] {
        const vb::Variant value = From_Sqlite(argv[0]);
        const std::string pattern = argc > 1 ? Text_Of(argv[1]) : std::string();
        Result(ctx, vb::Variant(vb::Format(value, pattern)));
    });
}

void Fn_Now(sqlite3_context* ctx, int, sqlite3_value**) {
    Guarded(ctx, [&] { Result_Date(ctx, vb::Now()); });
}

void Fn_Today(sqlite3_context* ctx, int, sqlite3_value**) {
    Guarded(ctx, [&] { Result_Date(ctx, vb::Today()); });
}

struct Definition {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

}  // namespace

vb::Variant From_Sqlite(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return vb::Variant(vb::Null);
        case SQLITE_INTEGER:
            return vb::Variant(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return vb::Variant(sqlite3_value_double(v));
        default: {
            std::string text = Text_Of(v);
            vb::Date d;
            if (sql::Read_Iso_Date(text, d)) return vb::Variant(d);
            return vb::Variant(std::move(text));
        }
    }
}

void Register_Functions(sqlite3* db) {
    static const Definition kFunctions[] = {
        {"UCASE", 1, Fn_UCase, true},     {"LCASE", 1, Fn_LCase, true},       {"DateValue", 1, Fn_DateValue, true},
        {"DateAdd", 3, Fn_DateAdd, true}, {"Nz", 1, Fn_Nz, true},             {"Nz", 2, Fn_Nz, true},
        {"IIf", 3, Fn_IIf, true},         {"Val", 1, Fn_Val, true},           {"Format", 1, Fn_Format, true},
        {"Format", 2, Fn_Format, true},   {"Now", 0, Fn_Now, false},
        // Jet's Date() is today at midnight, local time; SQLite's date()
        // with arguments stays as it is.
        {"Date", 0, Fn_Today, false},
        // In place of SQLite's own LIKE, which ignores the case of ASCII
        // letters only.
        {"like", 2, Fn_Like, true},       {"like", 3, Fn_Like, true},
    };
    for (const Definition& f : kFunctions)
        sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0),
                                   nullptr, f.fn, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db, std::string(kCase_Blind_Collation).c_str(), SQLITE_UTF8, nullptr,
                                Compare_Case_Blind, nullptr);
}

namespace {

// A folded text as code points; a byte that starts no character stands for
// itself above the Unicode range, so it matches only itself.
std::u32string Code_Points(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = Character_Length(text, i);
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        char32_t c = 0;
        if (n == 1) {
            c = lead < 0x80 ? lead : 0x110000 + lead;
        } else {
            c = lead & (0xFF >> (n + 1));
            for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(c);
        i += n;
    }
    return out;
}

// The match itself, over characters already comparable with `same`:
// greedy, going back only to the last "%", so its time is at most the
// product of the two lengths.
template <class C, class Same>
bool Match(std::basic_string_view<C> text, std::basic_string_view<C> pattern, std::optional<C> escape, Same same) {
    size_t t = 0, p = 0;
    size_t star_p = std::basic_string_view<C>::npos, star_t = 0;
    while (true) {
        if (p < pattern.size()) {
            const C pc = pattern[p];
            const bool escaped = escape && pc == *escape;
            if (!escaped && pc == C('%')) {
                star_p = ++p;
                star_t = t;
                continue;
            }
            if (t < text.size()) {
                bool matched = false;
                size_t next_p = p + 1;
                if (escaped) {
                    // An escape at the very end matches nothing, as in SQLite.
                    if (next_p >= pattern.size()) return false;
                    matched = same(pattern[next_p++], text[t]);
                } else {
                    matched = pc == C('_') || same(pc, text[t]);
                }
                if (matched) {
                    p = next_p;
                    ++t;
                    continue;
                }
            }
        } else if (t == text.size()) {
            return true;
        }
        // A mismatch, or one text ran out: let the last "%" take one more character.
        if (star_p == std::basic_string_view<C>::npos || star_t >= text.size()) return false;
        t = ++star_t;
        p = star_p;
    }
}

}  // namespace

bool Like_Ignoring_Case(std::string_view text, std::string_view pattern, std::optional<std::string_view> escape) {
    // ASCII alone (most codes and names): byte by byte, ASCII letters folded.
    if (vb::Is_Ascii(text) && vb::Is_Ascii(pattern) && (!escape || (escape->size() == 1 && vb::Is_Ascii(*escape)))) {
        const std::optional<char> esc = escape ? std::optional<char>((*escape)[0]) : std::nullopt;
        return Match<char>(text, pattern, esc, [](char a, char b) { return vb::Ascii_Upper(a) == vb::Ascii_Upper(b); });
    }
    const std::u32string t = Code_Points(vb::Fold_Upper(text)), p = Code_Points(vb::Fold_Upper(pattern));
    std::optional<char32_t> esc;
    if (escape) {
        const std::u32string e = Code_Points(vb::Fold_Upper(*escape));
        if (e.size() != 1) return false;  // an escape that upper-cases to two letters escapes nothing
        esc = e[0];
    }
    return Match<char32_t>(t, p, esc, [](char32_t a, char32_t b) { return a == b; });
}

}  // namespace ado::jet
