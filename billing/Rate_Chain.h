// The dated-rate chain that charge codes and tax codes share: rates of one
// code stand together in live-date order, each ID is its position, each
// rate links to the one before within its code, and the last rate of a
// code is its live one.  `live` names the flag (IsLive, IsActive).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "vb/Collection.h"
#include "vb/Date.h"

namespace QX_Billing::Rate_Chain {

inline vb::Date Day_After(vb::Date d) { return vb::Date(d.Serial() + 1); }
inline vb::Date Day_Before(vb::Date d) { return vb::Date(d.Serial() - 1); }

// Loading: links the rate just read to the one read before it.
template <class Rate>
void Link(Rate* previous, Rate& next, bool Rate::*live) {
    if (!previous) return;
    if (previous->Code != next.Code) {
        previous->*live = true;
        return;
    }
    next.EarliestDate = Day_After(previous->LiveDate);
    next.PreviousRateID = previous->ID;
    previous->LastDate = Day_Before(next.LiveDate);
}

// The 1-based position of the live rate of a code (exact comparison), 0
// when there is none.
template <class Rate>
long Find_Live(const vb::Collection<std::shared_ptr<Rate>>& list, std::string_view code, bool Rate::*live) {
    for (long i = 1; i <= list.Count(); ++i) {
        const Rate& rate = *list.Item(i);
        if (rate.*live && rate.Code == code) return i;
    }
    return 0;
}

// Puts a rate at `position` (1..Count+1).  Every entry behind moves one
// place back with ID its new position, and every link to a moved entry
// follows it, so each link still names the same rate.
template <class Rate>
void Insert(vb::Collection<std::shared_ptr<Rate>>& list, long position, std::shared_ptr<Rate> rate) {
    for (const auto& entry : list)
        if (entry->PreviousRateID >= position) ++entry->PreviousRateID;
    if (position > list.Count()) list.Add(std::move(rate));
    else list.Add(std::move(rate), {}, vb::Collection_Position(position));
    for (long i = position + 1; i <= list.Count(); ++i) list.Item(i)->ID = static_cast<std::int32_t>(i);
}

// A new rate behind the live rate `old` at `position`: it carries on the
// old one's values, starts today or, when the old one began today or
// later, the day after the old one's live date; the old one ends the day
// before.  So the two never overlap and leave no gap.
template <class Rate>
void Follow(vb::Collection<std::shared_ptr<Rate>>& list, long position, Rate& old, std::shared_ptr<Rate> fresh,
            bool Rate::*live) {
    fresh->ID = static_cast<std::int32_t>(position + 1);
    fresh->PreviousRateID = old.ID;
    fresh->EarliestDate = Day_After(old.LiveDate);
    (*fresh).*live = true;
    const vb::Date today = vb::Today();
    fresh->LiveDate = fresh->EarliestDate > today ? fresh->EarliestDate : today;
    old.*live = false;
    old.LastDate = Day_Before(fresh->LiveDate);
    Insert(list, position + 1, std::move(fresh));
}

}  // namespace QX_Billing::Rate_Chain
