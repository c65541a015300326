// What the main window asks of the open timesheet window: the menu commands that act on its grid, whether it holds
// unsaved changes, and the rebuild after an approval.  The timesheet window
// implements this interface; the main window calls it directly, so a
// missing member is a build error rather than a call that silently fails.
#pragma once

class Timesheet_Commands {
public:
    virtual ~Timesheet_Commands() = default;

    virtual void cmdApply_Click() = 0;
    // True while the Apply command can run (changes are pending).
    virtual bool Apply_Enabled() const = 0;
    // True when the last cmdApply_Click did not save (a check refused it,
    // the user declined, or the database refused it): the caller stays.
    virtual bool Apply_Failed() const = 0;
    virtual void Add_Task_To_Grid() = 0;
    virtual void Edit_Project_In_Grid() = 0;
    virtual void Remove_Project_From_Grid() = 0;
    virtual void Revert_To_Saved() = 0;
    virtual void GetPreviousTasks() = 0;
    virtual void GetFavourites() = 0;

    // True while the window holds changes not yet saved.
    virtual bool Updates() const = 0;
    virtual long TimesheetID() const = 0;
    virtual void Build_Timesheet_Grid(long timesheet_id) = 0;
    virtual void End_Ts_Move() = 0;

protected:
    Timesheet_Commands() = default;
    Timesheet_Commands(const Timesheet_Commands&) = default;
    Timesheet_Commands& operator=(const Timesheet_Commands&) = default;
};
