// The timesheet window's submission: lines without time first, pending
// changes saved through Apply (with its checks), a week without lines
// confirmed, the minimum daily and weekly times checked, the week handed
// to its first approver, and the approver's notice by e-mail.
#include <QApplication>

#include "Client_Trap.h"
#include "TS_Messages.h"
#include "frmTimesheet.h"
#include "modGeneral_EMail.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsUser.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsValTimesheet.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

constexpr const char* kNo_More_Signoffs = "NO MORE SIGNOFFS";

}  // namespace

void frmTimesheet::cmdSubmit_Click() {
    Client_Trap(".frmTimesheet.cmdSubmit_Timesheet", [&] {
        if (Check_Timesheet()) {
            QApplication::processEvents();
            if (vb::MsgBox(TS_Messages::kEmpty_Projects, vb::vbYesNo | vb::vbExclamation) != vb::vbYes) {
                Default_Cell();
                return;
            }
            Remove_Blank_Projects();
        }
        if (Apply_Pending()) Submit_Timesheet();
        Update_Screen(Cell_Text("ProjectID"), Cell_Text("PhaseID"), Cell_Text("TaskID"), Cell_Text("OverTime"));
    });
}

void frmTimesheet::Submit_Timesheet() {
    Client_Trap(".frmTimesheet.Submit_Timesheet", [&] {
        const std::shared_ptr<clsValTimesheet> week = Setup_TS_Validation_Object();
        if (m_intNumRows == 0 && vb::MsgBox(TS_Messages::kNo_Projects, vb::vbYesNo | vb::vbExclamation) != vb::vbYes) {
            Default_Cell();
            return;
        }
        const std::string refusal = session_.TSGridManager->Validate_Timesheet(week);
        if (!refusal.empty()) {
            vb::MsgBox(refusal, vb::vbExclamation);
            return;
        }
        const bool waits = session_.TSGridManager->Submit_Timesheet(session_.ResourceID, m_dtmTimesheet_Date);
        if (waits && session_.SystemOptions) {
            // The week is submitted whatever the mail does.
            try {
                if (vb::CBool(session_.SystemOptions->UseEmail)) {
                    if (!gobjMAPISession) modGeneral::Login_EMail();
                    if (modGeneral::EMail_Logged_On()) {
                        long resource = session_.ResourceID;
                        Do_Mail_Function(resource);
                    }
                }
            } catch (...) {
            }
        }
        if (!ReadOnly()) Enable_Toolbar_Buttons(m_blnSubmitted);
    });
}

// Only a level-1 approver gets a notice: a week without one was approved
// at once, and nobody waits for it.
void frmTimesheet::Do_Mail_Function(long& ResourceID) {
    Client_Trap(".frmTimesheet.Do_Mail_Function", [&] {
        const std::string approver =
            session_.TSGeneralManager->ID_Of_Current_Signoff_Get(ResourceID, tsSignoff1);
        if (approver == kNo_More_Signoffs) return;
        const std::shared_ptr<clsUser> user = session_.SystemManager->User_Get(vb::CLng(vb::Variant(approver)));
        const std::string address = user ? user->Email : std::string();
        const std::string text = std::string(TS_Messages::kNotice_Before) +
                                 session_.SystemManager->Get_ResourceName_From_ResourceID(ResourceID) +
                                 TS_Messages::kNotice_After;
        modGeneral::Send_EMail_Notice(address, TS_Messages::kNotice_Subject, text);
    });
}
