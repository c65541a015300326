// frmUserMaintenance, "User Maintenance": one user at a time, held as the
// services' clsUser; every edit writes into it.  The window holds the
// user-record lock of the user it shows and shows the record read-only when
// someone else holds it or the user is logged in.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Resource_Finders.h"
#include "ui/Form.h"

class Client_Session;
class QPushButton;
class clsUser;

namespace ui {
class CheckBox;
class ComboBox;
class MultiLine_TextBox;
class SSTab;
class TextBox;
}  // namespace ui

class frmUserMaintenance : public ui::Form {
    Q_OBJECT

public:
    // What the password box shows for the stored, unchanged password.
    static constexpr const char* kPassword_Mask = "********************";

    // Stores a new password: the services' User_ChangePassword unless a
    // test puts its own in its place.
    using Password_Store = std::function<bool(long user_id, const std::string& password)>;

    explicit frmUserMaintenance(Client_Session& session, QWidget* parent = nullptr);
    ~frmUserMaintenance() override;

    void Finders(Resource_Finders finders) { finders_ = std::move(finders); }
    void Password_Changer(Password_Store store) { store_password_ = std::move(store); }

    const std::shared_ptr<clsUser>& Held_User() const { return m_objUser; }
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
    void m_Load_User_Details();
    void m_Load_Titles();
    void Field_Edit(const std::function<void(clsUser&)>& write);
    void cmdSearch_Click();
    void cmdNewUser_Click();
    void cmdResetPWD_Click();
    void cmdOK_Click();
    bool Validate_User_Details();
    bool Save_User_Details();
    bool m_Store_User();
    bool m_Check_Save_Changes();
    long User_Id() const;

    Client_Session& session_;
    Resource_Finders finders_;
    Password_Store store_password_;
    std::shared_ptr<clsUser> m_objUser;
    bool m_blnLoading = false;
    bool data_changed_ = false;
    bool read_only_ = false;
    bool window_read_only_ = false;  // level 1: never lifted
    bool m_blnActivated = false;

    ui::SSTab* tabUser_;
    ui::TextBox *txtLoginName_, *txtUserID_, *txtForename_, *txtSurname_, *txtJobTitle_, *txtPostcode_, *txtEmail_,
        *txtTelNoHome_, *txtTelNoInternal_, *txtFaxNo_, *txtPassword_;
    ui::MultiLine_TextBox* txtAddress_;
    ui::ComboBox* cboTitles_;
    ui::CheckBox *chkActive_, *chkResource_;
    QPushButton *cmdSearch_, *cmdResetPWD_, *cmdNewUser_, *cmdApply_, *cmdOK_, *cmdCancel_;
};
