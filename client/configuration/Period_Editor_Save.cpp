// The period editor's save: the check over every pair of dated periods on
// their held dates, the write inside the host's transaction, and the audit
// events of what changed since the periods were read.
#include <algorithm>
#include <array>
#include <vector>

#include "Client_Session.h"
#include "Period_Editor.h"
#include "Period_Rules.h"
#include "services/core/Save_Retry.h"
#include "services/core/clsSystemManager.h"
#include "services/core/colAuditTrailEvents.h"
#include "services/core/colTimeSettings.h"
#include "ui/App.h"
#include "vb/MsgBox.h"

using namespace period_rules;

namespace {

// Check_Periods shows this one text for both of its refusals: two periods that share a day, and a
// single period whose From is not before its To.
constexpr const char* kOverlap_Message =
    "There are overlapping dates.  Please ensure that dates ranges do not overlap.";

// The audited fields, in the order their events are made.
enum class Kind { Date, Minutes, Flag };
// The member pointer lets one loop read the same field from two periods, while the kind picks how
// the values are compared and how they are written as text.
struct Audited_Field {
    const char* name;
    vb::Variant clsTimeSetting::*member;
    Kind kind;
};
// The size must match the rows: a twelfth row would not compile, but a removed row would leave an
// empty entry at the end whose null member pointer the loops would follow.
const std::array<Audited_Field, 11> kAudited = {{
    {"Date From", &clsTimeSetting::DateFrom, Kind::Date},
    {"Date To", &clsTimeSetting::DateTo, Kind::Date},
    {"Monday Hours", &clsTimeSetting::MonMinMins, Kind::Minutes},
    {"Tuesday Hours", &clsTimeSetting::TueMinMins, Kind::Minutes},
    {"Wednesday Hours", &clsTimeSetting::WedMinMins, Kind::Minutes},
    {"Thursday Hours", &clsTimeSetting::ThurMinMins, Kind::Minutes},
    {"Friday Hours", &clsTimeSetting::FriMinMins, Kind::Minutes},
    {"Saturday Hours", &clsTimeSetting::SatMinMins, Kind::Minutes},
    {"Sunday Hours", &clsTimeSetting::SunMinMins, Kind::Minutes},
    {"Validation Daily", &clsTimeSetting::ValidationDaily, Kind::Flag},
    {"Validation Weekly", &clsTimeSetting::ValidationWeekly, Kind::Flag},
}};

// Compares converted values, not the raw variants, so Day_Of decides what counts as a changed date
// and Whole what counts as a changed minimum or flag.
bool Same(const Audited_Field& field, const clsTimeSetting& a, const clsTimeSetting& b) {
    const vb::Variant& x = a.*field.member;
    const vb::Variant& y = b.*field.member;
    if (field.kind == Kind::Date) return Day_Of(x) == Day_Of(y);
    return Whole(x) == Whole(y);
}

}  // namespace

// ---- the save ----------------------------------------------------------------------------

bool Period_Editor::Check_Periods() {
    // With no set loaded there is nothing to refuse, and Write_Periods likewise succeeds without
    // writing.
    if (!m_colTimeSettings) return true;
    struct Span {
        vb::Date from, to;
    };
    // The default period is left out, so its dates can neither overlap another period nor fail the
    // From and To test.
    std::vector<Span> spans;
    for (const auto& period : *m_colTimeSettings)
        if (!Is_Default(*period)) spans.push_back({Day_Of(period->DateFrom), Day_Of(period->DateTo)});
    // The comparison is strict, so a period that starts and ends on the same day is refused. An
    // empty list passes.
    bool clear = std::all_of(spans.begin(), spans.end(), [](const Span& s) { return s.from < s.to; });
    // Both ends count as part of a period: 1 to 10 and 10 to 20 clash on day 10, while 1 to 10 and
    // 11 to 20 pass. Each pair is tested once, and the first clash ends both loops.
    for (std::size_t a = 0; clear && a < spans.size(); ++a)
        for (std::size_t b = a + 1; clear && b < spans.size(); ++b)
            if (spans[a].from <= spans[b].to && spans[b].from <= spans[a].to) clear = false;
    if (!clear) vb::MsgBox(kOverlap_Message, vb::vbExclamation | vb::vbOKOnly, ui::App::Title().toStdString());
    return clear;
}

