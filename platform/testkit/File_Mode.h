// Tests of file permissions: a umask set for one test, a path's mode and
// group as the test reads them, and the cases every writer of the files a
// user saves is held to.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hv::test {

// Sets the process's umask and puts the old one back when it goes.
class Umask_Scope {
public:
    explicit Umask_Scope(mode_t mask);
    ~Umask_Scope();
    Umask_Scope(const Umask_Scope&) = delete;
    Umask_Scope& operator=(const Umask_Scope&) = delete;

private:
    mode_t saved_;
};

// The permission bits of a path (07777), 0 when it is missing.
mode_t Mode_Of(const std::filesystem::path& path);
// The group of a path, -1 when it is missing.
gid_t Group_Of(const std::filesystem::path& path);

// A file saved under one umask, over an earlier file or none.
struct Saved_Mode_Case {
    mode_t umask;
    mode_t earlier;  // the earlier file's mode; 0: no file there
    mode_t expected;
};
// New files under the usual masks, and replaced files that keep a wider
// or a narrower mode than the mask would give.
const std::vector<Saved_Mode_Case>& Saved_Mode_Cases();
// Puts the case's earlier file at `path` (holding "earlier"), or removes
// any file there.
void Prepare_Earlier_File(const std::filesystem::path& path, const Saved_Mode_Case& c);
// "umask 022, earlier 0600", for a test's trace.
std::string Describe(const Saved_Mode_Case& c);

}  // namespace hv::test
