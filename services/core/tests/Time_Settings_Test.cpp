// Working-time settings on both engines: the system default row, the
// system-wide and per-resource saves with their new ids, the period checks
// (a period may share no day with another), the date text and the minutes
// check.
#include <gtest/gtest.h>

#include <vector>

#include "Admin_Fixture.h"
#include "ado/DataType.h"
#include "services/core/Save_Retry.h"
#include "services/core/colTimeSettings.h"

namespace {

using admin_test::Admin_Test;
using General::Long_Param;

// Saves sets of working-time periods through sm_ and checks the outcome twice over: through the
// matching read and through plain SQL on tblDefaultTimeSettings and tblResourceTimeSettings.
// Add_Period builds the sets, whose ids are only placeholders until a save numbers the rows. The
// busy tests put hooks into Save_Retry, and one of them switches General between two connections,
// so the order of its steps matters. Period_Checks derives from this fixture and tests the date
// checks against a fixed set held in memory.
class Time_Settings : public Admin_Test {
protected:
    // A dated period with 7h30 on weekdays.
    static void Add_Period(colTimeSettings& periods, const vb::Variant& id, const std::string& from,
                           const std::string& to, const vb::Variant& system_default = "0",
                           const vb::Variant& weekly_total = 2250) {
        // Five days of 450 minutes give the default weekly total of 2250. Friday goes in as text
        // while the other days are numbers, so each save also meets mixed types. The last argument
        // is the key, the id as text.
        periods.Add(id, from, to, "Monday", "1", "0", 450, 450, 450, 450, "450", 0, 0, weekly_total, system_default,
                    "", vb::Text(id));
    }

    std::string Dated_Rows(const std::string& table) {
        return Rows("SELECT Id, DateFrom, DateTo, ValidationWeekly, ValidationDaily, MonMinMins, FriMinMins, "
                    "WeeklyTotal FROM " + table + " ORDER BY Id");
    }

