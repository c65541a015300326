// Detached starts through a double fork (the started program taking its
// record lock in between), waited children through posix_spawn, and
// replacing a file by a staged copy and a rename.
#include "Program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "Staged_File.h"

extern char** environ;

namespace sys {

namespace {

// The program and its arguments as exec wants them: owned texts and the
// null-terminated list of pointers into them.
class Argument_List {
public:
    Argument_List(const std::filesystem::path& program, const std::vector<std::string>& arguments)
        : texts_{program.string()} {
        texts_.insert(texts_.end(), arguments.begin(), arguments.end());
        for (std::string& text : texts_) pointers_.push_back(text.data());
        pointers_.push_back(nullptr);
    }
    char* const* Get() const { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

// A shared record lock on the whole of the open file, for the calling
// process; false when a writer's lock stands.  It ends when the process
// ends or closes any descriptor of that file.
bool Hold_Shared_Record_Lock(int fd) {
    struct flock whole {};
    whole.l_type = F_RDLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &whole) == 0;
}

}  // namespace

bool Start_Program(const std::filesystem::path& program, const std::vector<std::string>& arguments, bool minimised,
                   const std::filesystem::path& held_lock) {
    if (::access(program.c_str(), X_OK) != 0) return false;
    const Argument_List argv(program, arguments);
    const std::string lock_file = held_lock.string();

    // A pipe tells the parent whether exec succeeded: it closes on exec.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t first = ::fork();
    if (first < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (first == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t second = ::fork();
        if (second != 0) ::_exit(second < 0 ? 1 : 0);
        if (minimised) ::setenv("HOURVANE_START_MINIMIZED", "1", 1);
        // Open across exec, or the lock would end with it.
        const int lock = lock_file.empty() ? -1 : ::open(lock_file.c_str(), O_RDONLY | O_NOFOLLOW);
        if (lock_file.empty() || (lock >= 0 && Hold_Shared_Record_Lock(lock))) ::execv(argv.Get()[0], argv.Get());
        const int failure = errno;
        [[maybe_unused]] const ssize_t n = ::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    ::waitpid(first, &status, 0);
    int failure = 0;
    const ssize_t got = ::read(report[0], &failure, sizeof failure);
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

Run_Result Run_Program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       int timeout_ms) {
    Run_Result result;
    if (::access(program.c_str(), X_OK) != 0) return result;
    const Argument_List argv(program, arguments);
    // Its own process group, so a kill reaches whatever it started too.
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0) return result;
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv.Get()[0], nullptr, &attributes, argv.Get(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return result;

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    auto step = std::chrono::microseconds(200);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return result;
        if (Clock::now() >= deadline) {
            ::kill(-child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            result.outcome = Run_Result::Outcome::Killed;
            return result;
        }
        std::this_thread::sleep_for(step);
        if (step < std::chrono::milliseconds(5)) step *= 2;
    }
    if (WIFEXITED(status)) {
        result.outcome = Run_Result::Outcome::Exited;
        result.exit_code = WEXITSTATUS(status);
    } else {
        result.outcome = Run_Result::Outcome::Crashed;
    }
    return result;
}

bool Replace_File(const std::filesystem::path& from, const std::filesystem::path& to) {
    Staged_File staged(from, to);
    return staged.Ok() && staged.Commit();
}

}  // namespace sys
