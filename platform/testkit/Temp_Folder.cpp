// Temporary folders for tests, made with mkdtemp so parallel tests cannot collide.
#include "Temp_Folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace hv::test {

// Makes a uniquely named folder, writes and reads files under it, and removes the whole tree at
// the end. Making, writing and reading report failure by throwing; the deletion ignores errors, as
// a destructor must not throw. An empty TMPDIR counts as unset.
Temp_Folder::Temp_Folder(std::string_view prefix) {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path base = tmp && *tmp ? tmp : "/tmp";
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, so it gets a writable copy with its own closing NUL.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno));
    path_ = buffer.data();
}

Temp_Folder::~Temp_Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path Temp_Folder::Write(std::string_view name, std::string_view content) const {
    const std::filesystem::path p = File(name);
    // A name such as "a/b.txt" needs folder "a" first, because a stream does not create folders.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
    return p;
}

std::string Temp_Folder::Read(std::string_view name) const {
    std::ifstream in(File(name), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + File(name).string());
    std::ostringstream s;
    // An empty file sets failbit on s here, yet s.str() still gives the right empty text.
    s << in.rdbuf();
    return s.str();
}

}  // namespace hv::test
