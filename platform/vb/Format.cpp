// The Format engine: a pattern is read into numeric sections or date/time
// tokens and applied to the value.  Numbers are rounded half away from zero
// on their 15-digit decimal form, which is what the run time shows.
#include "Format.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Convert.h"
#include "Locale.h"
#include "Numeric.h"

namespace vb {

namespace {

// Turns a Variant and a pattern into text. Format settles whether the value is to be shown as a
// number or a date, trying the named formats first, then classifying the pattern's letters and
// digits. Numbers go through Split_Sections, Parse_Section and Apply_Section; dates go through a
// token list that is kept per thread and then written out token by token. Date formatting is
// recursive, since a token may ask for one of the current locale's own patterns. Both halves share
// Read_Literal, so quoted and escaped text is skipped in the same way everywhere.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Compares byte by byte, which suits the ASCII names and designators it is given here.
bool Equal_No_Case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// `at` must not lie beyond the end of `s`, or the unsigned subtraction wraps round.
bool Starts_No_Case(std::string_view s, size_t at, std::string_view prefix) {
    return s.size() - at >= prefix.size() && Equal_No_Case(s.substr(at, prefix.size()), prefix);
}

// Literal text of a pattern: "quoted" runs and \c escapes.  Returns the
// number of pattern characters used (0 when `at` starts no literal).
size_t Read_Literal(std::string_view p, size_t at, std::string& out) {
    // A quote that is never closed runs to the end of the pattern. An empty pair "" adds no text
    // but still returns 2, so callers must test the returned count and not the text.
    if (p[at] == '"') {
        const size_t end = p.find('"', at + 1);
        const size_t stop = end == std::string_view::npos ? p.size() : end;
        out.append(p.substr(at + 1, stop - at - 1));
        return (end == std::string_view::npos ? p.size() : end + 1) - at;
    }
    // The backslash itself is dropped and the next character taken as it is. A backslash that ends
    // the pattern is used up and yields nothing.
    if (p[at] == '\\') {
        if (at + 1 < p.size()) out.push_back(p[at + 1]);
        return at + 1 < p.size() ? 2 : 1;
    }
    return 0;
}

// ---------------------------------------------------------------- numbers

struct Num_Item {
    // Items keep the pattern's order. Each integer or fraction placeholder is an item of its own,
    // so literals can stand between digits, as in "00-00".
    enum Kind { Literal, Integer_Digits, Point, Fraction_Digit, Exponent } kind;
    std::string text;  // literal text; the placeholder char for digits
};

// One section of a number pattern, read once and then applied to a magnitude. integer_places
// equals the number of Integer_Digits items, and `fraction` has one character for each
// Fraction_Digit item; Apply_Section indexes by both and relies on that.
struct Num_Section {
    std::vector<Num_Item> items;
    int integer_zeros = 0;     // '0' placeholders before the point
    int integer_places = 0;    // all placeholders before the point
    std::string fraction;      // the placeholders after the point, in order
    bool group = false;        // "," between integer placeholders
    int scale_thousands = 0;   // "," right before the point / the end of the digits
    bool percent = false;
    bool has_digits = false;
    // Scientific notation.
    bool exponent = false;
    bool exponent_plus = false;  // E+ shows "+", E- only "-"
    std::string exponent_e;      // "E" or "e"
    int exponent_zeros = 0;
};

// Reads the section from left to right in one pass. The same character means different things
// before the point, after it and in the exponent, so the state flags decide which branch takes it.
Num_Section Parse_Section(std::string_view p) {
    Num_Section s;
    bool after_point = false;
    bool seen_integer_digit = false;
    bool pending_comma = false;  // a "," after an integer placeholder, not yet known as group or scale
    int pending_commas = 0;
    // What a comma means depends on what follows it. In "#,##0" a digit follows, so it asks for
    // grouping; in "0,," none does, so the value is divided by 1000 twice. "#,##0," does both.
    // Anything that ends the run of integer digits must call this first, or the pending commas are
    // lost.
    auto settle_commas = [&](bool followed_by_digit) {
        if (pending_comma) {
            if (followed_by_digit) s.group = true;
            else s.scale_thousands += pending_commas;
        }
        pending_comma = false;
        pending_commas = 0;
    };
    for (size_t i = 0; i < p.size();) {
        std::string lit;
        if (const size_t n = Read_Literal(p, i, lit)) {
            settle_commas(false);
            s.items.push_back({Num_Item::Literal, lit});
            i += n;
            continue;
        }
        const char c = p[i];
        if (c == '0' || c == '#') {
            s.has_digits = true;
            if (s.exponent) {
                // Exponent placeholders make no items, because the Exponent item writes all of the
                // exponent's digits. "E+00" gives a least width of two, while a '#' here adds
                // nothing.
                if (c == '0') ++s.exponent_zeros;
            } else if (after_point) {
                s.fraction.push_back(c);
                s.items.push_back({Num_Item::Fraction_Digit, std::string(1, c)});
            } else {
                settle_commas(true);
                ++s.integer_places;
                if (c == '0') ++s.integer_zeros;
                s.items.push_back({Num_Item::Integer_Digits, std::string(1, c)});
                seen_integer_digit = true;
            }
            ++i;
        } else if (c == '.' && !after_point && !s.exponent) {
            settle_commas(false);
            after_point = true;
            s.items.push_back({Num_Item::Point, "."});
            ++i;
        } else if (c == ',' && !after_point && !s.exponent) {
            // A comma before the first integer placeholder is dropped. One after the point or in
            // the exponent never gets here and is kept as a literal.
            if (seen_integer_digit) {
                pending_comma = true;
                ++pending_commas;
            }
            ++i;
        } else if ((c == 'E' || c == 'e') && i + 1 < p.size() && (p[i + 1] == '+' || p[i + 1] == '-') && s.has_digits &&
                   !s.exponent) {
            // An E counts as an exponent when a sign follows it and a placeholder came before it;
            // otherwise it falls through to the last branch and shows as a letter.
            settle_commas(false);
            s.exponent = true;
            s.exponent_plus = p[i + 1] == '+';
            s.exponent_e = std::string(1, c);
            s.items.push_back({Num_Item::Exponent, {}});
            i += 2;
        } else {
            settle_commas(false);
            // The sign is also kept as a literal, so it shows where it stands. A quoted or escaped
            // % was taken by Read_Literal above and does not multiply the value.
            if (c == '%') s.percent = true;
            s.items.push_back({Num_Item::Literal, std::string(1, c)});
            ++i;
        }
    }
    // Commas at the very end of the section scale the value, as no digit can follow them now.
    settle_commas(false);
    return s;
}

// Cuts at semicolons outside quotes and escapes. A backslash within quotes is ordinary text, as it
// is for Read_Literal, so the two agree on where a literal ends. The result has at least one
// element, even for an empty pattern, and callers rely on that when they read sections[0]. The
// views point into the caller's pattern.
std::vector<std::string_view> Split_Sections(std::string_view p) {
    std::vector<std::string_view> out;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '"') quoted = !quoted;
        else if (!quoted && p[i] == '\\') ++i;
        else if (!quoted && p[i] == ';') {
            out.push_back(p.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(p.substr(start));
    return out;
}

// A comma follows a digit when the number of digits still to come is a multiple of three:
// "1234567" has six left after the 1 and three after the 4, giving "1,234,567".
std::string Group_Digits(const std::string& digits) {
    std::string r;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        r.push_back(digits[i]);
        const size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) r.push_back(',');
    }
    return r;
}

// One section applied to a magnitude (the sign is the caller's business).
// `is_zero` says whether the shown number came out as zero.
std::string Apply_Section(const Num_Section& s, double magnitude, bool& is_zero) {
    double v = magnitude;
    // Percent and thousands are applied before rounding, so the pattern's decimals count on the
    // shown number: 0.256 with "0.00%" becomes 25.6 and shows "25.60%", and 1234567 with "#,##0,"
    // becomes 1234.567 and shows "1,235".
    if (s.percent) v *= 100.0;
    for (int i = 0; i < s.scale_thousands; ++i) v /= 1000.0;
    const int decimals = static_cast<int>(s.fraction.size());

    detail::Decimal d = detail::To_Decimal(v);
    int exponent_value = 0;
    if (s.exponent && !d.is_zero()) {
        // The point is moved so that as many digits stand before it as the pattern has integer
        // places, and the exponent makes up the difference. 12345 shows as "1.23E+04" with
        // "0.00E+00" and as "12.3E+3" with "00.0E+0". Rounding must come after the move, since the
        // decimals belong to the shifted number. Zero skips this and keeps exponent 0.
        const int places = std::max(1, s.integer_places);
        exponent_value = d.exponent - places;
        d.exponent = places;
        d = detail::Round(d, decimals, false);
        if (d.exponent > places) {  // 9.99 rounded up to 10.0
            exponent_value += d.exponent - places;
            d.exponent = places;
        }
    } else {
        d = detail::Round(d, decimals, false);
    }
    // Taken after rounding, so that Format_Number can leave the minus sign off a value such as
    // -0.001 shown with "0.00".
    is_zero = d.is_zero();

    std::string int_digits = detail::Integer_Digits(d);
    // A lone zero is no digit to show unless a '0' placeholder asks for it: 0.5 gives ".50" with
    // "#.00" and "0.50" with "0.00". The padding below also turns 7 into "007" for "000".
    if (int_digits == "0") int_digits.clear();
    if (static_cast<int>(int_digits.size()) < s.integer_zeros)
        int_digits.insert(0, static_cast<size_t>(s.integer_zeros) - int_digits.size(), '0');

    std::string frac = detail::Fraction_Digits(d, decimals);
    // Trailing "#" places drop their zeros.
    size_t keep = frac.size();
    while (keep > 0 && s.fraction[keep - 1] == '#' && frac[keep - 1] == '0') --keep;
    // A '0' place stops the trimming: 2 with "0.0##" has the fraction "000", keeps one digit and
    // shows "2.0". The point is an item of its own and stays even when no fraction digit is left,
    // so 2 with "0.##" shows "2.".
    frac.resize(keep);

    std::string out;
    // Integer placeholders take digits from the right; the leftmost one
    // takes all that remain.  With grouping the whole grouped text stands at
    // the first placeholder.
    int placeholder = 0;
    size_t frac_at = 0;
    std::string remaining = int_digits;
    std::vector<std::string> per_place(static_cast<size_t>(s.integer_places));
    // The padding was done before this, so the zeros are grouped too: 12 with "0,000" is "0012"
    // and shows "0,012". The other integer placeholders stay empty.
    if (s.group) {
        if (!per_place.empty()) per_place[0] = Group_Digits(int_digits);
    } else {
        // With "00-00", 12345 fills the places from the right with 5, 4 and 3, and the first place
        // takes "12", so the result is "123-45". When the digits run out early, the places further
        // left stay empty.
        for (int i = s.integer_places - 1; i >= 0; --i) {
            if (remaining.empty()) break;
            if (i == 0) {
                per_place[0] = remaining;
                remaining.clear();
            } else {
                per_place[static_cast<size_t>(i)] = remaining.substr(remaining.size() - 1);
                remaining.pop_back();
            }
        }
    }
    if (s.integer_places == 0 && !int_digits.empty() && !s.exponent) {
        // No place before the point: the integer digits still show, before it.
        bool placed = false;
        // With ".00", 12.5 has nowhere to put its 12, so it goes in just before the point, giving
        // "12.50". The exponent form is excluded by the condition above.
        for (const Num_Item& it : s.items) {
            if (!placed && (it.kind == Num_Item::Point || it.kind == Num_Item::Fraction_Digit)) {
                out += int_digits;
                placed = true;
            }
            if (it.kind == Num_Item::Literal) out += it.text;
            else if (it.kind == Num_Item::Point) out += '.';
            else if (it.kind == Num_Item::Fraction_Digit) {
                if (frac_at < frac.size()) out += frac[frac_at];
                ++frac_at;
            }
        }
        if (!placed) out += int_digits;
        return out;
    }
    for (const Num_Item& it : s.items) {
        switch (it.kind) {
            case Num_Item::Literal: out += it.text; break;
            // The index stays in range because Parse_Section counted one place for each of these
            // items.
            case Num_Item::Integer_Digits: out += per_place[static_cast<size_t>(placeholder++)]; break;
            case Num_Item::Point: out += '.'; break;
            case Num_Item::Fraction_Digit:
                if (frac_at < frac.size()) out += frac[frac_at];
                // Moves on even when the digit was trimmed, so each placeholder stays tied to its
                // own decimal place.
                ++frac_at;
                break;
            case Num_Item::Exponent: {
                // The sign is written apart from the digits, so the padding counts digits alone:
                // -4 with "E+00" gives "E-04". With "E-" a positive exponent has no sign.
                std::string e = std::to_string(std::abs(exponent_value));
                if (static_cast<int>(e.size()) < s.exponent_zeros)
                    e.insert(0, static_cast<size_t>(s.exponent_zeros) - e.size(), '0');
                out += s.exponent_e;
                if (exponent_value < 0) out += '-';
                else if (s.exponent_plus) out += '+';
                out += e;
                break;
            }
        }
    }
    return out;
}

// Chooses the section by the sign of the value: the first for positive numbers, the second for
// negative ones, the third for zero. A section that is absent or empty falls back to the first.
std::string Format_Number(double value, std::string_view pattern) {
    const std::vector<std::string_view> sections = Split_Sections(pattern);
    const Num_Section positive = Parse_Section(sections[0]);
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        bool zero;
        // The section gets the magnitude and no minus is added, so a pattern such as "0;(0)" shows
        // -5 as "(5)".
        return Apply_Section(Parse_Section(sections[1]), -value, zero);
    }
    if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
        bool zero;
        return Apply_Section(Parse_Section(sections[2]), 0.0, zero);
    }
    bool zero = false;
    // Without a negative section the sign goes before the whole text, leading literals included.
    std::string text = Apply_Section(positive, std::fabs(value), zero);
    // A negative number that rounds to nothing shows without its sign.
    if (value < 0 && !zero) text.insert(0, "-");
    return text;
}

