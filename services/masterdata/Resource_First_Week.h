// The first week of a new resource: the week it is made in, starting on
// its Monday, or the Sunday itself when it is made on a Sunday.  The
// resource window and the user save (a user created as a resource) both
// give a new resource this week, so neither leaves it on the zero date.
#pragma once

#include "vb/Date.h"

inline vb::Date Resource_First_Week(const vb::Date& today) {
    const int weekday = vb::Weekday(today);
    return vb::DateOnly(weekday == 1 ? today : vb::DateAdd("d", -(weekday - 2), today));
}
