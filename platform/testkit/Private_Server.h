// A PostgreSQL cluster of one test's own, in a temporary folder on a free
// local port, that the test can stop and start again under its connected
// sessions.  Never the suite's shared server: stopping that would fail
// every other test running beside this one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hv::test {

class Private_Server {
public:
    // Makes the cluster (initdb) and starts it; `ok()` says whether it did,
    // `why()` what failed.  The server programs are PostgreSQL's newest
    // under /usr/lib/postgresql; as root they run as the postgres user.
    // `settings` are further server options ("-c name=value ..."), given
    // after the cluster's own so that they win.
    explicit Private_Server(std::string settings = {});
    ~Private_Server();  // stops the server at once and deletes the folder
    Private_Server(const Private_Server&) = delete;
    Private_Server& operator=(const Private_Server&) = delete;

    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }

    // The ODBC connection text for the cluster's superuser.
    std::string Connection_Text() const;
    // The server's log.
    std::filesystem::path Log_File() const { return dir_ / "server.log"; }

    // Stops the server ending every session ("fast"), or starts it again
    // on the same port; both wait until it is done, and do nothing when
    // the server already is as asked.  False on failure.
    bool Stop();
    bool Start();

private:
    bool Run_Server_Program(const std::string& program, const std::vector<std::string>& args);

    std::filesystem::path bin_;
    std::filesystem::path dir_;
    std::string password_;
    int port_ = 0;
    bool running_ = false;
    std::string why_;
    std::string settings_;
};

}  // namespace hv::test
