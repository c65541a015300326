// The OLE date: calendar arithmetic, the settable clock, DateAdd/DateDiff and
// reading dates from text.  Before 30 December 1899 the serial's fraction is
// the time counted away from zero (-1.25 is 29 December 1899 06:00).
#include "Date.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Error.h"
#include "Locale.h"

namespace vb {

namespace {

// Converts between serials, calendar fields and counts of seconds, and builds VB's date functions
// on them. Split takes a serial apart and Make puts one together, and that pair holds the sign
// rule before day 0 and the rounding to whole seconds. Month steps work on a count of months,
// steps of fixed length on the seconds of Timeline. Now, Today and Timer ask the shared clock
// function first; text without a year takes it from Today, so a set clock governs parsing too.
constexpr long kSecondsPerDay = 86400;
constexpr long kUnixEpochDay = 25569;  // 1 January 1970 as a serial

// C++ division cuts toward zero, but dates before the origin need the floor: Floor_Div(-1, 12) is
// -1 and Floor_Mod(-1, 12) is 11, the last month of the year before.
long Floor_Div(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
long Floor_Mod(long a, long b) { return a - Floor_Div(a, b) * b; }

// Days from 1 January 1970 for a proleptic Gregorian date (H. Hinnant's method).
long Days_From_Civil(long y, long m, long d) {
    // The year is counted from March, so that the leap day comes last; January and February belong
    // to the year before.
    y -= m <= 2 ? 1 : 0;
    const long era = Floor_Div(y, 400);
    const long yoe = y - era * 400;
    // (153 * month + 2) / 5 is the number of days before a month counted from March: 0 for March,
    // 31 for April, 61 for May.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 1 March of year 0 and 1 January
    // 1970.
    return era * 146097 + doe - 719468;
}

void Civil_From_Days(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = Floor_Div(z, 146097);
    const long doe = z - era * 146097;
    // The corrections take out the leap days before dividing by 365; without them the last day of
    // a leap cycle would count as a new year.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months 10 and 11 counted from March are January and February; the next line gives them back
    // their calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

}  // namespace

// The month must be 1 to 12, but the day may lie outside its month, as it is simply added. 1
// January 1900 is 2.
long Day_Number(int y, int m, int d) { return Days_From_Civil(y, m, d) + kUnixEpochDay; }

void Calendar_Of_Day(long day_number, int& y, int& m, int& d) { Civil_From_Days(day_number - kUnixEpochDay, y, m, d); }

namespace {

// Calendar day and second of day -> serial.
Date Make(long day, long second) {
    const double t = static_cast<double>(second) / kSecondsPerDay;
    // Before day 0 the time is subtracted, so day -2 at 18:00 is -2.75.
    return Date(day >= 0 ? static_cast<double>(day) + t : static_cast<double>(day) - t);
}

// Serial -> calendar day and second of day, rounded to the second.
void Split(Date date, long& day, long& second) {
    const double s = date.Serial();
    const double whole = std::trunc(s);
    day = static_cast<long>(whole);
    // The fraction is a time of day whatever the sign of the serial, hence fabs.
    second = std::lround(std::fabs(s - whole) * kSecondsPerDay);
    // Rounding can reach a full day: 2.999999 gives 86400 seconds, which becomes day 3 at 0:00.
    if (second >= kSecondsPerDay) {
        second -= kSecondsPerDay;
        day += 1;
    }
}

// Seconds since day 0 on one even scale. Serials can't be subtracted directly across day 0, where
// the fraction changes direction; these counts can.
long long Timeline(Date d) {
    long day, second;
    Split(d, day, second);
    return static_cast<long long>(day) * kSecondsPerDay + second;
}

Date From_Timeline(long long t) {
    // Floor division, so the second of day stays 0 to 86399: -1 gives day -1 and second 86399.
    const long day = static_cast<long>(t >= 0 ? t / kSecondsPerDay : -((-t + kSecondsPerDay - 1) / kSecondsPerDay));
    return Make(day, static_cast<long>(t - static_cast<long long>(day) * kSecondsPerDay));
}

void Check_Year(int year) {
    if (year < 100 || year > 9999) Raise(vbErrInvalidProcedureCall);
}

Date Add_Months(Date d, long months) {
    const Date_Parts p = Parts(d);
    // Months are counted from 0 through all years, so the year carries by itself. 31 January 1999
    // plus 1 gives 23989, which is year 1999 and month 2.
    const long total = static_cast<long>(p.year) * 12 + (p.month - 1) + months;
    const int year = static_cast<int>(Floor_Div(total, 12));
    const int month = static_cast<int>(Floor_Mod(total, 12)) + 1;
    Check_Year(year);
    // The day is cut to the length of the new month: 31 January 1999 plus one month is 28
    // February.
    const int day = std::min(p.day, Days_In_Month(year, month));
    return Make(Day_Number(year, month, day), p.hour * 3600L + p.minute * 60L + p.second);
}

// One function shared by all callers; while it is empty, the system time is used.
std::function<Date()>& Clock() {
    static std::function<Date()> clock;
    return clock;
}

std::string Lower(std::string_view s) {
    std::string r(s);
    // tolower needs a value in the range of unsigned char; a negative char would be undefined.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Weekday with Sunday 1 for a calendar day (30 December 1899 was a Saturday).
int Weekday_Of_Day(long day) { return static_cast<int>(Floor_Mod(day + 6, 7)) + 1; }

int Resolve_First_Day(int firstDayOfWeek) {
    // 0 asks for the locale's first day; otherwise Sunday is 1 and Saturday 7.
    if (firstDayOfWeek == 0) return Current_Locale().first_day_of_week;
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7) Raise(vbErrInvalidProcedureCall);
    return firstDayOfWeek;
}

// ---- reading dates from text ----

struct Token {
    enum Kind { Number, Word, Colon, Sep } kind;
    std::string text;
    long value = 0;
    // The number of digits as typed, leading zeros included. It decides whether a number can be a
    // short year, which the value alone can't tell: "98" becomes 1998, "0098" stays 98.
    size_t digits = 0;
};

bool Tokenize(std::string_view s, std::vector<Token>& out) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isdigit(c)) {
            size_t j = i;
            long v = 0;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
                // Adding stops after nine digits so that the value can't overflow a 32-bit long; a
                // longer run is refused below.
                if (j - i < 9) v = v * 10 + (s[j] - '0');
                ++j;
            }
            if (j - i > 9) return false;
            out.push_back({Token::Number, std::string(s.substr(i, j - i)), v, j - i});
            i = j;
        } else if (std::isalpha(c)) {
            size_t j = i;
            while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j]))) ++j;
            out.push_back({Token::Word, Lower(s.substr(i, j - i))});
            i = j;
        } else if (c == ':') {
            out.push_back({Token::Colon, ":"});
            ++i;
        } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ' || c == '\t' || c == 'T' || c == '#') {
            // Blanks, commas and # part the tokens but leave none behind, so "#1/2/1999#" reads
            // like "1/2/1999".
            if (c != ' ' && c != '\t' && c != '#' && c != ',') out.push_back({Token::Sep, std::string(1, c)});
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

