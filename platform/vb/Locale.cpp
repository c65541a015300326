// The built-in locales and the current-locale setting.
#include "Locale.h"

#include <utility>

namespace vb {

namespace {

// Holds only what both English locales share. The patterns and currency symbol stay empty until
// the caller fills them in.
Locale English_Base() {
    Locale l;
    l.month_names = {"January", "February", "March",     "April",   "May",      "June",
                     "July",    "August",   "September", "October", "November", "December"};
    l.month_abbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    l.day_names = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    l.day_abbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return l;
}

// A function-local static is built on first call, so the setting is ready even when another static
// initialiser asks for it.
Locale& Current() {
    static Locale current = English_United_Kingdom();
    return current;
}

}  // namespace

Locale English_United_Kingdom() {
    Locale l = English_Base();
    l.name = "English (United Kingdom)";
    l.short_date = "dd/mm/yyyy";
    l.medium_date = "dd-mmm-yy";
    l.long_date = "dd mmmm yyyy";
    l.long_time = "hh:mm:ss";
    l.medium_time = "hh:mm AM/PM";
    l.short_time = "hh:mm";
    l.day_before_month = true;
    l.first_day_of_week = 2;
    // Two bytes in UTF-8, so the string's size is 2 for one visible character.
    l.currency_symbol = "\xC2\xA3";  // pound sign
    return l;
}

Locale English_United_States() {
    Locale l = English_Base();
    l.name = "English (United States)";
    l.short_date = "m/d/yyyy";
    l.medium_date = "dd-mmm-yy";
    l.long_date = "dddd, mmmm dd, yyyy";
    l.long_time = "h:mm:ss AM/PM";
    l.medium_time = "hh:mm AM/PM";
    l.short_time = "hh:mm";
    l.day_before_month = false;
    l.first_day_of_week = 1;
    l.currency_symbol = "$";
    return l;
}

// This refers to the live setting, not a snapshot: a later Set_Locale changes what a kept
// reference shows.
const Locale& Current_Locale() { return Current(); }

void Set_Locale(Locale locale) { Current() = std::move(locale); }

// The member initialiser copies the old setting before the body overwrites it.
Locale_Scope::Locale_Scope(Locale locale) : previous_(Current()) { Current() = std::move(locale); }

// Nested scopes must end in reverse order to restore properly, and a Set_Locale made inside the
// scope is lost here.
Locale_Scope::~Locale_Scope() { Current() = std::move(previous_); }

}  // namespace vb
