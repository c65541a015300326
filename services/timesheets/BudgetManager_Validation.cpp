// clsTS_Budget_Manager, the budget validation of a save: per level, the
// running total each entity reaches with this save against its charge,
// cost and time budgets, answered as warn, stop or future responses.  The
// comparisons are in 32-bit floats, as the budgets have always been
// compared; a budget of 0 (or none) means no check.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "services/timesheets/BudgetManager_Common.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "vb/Date.h"
#include "vb/Strings.h"

using namespace budget;

namespace {

struct Measure {
    int field;              // in budgets, totals and adjustments
    std::string_view text;  // in the messages
    long base;              // of the response code
};
constexpr Measure kMeasures[] = {{2, " charges ", 0}, {3, " costs ", 4}, {4, " time ", 8}};

// Response code offsets by the action the indicator asks for.
constexpr long kStop = 0;
constexpr long kFuture = 1;
constexpr long kWarn = 2;

// An entity's running total and this save's adjustment, each field's text
// read as a 32-bit float when first asked for.
class Lookups {
public:
    explicit Lookups(const clsTS_Budget_Manager::Level_State& state)
        : totals_(state.Totals), adjustments_(state.Adjustments) {}

    // What an entity's running total becomes with this save, in 32 bits:
    // the total read when the check set up, plus this save's adjustment (0
    // when the save leaves the entity alone).
    float Reached(double id, int field) {
        const float total = totals_.Read(id, field);
        const float adjustment = adjustments_.Read(id, field);
        return static_cast<float>(total + adjustment);
    }

private:
    struct Rows {
        explicit Rows(const Budget_Array& array) : array(array), ids(Ids_Of(array)), read(ids.size()) {}
        // Field 2 to 4 of the row of `id`, 0 when there is none.
        float Read(double id, int field) {
            const long row = Row_Of(ids, id);
            if (!row) return 0.0f;
            Cell& cell = read[static_cast<size_t>(row - 1)][static_cast<size_t>(field - 2)];
            if (!cell.known) cell = {Single(array(field, row)), true};
            return cell.value;
        }
        struct Cell {
            float value = 0;
            bool known = false;
        };
        const Budget_Array& array;
        std::vector<double> ids;
        std::vector<std::array<Cell, 3>> read;
    };
    Rows totals_, adjustments_;
};

std::string Indicator(const vb::Variant& text) { return vb::LCase(vb::Trim(vb::Text(text))); }

std::string Warning(const Level_Info& info, const Measure& measure, const std::string& name) {
    return "The" + std::string(measure.text) + std::string(info.warning_word) + name + " has been exceeded.";
}

std::string Refusal(const Level_Info& info, const Measure& measure, const std::string& name) {
    return std::string(info.stop_word) + name + " can't be used, the" + std::string(measure.text) +
           "budget has been exceeded.";
}

// The first response of every distinct code and message, in order.  The
// keys compare without regard to case, as the collection's always have.
std::shared_ptr<colTCResponses> Distinct(const colTCResponses& responses) {
    auto distinct = std::make_shared<colTCResponses>();
    for (const auto& response : responses) {
        try {
            distinct->Add(response->Message, response->TC_Type, std::to_string(response->TC_Type) + response->Message);
        } catch (const vb::Error& e) {
            if (e.number != vb::vbErrDuplicateKey) throw;
        }
    }
    return distinct;
}

}  // namespace

void clsTS_Budget_Manager::Budgets_Compare() {
    Check_Step("Budgets_Compare", [&] {
        TS_Budgets_Get(m_levels[Client].IDs, m_levels[Project].IDs, m_levels[Phase].IDs, m_levels[Task].IDs,
                       m_levels[Client].Budgets, m_levels[Project].Budgets, m_levels[Phase].Budgets,
                       m_levels[Task].Budgets);
    });
}

std::shared_ptr<colTCResponses> clsTS_Budget_Manager::Budgets_Validation_Project_Budget() {
    return Check_Step(Info(Project).validation, [&] { return Budgets_Validation(Project); });
}

std::shared_ptr<colTCResponses> clsTS_Budget_Manager::Budgets_Validation_Client_Budget() {
    return Check_Step(Info(Client).validation, [&] { return Budgets_Validation(Client); });
}

std::shared_ptr<colTCResponses> clsTS_Budget_Manager::Budgets_Validation_Phase_Budget() {
    return Check_Step(Info(Phase).validation, [&] { return Budgets_Validation(Phase); });
}

std::shared_ptr<colTCResponses> clsTS_Budget_Manager::Budgets_Validation_Task_Budget() {
    return Check_Step(Info(Task).validation, [&] { return Budgets_Validation(Task); });
}