// ---------------------------------------------------------------- dates

struct Date_Token {
    // Day to Long_Date and Month to Month_Name stand for runs of one to six d and one to four m;
    // the tables in Parse_Date_Pattern pair each run length with its kind.
    enum Kind {
        Literal, Day, Day2, Day_Abbrev, Day_Name, Short_Date, Long_Date, Weekday, Week_Of_Year, Month, Month2,
        Month_Abbrev, Month_Name, Minute, Minute2, Quarter, Day_Of_Year, Year2, Year4, Hour, Hour2, Second, Second2,
        Ampm, Long_Time, General
    } kind;
    std::string text;  // literal text; for Ampm the two designators "AM|PM"
};

// Splits the pattern into tokens, then makes a second pass to tell months from minutes, which
// needs the neighbours on both sides. Letters with no meaning here, and all punctuation, become
// literals of one character.
std::vector<Date_Token> Parse_Date_Pattern(std::string_view p) {
    std::vector<Date_Token> tokens;
    auto run = [&](size_t at, char c) {
        size_t n = 0;
        while (at + n < p.size() && Lower(p[at + n]) == c) ++n;
        return n;
    };
    for (size_t i = 0; i < p.size();) {
        std::string lit;
        if (const size_t n = Read_Literal(p, i, lit)) {
            tokens.push_back({Date_Token::Literal, lit});
            i += n;
            continue;
        }
        const char c = Lower(p[i]);
        size_t n = 1;
        // The designators are tested before the single letters; otherwise the m in "am/pm" would
        // be read as a month. The case of the first letter decides the case of the output.
        if (Starts_No_Case(p, i, "am/pm")) {
            const bool upper = std::isupper(static_cast<unsigned char>(p[i]));
            tokens.push_back({Date_Token::Ampm, upper ? "AM|PM" : "am|pm"});
            n = 5;
        } else if (Starts_No_Case(p, i, "a/p")) {
            const bool upper = std::isupper(static_cast<unsigned char>(p[i]));
            tokens.push_back({Date_Token::Ampm, upper ? "A|P" : "a|p"});
            n = 3;
        } else if (Starts_No_Case(p, i, "ampm")) {
            // The locale's designators are copied into the token here, so the tokens hold good for
            // as long as those two texts do. Date_Tokens checks them for that reason.
            tokens.push_back({Date_Token::Ampm, Current_Locale().am + "|" + Current_Locale().pm});
            n = 4;
        } else if (c == 'd') {
            // Runs are cut at the longest form and what is left starts a new token: seven d's give
            // a long date followed by a day number.
            n = std::min<size_t>(run(i, 'd'), 6);
            static constexpr Date_Token::Kind kinds[] = {Date_Token::Day,      Date_Token::Day2,       Date_Token::Day_Abbrev,
                                                         Date_Token::Day_Name, Date_Token::Short_Date, Date_Token::Long_Date};
            tokens.push_back({kinds[n - 1], {}});
        } else if (c == 'w') {
            n = std::min<size_t>(run(i, 'w'), 2);
            tokens.push_back({n == 1 ? Date_Token::Weekday : Date_Token::Week_Of_Year, {}});
        } else if (c == 'm') {
            n = std::min<size_t>(run(i, 'm'), 4);
            static constexpr Date_Token::Kind kinds[] = {Date_Token::Month, Date_Token::Month2, Date_Token::Month_Abbrev,
                                                         Date_Token::Month_Name};
            tokens.push_back({kinds[n - 1], {}});
        } else if (c == 'n') {
            n = std::min<size_t>(run(i, 'n'), 2);
            tokens.push_back({n == 1 ? Date_Token::Minute : Date_Token::Minute2, {}});
        } else if (c == 'q') {
            tokens.push_back({Date_Token::Quarter, {}});
        } else if (c == 'y') {
            // Three or more y's ask for the full year, using up at most four letters.
            n = run(i, 'y');
            if (n == 1) tokens.push_back({Date_Token::Day_Of_Year, {}});
            else if (n == 2) tokens.push_back({Date_Token::Year2, {}});
            else tokens.push_back({Date_Token::Year4, {}}), n = std::min<size_t>(n, 4);
        } else if (c == 'h') {
            n = std::min<size_t>(run(i, 'h'), 2);
            tokens.push_back({n == 1 ? Date_Token::Hour : Date_Token::Hour2, {}});
        } else if (c == 's') {
            n = std::min<size_t>(run(i, 's'), 2);
            tokens.push_back({n == 1 ? Date_Token::Second : Date_Token::Second2, {}});
        } else if (c == 't' && run(i, 't') >= 5) {
            // Fewer than five t's have no meaning and show as letters.
            tokens.push_back({Date_Token::Long_Time, {}});
            n = 5;
        } else if (c == 'c') {
            tokens.push_back({Date_Token::General, {}});
        } else {
            tokens.push_back({Date_Token::Literal, std::string(1, p[i])});
        }
        i += n;
    }
    // m and mm are minutes right after an hour or right before a second.
    auto is_month_number = [](Date_Token::Kind k) { return k == Date_Token::Month || k == Date_Token::Month2; };
    for (size_t i = 0; i < tokens.size(); ++i) {
        // In "dd/mm/yyyy hh:mm:ss" the first mm has a day before it and a year after it, so it
        // stays a month; the second follows an hour and becomes minutes. Literals between are
        // passed over, and the nearest real token on each side decides. Month names (mmm, mmmm)
        // are never changed.
        if (!is_month_number(tokens[i].kind)) continue;
        bool minutes = false;
        for (size_t j = i; j-- > 0;) {
            if (tokens[j].kind == Date_Token::Literal) continue;
            minutes = tokens[j].kind == Date_Token::Hour || tokens[j].kind == Date_Token::Hour2;
            break;
        }
        for (size_t j = i + 1; !minutes && j < tokens.size(); ++j) {
            if (tokens[j].kind == Date_Token::Literal) continue;
            minutes = tokens[j].kind == Date_Token::Second || tokens[j].kind == Date_Token::Second2;
            break;
        }
        if (minutes) tokens[i].kind = tokens[i].kind == Date_Token::Month ? Date_Token::Minute : Date_Token::Minute2;
    }
    return tokens;
}

