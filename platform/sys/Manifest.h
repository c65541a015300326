// The signed manifest of a folder the system copies program files from.
// The folder holds "Manifest.sha256", in sha256sum's line form (the digest
// in hexadecimal, two blanks or " *", the file's name), and
// "Manifest.sha256.sig", the Ed25519 signature of the manifest's bytes in
// hexadecimal.  The public key is a machine setting.  A file is used only
// when the verified manifest lists it with the digest of the very bytes
// read or copied.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Staged_File.h"

namespace sys {

inline constexpr std::string_view kManifest_File = "Manifest.sha256";
inline constexpr std::string_view kManifest_Signature_File = "Manifest.sha256.sig";
// The machine setting that holds the public key (64 hexadecimal digits).
inline constexpr std::string_view kManifest_Key = "SOFTWARE\\Quorlex PLC\\Hourvane\\Manifest";
inline constexpr std::string_view kManifest_Key_Value = "PublicKey";

class Manifest {
public:
    enum class Status { Verified, No_Key, Missing, Bad_Signature, Malformed };

    // Reads and verifies a folder's manifest with the key of the machine
    // setting, or with the key given (hexadecimal).
    static Manifest Load(const std::filesystem::path& folder);
    static Manifest Load(const std::filesystem::path& folder, std::string_view public_key_hex);

    Status State() const { return state_; }
    bool Verified() const { return state_ == Status::Verified; }
    const std::filesystem::path& Folder() const { return folder_; }

    // Only a verified manifest lists anything.
    bool Lists(std::string_view name) const;
    bool Matches(std::string_view name, const Sha256_Digest& digest) const;

private:
    Manifest(std::filesystem::path folder, Status state) : folder_(std::move(folder)), state_(state) {}

    std::filesystem::path folder_;
    Status state_;
    std::map<std::string, Sha256_Digest, std::less<>> entries_;
};

Sha256_Digest Sha256(std::string_view bytes);
std::optional<Sha256_Digest> Sha256_Of_File(const std::filesystem::path& file);
std::string To_Hex(const unsigned char* bytes, std::size_t size);

// A new signing key: the public half for the machine setting, the secret
// half for whoever signs the shared folders.
struct Key_Pair {
    std::string public_hex;
    std::string secret_hex;
};
Key_Pair Make_Key_Pair();

// Writes the manifest of every regular file directly in the folder (names
// in byte order; the manifest and its signature left out) and signs it.
// False, with a reason, when a file cannot be read or the key is not one.
bool Sign_Folder(const std::filesystem::path& folder, std::string_view secret_key_hex, std::string* why = nullptr);

// Writes the given manifest text into the folder and signs it.
bool Write_Signed_Manifest(const std::filesystem::path& folder, std::string_view text,
                           std::string_view secret_key_hex, std::string* why = nullptr);

enum class Integrity { Passed, Failed, Not_Copied };

// The checked copy, staged: `name` in the manifest's folder is copied to a
// temporary file beside `to` and the bytes copied are checked against the
// manifest; on Passed, `staged` holds the copy for the caller to commit.
Integrity Stage_Verified_File(const Manifest& manifest, std::string_view name, const std::filesystem::path& to,
                              std::optional<Staged_File>& staged);

// The checked copy every program of the system uses: `name` in the
// manifest's folder is copied to a temporary file beside `to`, the bytes
// copied are checked against the manifest, and only then renamed over
// `to`.  Failed when the manifest is not verified, does not list the file
// or gives another digest; Not_Copied when the copy itself failed.
Integrity Replace_Verified_File(const Manifest& manifest, std::string_view name, const std::filesystem::path& to);

}  // namespace sys
