// frmReleaseTimesheets, "Release Timesheets": every week held open in a
// timesheet window anywhere, and the administrator's release of one lock
// after a confirmation.
#pragma once

#include <memory>

#include "ui/Form.h"

class Client_Session;
class QGroupBox;
class QPushButton;
class colLockedTimesheets;

namespace ui {
class ListView;
}

class frmReleaseTimesheets : public ui::Form {
    Q_OBJECT

public:
    explicit frmReleaseTimesheets(Client_Session& session, QWidget* parent = nullptr);
    ~frmReleaseTimesheets() override;

    ui::ListView& lvwTimesheets() { return *lvwTimesheets_; }
    QPushButton& cmdRelease() { return *cmdRelease_; }
    QPushButton& cmdClose() { return *cmdClose_; }

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void Load_Locked_Timesheets();
    void Release_Timesheet();
    void Set_Read_Only();
    void cmdRelease_Click();

    Client_Session& session_;
    bool m_blnReadOnly = false;
    std::shared_ptr<colLockedTimesheets> m_colLocked;
    ui::ListView* lvwTimesheets_ = nullptr;
    QPushButton* cmdRelease_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};
