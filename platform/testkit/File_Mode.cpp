// A path's mode and group, and the umask of one test.
#include "File_Mode.h"

#include <sys/stat.h>

namespace hv::test {

Umask_Scope::Umask_Scope(mode_t mask) : saved_(::umask(mask)) {}
Umask_Scope::~Umask_Scope() { ::umask(saved_); }

mode_t Mode_Of(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<mode_t>(st.st_mode & 07777) : 0;
}

gid_t Group_Of(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_gid : static_cast<gid_t>(-1);
}

}  // namespace hv::test
