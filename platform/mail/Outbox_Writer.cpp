// The outbox writer.  A reader that picks files up (a delivery agent, a
// test) sees only whole messages: temporary files start with "." and a
// finished one appears by link(), which refuses to replace a file.
#include "Outbox_Writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <system_error>

#include "Mail_Errors.h"

namespace mail {
namespace {

std::atomic<unsigned long> counter{0};

[[noreturn]] void Disk_Error(const std::filesystem::path& folder, int error) {
    Raise(MAPI_E_DISK_ERROR,
          "The message could not be written into the folder \"" + folder.string() + "\": " + std::strerror(error));
}

bool Write_All(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string Unique_Token() {
    static thread_local std::mt19937 random{std::random_device{}()};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    // The delivery sends the oldest first by sorting the names, so the
    // counter is written at one width: "-9-" would sort after "-10-".
    char tail[64];
    std::snprintf(tail, sizeof tail, "-%ld-%010lu-%08x", static_cast<long>(::getpid()), ++counter,
                  static_cast<unsigned>(random()));
    return std::string(stamp) + tail;
}

std::filesystem::path Write_Message_File(const std::filesystem::path& folder, std::string_view text) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder)) Disk_Error(folder, ec ? ec.value() : ENOTDIR);

    const std::string token = Unique_Token();
    const std::filesystem::path temporary = folder / ("." + token + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
    if (fd < 0) Disk_Error(folder, errno);
    if (!Write_All(fd, text) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        Disk_Error(folder, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Disk_Error(folder, error);
    }

    std::filesystem::path final_path = folder / (token + ".eml");
    for (int attempt = 0; ::link(temporary.c_str(), final_path.c_str()) != 0; ++attempt) {
        const int error = errno;
        if (error != EEXIST || attempt == 20) {
            ::unlink(temporary.c_str());
            Disk_Error(folder, error);
        }
        final_path = folder / (Unique_Token() + ".eml");
    }
    ::unlink(temporary.c_str());
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return final_path;
}

}  // namespace mail
