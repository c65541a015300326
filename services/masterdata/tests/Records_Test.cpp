// The hierarchy records and their keyed collections, without a database:
// empty new records, keys by id text, duplicate keys and the conversions
// that Add makes.
#include <gtest/gtest.h>

#include <functional>

#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"
#include "services/masterdata/colClients.h"
#include "services/masterdata/colItems.h"
#include "services/masterdata/colPhases.h"
#include "services/masterdata/colProjects.h"
#include "services/masterdata/colTasks.h"
#include "vb/Error.h"

namespace {

// Runs the record classes and their collections directly, with no fixture or shared state.
// Refusals are checked through Error_Number, which runs a call and gives the number of the
// vb::Error it threw, or 0 when it threw nothing. The tests then look at Count, to show that a
// refused add left the collection as it was. An exception of another type passes through and fails
// the test.
long Error_Number(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

// Only the budget time and the key vary. The id stays "7" whatever the key, so a refusal comes
// from one of those two.
std::shared_ptr<clsClient> Add_Client(colClients& list, const std::string& budget_time, const std::string& key) {
    return list.Add("Stop", 1.5, 2.5, budget_time, "Acme", vb::Variant("7"), "1 High St", "AB1", "01", "02",
                    "a@b", "Ann", "03", "c@d", "1", "OC", "OH", "SC", "SH", "2024 03 05 00:00:00", key);
}

TEST(Records, NewRecordsAreEmpty) {
    clsClient client;
    EXPECT_TRUE(client.Id.IsEmpty());
    EXPECT_EQ(client.ClientName, "");
    EXPECT_EQ(client.BudgetTime, 0);
    clsProject project;
    EXPECT_EQ(project.ProjectID, 0);
    EXPECT_EQ(project.BudgetTime, "");
    clsPhase phase;
    EXPECT_EQ(phase.PhaseID, 0);
    clsTask task;
    EXPECT_EQ(task.TaskID, 0);
    EXPECT_EQ(task.TaskComplete, 0);
}

TEST(Records, ItemsAddedByObjectAreFoundByTheirId) {
    colItems items;
    auto seven = std::make_shared<clsItem>();
    seven->Key = vb::Variant(7);
    items.AddObject(seven);
    items.Add(vb::Variant(8), vb::Variant("Eight"), vb::Variant("1"), vb::Variant(""));  // no key
    EXPECT_TRUE(items.ItemExists(7));
    EXPECT_FALSE(items.ItemExists(8));
    EXPECT_EQ(items.Item("7"), seven);
    // A long asks by position, counted from 1, and a text asks by key. The item without a key can
    // be reached by position only.
    EXPECT_EQ(items.Item(2L)->Value, vb::Variant("Eight"));
    EXPECT_EQ(Error_Number([&] { items.AddObject(seven); }), vb::vbErrDuplicateKey);
    EXPECT_EQ(items.Count(), 2);
}

TEST(Records, ProjectsAddedByObjectAreFoundByTheirId) {
    colProjects projects;
    EXPECT_FALSE(projects.ProjectExists(12));
    auto p = std::make_shared<clsProject>();
    p->ProjectID = 12;
    projects.AddObject(p);
    EXPECT_TRUE(projects.ProjectExists(12));
    // 1 is the start of "12", so this fails if keys are ever matched by a part of their text.
    EXPECT_FALSE(projects.ProjectExists(1));
    EXPECT_EQ(projects.Item("12"), p);
}

TEST(Records, DuplicateKeysFailAndKeylessMembersKeepTheirOrder) {
    colPhases phases;
    auto add = [&](long id, const std::string& key) {
        return phases.Add(id, "P" + std::to_string(id), 3, "Proj", 4, "Cli", "", "1", "0", "", "", "", "", "", "60",
                          0, 0, "Warn", "", key);
    };
    add(1, "1");
    // Phase 2 is offered under phase 1's key. The count of 1 below shows that it was not added.
    EXPECT_EQ(Error_Number([&] { add(2, "1"); }), vb::vbErrDuplicateKey);
    EXPECT_EQ(phases.Count(), 1);
    add(3, "");
    add(4, "");
    ASSERT_EQ(phases.Count(), 3);
    EXPECT_EQ(phases.Item(2L)->PhaseID, 3);
    EXPECT_EQ(phases.Item(3L)->PhaseID, 4);
    long sum = 0;
    // Builds the order as digits: 1, then 1 * 10 + 3 = 13, then 13 * 10 + 4 = 134. Any other order
    // gives another number.
    for (const auto& p : phases) sum = sum * 10 + p->PhaseID;
    EXPECT_EQ(sum, 134);
    phases.Remove("1");
    EXPECT_EQ(phases.Count(), 2);
    // An unknown key and a position past the end raise different errors, so callers can tell them
    // apart.
    EXPECT_EQ(Error_Number([&] { phases.Item("1"); }), vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(Error_Number([&] { phases.Item(9L); }), vb::vbErrSubscriptOutOfRange);
}

TEST(Records, ClientBudgetTimeTextBecomesANumberOrNothingIsAdded) {
    colClients clients;
    auto c = Add_Client(clients, "90", "7");
    EXPECT_EQ(c->BudgetTime, 90);
    EXPECT_EQ(c->Id, vb::Variant("7"));
    EXPECT_EQ(c->OvertimeCostCode, "OC");
    EXPECT_EQ(c->StandardChargeCode, "SH");
    // Empty text is not taken as 0. Keys "8" and "9" are unused, so the error can only come from
    // the conversion.
    EXPECT_EQ(Error_Number([&] { Add_Client(clients, "", "8"); }), vb::vbErrTypeMismatch);
    EXPECT_EQ(Error_Number([&] { Add_Client(clients, "lots", "9"); }), vb::vbErrTypeMismatch);
    EXPECT_EQ(clients.Count(), 1);
}

TEST(Records, TaskProjectIdMustBeANumber) {
    colTasks tasks;
    // The key is empty, so repeated adds of task 1 cannot collide.
    auto add = [&](const vb::Variant& project) {
        return tasks.Add(1, project, 2, 3, "C", "Pr", "Ph", "T", "Stop", "0", "1", "", "", "", "", "", "", "30", 0,
                         0, "", "", 1, "");
    };
    EXPECT_EQ(add(vb::Variant("15"))->ProjectID, 15);
    EXPECT_EQ(Error_Number([&] { add(vb::Variant("x")); }), vb::vbErrTypeMismatch);
    EXPECT_EQ(tasks.Count(), 1);
    EXPECT_EQ(tasks.Item(1L)->TaskComplete, 1);
}

}  // namespace