int Month_From_Word(const std::string& w, const Locale& loc) {
    for (int i = 0; i < 12; ++i) {
        if (w == Lower(loc.month_names[i]) || w == Lower(loc.month_abbreviations[i])) return i + 1;
        // A beginning of at least three letters is enough, so "sept" finds September; "ma" is too
        // short and would fit both March and May.
        if (w.size() >= 3 && Lower(loc.month_names[i]).rfind(w, 0) == 0) return i + 1;
    }
    return 0;
}

bool Is_Day_Word(const std::string& w, const Locale& loc) {
    for (int i = 0; i < 7; ++i)
        if (w == Lower(loc.day_names[i]) || w == Lower(loc.day_abbreviations[i])) return true;
    return false;
}

// The month is tested before Days_In_Month is asked, and the order of the conditions matters for
// that.
bool Valid_Ymd(int y, int m, int d) { return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= Days_In_Month(y, m); }

int Year_Of(const Token& t) {
    return t.digits <= 2 ? Expand_Two_Digit_Year(static_cast<int>(t.value)) : static_cast<int>(t.value);
}

}  // namespace

int Days_In_Month(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year, 1900 is not.
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return kDays[(month - 1) % 12];
}

int Expand_Two_Digit_Year(int year) {
    // The turn is at 30: 29 becomes 2029 and 30 becomes 1930. Years outside 0 to 99 stay as they
    // are.
    if (year >= 0 && year < 30) return 2000 + year;
    if (year >= 30 && year <= 99) return 1900 + year;
    return year;
}

