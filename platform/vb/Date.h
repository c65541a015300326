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

// Interval texts as VB: "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s".
Date DateAdd(std::string_view interval, double number, Date d);
long DateDiff(std::string_view interval, Date d1, Date d2, int firstDayOfWeek = 1);
int DatePart(std::string_view interval, Date d, int firstDayOfWeek = 1);

// The date part and time part of a date.
Date DateOnly(Date d);
Date TimeOnly(Date d);

// Text to date as VB reads it, under the client's locale (day before month
// for English (United Kingdom)); ISO "yyyy-mm-dd[ hh:mm:ss]" and
// "yyyy mm dd hh:mm:ss" always read.  Error 13 when the text is no date.
Date DateValue(std::string_view text);  // date part only
Date TimeValue(std::string_view text);  // time part only
bool Try_Parse_Date(std::string_view text, Date& out);  // date and time

// "yyyy-mm-dd hh:mm:ss", the form the file database stores.
std::string To_Iso_Text(Date d);

}  // namespace vb
