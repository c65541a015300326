// The trap every client procedure ends in: roll back the transaction it has
// open on the shared connection, append its place to the error's source
// (".frmMain.Get_Resource_For_User"), show the error window modally, and end
// normally, so the caller sees only the procedure's unchanged result.
#pragma once

#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "vb/Error.h"

namespace ado {
class Connection;
}

// A transaction begun on the shared connection by a client procedure; the
// trap rolls it back when it is still open, and so does the destructor.
class Client_Transaction {
public:
    Client_Transaction();  // begins on gobjSystemManager's connection
    ~Client_Transaction();
    Client_Transaction(const Client_Transaction&) = delete;
    Client_Transaction& operator=(const Client_Transaction&) = delete;

    bool Open() const { return open_; }
    void Commit();
    void Rollback();

private:
    std::shared_ptr<ado::Connection> connection_;
    bool open_ = false;
};

// Any exception as the error the window shows (foreign ones as error 5).
vb::Error As_Vb_Error(const std::exception_ptr& failure);

// The trap sequence with the record handed to the window.
void Report_Error(vb::Error failure, std::string_view place, Client_Transaction* transaction = nullptr);
// The few procedures that let the window read the failure itself.
void Report_Current_Error(vb::Error failure, std::string_view place, Client_Transaction* transaction = nullptr);

// Runs `body` under the trap; false when it failed (and was reported).
template <class F>
bool Client_Trap(std::string_view place, F&& body, Client_Transaction* transaction = nullptr) {
    try {
        std::forward<F>(body)();
        return true;
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), place, transaction);
    }
    return false;
}
