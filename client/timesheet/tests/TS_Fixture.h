// The timesheet tests' database: on each engine, one client with a project,
// two phases and three tasks (two named alike), a resource and its user, the week of Monday 4
// March 2024 and entries added by the tests; the service objects the
// window uses, a fixed clock, a message-box responder, and a modal driver
// that records what the error window showed.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Client_Globals.h"
#include "TS_Session.h"
#include "frmTimesheet.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/testing/Services_Fixture.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"
#include "testkit/Clock_Scope.h"
#include "testkit/Settings_Scope.h"
#include "ui/App.h"
#include "ui/Error_Window_Log.h"
#include "ui/DataGrid.h"
#include "ui/Form.h"
#include "ui/TextBox.h"
#include "ui/Modal_Driver.h"
#include "vb/MsgBox.h"

namespace ts_test {

using services_test::Double_Param;
using services_test::Long_Param;
using services_test::Text_Param;

// A trigger that refuses the fifth row written to a week, so a save fails
// half-way through its inserts.
inline void Refuse_Fifth_Insert(ado::Connection& cn, bool file_database) {
    if (file_database) {
        cn.Execute(
            "CREATE TRIGGER refuse_fifth BEFORE INSERT ON tblTimesheetData WHEN (SELECT COUNT(*) FROM tblTimesheetData "
            "WHERE TimesheetId = NEW.TimesheetId) >= 4 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
        return;
    }
    cn.Execute(
        "CREATE FUNCTION refuse_fifth() RETURNS trigger AS $$ BEGIN IF (SELECT COUNT(*) FROM tblTimesheetData "
        "WHERE TimesheetId = NEW.TimesheetId) >= 4 THEN RAISE EXCEPTION 'refused by the test'; END IF; "
        "RETURN NEW; END $$ LANGUAGE plpgsql");
    cn.Execute("CREATE TRIGGER refuse_fifth BEFORE INSERT ON tblTimesheetData FOR EACH ROW EXECUTE FUNCTION refuse_fifth()");
}
inline void Allow_Inserts(ado::Connection& cn, bool file_database) {
    cn.Execute(file_database ? "DROP TRIGGER refuse_fifth" : "DROP TRIGGER refuse_fifth ON tblTimesheetData");
}

class Timesheet_Test : public services_test::Services_Test {
protected:
    static constexpr long kUser = 1;
    static constexpr long kResource = 1;
    static constexpr long kWeek = 1;
    static constexpr long kEarlierWeek = 2;
    static vb::Date Monday() { return vb::DateSerial(2024, 3, 4); }

    Timesheet_Test() {
        ui::App::Title("Hourvane");
        ui::Log_Error_Windows(driver_, errors_);
    }

    void SetUp() override {
        Services_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(kUser, "ann", "Ann", "Archer");
        Add_User(2, "boss", "Bo", "Boss");
        Add_Resource(kResource, "Ann Archer");
        Add_Client(1, "Acme");
        Add_Project(10, 1, "Alpha", "1", "About alpha");
        Add_Phase(100, 10, "Design");
        Add_Task(1000, 100, "Build");
        Add_Task(1001, 100, "Analyse");
        Add_Phase(101, 10, "Testing");
        Add_Task(1002, 101, "Build");
        Add_Week(kWeek, kResource, Monday());
        Add_Week(kEarlierWeek, kResource, vb::DateSerial(2024, 2, 26), 5);
        Log_In(kUser);

        session_.UserId = kUser;
        session_.ResourceID = kResource;
        session_.SystemManager = gobjSystemManager = std::make_shared<clsSystemManager>();
        options_ = std::make_shared<clsSystemOptions>();
        options_->TimesheetMovement = "Monthly";
        session_.SystemOptions = gobjSystemOptions = options_;
        session_.TSGridManager = std::make_shared<clsTS_Grid_Manager>();
        session_.TSBudgetManager = std::make_shared<clsTS_Budget_Manager>();
        session_.TSGeneralManager = std::make_shared<clsTS_General_Manager>();
        session_.TimeSheetNew = std::make_shared<clsTimeSheetNew>();
        session_.Menu_Enabled = [this](const QString& item, bool enabled) { menus_[item.toStdString()] = enabled; };
    }

    void TearDown() override {
        gobjSystemManager.reset();
        gobjSystemOptions.reset();
        Services_Test::TearDown();
    }

    // One day of one line of the open week (or another).
    struct Entry {
        long line;
        int day;  // 1 the week's first day
        long minutes;
        long task = 1000;
        long phase = 100;
        const char* overtime = "N";
        const char* description = "";
        const char* note = "";
        const char* udf1 = "";
        long week = kWeek;
        vb::Date week_date = Monday();
    };
    void Add_Entry(const Entry& e) {
        Cn().Execute(
            "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, OverTime, "
            "StartTime, EndTime, PauseTime, Description, Notes, CurrentCharge, CurrentCost, ChargeRate, CostRate, UDF1, UDF2, "
            "UDF3, TimeInMins, LineNum) VALUES (?, ?, ?, 1, 10, ?, ?, ?, '09:00', '10:00', '', ?, ?, ?, ?, 60, 30, ?, '', '', "
            "?, ?)",
            {Long_Param(e.week), services_test::Date_Param(vb::DateAdd("d", e.day - 1, e.week_date)), Long_Param(kResource),
             Long_Param(e.phase), Long_Param(e.task), Text_Param(e.overtime), Text_Param(e.description), Text_Param(e.note),
             Double_Param(e.minutes * 1.0), Double_Param(e.minutes * 0.5), Text_Param(e.udf1), Long_Param(e.minutes),
             Long_Param(e.line)});
    }
    void Grant_Form(long level) {
        Insert("tblFormPermissions", {{"UserId", kUser}, {"FormId", std::string(TS_Week_Key())}, {"PermissionLevel", level}});
    }
    static const char* TS_Week_Key() { return "frmTimeSheet"; }

    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const auto& box : boxes_.Boxes()) prompts.push_back(box.prompt);
        return prompts;
    }

