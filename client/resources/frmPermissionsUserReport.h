// frmPermissionsUserReport, "User Report Permission Maintenance": the
// reports one user may run, one ticked box per granted report.  Its own
// permission key decides who may open it and who may only look.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "Resource_Finders.h"
#include "ui/Form.h"
#include "ui/ImageList.h"

class Client_Session;
class QPushButton;

namespace ui {
class ListView;
class ListItem;
class TextBox;
}  // namespace ui

class frmPermissionsUserReport : public ui::Form {
    Q_OBJECT

public:
    explicit frmPermissionsUserReport(Client_Session& session, QWidget* parent = nullptr);

    void Finders(Resource_Finders finders) { finders_ = std::move(finders); }
    bool DataChanged() const { return data_changed_; }
    bool ReadOnlyMode() const { return read_only_; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void DataChanged(bool value);
    void m_Populate_Report_ListView();
    void m_Show_User_Permissions();
    void m_Set_Form_State(bool enabled);
    bool Save_Details();
    bool m_Check_Save_Changes();
    void m_Clear_Report_Checks();
    void cmdSearch_Click();

    Client_Session& session_;
    Resource_Finders finders_;
    long m_lngUserID = 0;
    bool data_changed_ = false;
    bool read_only_ = false;
    // Stored grants of reports no longer listed: kept through a save.
    std::set<std::string> unlisted_;
    ui::ImageList imlImages_;
    ui::TextBox* txtName_;
    ui::ListView* lvwReports_;
    QPushButton *cmdSearch_, *cmdOK_, *cmdCancel_, *cmdApply_;
};