Date_Parts Parts(Date d) {
    Date_Parts p;
    long second;
    // Split has rounded already, so 23:59:59.7 shows as 0:00:00 of the next day, not as second 60.
    Split(d, p.day_number, second);
    Calendar_Of_Day(p.day_number, p.year, p.month, p.day);
    p.hour = static_cast<int>(second / 3600);
    p.minute = static_cast<int>(second / 60 % 60);
    p.second = static_cast<int>(second % 60);
    return p;
}

Date DateSerial(int year, int month, int day) {
    year = Expand_Two_Digit_Year(year);
    // Month and day may run over or under. DateSerial(1999, 14, 0) counts 24001 months, which is
    // February 2000, and day 0 steps back to 31 January 2000.
    const long total = static_cast<long>(year) * 12 + (month - 1);
    const int y = static_cast<int>(Floor_Div(total, 12));
    const int m = static_cast<int>(Floor_Mod(total, 12)) + 1;
    const long n = Day_Number(y, m, 1) + day - 1;
    int ry, rm, rd;
    Calendar_Of_Day(n, ry, rm, rd);
    // The year is tested on the result, since the day can carry into another year.
    Check_Year(ry);
    return Date(static_cast<double>(n));
}

Date TimeSerial(int hour, int minute, int second) {
    const long total = hour * 3600L + minute * 60L + second;
    // Floor keeps the second of day positive: TimeSerial(0, -30, 0) is day -1 at 23:30.
    return Make(Floor_Div(total, kSecondsPerDay), Floor_Mod(total, kSecondsPerDay));
}

Date DateTime(int year, int month, int day, int hour, int minute, int second) {
    const long n = static_cast<long>(DateSerial(year, month, day).Serial());
    const long total = hour * 3600L + minute * 60L + second;
    return Make(n + Floor_Div(total, kSecondsPerDay), Floor_Mod(total, kSecondsPerDay));
}

int Year(Date d) { return Parts(d).year; }
int Month(Date d) { return Parts(d).month; }
int Day(Date d) { return Parts(d).day; }
int Hour(Date d) { return Parts(d).hour; }
int Minute(Date d) { return Parts(d).minute; }
int Second(Date d) { return Parts(d).second; }

int Weekday(Date d, int firstDayOfWeek) {
    const int first = Resolve_First_Day(firstDayOfWeek);
    // With Monday (2) as first day, a Sunday gives 1 - 2 = -1, which is 6 modulo 7, so it is day
    // 7.
    return static_cast<int>(Floor_Mod(Weekday_Of_Day(Parts(d).day_number) - first, 7)) + 1;
}

