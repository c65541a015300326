// frmPreviousTasks ("Select Tasks From Previous Timesheets"): the lines the
// resource booked on earlier weeks, limited to the clients and projects it
// may still book, each with a tick box.  The caller gives SetParams, shows
// it modally and, unless UserCanceled, reads each ticked row's line with
// GetDataRow (the row's tag) in list order, then unloads it.
#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "services/masterdata/clsRVServices.h"
#include "ui/Form.h"
#include "vb/Date.h"

class QPushButton;

namespace ui {
class ListView;
}

class frmPreviousTasks : public ui::Form {
    Q_OBJECT

public:
    explicit frmPreviousTasks(QWidget* parent = nullptr);
    ~frmPreviousTasks() override;

    void m_Refresh();
    void SetParams(long plngResourceID, vb::Date pdEarlestDate, long plngResourceGroupID);
    // The line of the kept row `plngRow`; in the standard display set the
    // client name and project description are left as passed.
    void GetDataRow(long plngRow, long& ClientId, long& ProjectID, long& PhaseId, long& TaskID, QString& ClientName,
                    QString& ProjectName, QString& ProjectDesc, QString& PhaseName, QString& TaskName,
                    QString& TaskDesc, bool& Overtime) const;
    bool UserCanceled() const { return user_canceled_; }

    ui::ListView& lvwTasks() { return *lvwTasks_; }
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Unload(int& Cancel) override;

private:
    long resource_id_ = 0;
    vb::Date earliest_;
    std::unique_ptr<clsRVServices> services_;
    std::shared_ptr<clsRVServices::Dictionary> permitted_clients_, permitted_projects_;
    clsRVServices::Row_Array rows_;
    long record_count_ = 0;
    bool user_canceled_ = true;
    ui::ListView* lvwTasks_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
