// The e-mail session routines of modGeneral.  They stand below the main
// window (which calls Logoff_EMail) and report through the error window
// directly, so this library needs nothing of the shell but its constants.
#include "modGeneral_EMail.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <exception>

#include "Client_Globals.h"
#include "mail/Mail_Errors.h"
#include "mail/Session.h"
#include "ui/App.h"
#include "ui/frmVBError.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

std::shared_ptr<mail::Session> gobjMAPISession;

namespace modGeneral {
namespace {

bool email_logged_on = false;

vb::Error Current_Failure() {
    try {
        throw;
    } catch (const vb::Error& e) {
        return e;
    } catch (const std::exception& e) {
        return vb::Error(vb::vbErrInvalidProcedureCall, kClient_Name, e.what());
    } catch (...) {
        return vb::Error(vb::vbErrInvalidProcedureCall, kClient_Name, "Unknown failure");
    }
}

void Show_In_Error_Window(vb::Error failure, std::string_view place) {
    failure.source += place;
    frmVBError::Show_Error(failure);
}

std::string Title() { return ui::App::Title().toStdString(); }

}  // namespace

bool EMail_Logged_On() { return email_logged_on; }
void EMail_Logged_On(bool logged_on) { email_logged_on = logged_on; }

bool Login_EMail() {
    try {
        // As an assignment from the component's creation: when creation
        // fails, whatever the variable held stays.
        gobjMAPISession = mail::Create_Session();
        gobjMAPISession->Logon({}, {}, true, false, true);
        email_logged_on = true;
        return true;
    } catch (...) {
        email_logged_on = false;
        const vb::Error failure = Current_Failure();
        switch (failure.number) {
            case mail::kErr_Cannot_Create:
                vb::MsgBox(kEMail_Not_Installed, vb::vbExclamation, Title());
                break;
            case mail::MAPI_E_USER_CANCEL:
            case mail::MAPI_E_AMBIGUOUS_RECIP:
                break;  // the user cancelled the mail system's logon
            default:
                Show_In_Error_Window(failure, ".modGeneral.Login_EMail");
        }
        return false;
    }
}

void Logoff_EMail() {
    try {
        if (gobjMAPISession) gobjMAPISession->Logoff();
    } catch (...) {
        Show_In_Error_Window(Current_Failure(), ".modGeneral.Logoff_EMail");
    }
    // The program is closing: a session that failed to log off goes too.
    gobjMAPISession.reset();
}

void EMail_DLL_Registered(long number) {
    try {
        if (number == mail::kErr_Cannot_Create) vb::MsgBox(kEMail_DLL_Not_Registered, vb::vbExclamation, Title());
    } catch (...) {
        Show_In_Error_Window(Current_Failure(), ".modGeneral.EMail_DLL_Registered");
    }
}

bool Send_EMail_Notice(std::string_view address, std::string_view subject, std::string_view text) {
    if (!gobjMAPISession) vb::Raise(vb::vbErrObjectNotSet, kClient_Name);
    auto message = gobjMAPISession->Outbox().Messages().Add();
    message->Subject(std::string(subject));
    message->Text(std::string(text));
    auto& recipient = message->Recipients().Add();
    recipient.Name(std::string(address));
    if (vb::Trim(address).empty()) return false;
    recipient.Type(mail::CdoTo);
    recipient.Resolve();
    message->Update();
    message->Send(false, false);
    // A repaint only: a click taken here could start a second approval
    // while this one is still sending its notices.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

}  // namespace modGeneral