    // Handed to every resource save, which fills it when it gives up; the retry test reads it.
    // GoogleTest builds a new fixture for each test, so no text carries over from one test to the
    // next.
    std::string message_;
};

TEST_P(Time_Settings, AnEmptyTableGetsTheSystemDefaultRowBack) {
    Cn().Execute("DELETE FROM tblDefaultTimeSettings");
    // The read itself writes the missing row: the StartDay query further down finds it in the
    // table, not only in the returned set.
    auto periods = sm_.Default_TimeSettings_Get();
    // An assertion that ends the test, because the lines after it use the item.
    ASSERT_EQ(periods->Count(), 1);
    const auto& d = periods->Item("1");
    EXPECT_EQ(vb::Text(d->Id), "1");
    EXPECT_EQ(vb::Text(d->SystemDefault), "1");
    EXPECT_EQ(vb::CDate(d->DateFrom), vb::DateSerial(1900, 1, 1));
    EXPECT_EQ(vb::CDate(d->DateTo), vb::DateSerial(2500, 12, 31));
    EXPECT_EQ(vb::Text(d->ValidationWeekly), "1");
    EXPECT_EQ(vb::Text(d->ValidationDaily), "0");
    EXPECT_EQ(vb::Text(d->MonMinMins), "450");
    EXPECT_EQ(vb::Text(d->SatMinMins), "0");
    EXPECT_EQ(vb::Text(d->WeeklyTotal), "2250");
    EXPECT_EQ(vb::Text(d->ResourceID), "");
    EXPECT_EQ(Value("SELECT StartDay FROM tblDefaultTimeSettings"), "Monday");
    // A second read adds nothing.
    EXPECT_EQ(sm_.Default_TimeSettings_Get()->Count(), 1);
}

TEST_P(Time_Settings, TheSystemWideSaveReplacesDatedRowsAndOnlyUpdatesTheDefault) {
    colTimeSettings periods;
    // The two periods give their dates in different forms, day first and year first, and both have
    // to be understood. "New1" and "New2" are no numbers; the save gives the rows 2 and 3, after
    // the default's 1.
    Add_Period(periods, "New1", "01/02/2024", "29/02/2024");
    Add_Period(periods, "New2", "2024 03 01 00:00:00", "2024 03 31 00:00:00");
    auto set = std::make_shared<colTimeSettings>(periods);
    sm_.Default_TimeSettings_Save(set);
    auto read = sm_.Default_TimeSettings_Get();
    ASSERT_EQ(read->Count(), 3);
    // A number picks by position and a text picks by key: Item(2) is the second period, Item("2")
    // the one whose id is 2. The two part ways below, where the third period has id 13.
    EXPECT_EQ(vb::Text(read->Item(2)->Id), "2");
    EXPECT_EQ(vb::CDate(read->Item("2")->DateFrom), vb::DateSerial(2024, 2, 1));
    EXPECT_EQ(vb::CDate(read->Item("3")->DateTo), vb::DateSerial(2024, 3, 31));

    // Saved again with the default changed: the dated periods are numbered
    // afresh from the highest id left after the delete, the default keeps
    // its dates and start day.
    Cn().Execute("UPDATE tblDefaultTimeSettings SET Id = Id + 10 WHERE Id > 1");
    auto again = sm_.Default_TimeSettings_Get();
    EXPECT_EQ(vb::Text(again->Item(3)->Id), "13");
    again->Item("1")->WeeklyTotal = 1800;
    again->Item("1")->ValidationDaily = "1";
    // This change must be ignored: of the three edits to the default, the total and the daily
    // check are stored, while its first day stays 1 January 1900.
    again->Item("1")->DateFrom = "01/01/2000";
    sm_.Default_TimeSettings_Save(again);
    // The save deletes rows 12 and 13, which leaves 1 as the highest id, so the same two periods
    // come back as 2 and 3.
    EXPECT_EQ(Rows("SELECT Id FROM tblDefaultTimeSettings ORDER BY Id"), "1;2;3;");
    EXPECT_EQ(Rows("SELECT WeeklyTotal, ValidationDaily, StartDay FROM tblDefaultTimeSettings WHERE Id = 1"),
              "1800/1/Monday;");
    EXPECT_EQ(vb::CDate(Cn().Execute("SELECT DateFrom FROM tblDefaultTimeSettings WHERE Id = 1")["DateFrom"]),
              vb::DateSerial(1900, 1, 1));

    // A set without the default replaces the dated rows and leaves it.
    auto none = std::make_shared<colTimeSettings>();
    sm_.Default_TimeSettings_Save(none);
    EXPECT_EQ(Rows("SELECT Id, WeeklyTotal FROM tblDefaultTimeSettings"), "1/1800;");
}

TEST_P(Time_Settings, AResourceSaveReplacesItsOwnPeriodsWithIdsAfterTheHighest) {
    colTimeSettings other;
    Add_Period(other, 1, "01/01/2024", "31/01/2024");
    // Resource 9 takes id 1 first, so the periods of resource 5 have to start at 2: ids run
    // through the whole table, not per resource.
    ASSERT_TRUE(vb::CBool(sm_.Resource_TimeSettings_Save(9, std::make_shared<colTimeSettings>(other), message_)));

    colTimeSettings periods;
    Add_Period(periods, "x", "01/01/2024", "31/01/2024");
    // Loose values on purpose, to show what the save makes of them: the weekly check "True" is
    // stored as 0, the daily check 1 as 1, Monday's "abc" as 0 and the total "1600" as a number.
    // The owner is the 5 given to the save, not the 77 in the record.
    periods.Add("y", "01/02/2024", "29/02/2024", "", "True", 1, "abc", 400, 400, 400, 400, 0, 0, "1600", "1", 77,
                "y");
    auto set = std::make_shared<colTimeSettings>(periods);
    ASSERT_TRUE(vb::CBool(sm_.Resource_TimeSettings_Save(5, set, message_)));
    EXPECT_EQ(Rows("SELECT Id, ResourceId, ValidationWeekly, ValidationDaily, MonMinMins, WeeklyTotal "
                   "FROM tblResourceTimeSettings ORDER BY Id"),
              "1/9/1/0/450/2250;2/5/1/0/450/2250;3/5/0/1/0/1600;");

    auto read = sm_.Resource_TimeSettings_Get(5);
    ASSERT_EQ(read->Count(), 2);
    // The period went in under the key "y" and comes back under its new id.
    EXPECT_EQ(vb::CLng(read->Item("3")->Id), 3);
    // It was saved with the default flag set and with a resource id, but a resource's period is
    // read back with "0" and an empty text.
    EXPECT_EQ(vb::Text(read->Item("3")->SystemDefault), "0");
    EXPECT_EQ(vb::Text(read->Item("3")->ResourceID), "");
    EXPECT_EQ(vb::CDate(read->Item("3")->DateFrom), vb::DateSerial(2024, 2, 1));

    // Saving an empty set is how a resource loses all its periods; those of resource 9 must
    // survive it.
    ASSERT_TRUE(vb::CBool(sm_.Resource_TimeSettings_Save(5, std::make_shared<colTimeSettings>(), message_)));
    EXPECT_EQ(sm_.Resource_TimeSettings_Get(5)->Count(), 0);
    EXPECT_EQ(sm_.Resource_TimeSettings_Get(9)->Count(), 1);
}

TEST_P(Time_Settings, AWeeklyTotalThatIsNoNumberFailsAndKeepsTheOldPeriods) {
    colTimeSettings good;
    Add_Period(good, 1, "01/01/2024", "31/01/2024");
    ASSERT_TRUE(vb::CBool(sm_.Resource_TimeSettings_Save(5, std::make_shared<colTimeSettings>(good), message_)));
    colTimeSettings bad;
    // Unlike a day's minutes, where "abc" became 0 in the test above, a weekly total that is no
    // number raises an error.
    Add_Period(bad, 1, "01/03/2024", "31/03/2024", "0", "lots");
    EXPECT_THROW(sm_.Resource_TimeSettings_Save(5, std::make_shared<colTimeSettings>(bad), message_), vb::Error);
    EXPECT_THROW(sm_.Default_TimeSettings_Save(std::make_shared<colTimeSettings>(bad)), vb::Error);
    // Still the first save's row: whatever the failing save had done before it met the bad total
    // must be undone, or resource 5 would be left with no periods.
    EXPECT_EQ(Rows("SELECT Id, ResourceId FROM tblResourceTimeSettings"), "1/5;");
    EXPECT_EQ(Count("tblDefaultTimeSettings"), 1);
}

TEST_P(Time_Settings, TheResourceSaveRetriesWhileBusyAndThenGivesUp) {
    std::vector<int> pauses;
    // The hook below holds this by reference, so raising it to 100 later makes the same hook fail
    // every attempt.
    int fail_first = 2;
    // The first hook is asked before an attempt counts as done and returns an error number to fail
    // it or 0 to let it go on. The second is told the number of each retry, which the test
    // collects.
    Save_Retry::Test_Scope busy(
        [&](std::string_view member, int attempt) -> long {
            EXPECT_EQ(member, "Resource_TimeSettings_Save");
            return attempt <= fail_first ? ado::adErrUnspecified : 0;
        },
        [&](int retry, long) { pauses.push_back(retry); });
    colTimeSettings periods;
    Add_Period(periods, 1, "01/01/2024", "31/01/2024");
    auto set = std::make_shared<colTimeSettings>(periods);
    ASSERT_TRUE(vb::CBool(sm_.Resource_TimeSettings_Save(5, set, message_)));
    // Attempts 1 and 2 fail and the third succeeds, so there are exactly two pauses, numbered from
    // 1.
    EXPECT_EQ(pauses, (std::vector<int>{1, 2}));
    EXPECT_EQ(Count("tblResourceTimeSettings"), 1);

    fail_first = 100;
    pauses.clear();
    const vb::Variant result = sm_.Resource_TimeSettings_Save(6, set, message_);
    // Giving up is reported by a false result and a message, not by an error, so callers have to
    // look at the result.
    EXPECT_FALSE(vb::CBool(result));
    EXPECT_EQ(message_, "The system has been unable to save your changes, please try again later.");
    EXPECT_EQ(pauses.size(), 6u);
    // The one row belongs to resource 5 from the first half; nothing was written for resource 6.
    EXPECT_EQ(Count("tblResourceTimeSettings"), 1);
}

TEST_P(Time_Settings, ASaveWaitsForAnotherDesktopThatHoldsTheNextId) {
    // The other desktop has read the next id under the lock and not yet
    // written it.  This one waits only briefly for a lock, so its save
    // meets the busy failure until the other has written and committed
    // (during the first pause), and then takes the ids after it.
    auto other = Db().New_Connection();
    auto mine = std::make_shared<ado::Connection>();
    // The short wait is essential. One thread drives both connections, and the other commits only
    // from the pause hook, so a save that waited on the lock without limit would never let it get
    // there. One engine takes the limit in the connection string, the other as a setting of the
    // open session.
    if (Kind() == 2) {
        mine->Open(Db().Connection_String() + ";Timeout=20");
    } else {
        mine->Open(Db().Connection_String());
        mine->Execute("SET lock_timeout = '50ms'");
    }
    // MaxPlusOneId works on the connection General holds, so the other desktop's has to be in
    // place before its id is read, and its transaction open so that the lock lasts.
    General::Use_Connection(other, Kind());
    other->BeginTrans();
    const long others_id = General::MaxPlusOneId("tblResourceTimeSettings", "Id");
    ASSERT_EQ(others_id, 1);
    auto others_insert = [&] {
        other->Execute("INSERT INTO tblResourceTimeSettings (Id, ResourceId, WeeklyTotal) VALUES (?, 9, 0)",
                       {Long_Param(others_id)});
        other->CommitTrans();
    };
    bool other_done = false;
    // The empty first hook forces no failure, so a pause can come only from a real lock conflict.
    // The flag keeps a second pause from inserting the same id again.
    Save_Retry::Test_Scope seams({}, [&](int, long) {
        if (!other_done) others_insert();
        other_done = true;
    });

    General::Use_Connection(mine, Kind());
    colTimeSettings periods;
    Add_Period(periods, 1, "01/01/2024", "31/01/2024");
    Add_Period(periods, 2, "01/02/2024", "29/02/2024");
    EXPECT_TRUE(vb::CBool(sm_.Resource_TimeSettings_Save(5, std::make_shared<colTimeSettings>(periods), message_)));
    // Had this save not waited, the other's id would now be taken.
    if (!other_done) {
        EXPECT_NO_THROW(others_insert());
    }
    // Puts the fixture's connection back before the final query and before the two local
    // connections end with the test.
    General::Use_Connection(Connection(), Kind());
    // The other desktop keeps id 1, and the save that waited numbers its two periods 2 and 3.
    EXPECT_EQ(Rows("SELECT Id, ResourceId FROM tblResourceTimeSettings ORDER BY Id"), "1/9;2/5;3/5;");
}

TEST_P(Time_Settings, DeletingPeriodsByIdIgnoresIdsThatAreNotThere) {
    colTimeSettings periods;
    Add_Period(periods, 1, "01/01/2024", "31/01/2024");
    Add_Period(periods, 2, "01/02/2024", "29/02/2024");
    ASSERT_TRUE(vb::CBool(sm_.Resource_TimeSettings_Save(5, std::make_shared<colTimeSettings>(periods), message_)));
    auto ids = std::make_shared<vb::Collection<vb::Variant>>();
    ids->Add(1);
    ids->Add(99);
    // Periods are deleted by id alone, with no resource named. Id 99 matches nothing and raises no
    // error, while id 1 still goes.
    sm_.Resource_TimeSettings_Delete(ids);
    EXPECT_EQ(Rows("SELECT Id FROM tblResourceTimeSettings"), "2;");
}

// The period checks need no database, but run under the same fixture.
class Period_Checks : public Time_Settings {
protected:
    // March and May 2024 are taken and April is free. The system default spans every date the
    // cases use, so the checks must leave it out; if they counted it, no new period could pass.
    std::shared_ptr<colTimeSettings> Periods() {
        auto periods = std::make_shared<colTimeSettings>();
        Add_Period(*periods, "1", "01/01/1900", "31/12/2500", "1");  // the system default
        Add_Period(*periods, "2", "2024 03 01 00:00:00", "2024 03 31 00:00:00");
        Add_Period(*periods, "3", "01/05/2024", "31/05/2024");
        return periods;
    }
};

// `record` is the id of the period being edited, which is not compared with itself; "new" matches
// none of the set. `from_ok` and `to_ok` are the expected answers for the two ends, checked
// separately.
struct Period_Case {
    const char* what;
    const char* record;
    const char* from;
    const char* to;
    bool from_ok;
    bool to_ok;
};

TEST_P(Period_Checks, TheTestedEndMayLieInNoOtherPeriod) {
    const auto periods = Periods();
    // First and last days belong to a period: 31/03 lies in March, so a start there is refused,
    // while 15/04 as the end passes. From 15/02 to 15/04 both ends are free, so both pass with
    // March in between. Both ends fail when the start is not before the end.
    const Period_Case cases[] = {
        {"between the others", "new", "01/04/2024", "30/04/2024", true, true},
        {"starting on another's last day", "new", "31/03/2024", "15/04/2024", false, true},
        {"ending on another's first day", "new", "15/04/2024", "01/05/2024", true, false},
        {"enclosing another: only the tested end counts", "new", "15/02/2024", "15/04/2024", true, true},
        {"enclosing two", "new", "01/01/2024", "31/12/2024", true, true},
        {"inside another", "new", "10/03/2024", "20/03/2024", false, false},
        {"the same day twice", "new", "01/04/2024", "01/04/2024", false, false},
        {"ending before it starts", "new", "30/04/2024", "01/04/2024", false, false},
        {"its own old days", "2", "05/03/2024", "10/04/2024", true, true},
        {"its own old days reaching another", "2", "05/03/2024", "10/05/2024", true, false},
        {"with a time of day", "new", "01/04/2024 18:00:00", "30/04/2024 08:00:00", true, true},
    };
    for (const Period_Case& c : cases) {
        // The tested date comes second and the opposite end last, so the two calls take the dates
        // in reverse order.
        EXPECT_EQ(sm_.Valid_FromDate(c.record, c.from, periods, c.to), c.from_ok) << c.what;
        EXPECT_EQ(sm_.Valid_ToDate(c.record, c.to, periods, c.from), c.to_ok) << c.what;
    }
    // The set is left as it was.
    EXPECT_EQ(periods->Count(), 3);
    // A date that is no date fails as the run time does.
    EXPECT_THROW(sm_.Valid_FromDate("new", "soon", periods, "30/04/2024"), vb::Error);
}

TEST_P(Period_Checks, DatesForTheDatabaseAndMinutesPerDay) {
    // Slashed dates are read day first, so 05/03 is 5 March. A date without a time gets midnight,
    // and an empty text stays empty.
    EXPECT_EQ(sm_.Convert_Time_For_Database("05/03/2024 14:07:09"), "2024 03 05 14:07:09");
    EXPECT_EQ(sm_.Convert_Time_For_Database("2024-03-05"), "2024 03 05 00:00:00");
    EXPECT_EQ(sm_.Convert_Time_For_Database(""), "");

    // A day has 24 * 60 = 1440 minutes, and only this upper limit is checked, so -5 passes. Text
    // counts by its leading number: "1500 minutes" is over the limit, while "abc" has none and
    // passes.
    EXPECT_TRUE(sm_.Validate_MinutesPerDay(1440));
    EXPECT_FALSE(sm_.Validate_MinutesPerDay(1441));
    EXPECT_TRUE(sm_.Validate_MinutesPerDay(-5));
    EXPECT_TRUE(sm_.Validate_MinutesPerDay("abc"));
    EXPECT_FALSE(sm_.Validate_MinutesPerDay("1500 minutes"));
    try {
        sm_.Validate_MinutesPerDay(vb::Null);
        FAIL() << "a Null passed";
    } catch (const vb::Error& e) {
        EXPECT_NE(e.source.find("..clsSystemManager..Validate_MinutesPerDay"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Time_Settings, hv::test::All_Engines(), hv::test::Engine_Test_Name);
// A derived fixture does not inherit the instantiation above; without this line its tests would
// not run on any engine.
INSTANTIATE_TEST_SUITE_P(Engines, Period_Checks, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
