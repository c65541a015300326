// The client's trap sequence and its transaction flag.
#include "Client_Trap.h"

#include "Client_Globals.h"
#include "ado/Connection.h"
#include "services/core/clsSystemManager.h"
#include "ui/frmVBError.h"

Client_Transaction::Client_Transaction() {
    // Without a system manager connection_ stays null, so that case and a manager with no
    // connection both raise the same error below.
    if (gobjSystemManager) connection_ = gobjSystemManager->DatabaseConnection();
    if (!connection_) vb::Raise(vb::vbErrObjectNotSet, kClient_Name, "Object variable or With block variable not set");
    connection_->BeginTrans();
    open_ = true;
}

Client_Transaction::~Client_Transaction() {
    if (!open_) return;
    // An exception leaving a destructor would end the process, so a failed rollback is dropped
    // here.
    try {
        Rollback();
    } catch (...) {
    }
}

void Client_Transaction::Commit() {
    // The flag clears only after CommitTrans returns: a commit that throws leaves the transaction
    // open for the trap or the destructor to roll back.
    connection_->CommitTrans();
    open_ = false;
}

void Client_Transaction::Rollback() {
    // Cleared first, so a rollback that throws is not tried again by the destructor.
    open_ = false;
    connection_->RollbackTrans();
}

vb::Error As_Vb_Error(const std::exception_ptr& failure) {
    try {
        // Rethrowing recovers the exception's type; `failure` must not be null.
        std::rethrow_exception(failure);
    } catch (const vb::Error& e) {
        return e;
    } catch (const std::exception& e) {
        return vb::Error(vb::vbErrInvalidProcedureCall, kClient_Name, e.what());
    } catch (...) {
        return vb::Error(vb::vbErrInvalidProcedureCall, kClient_Name, "Unknown failure");
    }
}

namespace {

void Roll_Back(Client_Transaction* transaction) {
    if (!transaction || !transaction->Open()) return;
    try {
        transaction->Rollback();
    } catch (...) {
        // The connection may be the thing that failed; the report goes on.
    }
}

}  // namespace

void Report_Error(vb::Error failure, std::string_view place, Client_Transaction* transaction) {
    // Rolled back before the modal window, or the transaction would stay open while the user reads
    // it.
    Roll_Back(transaction);
    failure.source += place;
    frmVBError::Show_Error(failure);
}

void Report_Current_Error(vb::Error failure, std::string_view place, Client_Transaction* transaction) {
    Roll_Back(transaction);
    failure.source += place;
    frmVBError::Show_Current_Error(failure);
}
