// The form permissions window.  The level grids are check-box cells under
// the rules of Permission_Levels: the user's ticks come through the grid's
// Change event, what code shows is written into the model and raises none.
#include "frmPermissionsUserForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "Window_Kit.h"
#include "modGeneral.h"
#include "services/core/clsForm.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "services/core/clsUserPermission.h"
#include "services/core/colAuditTrailEvents.h"
#include "services/core/colForms.h"
#include "services/core/colUserPermissions.h"
#include "ui/App.h"
#include "ui/Grid_View.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Date.h"
#include "vb/MsgBox.h"

using Permission_Levels::Level_Columns;
using resources::Loading_Scope;
using resources::Q;

namespace {

// Sets one user's access level for each form. Loading puts every form in one of two grids, by
// whether it allows read-only access, and gives it an entry in m_colUserPermissions. A user found
// by the search has the stored levels written to both the grids and those entries; each tick then
// updates its entry, and a save sends the whole collection and records the changed levels of the
// first grid in the audit trail. While m_blnLoading is set, neither ticks nor calls to Updates
// have an effect, so filling the grids never counts as a user's change.
constexpr const char* kForm_Name = "frmPermissionsUserForm";
// ssForms: Form, NA, RO, R/W, Key; ssROForms: Form, NA, R/W, Key.
const Level_Columns kForms_Levels = {{1, 0}, {2, 1}, {3, 2}};
// Each pair is a grid column and the level it stands for. R/W is column 2 here and column 3 in the
// other grid, yet both mean level 2; level 1 has no column here.
const Level_Columns kROForms_Levels = {{1, 0}, {2, 2}};
// The key follows the form column and the level columns: 1 + 3 puts it at 4 here, and 1 + 2 puts
// it at 3 in the other grid. A level added to a grid moves its key.
constexpr int kForms_Key = 4;
constexpr int kROForms_Key = 3;

ui::Grid_Column Check_Column(const char* caption) {
    ui::Grid_Column column = ui::Grid_Column::Named(QString::fromLatin1(caption), 500);
    column.Cell_Type = ui::Grid_Cell_Type::Check_Box;
    column.Alignment = ui::grdAlignCentre;
    return column;
}

// Builds the columns in the fixed order form, levels, key, which the level tables and key
// positions above rely on. The hidden key column carries the form name, by which a row finds its
// entry in m_colUserPermissions.
ui::Grid_View* Level_Grid(QWidget* parent, const char* name, std::initializer_list<const char*> levels) {
    auto* grid = new ui::Grid_View(parent);
    grid->setObjectName(QString::fromLatin1(name));
    ui::Grid_Model& model = grid->Model();
    ui::Grid_Column form = ui::Grid_Column::Named(QStringLiteral("Form"), 3200);
    form.Cell_Type = ui::Grid_Cell_Type::Read_Only;
    model.Add_Column(form);
    for (const char* level : levels) model.Add_Column(Check_Column(level));
    ui::Grid_Column key = ui::Grid_Column::Named(QStringLiteral("Key"));
    key.Visible = false;
    model.Add_Column(key);
    return grid;
}

}  // namespace