// The one routine behind the four validations; it reads the state only.
std::shared_ptr<colTCResponses> clsTS_Budget_Manager::Budgets_Validation(Budget_Level level) {
    const Level_Info& info = Info(level);
    const Level_State& state = m_levels[level];
    const vb::Array2D& budgets = state.Budgets;
    const long budget_last = Last_Row(budgets);
    const long summary_last = Last_Row(state.Summary_NewValues);
    const long entries_last = Last_Row(state.TS_NewValues);
    Lookups rows(state);
    // Each budget row's id, budgets and indicator read once; the ids
    // apart, for the look-ups.
    struct Budget_Row {
        std::array<float, 3> budget{};  // charge, cost, time
        std::string indicator;
    };
    std::vector<Budget_Row> budget_rows;
    budget_rows.reserve(static_cast<size_t>(budget_last));
    std::vector<double> budget_ids;
    budget_ids.reserve(static_cast<size_t>(budget_last));
    for (long r = 1; r <= budget_last; ++r) {
        budget_ids.push_back(vb::CDbl(budgets(1, r)));
        Budget_Row& row = budget_rows.emplace_back();
        for (const Measure& measure : kMeasures)
            row.budget[static_cast<size_t>(measure.field - 2)] = vb::CSng(budgets(measure.field, r));
        row.indicator = Indicator(budgets(5, r));
    }
    std::vector<double> summary_ids;
    summary_ids.reserve(static_cast<size_t>(summary_last));
    for (long s = 1; s <= summary_last; ++s) summary_ids.push_back(Number(state.Summary_NewValues(1, s)));

    auto responses = std::make_shared<colTCResponses>();
    for (const Measure& measure : kMeasures) {
        const size_t at = static_cast<size_t>(measure.field - 2);
        // Warn and stop: each entity with entries in this save, by id.
        for (const double id : summary_ids) {
            const long b = Row_Of(budget_ids, id);
            if (!b) continue;  // no budget row: the entity is gone from its table
            const Budget_Row& row = budget_rows[static_cast<size_t>(b - 1)];
            const float budget = row.budget[at];
            if (!(budget > 0.0f)) continue;
            if (!(budget < rows.Reached(id, measure.field))) continue;
            const std::string name = vb::Text(budgets(6, b));
            if (row.indicator == "warn")
                responses->Add(Warning(info, measure, name), measure.base + kWarn);
            else if (row.indicator == "stop")
                responses->Add(Refusal(info, measure, name), measure.base + kStop);
        }
        // Future: each entry dated after the entity's stop date, by calendar day.
        for (long r = 1; r <= budget_last; ++r) {
            const Budget_Row& row = budget_rows[static_cast<size_t>(r - 1)];
            const float budget = row.budget[at];
            if (!(budget > 0.0f)) continue;
            if (row.indicator != "future") continue;
            if (!(budget < rows.Reached(budget_ids[static_cast<size_t>(r - 1)], measure.field))) continue;
            const std::string id_text = vb::Text(budgets(1, r));
            const std::string stop_text = vb::Trim(vb::Text(budgets(7, r)));
            // No stop date: every entry is after it.
            const bool no_stop = stop_text.empty();
            const vb::Date stop_day = no_stop ? vb::Date() : vb::DateValue(stop_text);
            const std::string name = vb::Text(budgets(6, r));
            for (long e = 1; e <= entries_last; ++e) {
                if (state.TS_NewValues(1, e) != id_text) continue;
                if (!no_stop && !(vb::DateValue(state.TS_NewValues(5, e)) > stop_day)) continue;
                // At task level a future refusal is the whole answer so far.
                if (level == Task) responses = std::make_shared<colTCResponses>();
                responses->Add(Refusal(info, measure, name), measure.base + kFuture);
            }
        }
    }
    if (responses->Count() > 1) Filter_Responses(level, responses);
    return responses;
}

// Filter_Client_Responses ... Filter_Task_Responses: one behaviour.
std::shared_ptr<colTCResponses> clsTS_Budget_Manager::Filter_Responses(Budget_Level level,
                                                                       std::shared_ptr<colTCResponses>& r_colResponses) {
    return Trap_At(Info(level).filter, [&] {
        r_colResponses = Distinct(*r_colResponses);
        return r_colResponses;
    });
}

// Kept with the others; no member calls it.
std::shared_ptr<colTCResponses> clsTS_Budget_Manager::Filter_Collection(std::shared_ptr<colTCResponses>& r_colResponses) {
    return Trap_At("Filter_Collection", [&] {
        r_colResponses = Distinct(*r_colResponses);
        return r_colResponses;
    });
}
