// The umask is read from /proc, which leaves it alone: setting it and
// putting it back, the only other way, would for that moment give every
// file another thread creates the wrong mode.
#include "Saved_File_Mode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace sys {

namespace {

std::error_code Last_Error() { return {errno, std::generic_category()}; }

}  // namespace

mode_t Current_Umask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        try {
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8) & 0777);
        } catch (const std::exception&) {
            break;
        }
    }
    // A kernel without the line (before 4.7): the old way, briefly.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

mode_t Saved_File_Mode(const std::filesystem::path& target) {
    // The permission bits only: a set-id or sticky bit is not carried over
    // to a file of new content.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        return static_cast<mode_t>(existing.st_mode & 0777);
    return static_cast<mode_t>(0666 & ~Current_Umask());
}

std::error_code Give_Saved_File_Mode(int fd, const std::filesystem::path& target) {
    if (::fchmod(fd, Saved_File_Mode(target)) != 0) return Last_Error();
    return {};
}

std::error_code Give_Saved_File_Mode(const std::filesystem::path& file, const std::filesystem::path& target) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Last_Error();
    std::error_code error = Give_Saved_File_Mode(fd, target);
    if (::close(fd) != 0 && !error) error = Last_Error();
    return error;
}

}  // namespace sys