std::string Two(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// A pattern's tokens, parsed once a thread for as long as the locale's
// designators stay: a list of dates asks for the same locale patterns on
// every row.  Held shared, so a pattern parsed inside another's use (a
// general date inside a pattern) cannot take the outer one's away.
std::shared_ptr<const std::vector<Date_Token>> Date_Tokens(std::string_view pattern) {
    // The two designators are part of the key because an "ampm" token has them built in; with the
    // pattern alone as key, a change of locale would go on showing the old ones.
    struct Parsed {
        std::string pattern, am, pm;
        std::shared_ptr<const std::vector<Date_Token>> tokens;
    };
    thread_local std::vector<Parsed> parsed;
    const Locale& loc = Current_Locale();
    for (const Parsed& p : parsed)
        if (p.pattern == pattern && p.am == loc.am && p.pm == loc.pm) return p.tokens;
    constexpr size_t kKept = 16;
    // New entries go in at the back, so the one dropped is the oldest added, however often it is
    // used. The list is short enough to search from end to end, and being per thread it needs no
    // lock.
    if (parsed.size() >= kKept) parsed.erase(parsed.begin());
    auto tokens = std::make_shared<const std::vector<Date_Token>>(Parse_Date_Pattern(pattern));
    parsed.push_back({std::string(pattern), loc.am, loc.pm, tokens});
    return tokens;
}

// Writes the date by its tokens. The locale's date and time patterns come back through this
// function, so they must not themselves contain the tokens that stand for them, such as "ddddd"
// inside the short date, or the calls would never end.
std::string Format_Date(Date date, std::string_view pattern) {
    const std::shared_ptr<const std::vector<Date_Token>> parsed = Date_Tokens(pattern);
    const std::vector<Date_Token>& tokens = *parsed;
    const Date_Parts p = Parts(date);
    const Locale& loc = Current_Locale();
    bool twelve_hour = false;
    // An AM/PM token changes the hour wherever it stands in the pattern, even after the hour, so
    // all tokens are looked at before any is written.
    for (const Date_Token& t : tokens)
        if (t.kind == Date_Token::Ampm) twelve_hour = true;
    // Runs from 1 for Sunday to 7, so the locale's day tables, read at weekday - 1, must start
    // with Sunday.
    const int weekday = Weekday(date);
    int hour = p.hour;
    // Hours 0 and 12 both show as 12, and 13 shows as 1. The AM/PM choice below uses p.hour, since
    // this value no longer tells morning from afternoon.
    if (twelve_hour) hour = p.hour % 12 == 0 ? 12 : p.hour % 12;

    std::string out;
    for (const Date_Token& t : tokens) {
        switch (t.kind) {
            case Date_Token::Literal: out += t.text; break;
            case Date_Token::Day: out += std::to_string(p.day); break;
            case Date_Token::Day2: out += Two(p.day); break;
            case Date_Token::Day_Abbrev: out += loc.day_abbreviations[static_cast<size_t>(weekday - 1)]; break;
            case Date_Token::Day_Name: out += loc.day_names[static_cast<size_t>(weekday - 1)]; break;
            case Date_Token::Short_Date: out += Format_Date(date, loc.short_date); break;
            case Date_Token::Long_Date: out += Format_Date(date, loc.long_date); break;
            case Date_Token::Weekday: out += std::to_string(weekday); break;
            case Date_Token::Week_Of_Year: out += std::to_string(DatePart("ww", date)); break;
            case Date_Token::Month: out += std::to_string(p.month); break;
            case Date_Token::Month2: out += Two(p.month); break;
            case Date_Token::Month_Abbrev: out += loc.month_abbreviations[static_cast<size_t>(p.month - 1)]; break;
            case Date_Token::Month_Name: out += loc.month_names[static_cast<size_t>(p.month - 1)]; break;
            case Date_Token::Minute: out += std::to_string(p.minute); break;
            case Date_Token::Minute2: out += Two(p.minute); break;
            // Whole division groups the months in threes: May gives (5 - 1) / 3 + 1 = 2.
            case Date_Token::Quarter: out += std::to_string((p.month - 1) / 3 + 1); break;
            case Date_Token::Day_Of_Year: out += std::to_string(DatePart("y", date)); break;
            case Date_Token::Year2: out += Two(p.year % 100); break;
            case Date_Token::Year4: {
                std::string y = std::to_string(p.year);
                // Pads to four digits, so the year 987 shows as "0987".
                out += std::string(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
                break;
            }
            case Date_Token::Hour: out += std::to_string(hour); break;
            case Date_Token::Hour2: out += Two(hour); break;
            case Date_Token::Second: out += std::to_string(p.second); break;
            case Date_Token::Second2: out += Two(p.second); break;
            case Date_Token::Ampm: {
                const size_t bar = t.text.find('|');
                out += p.hour < 12 ? t.text.substr(0, bar) : t.text.substr(bar + 1);
                break;
            }
            case Date_Token::Long_Time: out += Format_Date(date, loc.long_time); break;
            case Date_Token::General: out += General_Date_Text(date); break;
        }
    }
    return out;
}

// ---------------------------------------------------------------- choosing

// What a user pattern asks for, outside its literal text.
void Classify(std::string_view p, bool& has_digits, bool& has_date) {
    // Both flags can end up set, or neither; Format decides what then happens. Literals are
    // skipped first, so the d of a quoted "days" does not make a date pattern.
    has_digits = has_date = false;
    for (size_t i = 0; i < p.size();) {
        std::string lit;
        if (const size_t n = Read_Literal(p, i, lit)) {
            i += n;
            continue;
        }
        const char c = Lower(p[i]);
        if (c == '0' || c == '#') has_digits = true;
        if (Starts_No_Case(p, i, "am/pm") || Starts_No_Case(p, i, "a/p") || std::string_view("dwmqyhnsc").find(c) != std::string_view::npos)
            has_date = true;
        // The E of "0.00E+00" is no date letter; nor is it one of the above.
        ++i;
    }
}

// Returns nothing when the name is not a named format, and Format then reads it as a pattern. The
// conversions sit in lambdas so that they run after a name has matched; run earlier, a value that
// cannot be converted would raise an error for ordinary patterns too.
std::optional<std::string> Named_Format(const Variant& value, std::string_view name) {
    const Locale& loc = Current_Locale();
    auto as_date = [&]() -> Date { return CDate(value); };
    auto as_number = [&]() -> double { return CDbl(value); };
    if (Equal_No_Case(name, "General Date")) return General_Date_Text(as_date());
    if (Equal_No_Case(name, "Long Date")) return Format_Date(as_date(), loc.long_date);
    if (Equal_No_Case(name, "Medium Date")) return Format_Date(as_date(), loc.medium_date);
    if (Equal_No_Case(name, "Short Date")) return Format_Date(as_date(), loc.short_date);
    if (Equal_No_Case(name, "Long Time")) return Format_Date(as_date(), loc.long_time);
    if (Equal_No_Case(name, "Medium Time")) return Format_Date(as_date(), loc.medium_time);
    if (Equal_No_Case(name, "Short Time")) return Format_Date(as_date(), loc.short_time);
    if (Equal_No_Case(name, "General Number")) return Number_To_Text(as_number());
    if (Equal_No_Case(name, "Currency")) {
        // The symbol is quoted so that its characters are read as literal text and not as
        // placeholders. The second section puts the minus before the symbol.
        const std::string sym = "\"" + loc.currency_symbol + "\"";
        return Format_Number(as_number(), sym + "#,##0.00;-" + sym + "#,##0.00");
    }
    if (Equal_No_Case(name, "Fixed")) return Format_Number(as_number(), "0.00");
    if (Equal_No_Case(name, "Standard")) return Format_Number(as_number(), "#,##0.00");
    if (Equal_No_Case(name, "Percent")) return Format_Number(as_number(), "0.00%");
    if (Equal_No_Case(name, "Scientific")) return Format_Number(as_number(), "0.00E+00");
    if (Equal_No_Case(name, "Yes/No")) return as_number() != 0 ? "Yes" : "No";
    if (Equal_No_Case(name, "True/False")) return as_number() != 0 ? "True" : "False";
    if (Equal_No_Case(name, "On/Off")) return as_number() != 0 ? "On" : "Off";
    return std::nullopt;
}

}  // namespace

std::string General_Date_Text(Date d) {
    const Date_Parts p = Parts(d);
    const Locale& loc = Current_Locale();
    // The date is tested first, so day zero at midnight shows as a time and not as 30 December
    // 1899.
    if (!p.has_date()) return Format_Date(d, loc.long_time);
    if (!p.has_time()) return Format_Date(d, loc.short_date);
    return Format_Date(d, loc.short_date) + " " + Format_Date(d, loc.long_time);
}

// Builds a pattern and leaves the rest to Format_Number: 1234.5 with two decimals and grouping
// uses "#,##0.00" and gives "1,234.50". Zero or fewer decimals leave out the point.
std::string Format_Fixed(double value, int decimals, bool group_digits) {
    std::string pattern = group_digits ? "#,##0" : "0";
    if (decimals > 0) pattern += "." + std::string(static_cast<size_t>(decimals), '0');
    return Format_Number(value, pattern);
}

std::string Format(const Variant& value, std::string_view pattern) {
    // The order of these tests matters: Null gives an empty text whatever the pattern, and Empty
    // is formatted as 0 once there is a pattern to apply.
    if (value.IsNull()) return {};
    if (pattern.empty()) return Text(value);
    if (value.IsEmpty()) return Format(Variant(0), pattern);

    const bool is_text = value.IsString();
    double number = 0;
    Date date;
    bool text_number = false, text_date = false;
    if (is_text) {
        // Both readings are tried because the pattern decides later which one is used. Text that
        // is neither comes back unchanged, even for a named format.
        text_number = detail::Parse_Number(value.String(), number);
        text_date = Try_Parse_Date(value.String(), date);
        if (!text_number && !text_date) return value.String();
    }

    // Covers the named formats alone; an error raised further down reaches the caller.
    try {
        if (auto named = Named_Format(value, pattern)) return *named;
    } catch (const Error&) {
        // A value that the named format cannot read shows as it is.
        return Text(value);
    }

    bool has_digits, has_date;
    Classify(pattern, has_digits, has_date);
    // A pattern with both digit places and date letters does not count as a date pattern, so
    // numbers are formatted by its digits.
    const bool date_pattern = has_date && !has_digits;

    if (is_text) {
        // Text that reads as a number but not as a date is taken as a serial: 1 with "yyyy-mm-dd"
        // gives "1899-12-31".
        if (date_pattern) return Format_Date(text_date ? date : Date(number), pattern);
        if (text_number) return Format_Number(number, pattern);
        // Reached only by text that reads as a date and not as a number, so `date` has been set.
        return Format_Date(date, pattern);
    }
    if (value.IsDate()) {
        // A purely numeric pattern shows the serial itself: noon on 31 December 1899 with "0.00"
        // gives "1.50". Any other pattern treats a date as a date, and the digit characters in it
        // become literals.
        if (has_digits && !has_date) return Format_Number(value.Date().Serial(), pattern);
        return Format_Date(value.Date(), pattern);
    }
    if (date_pattern) return Format_Date(Date(value.Number()), pattern);
    return Format_Number(value.Number(), pattern);
}

}  // namespace vb
