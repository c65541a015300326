// Tests of file permissions: a umask set for one test, and a path's mode
// and group as the test reads them.
#pragma once

#include <sys/types.h>

#include <filesystem>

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

}  // namespace hv::test
