// The timesheet inside the main window, on each engine: the main window's
// fixture with the resource "Ann Smith" (3) assigned to its user and last
// chosen, the user's right to the timesheet, and one client, project, phase
// and task to book to; the window the start-up opened, if any.
#pragma once

#include "Main_Window_Fixture.h"
#include "frmTimesheet.h"
#include "Timesheet_Windows.h"

namespace ts_test {

class Main_Window_Timesheet_Test : public shell_test::Main_Window_Test {
protected:
    void SetUp() override {
        Main_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Resource(3, "Ann Smith");
        Assign_Resource(7, 3);
        Cn().Execute("UPDATE tblUsers SET LastLoggedInResourceId = 3 WHERE UserId = 7");
        Grant(7, "frmTimeSheet", 2);
        Cn().Execute("INSERT INTO tblClients (ClientID, ClientName, Active) VALUES (1, 'Acme', '1')");
        Cn().Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Active) VALUES (10, 1, 'Alpha', '1')");
        Cn().Execute("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, Active, Global) VALUES (100, 10, 'Design', '1', '0')");
        Cn().Execute("INSERT INTO tblTasks (TaskID, PhaseId, TaskName, Active, Global) VALUES (1000, 100, 'Build', '1', '0')");
        Timesheet_Windows::Register();
    }

    frmTimesheet* Window() {
        ui::Loaded_Form* form = ui::Loaded_Form::Find(QStringLiteral("frmTimesheet"));
        return form ? dynamic_cast<frmTimesheet*>(form->Window()) : nullptr;
    }
};

}  // namespace ts_test
