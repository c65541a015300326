// The working-time rules in force (the resource's period before the
// default periods, the system default first among those), the minimum-time
// messages word for word, and the overtime warnings.
#include <array>

#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/tests/Timesheet_Fixture.h"

namespace timesheet_test {
namespace {

// Minutes per weekday Monday..Sunday and per week.
struct Period {
    // The first day belongs to the period and the last does not: one from 10 to 17 March covers
    // the 10th but leaves out the 17th.
    vb::Date from, to;
    // Text flags, "1" for on and "0" for off. They switch the daily and the weekly minimum check
    // separately.
    std::string daily = "1", weekly = "1";
    // Monday first. 450 minutes is 07:30, and five such days make the 2250 of the week below; a
    // test that changes one of the two has to change the other itself if they are to agree.
    std::array<long, 7> days = {450, 450, 450, 450, 450, 0, 0};
    long week = 2250;
};

// Every test starts with resource 1 and without default periods, so the only rules in force are
// the ones it adds.
class TimesheetValidation : public Timesheet_Test {
protected:
    void SetUp() override {
        Timesheet_Test::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be asked
        // for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // A default period left in the table would answer for the tests that expect no settings,
        // or would compete with the ones they add.
        Cn().Execute("DELETE FROM tblDefaultTimeSettings");
        Add_Resource(1, "Ann");
    }
    // Writes one period to either settings table. Only the resource table has ResourceId and only
    // the default table has SystemDefault, so `resource` is ignored for the one and
    // `system_default` for the other. Both statements end up with 14 columns and 14 placeholders.
    void Add_Period(const std::string& table, long id, const Period& p, const std::string& system_default = "0",
                    long resource = 1) {
        const bool per_resource = table == "tblResourceTimeSettings";
        std::string sql = "INSERT INTO " + table + " (Id, " + (per_resource ? "ResourceId, " : "") +
                          "DateFrom, DateTo, ValidationDaily, ValidationWeekly, MonMinMins, TueMinMins, WedMinMins, "
                          "ThurMinMins, FriMinMins, SatMinMins, SunMinMins, WeeklyTotal" +
                          (per_resource ? "" : ", SystemDefault") + ") VALUES (?, " + (per_resource ? "?, " : "") +
                          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?" + (per_resource ? "" : ", ?") + ")";
        // Placeholders are filled by position, so these pushes must keep the order of the column
        // list above; a swap of two minute columns would go in without complaint.
        std::vector<ado::Parameter> params = {Long_Param(id)};
        if (per_resource) params.push_back(Long_Param(resource));
        params.push_back(Date_Param(p.from));
        params.push_back(Date_Param(p.to));
        params.push_back(Text_Param(p.daily));
        params.push_back(Text_Param(p.weekly));
        for (long d : p.days) params.push_back(Long_Param(d));
        params.push_back(Long_Param(p.week));
        if (!per_resource) params.push_back(Text_Param(system_default));
        Cn().Execute(sql, params);
    }
    // A week of Monday 10 March 2003 with minutes Monday..Sunday.
    static std::shared_ptr<clsValTimesheet> Week(std::array<std::int16_t, 7> days, std::string date = "10/03/2003") {
        // The date travels as text with the day first: "10/03/2003" is 10 March.
        auto w = std::make_shared<clsValTimesheet>();
        w->ResourceID = 1;
        w->Timesheet_Date = std::move(date);
        w->Mon = days[0];
        w->Tue = days[1];
        w->Wed = days[2];
        w->Thu = days[3];
        w->Fri = days[4];
        w->Sat = days[5];
        w->Sun = days[6];
        // The sum is made as int and then narrowed to 16 bits, so the days together may not pass
        // 32767; seven full days of 1440 minutes come to 10080.
        w->Week = static_cast<std::int16_t>(days[0] + days[1] + days[2] + days[3] + days[4] + days[5] + days[6]);
        return w;
    }
    clsTS_Grid_Manager grid;
};

TEST_P(TimesheetValidation, ResourcePeriodComesBeforeTheDefaults) {
    Add_Period("tblDefaultTimeSettings", 1, {.from = Day(1900, 1, 1), .to = Day(2500, 12, 31)}, "1");
    Period own{.from = Day(2003, 1, 1), .to = Day(2004, 1, 1)};
    // Differs from the default's 2250, so the weekly total alone tells which row answered.
    own.week = 600;
    Add_Period("tblResourceTimeSettings", 7, own);
    EXPECT_EQ(grid.Get_Timesheet_Settings(1, "10/03/2003")->Week, 600);
    EXPECT_EQ(grid.Get_Timesheet_Settings(2, "10/03/2003")->Week, 2250) << "another resource";
}

TEST_P(TimesheetValidation, SystemDefaultWinsAmongDefaultPeriods) {
    Period dated{.from = Day(2003, 1, 1), .to = Day(2003, 6, 1)};
    dated.week = 100;
    // Both periods cover 10 March. The dated one fits more closely and is inserted first, yet the
    // flagged one must win: 2400, not 100.
    Add_Period("tblDefaultTimeSettings", 2, dated, "0");
    Period system{.from = Day(1900, 1, 1), .to = Day(2500, 12, 31)};
    system.week = 2400;
    Add_Period("tblDefaultTimeSettings", 1, system, "1");
    const auto rules = grid.Get_Timesheet_Settings(1, "10/03/2003");
    EXPECT_EQ(rules->Week, 2400);
    EXPECT_TRUE(rules->Daily);
    EXPECT_TRUE(rules->Weekly);
    EXPECT_EQ(rules->Mon, 450);
    EXPECT_EQ(rules->Sat, 0);
}

TEST_P(TimesheetValidation, PeriodCoversItsFirstDayButNotItsEnd) {
    Period p{.from = Day(2003, 3, 10), .to = Day(2003, 3, 17)};
    Add_Period("tblResourceTimeSettings", 1, p);
    EXPECT_NO_THROW(grid.Get_Timesheet_Settings(1, "10/03/2003"));
    // The end date is already outside, so a period ending on the 17th and another starting on it
    // would not both claim that day.
    const vb::Error e = Error_Of([&] { grid.Get_Timesheet_Settings(1, "17/03/2003"); });
    EXPECT_EQ(e.number, -2147221470);
    EXPECT_EQ(e.description, "No settings to validate against found. Contact system administrator.");
    EXPECT_EQ(e.source, "Get_Timesheet_Settings");
}

TEST_P(TimesheetValidation, NoPeriodFailsBothChecks) {
    // With no period in force the check raises an error rather than returning an empty message,
    // which would read as a passed week.
    const vb::Error minimum = Error_Of([&] { grid.Validate_Timesheet(Week({0, 0, 0, 0, 0, 0, 0})); });
    EXPECT_EQ(minimum.number, -2147221470);
    // Only the end of the source is compared, because the error comes up through
    // Validate_Timesheet here; a direct call to Get_Timesheet_Settings gives that name alone.
    EXPECT_TRUE(Ends_With(minimum.source, "..clsTS_Grid_Manager..Validate_Timesheet"));
    const vb::Error overtime =
        Error_Of([&] { grid.TS_OverTime_Validate(std::make_shared<clsTimesheet_Times>(), 1, Day(2003, 3, 10)); });
    EXPECT_EQ(overtime.number, -2147221470);
    EXPECT_EQ(overtime.description, "No settings to validate against found. Contact system administrator.");
}

// One message at most comes back. With Monday at 449 and Wednesday at 10 the week is short too,
// 1809 against 2250, but only Monday is named: days are checked before the week, and the first
// short day ends the search.
TEST_P(TimesheetValidation, MinimumTimeMessages) {
    struct Case {
        const char* name;
        std::string daily, weekly;
        long weekly_minimum;
        std::array<std::int16_t, 7> days;
        std::string expected;
    };
    // The expected texts keep two spaces after the day name. Minimums are shown as hours and
    // minutes, and hours run on past a day: 2400 minutes is 40:00 and 6000 is 100:00.
    const std::string day = "The minimum time allowed for this resource for ";
    const std::string week = "The minimum weekly time allowed for this resource is ";
    const Case cases[] = {
        {"all met", "1", "1", 2250, {450, 450, 450, 450, 450, 0, 0}, ""},
        {"monday and wednesday short", "1", "1", 2250, {449, 450, 10, 450, 450, 0, 0}, day + "Monday  is 07:30"},
        {"friday one minute short", "1", "1", 2250, {450, 450, 450, 450, 449, 0, 0}, day + "Friday  is 07:30"},
        {"days met, week short", "1", "1", 2400, {450, 450, 450, 450, 450, 0, 0}, week + "40:00"},
        {"daily off, week short", "0", "1", 6000, {0, 0, 0, 0, 0, 0, 0}, week + "100:00"},
        {"daily off, days short, week met", "0", "1", 60, {60, 0, 0, 0, 0, 0, 0}, ""},
        {"both off", "0", "0", 6000, {0, 0, 0, 0, 0, 0, 0}, ""},
    };
    long id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's period covers the same week, so the previous one has to go before the next
        // is added.
        Cn().Execute("DELETE FROM tblResourceTimeSettings");
        Period p{.from = Day(2003, 1, 1), .to = Day(2004, 1, 1), .daily = c.daily, .weekly = c.weekly};
        p.week = c.weekly_minimum;
        Add_Period("tblResourceTimeSettings", id++, p);
        EXPECT_EQ(grid.Validate_Timesheet(Week(c.days)), c.expected);
    }
}

