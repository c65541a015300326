// A path's mode and group, and the umask of one test.
#include "File_Mode.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

namespace hv::test {

// Swaps the process's umask for a scope, reads a path's mode and group through stat, and supplies
// the umask cases with the file each one starts from. The old mask is what umask() returns when
// the new one is set. It belongs to the whole process, so nested scopes must end in reverse order.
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

const std::vector<Saved_Mode_Case>& Saved_Mode_Cases() {
    // A plain 0666 file becomes 0644 under 022, but an earlier 0644 stays 0644 even under 077.
    static const std::vector<Saved_Mode_Case> cases = {
        {022, 0, 0644}, {077, 0, 0600}, {002, 0, 0664}, {077, 0644, 0644}, {022, 0600, 0600},
    };
    return cases;
}

void Prepare_Earlier_File(const std::filesystem::path& path, const Saved_Mode_Case& c) {
    std::filesystem::remove(path);
    if (!c.earlier) return;
    std::ofstream(path, std::ios::binary) << "earlier";
    // Set after creation, because the umask in force cuts the mode a stream creates its file with.
    std::filesystem::permissions(path, static_cast<std::filesystem::perms>(c.earlier));
}

std::string Describe(const Saved_Mode_Case& c) {
    char text[48];
    std::snprintf(text, sizeof text, "umask %03o, earlier %04o", static_cast<unsigned>(c.umask),
                  static_cast<unsigned>(c.earlier));
    return text;
}

}  // namespace hv::test
