// The timesheet records and their collections without a database: new
// records hold their types' defaults, and every collection keeps the list
// rules (keys optional, duplicates refused, order kept across removals).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/timesheets/clsTimesheet_Times.h"
#include "services/timesheets/colLockedTimesheets.h"
#include "services/timesheets/colTCResponses.h"
#include "services/timesheets/colTSCharges.h"
#include "services/timesheets/colTSTaskComplete.h"
#include "services/timesheets/colTimeSheetRows.h"
#include "services/timesheets/colTimesheets.h"
#include "vb/Error.h"

namespace {

// Gives 0 when the call raises nothing, so a test for "not 0" means that it failed. Exceptions of
// other types pass through and fail the test.
long Error_Number(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

TEST(TimesheetRecords, NewTimesRecordIsFalseAndZero) {
    // Declared without an initialiser on purpose: plain numbers and flags would be indeterminate
    // here if the record did not set them itself.
    clsTimesheet_Times t;
    EXPECT_FALSE(t.Weekly);
    EXPECT_FALSE(t.Daily);
    for (auto v : {t.Week, t.Mon, t.Tue, t.Wed, t.Thu, t.Fri, t.Sat, t.Sun}) EXPECT_EQ(v, 0);
}

TEST(TimesheetRecords, AddStoresEveryFieldAndReturnsTheMember) {
    colTimesheets list;
    // The arguments are positional and neighbours share types. Distinct values, such as resource 3
    // before state 2, would reveal two swapped fields.
    auto added = list.Add(7, "10/03/2003", "12/03/2003 10:00:00", 3, 2, "Ann", "450", "late", "3-7");
    EXPECT_EQ(list.Item("3-7"), added);
    EXPECT_EQ(added->TimeSheetId, 7);
    EXPECT_EQ(added->TimeSheetDate, "10/03/2003");
    EXPECT_EQ(added->SUBMITDATE, "12/03/2003 10:00:00");
    EXPECT_EQ(added->ResourceID, 3);
    EXPECT_EQ(added->StatusID, 2);
    EXPECT_EQ(added->Resource_Name, "Ann");
    EXPECT_EQ(added->Total_Hours, "450");
    EXPECT_EQ(added->RejectNotes, "late");

    colLockedTimesheets locks;
    auto lock = locks.Add(1, 2, 3, "lock", "start", "user", "resource");
    EXPECT_EQ(lock->UserID, 3);
    EXPECT_EQ(lock->ResourceName, "resource");

    colTSCharges charges;
    EXPECT_TRUE(charges.Add(1, 2, 3, true, 1.5f, 2.5f, 3.5f, 4.5f)->OverTime);
}

// Only keys are checked for duplicates: two members with equal contents and no key both stay.
// Positions count from 1, and a text passed to Item is looked up as a key, so "5" matches neither
// a position nor the TaskID.
TEST(TimesheetRecords, MembersWithoutKeyAreReachedByPositionOnly) {
    colTSTaskComplete tasks;
    tasks.Add(5, vb::DateSerial(2003, 3, 10), "Draw");
    tasks.Add(5, vb::DateSerial(2003, 3, 10), "Draw");
    EXPECT_EQ(tasks.Count(), 2);
    EXPECT_EQ(tasks.Item(2)->TaskID, 5);
    EXPECT_NE(Error_Number([&] { tasks.Item("5"); }), 0);
}

TEST(TimesheetRecords, DuplicateKeyRaises457AndAddsNothing) {
    colTCResponses responses;
    responses.Add("first", 0, "k");
    // The refused member must not replace the one already stored under the key.
    EXPECT_EQ(Error_Number([&] { responses.Add("second", 2, "k"); }), vb::vbErrDuplicateKey);
    EXPECT_EQ(responses.Count(), 1);
    EXPECT_EQ(responses.Item("k")->Message, "first");
}

TEST(TimesheetRecords, KeyAndPositionGiveTheSameMember) {
    colTimeSheetRows rows;
    rows.Add(9, 1, 0, "c", 0, "p", 0, "ph", 0, "t", "d", false, nullptr, "1");
    rows.Add(9, 2, 0, "c", 0, "p", 0, "ph", 0, "t", "d", true, nullptr, "2");
    EXPECT_EQ(rows.Item("2"), rows.Item(2));
    // With two rows the valid positions are 1 and 2, so 3 is the first one out of range.
    EXPECT_EQ(Error_Number([&] { rows.Item(3); }), vb::vbErrSubscriptOutOfRange);
}

TEST(TimesheetRecords, EnumerationKeepsOrderAfterRemovingFromTheMiddle) {
    colTCResponses responses;
    for (std::string m : {"a", "b", "c", "d"}) responses.Add(m, 1, m);
    // Removal closes the gap: "d" moves from position 4 to 3, and its key must still lead to it
    // there.
    responses.Remove("b");
    std::vector<std::string> seen;
    for (const auto& r : responses) seen.push_back(r->Message);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(responses.Item("d"), responses.Item(3));
}

TEST(TimesheetRecords, MemberOutlivesItsCollection) {
    // Ownership is shared: the pointer that Add returns keeps the member alive after the list is
    // destroyed at the end of the inner block.
    std::shared_ptr<clsTCResponse> kept;
    {
        colTCResponses responses;
        kept = responses.Add("stays", 2);
    }
    EXPECT_EQ(kept->Message, "stays");
}

}  // namespace
