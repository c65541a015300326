// colTimeSettings: Add builds a period from its arguments; Add_Class appends
// one the caller already has.
#include "services/core/colTimeSettings.h"

#include "vb/Error.h"

// Offers two ways into the list of periods: one builds the record from loose Variants, the other
// takes a record that already exists. Both end in Append, so keys follow the same rules either
// way. Values are stored as given, with no conversion or range check here.
std::shared_ptr<clsTimeSetting> colTimeSettings::Add(
    const vb::Variant& Id, const vb::Variant& DateFrom, const vb::Variant& DateTo, const vb::Variant& /*StartDay*/,
    const vb::Variant& ValidationWeekly, const vb::Variant& ValidationDaily, const vb::Variant& MonMinMins,
    const vb::Variant& TueMinMins, const vb::Variant& WedMinMins, const vb::Variant& ThurMinMins,
    const vb::Variant& FriMinMins, const vb::Variant& SatMinMins, const vb::Variant& SunMinMins,
    const vb::Variant& WeeklyTotal, const vb::Variant& SystemDefault, const vb::Variant& ResourceID,
    std::string_view sKey) {
    auto setting = std::make_shared<clsTimeSetting>();
    setting->Id = Id;
    setting->DateFrom = DateFrom;
    setting->DateTo = DateTo;
    setting->ValidationWeekly = ValidationWeekly;
    setting->ValidationDaily = ValidationDaily;
    setting->MonMinMins = MonMinMins;
    setting->TueMinMins = TueMinMins;
    setting->WedMinMins = WedMinMins;
    setting->ThurMinMins = ThurMinMins;
    setting->FriMinMins = FriMinMins;
    setting->SatMinMins = SatMinMins;
    setting->SunMinMins = SunMinMins;
    setting->WeeklyTotal = WeeklyTotal;
    setting->SystemDefault = SystemDefault;
    setting->ResourceID = ResourceID;
    return Append(std::move(setting), sKey);
}

bool colTimeSettings::Add_Class(const std::shared_ptr<clsTimeSetting>& pobjTimeSetting, std::string_view sKey) {
    // Tested before Append, so a null pointer raises an error and the list stays as it was.
    if (!pobjTimeSetting) vb::Raise(vb::vbErrObjectNotSet);
    Append(pobjTimeSetting, sKey);
    // True is the only value returned; a failure such as a duplicate key leaves as an error.
    return true;
}
