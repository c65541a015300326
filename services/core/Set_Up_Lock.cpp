// The set-up's locks: a lock file beside a file database, an advisory lock
// on a server, each held while the set-up makes the schema and the first
// administrator.
#include "services/core/Set_Up_Lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace First_Run {

void Set_Up_Lock::Say_Waiting(const std::string& what) {
    waited_ = true;
    std::cerr << "Another set-up of " << what << " is at work; waiting for it to finish." << std::endl;
}

namespace {

[[noreturn]] void Fail_Lock(const std::string& description) {
    vb::Raise(vb::vbErrApplication, "First_Run", description);
}

// A file database's: a lock file beside it, "<database>-setup.lock", that
// every set-up of that file locks (an empty file, left in place: removing
// it could let a third set-up lock a new file while the second holds the
// old one).
class File_Set_Up_Lock : public Set_Up_Lock {
public:
    File_Set_Up_Lock(const std::filesystem::path& database, const std::string& what) {
        const std::string path = database.string() + "-setup.lock";
        fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0) Fail_Lock("The set-up could not make its lock file " + path + ": " + std::strerror(errno));
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK) Fail_Lock("The set-up could not lock " + path + ": " + std::strerror(errno));
        Say_Waiting(what);
        while (::flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR) Fail_Lock("The set-up could not lock " + path + ": " + std::strerror(errno));
    }
    ~File_Set_Up_Lock() override { ::close(fd_); }
    File_Set_Up_Lock(const File_Set_Up_Lock&) = delete;
    File_Set_Up_Lock& operator=(const File_Set_Up_Lock&) = delete;

private:
    int fd_ = -1;
};

// A server's: a lock that the server holds for this connection's session,
// so that set-ups from every desktop wait for each other.  None where the
// engine has no such lock.
class Server_Set_Up_Lock : public Set_Up_Lock {
public:
    Server_Set_Up_Lock(std::shared_ptr<ado::Connection> connection, ado::Engine engine, const std::string& what)
        : connection_(std::move(connection)), forms_(ado::Set_Up_Lock_Forms(engine)) {
        if (forms_.try_take.empty()) return;
        ado::Recordset rs = connection_->Execute(forms_.try_take);
        if (!rs.EOF_() && vb::CLng(rs.Fields(0).Value()) == 1) return;
        Say_Waiting(what);
        connection_->Execute(forms_.take);
    }
    ~Server_Set_Up_Lock() override {
        if (forms_.release.empty()) return;
        try {
            connection_->Execute(forms_.release);
        } catch (...) {
            // It goes with the session anyway, when the connection closes.
        }
    }
    Server_Set_Up_Lock(const Server_Set_Up_Lock&) = delete;
    Server_Set_Up_Lock& operator=(const Server_Set_Up_Lock&) = delete;

private:
    std::shared_ptr<ado::Connection> connection_;
    ado::Set_Up_Lock_Statements forms_;
};

}  // namespace

std::unique_ptr<Set_Up_Lock> Lock_File_Set_Up(const std::filesystem::path& database, const std::string& what) {
    return std::make_unique<File_Set_Up_Lock>(database, what);
}

std::unique_ptr<Set_Up_Lock> Lock_Set_Up(const odbcconfig::DataSource& source, int kind,
                                         const std::shared_ptr<ado::Connection>& connection, const Target& target) {
    if (kind == ado::dbAccess) return Lock_File_Set_Up(source.database, target.description);
    return std::make_unique<Server_Set_Up_Lock>(
        connection, ado::Engine_Of_Server(odbcconfig::Driver_Family(source.driver)), target.description);
}

}  // namespace First_Run