TEST_P(TimesheetValidation, SundayMinimumNamesSunday) {
    Period p{.from = Day(2003, 1, 1), .to = Day(2004, 1, 1)};
    // Only Sunday has a minimum, while the week still asks for 2250. The 89 booked minutes miss
    // both, and the day's message is the one returned.
    p.days = {0, 0, 0, 0, 0, 0, 90};
    Add_Period("tblResourceTimeSettings", 1, p);
    EXPECT_EQ(grid.Validate_Timesheet(Week({0, 0, 0, 0, 0, 0, 89})),
              "The minimum time allowed for this resource for Sunday  is 01:30");
}

TEST_P(TimesheetValidation, OvertimeGivesOneWarningPerDayThenTheWeek) {
    // Both minimum checks are off and the warnings below still come, so overtime does not depend
    // on these flags.
    Period p{.from = Day(2003, 1, 1), .to = Day(2004, 1, 1), .daily = "0", .weekly = "0"};
    Add_Period("tblResourceTimeSettings", 1, p);
    auto booked = std::make_shared<clsTimesheet_Times>();
    booked->Mon = 450;
    booked->Tue = 450;
    booked->Wed = 450;
    booked->Thu = 450;
    booked->Fri = 450;
    booked->Week = 2250;
    EXPECT_EQ(grid.TS_OverTime_Validate(booked, 1, Day(2003, 3, 10))->Count(), 0) << "equal is not over";

    // Tuesday is one minute over 450, Saturday one over its 0, and the week two over 2250. The
    // total is set by hand: 4 x 450 + 451 + 1 = 2252.
    booked->Tue = 451;
    booked->Sat = 1;
    booked->Week = 2252;
    const auto responses = grid.TS_OverTime_Validate(booked, 1, Day(2003, 3, 10));
    // Stops the test on a wrong count, since the items read next are numbered from 1 to 3.
    ASSERT_EQ(responses->Count(), 3);
    EXPECT_EQ(responses->Item(1)->Message, "The time for tuesday is over the allocated amount for normal time. ");
    EXPECT_EQ(responses->Item(2)->Message, "The time for saturday is over the allocated amount for normal time. ");
    EXPECT_EQ(responses->Item(3)->Message,
              "The time for the weekly total is over the allocated amount for normal time. ");
    for (const auto& r : *responses) EXPECT_EQ(r->TC_Type, 1);
}

TEST_P(TimesheetValidation, NullMinuteColumnFailsWithTheConversionError) {
    Add_Period("tblResourceTimeSettings", 1, {.from = Day(2003, 1, 1), .to = Day(2004, 1, 1)});
    // A missing minimum is not taken as zero: reading the row fails, even though no other column
    // is empty.
    Cn().Execute("UPDATE tblResourceTimeSettings SET WedMinMins = NULL");
    EXPECT_EQ(Error_Of([&] { grid.Validate_Timesheet(Week({0, 0, 0, 0, 0, 0, 0})); }).number,
              vb::vbErrInvalidUseOfNull);
}

// The tests are parameterised by engine and run only through this instantiation, once for each
// engine.
INSTANTIATE_TEST_SUITE_P(Engines, TimesheetValidation, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace timesheet_test