frmPermissionsUserForm::frmPermissionsUserForm(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session), finders_(Resource_Finders::Search_Window(session)) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("User Form Permissions"));

    auto* fraUser = new QGroupBox(QStringLiteral("User"), this);
    fraUser->setObjectName(QStringLiteral("fraUser"));
    auto* lblUsers = new QLabel(QStringLiteral("A&ssign To:"), fraUser);
    txtUser_ = new ui::TextBox(fraUser);
    txtUser_->setObjectName(QStringLiteral("txtUser"));
    // The user is set through the search alone, so the name shown cannot drift from m_lngUserID.
    txtUser_->Locked(true);
    resources::Set_Background(*txtUser_, false);
    lblUsers->setBuddy(txtUser_);
    cmdUserSearch_ = resources::Named_Button(fraUser, "cmdUserSearch", QStringLiteral("..."));
    cmdUserSearch_->setToolTip(QStringLiteral("User Search"));
    auto* user_row = new QHBoxLayout(fraUser);
    user_row->addWidget(lblUsers);
    user_row->addWidget(txtUser_, 1);
    user_row->addWidget(cmdUserSearch_);

    ssForms_ = Level_Grid(this, "ssForms", {"NA", "RO", "R/W"});
    ssROForms_ = Level_Grid(this, "ssROForms", {"NA", "R/W"});
    ssControls_ = Level_Grid(this, "ssControls", {"NA", "RO", "R/W"});
    ssControls_->Model().Edit_Column(0, [](ui::Grid_Column& c) { c.Caption = QStringLiteral("Control"); });
    ssControls_->hide();  // per-control levels are neither shown nor stored

    auto* fraLegend = new QGroupBox(QStringLiteral("Legend"), this);
    fraLegend->setObjectName(QStringLiteral("fraLegend"));
    auto* legend = new QVBoxLayout(fraLegend);
    for (const char* text : {"NA - No Access", "RO - Read Only", "R/W - Read Write"})
        legend->addWidget(new QLabel(QString::fromLatin1(text), fraLegend));
    legend->addStretch();

    const resources::Dialog_Buttons buttons = resources::OK_Cancel_Apply(*this);
    cmdOK_ = buttons.ok;
    cmdCancel_ = buttons.cancel;
    cmdApply_ = buttons.apply;

    auto* grids = new QVBoxLayout;
    grids->addWidget(ssForms_, 3);
    grids->addWidget(ssROForms_, 2);
    auto* middle = new QHBoxLayout;
    middle->addLayout(grids, 1);
    middle->addWidget(fraLegend);
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraUser);
    all->addLayout(middle, 1);
    all->addLayout(buttons.row);
    resize(ui::Twips_To_Pixels(7800), ui::Twips_To_Pixels(7600));

    // Both grids share one handler; each connection passes the level table and key position that
    // fit its own columns.
    connect(&ssForms_->Events(), &ui::Grid_Events::Change, this,
            [this] { Level_Ticked(*ssForms_, kForms_Levels, kForms_Key); });
    connect(&ssROForms_->Events(), &ui::Grid_Events::Change, this,
            [this] { Level_Ticked(*ssROForms_, kROForms_Levels, kROForms_Key); });
    connect(cmdUserSearch_, &QPushButton::clicked, this, &frmPermissionsUserForm::cmdUserSearch_Click);
    connect(cmdApply_, &QPushButton::clicked, this, [this] { M_Save_Details(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        // After a failed save the changes are still pending, so the close asks.
        M_Save_Details();
        Unload();
    });
    // Needs no question of its own, since Form_QueryUnload asks about pending changes.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

frmPermissionsUserForm::~frmPermissionsUserForm() = default;

// Keeps the Apply button and updates_ in step. Calls made during loading are dropped, whichever
// value they carry.
void frmPermissionsUserForm::Updates(bool value) {
    if (m_blnLoading) return;
    cmdApply_->setEnabled(value);
    updates_ = value;
}

void frmPermissionsUserForm::ReadOnlyMode(bool value) {
    read_only_ = value;
    if (!value) return;
    Caption(resources::Read_Only_Caption(Caption(), true));
    for (ui::Grid_View* grid : {ssForms_, ssROForms_})
        for (int col = 1; col <= 3 && col < grid->Model().Cols(); ++col)
            grid->Model().Edit_Column(col, [](ui::Grid_Column& c) { c.Locked = true; });
}

void frmPermissionsUserForm::Form_Load() {
    Client_Trap("..Form_Load", [&] {
        ui::Hourglass hourglass;
        modGeneral::Centre_Form(*this, session_.Main_Window());
        {
            Loading_Scope loading(m_blnLoading);
            // The collection has to exist before M_Get_Forms, which adds an entry to it for each
            // form.
            m_colUserPermissions = std::make_shared<colUserPermissions>();
            M_Get_Forms();
            // The grids stay disabled until a user has been found, as there is nobody to give a
            // level to before that.
            M_Set_Grids_State(false);
            if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), kForm_Name) == fplReadOnly)
                ReadOnlyMode(true);
        }
        // Stands outside the loading block, because Updates returns at once while m_blnLoading is
        // set.
        Updates(false);
    });
}

