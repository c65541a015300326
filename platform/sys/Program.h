// Starting programs and replacing program files, as the client's hand-over
// to a newer launcher and the launcher's commands need them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sys {

// Starts a program on its own (not waited for, not a child the caller must
// reap).  With `minimised`, the program finds HOURVANE_START_MINIMIZED=1 in
// its environment: the desktop's "start minimised" for programs of ours.
// With `held_lock` (an existing file), the program holds a shared record
// lock (fcntl) on that file from before it starts until it ends: such a
// lock belongs to that one process, stays with it across exec, and no
// process it starts inherits it.  False when it cannot be started.
bool Start_Program(const std::filesystem::path& program, const std::vector<std::string>& arguments = {},
                   bool minimised = false, const std::filesystem::path& held_lock = {});

// Runs a program as a child and waits for it at most `timeout_ms`; a child
// still running then is killed with everything it started (and reaped), so
// nothing it loaded stays behind.
struct Run_Result {
    enum class Outcome { Exited, Killed, Crashed, Not_Started };
    Outcome outcome = Outcome::Not_Started;
    int exit_code = -1;  // when Exited
};
Run_Result Run_Program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       int timeout_ms);

// Copies `from` over `to` through a temporary file beside `to` and a rename,
// so `to` is always whole (a running program keeps its old copy) and keeps
// `from`'s permissions.  False, with `to` unchanged, on any failure.
bool Replace_File(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace sys
