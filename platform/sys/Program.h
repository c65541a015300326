// Starting programs and replacing program files, as the client's hand-over
// to a newer launcher needs them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sys {

// Starts a program on its own (not waited for, not a child the caller must
// reap).  With `minimised`, the program finds HOURVANE_START_MINIMIZED=1 in
// its environment: the desktop's "start minimised" for programs of ours.
// False when it cannot be started.
bool Start_Program(const std::filesystem::path& program, const std::vector<std::string>& arguments = {},
                   bool minimised = false);

// Copies `from` over `to` through a temporary file beside `to` and a rename,
// so `to` is always whole (a running program keeps its old copy) and keeps
// `from`'s permissions.  False, with `to` unchanged, on any failure.
bool Replace_File(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace sys
