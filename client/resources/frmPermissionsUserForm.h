// frmPermissionsUserForm, "User Form Permissions": one user's level on
// every window that carries permissions, in two grids (the windows that
// allow read only, and those that do not).  A save replaces the user's rows
// whole and audits the changed levels of the first grid.
#pragma once

#include <memory>
#include <vector>

#include "Permission_Levels.h"
#include "Resource_Finders.h"
#include "ui/Form.h"

class Client_Session;
class QPushButton;
class colForms;
class colUserPermissions;

namespace ui {
class Grid_View;
class TextBox;
}  // namespace ui

class frmPermissionsUserForm : public ui::Form {
    Q_OBJECT

public:
    explicit frmPermissionsUserForm(Client_Session& session, QWidget* parent = nullptr);
    ~frmPermissionsUserForm() override;

    void Finders(Resource_Finders finders) { finders_ = std::move(finders); }

    bool Updates() const { return updates_; }
    void Updates(bool value);
    bool ReadOnlyMode() const { return read_only_; }
    const std::shared_ptr<colUserPermissions>& Permissions() const { return m_colUserPermissions; }

    // The first grid holds the windows that allow read only, the second the others.
    ui::Grid_View& Grid(bool read_only_allowed) const { return read_only_allowed ? *ssForms_ : *ssROForms_; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void ReadOnlyMode(bool value);
    void M_Get_Forms();
    void M_Set_Grids_State(bool enabled);
    void M_Set_Permissions();
    bool M_Save_Details();
    bool m_Check_Save_Changes();
    void cmdUserSearch_Click();
    void Level_Ticked(ui::Grid_View& grid, const Permission_Levels::Level_Columns& columns, int key_col);

    Client_Session& session_;
    Resource_Finders finders_;
    std::shared_ptr<colUserPermissions> m_colUserPermissions;
    std::shared_ptr<colForms> m_colForms;
    long m_lngUserID = 0;
    std::vector<long> snapshot_;  // the first grid's levels when the user was chosen or last saved
    bool m_blnLoading = false;
    bool read_only_ = false;
    bool updates_ = false;

    ui::TextBox* txtUser_;
    ui::Grid_View *ssForms_, *ssROForms_, *ssControls_;
    QPushButton *cmdUserSearch_, *cmdOK_, *cmdCancel_, *cmdApply_;
};
