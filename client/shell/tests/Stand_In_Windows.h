// Stand-ins for windows of later parts of the client, registered with the
// window catalogue by the main window's tests: each declares the
// properties its command sets, records the session it was made for, and
// the timesheet stand-in takes the timesheet commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "Client_Session.h"
#include "Timesheet_Commands.h"
#include "ui/Form.h"

namespace shell_test {

// A window that declares nothing but remembers its session's user.
class Stand_In : public ui::Form {
    Q_OBJECT

public:
    Stand_In(const QString& name, const Client_Session& session) : user_id(session.UserId()) { setObjectName(name); }
    long user_id;
};

// frmCostSetup and frmReportMaintenance's one property.
class Coded_Stand_In : public Stand_In {
    Q_OBJECT
    Q_PROPERTY(int CodeType MEMBER code_type)
    Q_PROPERTY(int ReportType MEMBER report_type)

public:
    using Stand_In::Stand_In;
    int code_type = 0;
    int report_type = 0;
};

// The lookup-list window's two.
class Lookups_Stand_In : public Stand_In {
    Q_OBJECT
    Q_PROPERTY(QString ListID MEMBER list_id)
    Q_PROPERTY(bool HideCodeCol MEMBER hide_code)

public:
    explicit Lookups_Stand_In(const Client_Session& session) : Stand_In(QStringLiteral("frmLookups"), session) {}
    QString list_id;
    bool hide_code = false;
};

// The timesheet window: records the commands the main window gives it.
class Timesheet_Stand_In : public Stand_In, public Timesheet_Commands {
    Q_OBJECT

public:
    explicit Timesheet_Stand_In(const Client_Session& session, std::vector<std::string>* calls)
        : Stand_In(QStringLiteral("frmTimesheet"), session), calls_(calls) {}

    bool apply_enabled = false;
    bool apply_failed = false;
    bool updates = false;

    void cmdApply_Click() override { calls_->emplace_back("cmdApply_Click"); }
    bool Apply_Enabled() const override { return apply_enabled; }
    bool Apply_Failed() const override { return apply_failed; }
    void Add_Task_To_Grid() override { calls_->emplace_back("Add_Task_To_Grid"); }
    void Edit_Project_In_Grid() override { calls_->emplace_back("Edit_Project_In_Grid"); }
    void Remove_Project_From_Grid() override { calls_->emplace_back("Remove_Project_From_Grid"); }
    void Revert_To_Saved() override { calls_->emplace_back("Revert_To_Saved"); }
    void GetPreviousTasks() override { calls_->emplace_back("GetPreviousTasks"); }
    void GetFavourites() override { calls_->emplace_back("GetFavourites"); }
    bool Updates() const override { return updates; }
    long TimesheetID() const override { return 42; }
    void Build_Timesheet_Grid(long id) override { calls_->emplace_back("Build_Timesheet_Grid " + std::to_string(id)); }
    void End_Ts_Move() override { calls_->emplace_back("End_Ts_Move"); }

private:
    std::vector<std::string>* calls_;
};

}  // namespace shell_test
