// The private cluster behind Private_Server: initdb and pg_ctl started
// directly (no shell), as the postgres user when the tests run as root,
// since the server refuses to run as root.
#include "Private_Server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

namespace hv::test {
namespace {

// Creates a throwaway PostgreSQL cluster, starts and stops it, and deletes it at the end. The
// constructor works through programs, folder, password, initdb, port and start, and its first
// failure leaves a reason in why_, which is what ok() looks at. Start, Stop and the destructor run
// pg_ctl through Run_Server_Program, and running_ keeps them from repeating work. The port is
// picked once, so a connection text stays valid across a restart.
std::filesystem::path Newest_Server_Programs() {
    std::filesystem::path best;
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop and so an empty result, not an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const std::filesystem::path bin = entry.path() / "bin";
        if (!std::filesystem::exists(bin / "initdb") || !std::filesystem::exists(bin / "pg_ctl")) continue;
        // Compares versions as numbers: for /usr/lib/postgresql/16/bin the parent's name gives 16,
        // which beats 9, while as text "9" would sort after "16".
        const auto version = [](const std::filesystem::path& p) {
            return std::atoi(p.parent_path().filename().c_str());
        };
        if (best.empty() || version(bin) > version(best)) best = bin;
    }
    return best;
}

// A port nobody listens on now: the kernel's pick for a socket bound to 0.
int Free_Port() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // getsockname tells which port the kernel chose, in network byte order. If either call fails,
    // port stays 0, which the constructor takes as a failure.
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

std::string Random_Password() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // sizeof is 63 with the closing NUL, so the last index is 61, the final digit. Letters and
    // digits alone need no quoting in the connection text.
    std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
    std::string out;
    for (int i = 0; i < 24; ++i) out += kLetters[pick(device)];
    return out;
}

}  // namespace

Private_Server::Private_Server(std::string settings) : settings_(std::move(settings)) {
    bin_ = Newest_Server_Programs();
    if (bin_.empty()) {
        why_ = "PostgreSQL's server programs are not installed";
        return;
    }
    // mkdtemp writes the unique name over the X's, so it needs this writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "hv-private-pg.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        why_ = "no temporary folder for the cluster";
        return;
    }
    dir_ = pattern;
    // mkdtemp makes the folder with mode 0700; this lets other accounts enter and read it.
    std::filesystem::permissions(dir_, std::filesystem::perms(0755));
    const bool as_root = ::geteuid() == 0;
    // Stays null when not root, which skips both chown calls. The entry is the C library's own
    // storage, so it is not freed here.
    const passwd* postgres = as_root ? ::getpwnam("postgres") : nullptr;
    if (as_root && !postgres) {
        why_ = "running as root and there is no postgres user to run the server";
        return;
    }
    if (postgres && ::chown(dir_.c_str(), postgres->pw_uid, postgres->pw_gid) != 0) {
        why_ = "the cluster's folder cannot be given to the postgres user";
        return;
    }
    password_ = Random_Password();
    const std::filesystem::path pw = dir_ / "pw";
    {
        // The inner block closes the stream, so the password is on file before initdb reads it.
        std::ofstream out(pw);
        out << password_ << '\n';
    }
    std::filesystem::permissions(pw, std::filesystem::perms(0600));
    // initdb runs as postgres in this case and could not open a 0600 file owned by root.
    if (postgres && ::chown(pw.c_str(), postgres->pw_uid, postgres->pw_gid) != 0) {
        why_ = "the password file cannot be given to the postgres user";
        return;
    }
    const bool made = Run_Server_Program("initdb", {"-D", (dir_ / "data").string(), "-U", "hvtest",
                                                    "--pwfile=" + pw.string(), "-A", "scram-sha-256", "-E", "UTF8",
                                                    "--no-locale", "--no-sync"});
    std::filesystem::remove(pw);
    if (!made) {
        why_ = "initdb failed (see " + (dir_ / "server.out").string() + ")";
        return;
    }
    port_ = Free_Port();
    if (port_ == 0 || !Start()) why_ = "the private PostgreSQL server did not start";
}

Private_Server::~Private_Server() {
    // Immediate mode skips the orderly shutdown, which costs nothing as the data is deleted next;
    // -w waits, so the server is gone before its folder is.
    if (running_) Run_Server_Program("pg_ctl", {"-D", (dir_ / "data").string(), "-m", "immediate", "-w", "stop"});
    // Also clears up after a constructor that failed halfway; dir_ is empty only if no folder was
    // made.
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

std::string Private_Server::Connection_Text() const {
    return "Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=" + std::to_string(port_) +
           ";Database=postgres;UID=hvtest;PWD=" + password_ + ";";
}

bool Private_Server::Stop() {
    if (!running_) return true;
    // A failed stop leaves running_ true, so the destructor tries again.
    running_ = !Run_Server_Program("pg_ctl", {"-D", (dir_ / "data").string(), "-m", "fast", "-w", "-t", "60", "stop"});
    return !running_;
}

bool Private_Server::Start() {
    if (running_) return true;
    // The text after -o is one argument that pg_ctl hands on to the server. The Unix socket goes
    // into the cluster's own folder (-k), and settings_ comes last because a later option
    // overrides an earlier one.
    running_ = Run_Server_Program(
        "pg_ctl", {"-D", (dir_ / "data").string(), "-l", (dir_ / "server.log").string(), "-w", "-t", "60", "-o",
                   "-p " + std::to_string(port_) + " -k " + dir_.string() +
                       " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=20" +
                       (settings_.empty() ? std::string() : " " + settings_),
                   "start"});
    return running_;
}

// Runs one of the server programs from the cluster's folder and waits for
// it; its output goes to server.out there.
bool Private_Server::Run_Server_Program(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> argv;
    if (::geteuid() == 0) argv = {"/usr/sbin/runuser", "-u", "postgres", "--"};
    argv.push_back((bin_ / program).string());
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // Taken only once argv is complete, since adding to the vector could move its strings and
    // leave these pointers dangling.
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const std::string out = (dir_ / "server.out").string();

    // The strings are all built before the fork, so the child makes nothing but system calls until
    // execv replaces it.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // _exit ends the child without running the test process's exit handlers or flushing its
        // copied buffers.
        if (::chdir(dir_.c_str()) != 0) ::_exit(126);
        if (const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644); fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
        }
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        // A signal may interrupt the wait; the child is still there, so wait again.
        if (errno != EINTR) return false;
    }
    // Death by a signal counts as failure, and so do the child's own 126 and 127.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace hv::test