// The periods are stored before their events, so a false result can come after the periods were
// already written; only the host's rollback undoes them.
bool Period_Editor::Write_Periods(bool with_events, std::string& r_strError_Message) {
    if (!m_colTimeSettings) return true;
    clsSystemManager& manager = session_.System_Manager();
    if (settings_.resource_periods) {
        if (!vb::CBool(manager.Resource_TimeSettings_Save(resource_id_, m_colTimeSettings, r_strError_Message)))
            return false;
    } else {
        // There is no result to test here, so only an exception stops the system-wide save at this
        // step.
        manager.Default_TimeSettings_Save(m_colTimeSettings);
    }
    if (!with_events) return true;
    auto events = std::make_shared<colAuditTrailEvents>();
    Time_Setting_Changed(*events);
    if (events->Count() > 0 && !manager.Save_Audit_Trail(settings_.form_name, events)) {
        // Events that cannot be stored fail the whole save.
        r_strError_Message = std::string(Save_Retry::kGiveUpMessage);
        return false;
    }
    return true;
}

// Matches the two sets by the text of their Ids in three passes: removed, changed, then added. A
// period added and removed again before the save is in neither set and leaves no event.
void Period_Editor::Time_Setting_Changed(colAuditTrailEvents& events) const {
    if (!m_colTimeSettings || !m_colOriginalSettings) return;
    const bool resource = settings_.resource_periods;
    const std::string& prefix = settings_.audit_prefix;
    const long user = session_.UserId();
    auto medium = [](const vb::Variant& date) { return modGeneral::Format_Medium_Date(date); };
    // Dates take the medium form only for a resource's changed periods; added periods and the
    // system-wide set use the plain text.
    auto value_text = [&](const Audited_Field& field, const clsTimeSetting& period, bool changed) {
        const vb::Variant& value = period.*field.member;
        if (field.kind == Kind::Minutes) return Minutes_Text(value);
        if (field.kind == Kind::Date && resource && changed) return medium(value);
        return vb::Text(value);
    };

    for (const auto& original : *m_colOriginalSettings) {
        const std::string id = vb::Text(original->Id);
        const bool kept = std::any_of(m_colTimeSettings->begin(), m_colTimeSettings->end(),
                                      [&](const auto& period) { return vb::Text(period->Id) == id; });
        if (kept) continue;
        const std::string description =
            resource ? "From: " + medium(original->DateFrom) + " to " + medium(original->DateTo)
                     : "From: " + vb::Text(original->DateFrom) + " to " + vb::Text(original->DateTo);
        // A removal is one event with both values empty, so the description alone tells which
        // dates went.
        events.Add(aaDelete, description, vb::Now(), user, prefix, "", "");
    }
    for (const auto& period : *m_colTimeSettings) {
        if (Is_New(*period)) continue;
        const std::string id = vb::Text(period->Id);
        if (!m_colOriginalSettings->ItemExists(id)) continue;
        const clsTimeSetting& original = *m_colOriginalSettings->Item(id);
        // The original dates identify the period, even when the change being recorded is to those
        // dates.
        const std::string description =
            resource ? "Resource:" + resource_name_ + " - From " + medium(original.DateFrom) + " to " +
                           medium(original.DateTo)
                     : "From: " + vb::Text(original.DateFrom) + " to " + vb::Text(original.DateTo);
        // Each differing field makes its own event: new Monday hours and a switched daily
        // validation give two, sharing one description.
        for (const Audited_Field& field : kAudited)
            if (!Same(field, original, *period))
                events.Add(aaAmend, description, vb::Now(), user, prefix + " - " + field.name,
                           value_text(field, original, true), value_text(field, *period, true));
    }
    for (const auto& period : *m_colTimeSettings) {
        if (!Is_New(*period)) continue;
        const std::string description = resource ? "Resource: " + resource_name_
                                                  : "From: " + vb::Text(period->DateFrom) + " to " +
                                                        vb::Text(period->DateTo);
        // An added period records all eleven fields, changed from their defaults or not, so two
        // added periods give 22 events.
        for (const Audited_Field& field : kAudited)
            events.Add(aaNew, description, vb::Now(), user, "New " + prefix + " - " + field.name, "",
                       value_text(field, *period, false));
    }
}
