// The fixture of the window's life, save, checks, moves and submission
// tests, on each engine: the resource's weeks W1 to W10 (the Mondays from
// 1 January to 4 March 2024, ids 1 to 10, W10 the clock's week), a level-1
// approver with an e-mail address, the minimum daily times (an hour from
// Monday to Friday), the rate defaults, another user "carl" who can hold
// locks, and notices written to an outbox of the test's own.
#pragma once

#include <QPushButton>

#include <filesystem>
#include <memory>
#include <string>

#include "Mail_Reader.h"
#include "TS_Fixture.h"
#include "TS_Messages.h"
#include "testkit/Temp_Folder.h"
#include "ui/ImageCombo.h"
#include "ui/tests/Window_Test_Kit.h"

namespace ts_test {

class Weeks_Test : public Timesheet_Window_Test {
protected:
    static constexpr long kApprover = 2;
    static constexpr long kOther = 3;  // another user, at another desktop

    static vb::Date W(int i) { return vb::DateAdd("d", 7 * (i - 1), vb::DateSerial(2024, 1, 1)); }

    void SetUp() override {
        Timesheet_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Cn().Execute("DELETE FROM tblTimesheets");
        for (int i = 1; i <= 10; ++i) Add_Week(i, kResource, W(i));
        Add_User(kOther, "carl", "Carl", "Cole");
        Cn().Execute("UPDATE tblUsers SET Email = 'bo.boss@example.com' WHERE UserId = ?", {Long_Param(kApprover)});
        Cn().Execute("UPDATE tblResources SET TimeSheetSignOff1 = ? WHERE ResourceId = ?",
                     {Long_Param(kApprover), Long_Param(kResource)});
        Cn().Execute("UPDATE tblDefaultTimeSettings SET ValidationDaily = '1', ValidationWeekly = '0', MonMinMins = 60, "
                     "TueMinMins = 60, WedMinMins = 60, ThurMinMins = 60, FriMinMins = 60, SatMinMins = 0, SunMinMins = 0");
        Default_Rates();
        Grant_Form(2);
        options_->UseEmail = "1";
    }

    // One day of a line of week i.
    void Book(int week, long line, int day, long minutes, long task = 1000) {
        Add_Entry({.line = line, .day = day, .minutes = minutes, .task = task, .description = "work", .week = week,
                   .week_date = W(week)});
    }
    // Two lines of W10, an hour on Monday, Tuesday and Wednesday each.
    void Book_W10() {
        for (int day = 1; day <= 3; ++day) {
            Book(10, 0, day, 60, 1000);
            Book(10, 1, day, 60, 1001);
        }
    }

    // Opens the window as Open Timesheet does.
    frmTimesheet& Open_Window() {
        window_ = std::make_unique<frmTimesheet>(session_);
        window_->Load();
        if (window_->Loaded()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        }
        return *window_;
    }

    void Lock(long week, long user) {
        Cn().Execute("UPDATE tblTimesheets SET Locked = '1', UserID = ? WHERE TimesheetID = ?",
                     {Long_Param(user), Long_Param(week)});
    }
    // "1/1": locked by user 1; "0/..." free.
    std::string Lock_Of(long week) {
        return Rows("SELECT Locked, UserID FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(week)});
    }
    bool Locked_By(long week, long user) { return Lock_Of(week) == "1/" + std::to_string(user) + ";"; }
    void Last_Opened(long week) {
        Insert("tblUserLastTimesheet", {{"UserID", kUser}, {"ResourceID", kResource}, {"TimesheetID", week},
                                        {"TimesheetDate", W(static_cast<int>(week))}});
    }

    // The stored lines of a week: line, minutes and note per row.
    std::string Stored(long week) {
        return Rows("SELECT LineNum, TimeInMins, Notes FROM tblTimesheetData WHERE TimesheetId = ? "
                    "ORDER BY LineNum, WorkDate",
                    {Long_Param(week)});
    }
    // The running totals of the four levels the weeks book to.
    std::string Running_Totals() {
        return Rows("SELECT TotalCharge, TotalCost, TotalTime FROM tblClients") +
               Rows("SELECT TotalCharge, TotalCost, TotalTime FROM tblProjects") +
               Rows("SELECT TotalCharge, TotalCost, TotalTime FROM tblPhases ORDER BY PhaseID") +
               Rows("SELECT TotalCharge, TotalCost, TotalTime FROM tblTasks ORDER BY TaskID");
    }
    long State_Of(long week) {
        return vb::CLng(vb::Variant(Value("SELECT StatusID FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(week)})));
    }

    QPushButton& Button(const char* name) { return ui::test::Control<QPushButton>(*window_, QLatin1String(name)); }
    void Press_Button(const char* name) { ui::test::Click(Button(name)); }
    void Movement(const char* key) { window_->imgcboMoveOptions().Select(QLatin1String(key)); }

    std::filesystem::path Outbox() const { return data_.Path() / "hourvane" / "outbox"; }

    hv::test::Temp_Folder data_{"hv-ts-data"};
    hv::test::Data_Home_Scope data_home_{data_.Path()};
};

}  // namespace ts_test
