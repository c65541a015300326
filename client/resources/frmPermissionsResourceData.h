// frmPermissionsResourceData, "Resource Data Permissions Maintenance": the
// clients and projects granted to one resource (resource mode) or to one
// resource group (group mode, the blank resource entry).  A resource's
// list shows what its group grants too, bold with glyph 1, and never takes
// it away.
#pragma once

#include <memory>
#include <set>

#include "Resource_Finders.h"
#include "services/masterdata/clsRVServices.h"
#include "ui/Form.h"
#include "ui/ImageList.h"

class Client_Session;
class QPushButton;
class colItems;

namespace ui {
class ComboBox;
class ListItem;
class ListView;
}  // namespace ui

class frmPermissionsResourceData : public ui::Form {
    Q_OBJECT

public:
    explicit frmPermissionsResourceData(Client_Session& session, QWidget* parent = nullptr);
    ~frmPermissionsResourceData() override;

    void Finders(Resource_Finders finders) { finders_ = std::move(finders); }

    bool IsGroupAdmin() const;
    void m_Save_Changes();
    bool ReadOnly() const { return read_only_; }
    void ReadOnly(bool value);
    bool Loading() const { return false; }
    void m_Display_Client_Permissions(long resource_id, long group_id);
    void m_Display_Project_Permissions(long resource_id, long group_id);
    void m_Display_Clients();
    void m_Display_Resources(long group_id);
    void m_Setup();
    bool ChangesPending() const;
    void ChangesPending(bool value);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    using Dictionary = clsRVServices::Dictionary;

    void Group_Chosen();
    void Resource_Chosen();
    void Client_Selected(ui::ListItem& row);
    void Client_Checked(ui::ListItem& row);
    void Project_Checked(ui::ListItem& row);
    bool Ask_Save();  // true when the action may go on
    void cmdRSearch_Click();
    QString Level_Glyph() const;

    Client_Session& session_;
    Resource_Finders finders_;
    std::shared_ptr<colItems> m_colClients;
    std::shared_ptr<Dictionary> m_dicResourceProjects, m_dicGroupProjects;
    bool read_only_ = false;
    bool restoring_ = false;  // code puts back the entry a Cancel kept
    int group_index_ = -1, resource_index_ = -1;  // the entries whose grants are shown
    long shown_resource_ = 0, shown_group_ = 0;
    // Stored client grants whose clients are not listed (inactive): kept
    // through a save, which replaces the client rows.
    std::set<long> hidden_resource_clients_, hidden_group_clients_;

    ui::ImageList ilsGlyphs_;
    ui::ComboBox *cboResourceGroups_, *cboResource_;
    ui::ListView *lvwClients_, *lvwProjects_;
    QPushButton *cmdRSearch_, *cmdOK_, *cmdCancel_, *cmdApply_;
};
