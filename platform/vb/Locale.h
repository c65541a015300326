// The one locale setting that named date formats, day and month names and
// date reading follow.  English (United Kingdom) unless the client sets
// another; tests may switch it for a scope.
#pragma once

#include <array>
#include <string>

namespace vb {

struct Locale {
    std::string name;
    std::array<std::string, 12> month_names;
    std::array<std::string, 12> month_abbreviations;
    std::array<std::string, 7> day_names;          // Sunday first
    std::array<std::string, 7> day_abbreviations;  // Sunday first
    std::string short_date;   // "Short Date"
    std::string medium_date;  // "Medium Date"
    std::string long_date;    // "Long Date"
    std::string long_time;    // "Long Time", the time of "General Date"
    std::string medium_time;  // "Medium Time"
    std::string short_time;   // "Short Time"
    bool day_before_month = true;  // how "1/2/2000" reads
    int first_day_of_week = 2;     // what vbUseSystemDayOfWeek (0) means: 1 Sunday, 2 Monday
    std::string am = "AM";
    std::string pm = "PM";
    std::string currency_symbol;
};

Locale English_United_Kingdom();
Locale English_United_States();

const Locale& Current_Locale();
void Set_Locale(Locale locale);

// Sets the current locale for a scope and puts the previous one back.
class Locale_Scope {
public:
    explicit Locale_Scope(Locale locale);
    ~Locale_Scope();
    Locale_Scope(const Locale_Scope&) = delete;
    Locale_Scope& operator=(const Locale_Scope&) = delete;

private:
    Locale previous_;
};

}  // namespace vb
