// A copy of a file waiting beside its target: the bytes are copied into a
// private temporary file in the target's folder, their SHA-256 digest taken
// as they are written, and only Commit renames the copy over the target.
// So a caller can check exactly the bytes it is about to put in place, and
// a copy that fails or is refused leaves the target as it was.
#pragma once

#include <array>
#include <filesystem>
#include <system_error>

namespace sys {

using Sha256_Digest = std::array<unsigned char, 32>;

class Staged_File {
public:
    // Copies `from` now; Ok() tells whether the whole file was copied.
    Staged_File(const std::filesystem::path& from, const std::filesystem::path& to);
    ~Staged_File();  // removes the copy unless it was committed
    Staged_File(Staged_File&& other) noexcept;
    Staged_File& operator=(Staged_File&&) = delete;
    Staged_File(const Staged_File&) = delete;
    Staged_File& operator=(const Staged_File&) = delete;

    bool Ok() const { return ok_; }
    // Why the copy or the commit failed.
    const std::error_code& Error() const { return error_; }
    // The digest of the bytes written to the copy.
    const Sha256_Digest& Digest() const { return digest_; }
    const std::filesystem::path& Temporary() const { return temporary_; }

    // Puts the copy in place of the target (a rename, so the target is
    // always whole); false, with the target unchanged, on failure.
    bool Commit();

private:
    std::filesystem::path to_;
    std::filesystem::path temporary_;
    Sha256_Digest digest_{};
    std::error_code error_;
    bool ok_ = false;
    bool committed_ = false;
};

}  // namespace sys