Date Now() {
    if (Clock()) return Clock()();
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    return DateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

Date Today() { return DateOnly(Now()); }

void Set_Clock(std::function<Date()> clock) { Clock() = std::move(clock); }
void Reset_Clock() { Clock() = nullptr; }
// Returns a copy, which a caller can hand to Set_Clock later to restore the clock.
std::function<Date()> Get_Clock() { return Clock(); }

double Timer() {
    // TimeOnly rounds to the second, so a set clock has no fraction here, unlike the system time
    // below.
    if (Clock()) return TimeOnly(Clock()()).Serial() * kSecondsPerDay;
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const double fraction =
        std::chrono::duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + fraction;
}

Date DateOnly(Date d) {
    long day, second;
    Split(d, day, second);
    return Date(static_cast<double>(day));
}

Date TimeOnly(Date d) {
    long day, second;
    Split(d, day, second);
    // The time comes out positive for early dates too: -1.25 gives 0.25.
    return Date(static_cast<double>(second) / kSecondsPerDay);
}

// Rebuilding the serial from whole seconds gives two dates within the same rounded second the same
// serial.
Date Whole_Second(Date d) {
    long day, second;
    Split(d, day, second);
    return Make(day, second);
}

Date DateAdd(std::string_view interval, double number, Date d) {
    const std::string iv = Lower(interval);
    // The fraction is cut, not rounded: 1.9 adds 1 and -1.9 adds -1.
    const long n = static_cast<long>(std::trunc(number));
    if (iv == "yyyy") return Add_Months(d, n * 12);
    if (iv == "q") return Add_Months(d, n * 3);
    if (iv == "m") return Add_Months(d, n);
    long long step = 0;
    // All three mean days when adding, "w" included; weeks are "ww".
    if (iv == "d" || iv == "y" || iv == "w") step = kSecondsPerDay;
    else if (iv == "ww") step = 7LL * kSecondsPerDay;
    else if (iv == "h") step = 3600;
    else if (iv == "n") step = 60;
    else if (iv == "s") step = 1;
    else Raise(vbErrInvalidProcedureCall);
    const Date r = From_Timeline(Timeline(d) + step * n);
    Check_Year(Year(r));
    return r;
}

// Most intervals count the boundaries crossed, not the time elapsed: 31 December 1998 to 1 January
// 1999 is 1 for "yyyy". "w" counts full spans of seven days, so 13 days give 1.
long DateDiff(std::string_view interval, Date d1, Date d2, int firstDayOfWeek) {
    const std::string iv = Lower(interval);
    const Date_Parts a = Parts(d1), b = Parts(d2);
    if (iv == "yyyy") return b.year - a.year;
    if (iv == "q") return (b.year * 4L + (b.month - 1) / 3) - (a.year * 4L + (a.month - 1) / 3);
    if (iv == "m") return (b.year * 12L + b.month) - (a.year * 12L + a.month);
    if (iv == "d" || iv == "y") return b.day_number - a.day_number;
    if (iv == "w") return (b.day_number - a.day_number) / 7;
    if (iv == "ww") {
        // Count the first days of the week crossed between the two dates.
        const int first = Resolve_First_Day(firstDayOfWeek);
        // Each day is moved back to the first day of its week; those days lie 7 apart, so
        // neighbouring weeks get neighbouring numbers. With Sunday first, day 0 (Saturday) is in
        // week -1 and day 1 in week 0.
        auto week = [first](long day) { return Floor_Div(day - Floor_Mod(Weekday_Of_Day(day) - first, 7), 7); };
        return week(b.day_number) - week(a.day_number);
    }
    const long long ta = Timeline(d1), tb = Timeline(d2);
    auto diff = [&](long long unit) {
        // Rounds down before day 0 as well, so the hour that ends there counts like the others;
        // 10:59 to 11:00 is 1 hour.
        auto fl = [unit](long long t) { return t >= 0 ? t / unit : -((-t + unit - 1) / unit); };
        return static_cast<long>(fl(tb) - fl(ta));
    };
    if (iv == "h") return diff(3600);
    if (iv == "n") return diff(60);
    if (iv == "s") return diff(1);
    Raise(vbErrInvalidProcedureCall);
}

int DatePart(std::string_view interval, Date d, int firstDayOfWeek) {
    const std::string iv = Lower(interval);
    const Date_Parts p = Parts(d);
    if (iv == "yyyy") return p.year;
    if (iv == "q") return (p.month - 1) / 3 + 1;
    if (iv == "m") return p.month;
    if (iv == "y") return static_cast<int>(p.day_number - Day_Number(p.year, 1, 1)) + 1;
    if (iv == "d") return p.day;
    if (iv == "w") return Weekday(d, firstDayOfWeek);
    if (iv == "ww") {
        // Week 1 is the week holding 1 January.
        return static_cast<int>(DateDiff("ww", Date(static_cast<double>(Day_Number(p.year, 1, 1))), d, firstDayOfWeek)) + 1;
    }
    if (iv == "h") return p.hour;
    if (iv == "n") return p.minute;
    if (iv == "s") return p.second;
    Raise(vbErrInvalidProcedureCall);
}

// Takes the time out of the tokens first, then reads the date from the numbers and month name left
// over. Separators play no further part, so "1-2-99" and "1/2/99" are the same. `out` is written
// on success only.
bool Try_Parse_Date(std::string_view text, Date& out, Date_Order order) {
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens) || tokens.empty()) return false;
    static const Locale kJet = English_United_States();
    // Month_First fixes English names and the month-day order whatever the current locale is.
    const bool jet = order == Date_Order::Month_First;
    const Locale& loc = jet ? kJet : Current_Locale();
    // Jet also takes "A" and "P" for the half of the day.
    auto is_am = [&](const std::string& w) { return w == "am" || (jet && w == "a"); };
    auto is_pm = [&](const std::string& w) { return w == "pm" || (jet && w == "p"); };
    auto is_half = [&](const Token& t) { return t.kind == Token::Word && (is_am(t.text) || is_pm(t.text)); };

    // The time: number ':' number [':' number] [am|pm], or a number with am/pm.
    std::optional<long> seconds;
    std::vector<Token> rest;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const bool clock_text = t.kind == Token::Number && i + 2 < tokens.size() && tokens[i + 1].kind == Token::Colon &&
                                tokens[i + 2].kind == Token::Number;
        const bool hour_ampm = t.kind == Token::Number && i + 1 < tokens.size() && is_half(tokens[i + 1]);
        // One time is accepted: the colon or am/pm of a second one is left over and makes the text
        // fail below.
        if ((clock_text || hour_ampm) && !seconds) {
            long h = t.value, n = 0, s = 0;
            size_t j = i + 1;
            if (clock_text) {
                n = tokens[i + 2].value;
                j = i + 3;
                if (j + 1 < tokens.size() && tokens[j].kind == Token::Colon && tokens[j + 1].kind == Token::Number) {
                    s = tokens[j + 1].value;
                    j += 2;
                    // Fractions of a second are read and dropped.
                    if (j + 1 < tokens.size() && tokens[j].kind == Token::Sep && tokens[j].text == "." &&
                        tokens[j + 1].kind == Token::Number)
                        j += 2;
                }
            }
            if (j < tokens.size() && is_half(tokens[j])) {
                // With am or pm the hour must be 1 to 12; 12 am becomes 0 and 12 pm stays 12.
                if (h < 1 || h > 12) return false;
                if (is_am(tokens[j].text) && h == 12) h = 0;
                if (is_pm(tokens[j].text) && h != 12) h += 12;
                ++j;
            }
            if (h > 23 || n > 59 || s > 59) return false;
            seconds = h * 3600 + n * 60 + s;
            // One less than the next token, as the loop adds 1.
            i = j - 1;
            continue;
        }
        if (t.kind == Token::Colon) return false;
        // A day name is dropped without being compared with the date; "t" is the letter between
        // date and time in "1999-01-31T10:00".
        if (t.kind == Token::Word && (Is_Day_Word(t.text, loc) || t.text == "t")) continue;
        rest.push_back(t);
    }

    std::vector<Token> numbers;
    int month_word = 0;
    for (const Token& t : rest) {
        if (t.kind == Token::Number) numbers.push_back(t);
        else if (t.kind == Token::Word) {
            const int m = Month_From_Word(t.text, loc);
            if (m == 0 || month_word != 0) return false;
            month_word = m;
        }
    }

    long day = 0;  // no date part: day 0, as VB reads a bare time
    if (numbers.empty() && month_word == 0) {
        if (!seconds) return false;
    } else {
        int y = 0, m = 0, d = 0;
        const int this_year = Year(Today());
        const bool day_first = !jet && loc.day_before_month;
        bool ok = false;
        if (month_word != 0) {
            m = month_word;
            if (numbers.size() == 1) {
                // "March 1998" and "March 45" give the first of the month, the latter in 1945;
                // "March 15" is a day in the current year.
                if (numbers[0].digits >= 3 || numbers[0].value > 31) y = Year_Of(numbers[0]), d = 1;
                else y = this_year, d = static_cast<int>(numbers[0].value);
            } else if (numbers.size() == 2) {
                if (numbers[0].digits >= 3) y = Year_Of(numbers[0]), d = static_cast<int>(numbers[1].value);
                else d = static_cast<int>(numbers[0].value), y = Year_Of(numbers[1]);
            } else {
                return false;
            }
            ok = Valid_Ymd(y, m, d);
        } else if (numbers.size() == 3) {
            const Token &a = numbers[0], &b = numbers[1], &c = numbers[2];
            // Three or more digits in front mean year, month, day, and no other order is tried.
            if (a.digits >= 3) {
                y = Year_Of(a), m = static_cast<int>(b.value), d = static_cast<int>(c.value);
                ok = Valid_Ymd(y, m, d);
            } else {
                y = Year_Of(c);
                // The locale's order first, then the other one, as the run time is lenient.
                int first = static_cast<int>(a.value), second = static_cast<int>(b.value);
                if (day_first) d = first, m = second;
                else m = first, d = second;
                ok = Valid_Ymd(y, m, d);
                // With the month first, "13/2/99" has no month 13, so the swap gives 13 February
                // 1999. "3/4/99" is valid at once and keeps the locale's order.
                if (!ok) {
                    std::swap(d, m);
                    ok = Valid_Ymd(y, m, d);
                }
            }
        } else if (numbers.size() == 2) {
            const Token &a = numbers[0], &b = numbers[1];
            if (a.digits >= 3) {
                y = Year_Of(a), m = static_cast<int>(b.value), d = 1;
                ok = Valid_Ymd(y, m, d);
            } else {
                y = this_year;
                if (day_first) d = static_cast<int>(a.value), m = static_cast<int>(b.value);
                else m = static_cast<int>(a.value), d = static_cast<int>(b.value);
                ok = Valid_Ymd(y, m, d);
                if (!ok) {
                    std::swap(d, m);
                    ok = Valid_Ymd(y, m, d);
                }
                // Tried last, so a pair that can be a day and a month stays one. With the month
                // first, "2/30" fails both ways and becomes 1 February 1930.
                if (!ok) {
                    // Month and year: "1/98".
                    m = static_cast<int>(a.value), y = Year_Of(b), d = 1;
                    ok = Valid_Ymd(y, m, d);
                }
            }
        }
        // A lone number or more than three numbers match no branch and end here.
        if (!ok) return false;
        day = Day_Number(y, m, d);
    }
    out = Make(day, seconds.value_or(0));
    return true;
}

