// frmPermissionsUserData, "User Data Permissions": the clients and projects
// granted to one user, stored as project rows only (a client counts as
// granted when one of its projects is).  The twin of the resource data
// window, with one level and no glyphs.
#pragma once

#include <memory>

#include "Resource_Finders.h"
#include "services/masterdata/clsRVServices.h"
#include "ui/Form.h"

class Client_Session;
class QPushButton;
class colItems;

namespace ui {
class ComboBox;
class ListItem;
class ListView;
}  // namespace ui

class frmPermissionsUserData : public ui::Form {
    Q_OBJECT

public:
    explicit frmPermissionsUserData(Client_Session& session, QWidget* parent = nullptr);
    ~frmPermissionsUserData() override;

    void Finders(Resource_Finders finders) { finders_ = std::move(finders); }

    long UserId() const;
    bool ReadOnly() const { return read_only_; }
    void ReadOnly(bool value);
    bool Loading() const { return false; }
    bool ChangesPending() const;
    void ChangesPending(bool value);
    void m_Save_Changes();
    void m_Display_Project_Permissions(long user_id);
    void m_Setup();
    void m_Display_Clients();
    void m_Display_Client_Permissions();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    using Dictionary = clsRVServices::Dictionary;

    void Client_Selected(ui::ListItem& row);
    void Client_Checked(ui::ListItem& row);
    void Project_Checked(ui::ListItem& row);
    bool Ask_Save();
    void cmdUserSearch_Click();

    Client_Session& session_;
    Resource_Finders finders_;
    std::shared_ptr<colItems> m_colClients;
    std::shared_ptr<Dictionary> m_dicProjects;
    bool read_only_ = false;
    bool restoring_ = false;
    int user_index_ = -1;  // the entry whose grants are shown
    long shown_user_ = 0;

    ui::ComboBox* cboUsers_;
    ui::ListView *lvwClients_, *lvwProjects_;
    QPushButton *cmdUserSearch_, *cmdOK_, *cmdCancel_, *cmdApply_;
};
