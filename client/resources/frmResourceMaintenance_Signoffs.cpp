// The resource window's sign-off chains: the timesheet approvers of levels
// 1 to 4 and the administrator approver, the expense approvers of levels 1
// to 4, their Reset buttons and the rule that opens a level's find button
// once the level below holds an approver.  An approver who may not yet act
// for a saved resource is linked to it at once; for a resource not saved
// yet the link waits for its first save, which gives it its id.  A
// read-only window enables nothing here.
#include <algorithm>
#include <string>

#include <QPushButton>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "frmResourceMaintenance.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "ui/TextBox.h"
#include "vb/Strings.h"

namespace {

bool Blank(const ui::TextBox& box) { return vb::Trim(box.Text().toStdString()).empty(); }

}  // namespace

void frmResourceMaintenance::Connect_Signoffs() {
    vb::Variant clsResource::*const ts_fields[4] = {&clsResource::TimeSheetSignOff1, &clsResource::TimeSheetSignOff2,
                                                    &clsResource::TimeSheetSignOff3, &clsResource::TimeSheetSignOff4};
    vb::Variant clsResource::*const ex_fields[4] = {&clsResource::ExpenseSignOff1, &clsResource::ExpenseSignOff2,
                                                    &clsResource::ExpenseSignOff3, &clsResource::ExpenseSignOff4};
    for (int level = 0; level < 4; ++level)
        levels_.push_back({Chain::Timesheet, txtTSSignOff_[level], cmdFindTSSignOff_[level], ts_fields[level]});
    levels_.push_back({Chain::Timesheet, txtTSSignOffAdmin_, cmdFindTSSignOffAdmin_, nullptr});
    for (int level = 0; level < 4; ++level)
        levels_.push_back({Chain::Expense, txtExSignOff_[level], cmdFindExSignOff_[level], ex_fields[level]});

    for (int index = 0; index < static_cast<int>(levels_.size()); ++index) {
        const std::string procedure = "." + levels_[static_cast<std::size_t>(index)].find->objectName().toStdString() +
                                      "_Click";
        connect(levels_[static_cast<std::size_t>(index)].find, &QPushButton::clicked, this,
                [this, index, procedure] { Choose_Approver(procedure.c_str(), index); });
    }
    connect(cmdClearTS_SignOffs_, &QPushButton::clicked, this, &frmResourceMaintenance::cmdClearTS_SignOffs_Click);
    connect(cmdClearExpenses_Signoffs_, &QPushButton::clicked, this,
            &frmResourceMaintenance::cmdClearExpenses_Signoffs_Click);
}

void frmResourceMaintenance::Choose_Approver(const char* procedure, int level_index) {
    Client_Trap(procedure, [&] {
        if (read_only_ || !m_objResource) return;
        const Approver_Level& level = levels_[static_cast<std::size_t>(level_index)];
        const std::shared_ptr<clsUser> user = finders_.Find_User(true);
        if (!user) return;
        clsResource& r = *m_objResource;
        if (r.ResourceID == 0) {
            if (std::find(pending_links_.begin(), pending_links_.end(), user->UserID) == pending_links_.end())
                pending_links_.push_back(user->UserID);
        } else if (!gobjSystemManager->User_Has_Resource_Permission(user->UserID, r.ResourceID)) {
            gobjSystemManager->Assign_Resource_To_User(r.ResourceID, user->UserID);
        }
        level.box->Text(QString::fromStdString(user->UserName));
        if (level.field)
            r.*(level.field) = vb::Variant(static_cast<std::int32_t>(user->UserID));
        else
            r.TimeSheetSignOffAdmin = user->UserID;
        DataChanged(true);
        if (level.chain == Chain::Timesheet)
            Set_Signoff_Button_STates();
        else
            Set_Expense_Signoff_Button_STates();
    });
}