Date DateValue(std::string_view text) {
    Date d;
    if (!Try_Parse_Date(text, d)) Raise(vbErrTypeMismatch);
    // A text with a time alone gives day 0.
    return DateOnly(d);
}

Date TimeValue(std::string_view text) {
    Date d;
    if (!Try_Parse_Date(text, d)) Raise(vbErrTypeMismatch);
    return TimeOnly(d);
}

std::string To_Iso_Text(Date d) {
    const Date_Parts p = Parts(d);
    char buf[32];
    // Every date bound or written goes through here: the usual years are
    // written digit by digit, as the format below would write them.
    if (p.year >= 0 && p.year <= 9999) {
        const auto put = [&](int at, int value, int width) {
            for (int k = width - 1; k >= 0; --k, value /= 10) buf[at + k] = static_cast<char>('0' + value % 10);
        };
        put(0, p.year, 4);
        buf[4] = '-';
        put(5, p.month, 2);
        buf[7] = '-';
        put(8, p.day, 2);
        buf[10] = ' ';
        put(11, p.hour, 2);
        buf[13] = ':';
        put(14, p.minute, 2);
        buf[16] = ':';
        put(17, p.second, 2);
        // The buffer has no terminating zero on this path, so the length is given.
        return std::string(buf, 19);
    }
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return buf;
}

}  // namespace vb
