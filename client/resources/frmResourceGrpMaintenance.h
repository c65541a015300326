// frmResourceGrpMaintenance, "Resource Group Maintenance": one resource
// group at a time, held as the services' clsResourceGroup; every edit writes
// into it and a save hands it whole to ResourceGroup_Save.
#pragma once

#include <memory>

#include "Resource_Finders.h"
#include "ui/Form.h"

class Client_Session;
class QLabel;
class QPushButton;
class clsResourceGroup;

namespace ui {
class CheckBox;
class SSTab;
class TextBox;
}  // namespace ui

class frmResourceGrpMaintenance : public ui::Form {
    Q_OBJECT

public:
    explicit frmResourceGrpMaintenance(Client_Session& session, QWidget* parent = nullptr);
    ~frmResourceGrpMaintenance() override;

    // Replaces the search the constructor set up; searches made after the call use the new one.
    void Finders(Resource_Finders finders) { finders_ = std::move(finders); }

    // Null until a search finds a group or New creates one.
    const std::shared_ptr<clsResourceGroup>& Held_Group() const { return m_objResourceGroup; }
    bool DataChanged() const { return data_changed_; }
    bool ReadOnlyMode() const { return read_only_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void DataChanged(bool value);
    void ReadOnlyMode(bool value);
    void m_Enable_Fields(bool enabled);
    void m_Load_Resource_Group_Details();
    void cmdSearchGroup_Click();
    void cmdNewGroup_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    bool Validate_Details();
    bool Save_Details();
    bool m_Check_Save_Changes();
    void Snapshot();
    long User_Id() const;

    // Held by reference, so the session must outlive the window.
    Client_Session& session_;
    Resource_Finders finders_;
    // The edit handlers write into this object directly, so it can differ from the stored group
    // while data_changed_ is true.
    std::shared_ptr<clsResourceGroup> m_objResourceGroup;
    // While true, the edit handlers and DataChanged do nothing, so filling the fields is not taken
    // for an edit.
    bool m_blnLoading = false;
    bool data_changed_ = false;
    bool read_only_ = false;
    // Set at the first activation, so the search button gets the initial focus only once.
    bool m_blnActivated = false;

    // The controls are created in the constructor and belong to their Qt parents; this class does
    // not delete them.
    ui::SSTab* tabResGrp_;
    QLabel *lblName_, *lblDescription_;
    ui::TextBox *txtName_, *txtDescription_;
    ui::CheckBox* chkActive_;
    QPushButton *cmdSearchGroup_, *cmdNewGroup_, *cmdApply_, *cmdOK_, *cmdClose_;
};