void frmPermissionsUserForm::M_Get_Forms() {
    Client_Trap("..M_Get_Forms", [&] {
        m_colForms = gobjSystemManager->Forms_Get();
        std::vector<QStringList> with_ro, without_ro;
        for (const auto& form : *m_colForms) {
            // Every form gets its entry here, keyed by its name, so later steps can look it up and
            // change the level without adding anything.
            m_colUserPermissions->Add(form->FormName, fplNoAccess, nullptr, form->FormName);
            // The number of "0" cells must match the level columns: three put the form name in
            // column 4, two put it in column 3, where the key constants expect it.
            if (form->AllowReadOnly)
                with_ro.push_back({Q(form->Description), "0", "0", "0", Q(form->FormName)});
            else
                without_ro.push_back({Q(form->Description), "0", "0", Q(form->FormName)});
        }
        ssForms_->Model().Add_Rows(with_ro);
        ssROForms_->Model().Add_Rows(without_ro);
    });
}

void frmPermissionsUserForm::M_Set_Grids_State(bool enabled) {
    Client_Trap("..M_Set_Grids_State", [&] {
        const QColor face = palette().color(QPalette::Button);
        for (ui::Grid_View* grid : {ssForms_, ssROForms_}) {
            // Read-only comes first and ignores the argument. The grids are enabled so that they
            // can still be looked through, while the locked columns refuse ticks.
            if (read_only_) {
                grid->Model().Row_Colours(face, face);
                grid->setEnabled(true);
            } else if (enabled) {
                grid->Model().Row_Colours(QColor(192, 255, 192), palette().color(QPalette::Base));
                grid->setEnabled(true);
            } else {
                grid->Model().Row_Colours(face, face);
                grid->setEnabled(false);
            }
        }
    });
}

// Reads the stored level of m_lngUserID for each form and writes it to the grid row and to the
// entry in m_colUserPermissions. The entries matter for untouched forms too: a save passes the
// whole collection, which must not still hold the previous user's levels.
void frmPermissionsUserForm::M_Set_Permissions() {
    Client_Trap("..M_Set_Permissions", [&] {
        // Emptied first, since the levels are appended and M_Save_Details finds them by position.
        snapshot_.clear();
        auto walk = [&](ui::Grid_View& grid, const Level_Columns& columns, int key_col, bool audited) {
            grid.Freeze();
            ui::Grid_Model& model = grid.Model();
            for (int row = model.Fixed_Rows(); row < model.Rows(); ++row) {
                const std::string form = model.Text(row, key_col).toStdString();
                const long level = gobjSystemManager->User_Has_Form_Permisison(m_lngUserID, form);
                m_colUserPermissions->Item(form)->PermisisonLevel = level;
                Permission_Levels::Show_Level(model, row, columns, level);
                // The first grid alone is remembered, one level per row in row order, as the
                // starting point for the audit trail.
                if (audited) snapshot_.push_back(level);
            }
            grid.Thaw();
        };
        walk(*ssForms_, kForms_Levels, kForms_Key, true);
        walk(*ssROForms_, kROForms_Levels, kROForms_Key, false);
    });
}

