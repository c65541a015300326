// colTimeSettings: an ordered keyed list of clsTimeSetting; the working-time
// reads key each period by its id as text.
#pragma once

#include <memory>
#include <string_view>

#include "services/core/clsTimeSetting.h"
#include "services/masterdata/Record_List.h"
#include "vb/Variant.h"

class colTimeSettings : public Record_List<clsTimeSetting> {
public:
    // StartDay is taken and dropped: the record has no place for it.
    std::shared_ptr<clsTimeSetting> Add(const vb::Variant& Id, const vb::Variant& DateFrom, const vb::Variant& DateTo,
                                        const vb::Variant& StartDay, const vb::Variant& ValidationWeekly,
                                        const vb::Variant& ValidationDaily, const vb::Variant& MonMinMins,
                                        const vb::Variant& TueMinMins, const vb::Variant& WedMinMins,
                                        const vb::Variant& ThurMinMins, const vb::Variant& FriMinMins,
                                        const vb::Variant& SatMinMins, const vb::Variant& SunMinMins,
                                        const vb::Variant& WeeklyTotal, const vb::Variant& SystemDefault,
                                        const vb::Variant& ResourceID, std::string_view sKey = {});
    // Appends an existing record the same way; True.
    bool Add_Class(const std::shared_ptr<clsTimeSetting>& pobjTimeSetting, std::string_view sKey = {});
    // Whether a member stands under that key.
    bool ItemExists(std::string_view sKey) const { return Has_Key(sKey); }
};