// Each approver picked before the first save, linked to the resource now
// saved unless the user may already act for it (through its group, or as
// the user who created it).  A link that cannot be written stays pending
// for the next save.
void frmResourceMaintenance::Write_Pending_Links() {
    const long resource = m_objResource->ResourceID;
    if (resource == 0) return;
    while (!pending_links_.empty()) {
        const long user = pending_links_.front();
        if (!gobjSystemManager->User_Has_Resource_Permission(user, resource))
            gobjSystemManager->Assign_Resource_To_User(resource, user);
        pending_links_.erase(pending_links_.begin());
    }
}

bool frmResourceMaintenance::TS_Signoff_Selected() {
    bool selected = false;
    Client_Trap(".TS_Signoff_Selected", [&] {
        selected = !Blank(*txtTSSignOffAdmin_) ||
                   std::any_of(std::begin(txtTSSignOff_), std::end(txtTSSignOff_),
                               [](const ui::TextBox* box) { return !Blank(*box); });
    });
    return selected;
}

bool frmResourceMaintenance::Ex_SignOff_Selected() {
    bool selected = false;
    Client_Trap(".Ex_SignOff_Selected", [&] {
        selected = std::any_of(std::begin(txtExSignOff_), std::end(txtExSignOff_),
                               [](const ui::TextBox* box) { return !Blank(*box); });
    });
    return selected;
}

void frmResourceMaintenance::cmdClearTS_SignOffs_Click() {
    Client_Trap(".cmdClearTS_SignOffs_Click", [&] {
        if (m_objResource && TS_Signoff_Selected()) {
            DataChanged(true);
            for (ui::TextBox* box : txtTSSignOff_) box->Text({});
            txtTSSignOffAdmin_->Text({});
            clsResource& r = *m_objResource;
            for (vb::Variant* field :
                 {&r.TimeSheetSignOff1, &r.TimeSheetSignOff2, &r.TimeSheetSignOff3, &r.TimeSheetSignOff4})
                *field = vb::Variant(std::int16_t{0});
            r.TimeSheetSignOffAdmin = 0;
        }
        Set_Signoff_Button_Start_States();
        Set_Signoff_Button_STates();
    });
}

void frmResourceMaintenance::cmdClearExpenses_Signoffs_Click() {
    Client_Trap(".cmdClearExpenses_Signoffs_Click", [&] {
        if (m_objResource && Ex_SignOff_Selected()) {
            DataChanged(true);
            for (ui::TextBox* box : txtExSignOff_) box->Text({});
            clsResource& r = *m_objResource;
            for (vb::Variant* field : {&r.ExpenseSignOff1, &r.ExpenseSignOff2, &r.ExpenseSignOff3, &r.ExpenseSignOff4})
                *field = vb::Variant(std::int16_t{0});
        }
        Set_Expense_Signoff_Button_Start_States();
        Set_Expense_Signoff_Button_STates();
    });
}

void frmResourceMaintenance::Set_Signoff_Button_Start_States() {
    for (int level = 1; level < 4; ++level) cmdFindTSSignOff_[level]->setEnabled(false);
}

void frmResourceMaintenance::Set_Expense_Signoff_Button_Start_States() {
    for (int level = 1; level < 4; ++level) cmdFindExSignOff_[level]->setEnabled(false);
}

// The first case that fits: level n named and level n + 1 blank opens the
// find buttons up to level n + 1.  A read-only window opens nothing, so no
// approver can be picked and no link written.
void frmResourceMaintenance::Apply_Enabling_Rule(ui::TextBox* const (&boxes)[4], QPushButton* const (&finds)[4]) {
    if (read_only_) return;
    for (int level = 0; level < 3; ++level) {
        if (!Blank(*boxes[level]) && Blank(*boxes[level + 1])) {
            for (int up = 1; up < 4; ++up) finds[up]->setEnabled(up <= level + 1);
            return;
        }
    }
}

void frmResourceMaintenance::Set_Signoff_Button_STates() {
    Client_Trap(".Set_Signoff_Button_STates", [&] { Apply_Enabling_Rule(txtTSSignOff_, cmdFindTSSignOff_); });
}

void frmResourceMaintenance::Set_Expense_Signoff_Button_STates() {
    Client_Trap(".Set_Expense_Signoff_Button_STates", [&] { Apply_Enabling_Rule(txtExSignOff_, cmdFindExSignOff_); });
}