void frmPermissionsUserForm::Level_Ticked(ui::Grid_View& grid, const Level_Columns& columns, int key_col) {
    if (m_blnLoading || read_only_) return;
    ui::Grid_Model& model = grid.Model();
    const int row = grid.Events().Row();
    const int col = grid.Events().Col();
    // Columns 1 up to the number of levels are level columns: 1 to 3 in the first grid, 1 and 2 in
    // the second.
    const bool level_col = col >= 1 && col <= static_cast<int>(columns.size());
    const std::optional<long> level = Permission_Levels::User_Tick(model, row, col, columns);
    if (level) m_colUserPermissions->Item(model.Text(row, key_col).toStdString())->PermisisonLevel = *level;
    // A change in a level column that yields no level leaves the pending state as it was, while
    // one in another column counts as a change.
    if (level || !level_col) Updates(true);
}

// Gives true when the changes are stored or there were none. A refused save or an exception caught
// by the trap leaves saved at false, which callers use to keep the changes pending.
bool frmPermissionsUserForm::M_Save_Details() {
    bool saved = false;
    Client_Trap("..M_Save_Details", [&] {
        if (!updates_) {
            saved = true;
            return;
        }
        std::string message;
        bool ok = false;
        {
            // The inner block ends the hourglass before the message box can open.
            ui::Hourglass hourglass;
            ok = gobjSystemManager->User_Permissions_Save(m_lngUserID, m_colUserPermissions, message);
        }
        if (!ok) {
            vb::MsgBox(message, vb::vbExclamation | vb::vbOKOnly, ui::App::Title().toStdString());
            return;
        }
        auto events = std::make_shared<colAuditTrailEvents>();
        ui::Grid_Model& model = ssForms_->Model();
        // The counter i runs beside row because snapshot_ starts at 0 while the data rows start
        // after the fixed ones. With one fixed row, row 3 is compared with snapshot_[2]. The rows
        // must therefore keep the order they had in M_Set_Permissions.
        for (int row = model.Fixed_Rows(), i = 0; row < model.Rows(); ++row, ++i) {
            // A row with no level ticked counts as no access.
            const long now = Permission_Levels::Shown_Level(model, row, kForms_Levels).value_or(fplNoAccess);
            const long before = snapshot_[static_cast<size_t>(i)];
            // A form that went from level 0 to 2 and back to 0 before the save leaves no audit
            // event, as only the end state is compared.
            if (now == before) continue;
            events->Add(1, "User: " + txtUser_->Text().toStdString(), vb::Now(), session_.UserId(),
                        "Form: " + model.Text(row, 0).toStdString(),
                        Permission_Levels::Level_Text(before).toStdString(),
                        Permission_Levels::Level_Text(now).toStdString());
            // The next save compares with what is stored now.
            snapshot_[static_cast<size_t>(i)] = now;
        }
        if (events->Count() > 0) gobjSystemManager->Save_Audit_Trail(kForm_Name, events);
        Updates(false);
        saved = true;
    });
    return saved;
}

// M_Save_Details traps its own errors and reports them as false, so it is passed on directly
// without another trap.
bool frmPermissionsUserForm::m_Check_Save_Changes() {
    return resources::Check_Save_Changes(
        updates_, [this] { return M_Save_Details(); }, [this] { Updates(false); });
}

void frmPermissionsUserForm::cmdUserSearch_Click() {
    Client_Trap(".cmdUserSearch_Click", [&] {
        // Comes before the search because pending ticks belong to the current m_lngUserID, which
        // is replaced below.
        if (!m_Check_Save_Changes()) return;
        std::shared_ptr<clsUser> found = finders_.Find_User(true);
        // A search that ends without a user leaves the current user and the grids as they are.
        if (!found) return;
        ui::Hourglass hourglass;
        Loading_Scope loading(m_blnLoading);
        M_Set_Grids_State(false);
        // Must be set before M_Set_Permissions, which reads the levels of this user.
        m_lngUserID = found->UserID;
        txtUser_->Text(Q(found->UserName));
        M_Set_Permissions();
        // Enables the grids only once they show the new user's levels, so no tick can land on the
        // old ones.
        M_Set_Grids_State(true);
    });
}

void frmPermissionsUserForm::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (!m_Check_Save_Changes()) Cancel = 1;
}
