// VB's Date: the OLE automation date, days since 30 December 1899 with the
// time of day as the fraction.  The zero date stands for "no date".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vb {

class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double serial) : serial_(serial) {}

    constexpr double Serial() const { return serial_; }
    constexpr bool IsNone() const { return serial_ == 0.0; }

    friend constexpr auto operator<=>(const Date&, const Date&) = default;

private:
    double serial_ = 0.0;
};

// Constructors and parts.  DateSerial and TimeSerial normalise out-of-range
// parts as VB does (month 13 is January of the next year, day 0 the last day
// of the month before).
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);
Date DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
// Sunday is 1 when firstDayOfWeek is 1 (vbSunday); Monday 1 when it is 2.
int Weekday(Date d, int firstDayOfWeek = 1);

// The clock.  Tests set it; left unset, it is the system's local time.
Date Now();
Date Today();  // VB's Date function: today with no time part
void Set_Clock(std::function<Date()> clock);
void Reset_Clock();
std::function<Date()> Get_Clock();  // the clock set now (empty: the system's)
// Seconds since midnight by the same clock, for timing pauses.
double Timer();

// Interval texts as VB: "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s"
// (any case).  DateAdd truncates a fractional number; a month step keeps the
// day where it can and else takes the month's last day (31 Jan + 1 m is 29
// Feb in a leap year).  DateDiff counts the boundaries crossed.
Date DateAdd(std::string_view interval, double number, Date d);
long DateDiff(std::string_view interval, Date d1, Date d2, int firstDayOfWeek = 1);
int DatePart(std::string_view interval, Date d, int firstDayOfWeek = 1);

// The date part and time part of a date.
Date DateOnly(Date d);
Date TimeOnly(Date d);
// The date at its nearest whole second, as every part of a date reads it.
Date Whole_Second(Date d);

// A date taken apart, rounded to the second as VB shows it.  day_number is
// the calendar day counted from 30 December 1899 (negative before it).
struct Date_Parts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    long day_number = 0;
    bool has_date() const { return day_number != 0; }
    bool has_time() const { return hour != 0 || minute != 0 || second != 0; }
};
Date_Parts Parts(Date d);

int Days_In_Month(int year, int month);
// Calendar day numbers as the serial counts them (0 is 30 December 1899),
// proleptic Gregorian and unchecked, for readers of other date forms.
long Day_Number(int year, int month, int day);
void Calendar_Of_Day(long day_number, int& year, int& month, int& day);
// 0..99 read as years of 1930..2029, as the run time's two-digit window.
int Expand_Two_Digit_Year(int year);

// Text to date as VB reads it, under the client's locale (day before month
// for English (United Kingdom)); ISO "yyyy-mm-dd[ hh:mm:ss]" and
// "yyyy mm dd hh:mm:ss" always read.  Error 13 when the text is no date.
Date DateValue(std::string_view text);  // date part only
Date TimeValue(std::string_view text);  // time part only

// How a text of two or three numbers orders its day and month.
enum class Date_Order {
    Locale,       // the client's locale, then the other way when that is no date
    Month_First,  // as Jet reads a #...# literal, whatever the locale: month
                  // first (day first when the month cannot be one), English
                  // month names, "A" and "P" for AM and PM
};
bool Try_Parse_Date(std::string_view text, Date& out, Date_Order order = Date_Order::Locale);  // date and time

// "yyyy-mm-dd hh:mm:ss", the form the file database stores.
std::string To_Iso_Text(Date d);

}  // namespace vb
