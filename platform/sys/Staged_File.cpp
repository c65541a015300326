// Copying by read and write, so the digest covers the very bytes written,
// into a temporary file made with mkstemp (never an existing file).
#include "Staged_File.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace sys {

namespace {

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        // A negative descriptor stands for a failed open or for one already released, so neither
        // is closed.
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Ownership passes to the caller and the destructor then does nothing, which lets the
    // constructor close the copy itself and look at the result.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::error_code Last_Error() { return {errno, std::generic_category()}; }

// A write may take only part of the data, so the loop moves on by what was taken until nothing is
// left. An interrupted write is tried again, and on failure errno is left for Last_Error.
bool Write_All(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Staged_File::Staged_File(const std::filesystem::path& from, const std::filesystem::path& to) : to_(to) {
    // sodium_init returns 1 when the library is already set up, so only a negative result is a
    // failure.
    if (sodium_init() < 0) {
        error_ = std::make_error_code(std::errc::not_supported);
        return;
    }
    Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat source {};
    if (in.Get() < 0 || ::fstat(in.Get(), &source) != 0) {
        error_ = Last_Error();
        return;
    }
    // A folder can be opened for reading too, so the kind of file is checked before anything is
    // created.
    if (!S_ISREG(source.st_mode)) {
        error_ = std::make_error_code(std::errc::invalid_argument);
        return;
    }
    const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : std::filesystem::path(".");
    // The copy must lie in the target's own folder, since a rename cannot cross file systems. A
    // target /opt/qxtime gives the pattern /opt/.qxtime.XXXXXX, whose last six letters mkostemp
    // replaces.
    std::string name = (folder / ("." + to.filename().string() + ".XXXXXX")).string();
    Descriptor out(::mkostemp(name.data(), O_CLOEXEC));
    if (out.Get() < 0) {
        error_ = Last_Error();
        return;
    }
    // From here on a failed copy returns with the name set, and the destructor removes the file.
    temporary_ = name;

    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    std::vector<unsigned char> buffer(256 * 1024);
    for (;;) {
        const ssize_t n = ::read(in.Get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (n > 0 && !Write_All(out.Get(), buffer.data(), static_cast<std::size_t>(n)))) {
            error_ = Last_Error();
            return;
        }
        if (n == 0) break;
        crypto_hash_sha256_update(&state, buffer.data(), static_cast<unsigned long long>(n));
    }
    crypto_hash_sha256_final(&state, digest_.data());
    // mkostemp makes the file 0600, so the source's mode is given to it: 0100755 & 07777 leaves
    // 0755. The close is checked because a write error may show only there.
    if (::fchmod(out.Get(), source.st_mode & 07777) != 0 || ::close(out.Release()) != 0) {
        error_ = Last_Error();
        return;
    }
    ok_ = true;
}

Staged_File::Staged_File(Staged_File&& other) noexcept
    : to_(std::move(other.to_)),
      temporary_(std::move(other.temporary_)),
      digest_(other.digest_),
      error_(other.error_),
      ok_(other.ok_),
      committed_(other.committed_) {
    // A moved-from path has no certain value, so it is cleared, or two objects could remove one
    // file.
    other.temporary_.clear();
    other.ok_ = false;
}

Staged_File::~Staged_File() {
    if (!committed_ && !temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

bool Staged_File::Commit() {
    if (!ok_ || committed_) return false;
    std::filesystem::rename(temporary_, to_, error_);
    if (error_) return false;
    committed_ = true;
    return true;
}

}  // namespace sys