    hv::test::Settings_Scope settings_;
    hv::test::Clock_Scope clock_{vb::DateTime(2024, 3, 6, 10, 0, 0)};  // a Wednesday
    ui::Modal_Driver driver_;
    vb::MsgBox_Responder boxes_;
    std::vector<std::string> errors_;
    std::map<std::string, bool> menus_;
    TS_Session session_;
    std::shared_ptr<clsSystemOptions> options_;
};

// A window of the tests' own over that database, and the user's ways of
// acting on its week grid: clicks on cells, typed keys and pressed keys,
// which go to the cell's editor while it is open.
class Timesheet_Window_Test : public Timesheet_Test {
protected:
    void TearDown() override {
        if (window_ && window_->Loaded()) window_->Unload();
        window_.reset();
        Timesheet_Test::TearDown();
    }

    // The rate defaults a typed time takes: 60 to charge, 30 to cost.
    void Default_Rates() {
        Cn().Execute("UPDATE tblTasks SET StandardChargeCode = 'C60', StandardCostCode = 'K30'");
        Insert("tblDefaultChargeCodes", {{"Code", std::string("C60")}, {"Description", std::string("c")}, {"Charge", 60.0}});
        Insert("tblDefaultCostCodes", {{"Code", std::string("K30")}, {"Description", std::string("k")}, {"Cost", 30.0}});
    }

    // The window on the fixture's week, built and shown, with the user's
    // permission on it and the week in `state`.
    frmTimesheet& Open_Week(long permission = 2, long state = 0) {
        Grant_Form(permission);
        if (state != 0)
            Cn().Execute("UPDATE tblTimesheets SET StatusID = ? WHERE TimesheetID = ?", {Long_Param(state), Long_Param(kWeek)});
        window_ = std::make_unique<frmTimesheet>(session_);
        frmTimesheet& w = *window_;
        w.Load();
        w.Timesheet_Date(Monday());
        w.TimesheetID(kWeek);
        w.Build_Timesheet_Grid(0);
        w.Update_Screen("", "", "", "");
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }

    ui::DataGrid& Grid() { return window_->ssdTimesheet(); }
    int Day(int d) const { return window_->m_intFirstDayCol() + d - 1; }
    QString Text(int row, int col) { return Grid().Model().Text(row, col); }
    TS_Cell Record(int row, int col) { return window_->ssdCharges().Cell(row, col); }

    void Click(int row, int col) {
        Grid().scrollTo(Grid().Model().index(row, col));
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(Grid().Model().index(row, col)).center());
    }
    // Keys go where the user's would: the editor while it is open.
    QWidget* Target() {
        ui::TextBox& editor = Grid().Events().Editor();
        return editor.isVisible() ? static_cast<QWidget*>(&editor) : &Grid();
    }
    void Type(const QString& text) {
        for (QChar c : text) QTest::keyClicks(Target(), QString(c));
    }
    void Press(Qt::Key key) { QTest::keyClick(Target(), key); }
    // Types a time into a day cell of a line and leaves the cell.
    void Type_Time(int row, int day, const QString& time) {
        Click(row, Day(day));
        Type(time);
        Press(Qt::Key_Tab);
    }

    std::unique_ptr<frmTimesheet> window_;
};

}  // namespace ts_test
