// The running totals over a long, mixed run: three resources, each on its
// own desktop (window and budget manager), saving, moving between weeks
// with and without pending changes, refused by budgets, and failing after
// the apply so the save rolls back.  After every step each running total
// must equal the sum of the stored rows of its level.
#include <gtest/gtest.h>

#include <random>

#include "services/timesheets/tests/Budget_Fixture.h"

namespace budget_test {
namespace {

using M = clsTS_Budget_Manager;

constexpr int kSteps = 500;
constexpr long kResources = 3;
constexpr long kWeeks = 3;

// Task t (0-9) belongs to phase kPhaseOf[t]; phases to projects, projects to clients.
constexpr long kPhaseOf[10] = {100, 100, 100, 101, 101, 110, 110, 200, 200, 200};
long Project_Of(long phase) { return phase == 100 || phase == 101 ? 10 : phase == 110 ? 11 : 20; }
long Client_Of(long project) { return project == 20 ? 2 : 1; }

vb::Date Week_Date(long w) { return vb::DateAdd("d", 7.0 * static_cast<double>(w), vb::DateSerial(2004, 1, 5)); }
long Week_Id(long resource, long w) { return resource * 10 + w; }

class Budget_Invariant : public Budget_Test {
protected:
    void SetUp() override {
        Budget_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add(M::Client, 1, "North");
        Add(M::Client, 2, "South");
        Add(M::Project, 10, "Bridge", 1);
        Add(M::Project, 11, "Tunnel", 1);
        Add(M::Project, 20, "Road", 2);
        for (long phase : {100, 101, 110, 200}) Add(M::Phase, phase, "Phase " + std::to_string(phase), Project_Of(phase));
        for (long t = 0; t < 10; ++t) Add(M::Task, 1000 + t, "Task " + std::to_string(t), kPhaseOf[t]);
        // Budgets that some saves run into: a stop, a warn and a future.
        Set_Budget(M::Task, 1003, 0, 0, 2400, "Stop");
        Set_Budget(M::Project, 11, 3000, 0, 0, "Warn");
        Set_Budget(M::Phase, 200, 0, 1500, 0, "Future", "2004 01 20 00:00:00");
        for (long r = 1; r <= kResources; ++r) {
            for (long w = 0; w < kWeeks; ++w) Add_Week(Week_Id(r, w), r, Week_Date(w));
            managers[static_cast<size_t>(r - 1)] = std::make_unique<M>();
            windows[static_cast<size_t>(r - 1)] =
                std::make_unique<Timesheet_Window>(Cn(), *managers[static_cast<size_t>(r - 1)], r);
            windows[static_cast<size_t>(r - 1)]->Open_Week(Week_Id(r, 0), Week_Date(0));
        }
    }

    std::vector<Line> Random_Week() {
        std::vector<Line> lines;
        const int count = std::uniform_int_distribution<int>(0, 4)(random);
        for (int l = 0; l < count; ++l) {
            const long t = std::uniform_int_distribution<long>(0, 9)(random);
            const long phase = kPhaseOf[t];
            Line line{Client_Of(Project_Of(phase)), Project_Of(phase), phase, 1000 + t, {}};
            for (int d = 0; d < 7; ++d) {
                if (std::uniform_int_distribution<int>(0, 2)(random) != 0) continue;
                const long minutes = 15 * std::uniform_int_distribution<long>(1, 32)(random);
                const double rate = std::uniform_int_distribution<int>(50, 150)(random) / 100.0;
                line.days[static_cast<size_t>(d)] = Cell{minutes, minutes * rate, minutes * rate / 3.0};
            }
            lines.push_back(line);
        }
        return lines;
    }

    std::mt19937 random{20240611};
    std::array<std::unique_ptr<M>, kResources> managers;
    std::array<std::unique_ptr<Timesheet_Window>, kResources> windows;
};

TEST_P(Budget_Invariant, EveryTotalIsTheSumOfItsStoredRowsAfterAMixedRun) {
    const auto fail = [] { vb::Raise(vb::vbErrApplication, "test", "the commit failed"); };
    int saved = 0, refused = 0, moved = 0, rolled_back = 0;
    for (int step = 0; step < kSteps; ++step) {
        Timesheet_Window& window = *windows[std::uniform_int_distribution<size_t>(0, kResources - 1)(random)];
        const long other = std::uniform_int_distribution<long>(0, kWeeks - 1)(random);
        const int what = std::uniform_int_distribution<int>(0, 99)(random);
        if (what < 45) {
            window.Apply(Random_Week()) ? ++saved : ++refused;
        } else if (what < 60) {
            window.Move_To(Week_Id(window.Resource(), other), Week_Date(other), Random_Week());
            ++moved;
        } else if (what < 70) {
            window.Move_To(Week_Id(window.Resource(), other), Week_Date(other), std::nullopt);
        } else if (what < 85) {
            if (window.Apply(Random_Week(), nullptr, fail)) ++rolled_back;
        } else {
            window.Move_To(Week_Id(window.Resource(), other), Week_Date(other), Random_Week(), fail);
            ++rolled_back;
        }
        ASSERT_TRUE(Totals_Match_Stored_Rows()) << "after step " << step << " (" << what << ")";
    }
    // The run took every road: saves, refusals, moves and rollbacks.
    EXPECT_GT(saved, 50);
    EXPECT_GT(refused, 5);
    EXPECT_GT(moved, 30);
    EXPECT_GT(rolled_back, 30);
    long stored_rows = 0;
    ado::Recordset rs = Cn().Execute("SELECT COUNT(*) FROM tblTimesheetData");
    stored_rows = vb::CLng(rs[0]);
    EXPECT_GT(stored_rows, 10);
}

INSTANTIATE_TEST_SUITE_P(Engines, Budget_Invariant, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace budget_test
