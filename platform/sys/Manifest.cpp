// Reading, verifying and writing the signed manifests, on libsodium's
// SHA-256 and Ed25519 (detached signatures over the manifest's bytes).
#include "Manifest.h"

#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "registry/Registry.h"

namespace sys {

namespace {

// Accepts a folder's list of file digests only under a valid Ed25519 signature, and lets a file be
// copied into place only when its digest agrees with that list. Load goes from key to file texts
// to signature to lines; a step that fails returns a manifest with no entries and the reason as
// its state, for which Lists and Matches answer false. Stage_Verified_File asks both around the
// copy, and Replace_Verified_File adds the commit. On the signing side, Sign_Folder builds the
// text that Write_Signed_Manifest signs and writes, in the line form Load reads.
constexpr std::uintmax_t kMax_Manifest_Size = 16u << 20;

// sodium_init gives 0 the first time, 1 when already done and -1 on failure, so calling this
// before each use is fine.
bool Sodium_Ready() { return sodium_init() >= 0; }

// The limit is checked against the file's size before anything is read. An empty file gives an
// empty string, distinct from nullopt for one that is too large or unreadable.
std::optional<std::string> Read_Whole(const std::filesystem::path& file, std::uintmax_t limit) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// From_Hex refuses any extra character, so the line break Write_Signed_Manifest puts after the
// signature has to go first.
std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Exactly `size` bytes from hexadecimal text, nothing else in it.
template <std::size_t N>
bool From_Hex(std::string_view hex, std::array<unsigned char, N>& out) {
    if (hex.size() != 2 * N) return false;
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, sodium_hex2bin stops at the first character that is not a digit and
    // still reports success; the length and end tests catch that.
    return sodium_hex2bin(out.data(), N, hex.data(), hex.size(), nullptr, &length, &end) == 0 && length == N &&
           end == hex.data() + hex.size();
}

}  // namespace

std::string To_Hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a terminating zero, so 32 bytes need 65 places; pop_back then
    // leaves the 64 digits.
    std::string hex(2 * size + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

Sha256_Digest Sha256(std::string_view bytes) {
    Sha256_Digest digest{};
    if (!Sodium_Ready()) return digest;
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return digest;
}

std::optional<Sha256_Digest> Sha256_Of_File(const std::filesystem::path& file) {
    if (!Sodium_Ready()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    std::vector<char> buffer(256 * 1024);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last, partly filled read already marks the stream as failed, yet its bytes count, so
        // gcount decides what is hashed.
        const std::streamsize n = in.gcount();
        if (n > 0)
            crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                                      static_cast<unsigned long long>(n));
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error, and a digest
    // of part of the file must not be returned.
    if (in.bad()) return std::nullopt;
    Sha256_Digest digest{};
    crypto_hash_sha256_final(&state, digest.data());
    return digest;
}

Manifest Manifest::Load(const std::filesystem::path& folder) {
    const std::optional<std::string> key =
        Registry::Get_Value(Registry::HKEY_LOCAL_MACHINE, kManifest_Key, kManifest_Key_Value);
    // A machine without the setting passes on a text of length 0, not the 64 digits needed, and so
    // ends as No_Key.
    return Load(folder, key ? Trimmed(*key) : std::string());
}

Manifest Manifest::Load(const std::filesystem::path& folder, std::string_view public_key_hex) {
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key{};
    if (!Sodium_Ready() || !From_Hex(public_key_hex, key)) return Manifest(folder, Status::No_Key);
    const std::optional<std::string> text = Read_Whole(folder / kManifest_File, kMax_Manifest_Size);
    const std::optional<std::string> signature_text = Read_Whole(folder / kManifest_Signature_File, 1024);
    // A file over its size limit counts as Missing too.
    if (!text || !signature_text) return Manifest(folder, Status::Missing);
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    // The signature covers the raw bytes, so it is checked before any line is parsed; even a
    // changed line ending breaks it.
    if (!From_Hex(Trimmed(*signature_text), signature) ||
        crypto_sign_verify_detached(signature.data(), reinterpret_cast<const unsigned char*>(text->data()),
                                    text->size(), key.data()) != 0)
        return Manifest(folder, Status::Bad_Signature);

    // Signed, so the lines are the signer's; a line that is not of the
    // form, or a name given two digests, still refuses the whole manifest.
    Manifest manifest(folder, Status::Verified);
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        Sha256_Digest digest{};
        // 64 digits, two separator characters and at least one character of name make 67, hence
        // more than 66. The size test comes first because it guards the indexing of 64 and 65.
        const bool form = line.size() > 66 && From_Hex(std::string_view(line).substr(0, 64), digest) &&
                          line[64] == ' ' && (line[65] == ' ' || line[65] == '*');
        if (!form) return Manifest(folder, Status::Malformed);
        const std::string name = line.substr(66);
        const auto [at, added] = manifest.entries_.emplace(name, digest);
        // emplace keeps the first entry, so a repeated line with the same digest is harmless and
        // only a differing one refuses the manifest.
        if (!added && at->second != digest) return Manifest(folder, Status::Malformed);
    }
    return manifest;
}

bool Manifest::Lists(std::string_view name) const {
    return Verified() && entries_.find(name) != entries_.end();
}

bool Manifest::Matches(std::string_view name, const Sha256_Digest& digest) const {
    if (!Verified()) return false;
    const auto at = entries_.find(name);
    return at != entries_.end() && sodium_memcmp(at->second.data(), digest.data(), digest.size()) == 0;
}

Key_Pair Make_Key_Pair() {
    Key_Pair pair;
    if (!Sodium_Ready()) return pair;
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_key{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key{};
    crypto_sign_keypair(public_key.data(), secret_key.data());
    pair.public_hex = To_Hex(public_key.data(), public_key.size());
    pair.secret_hex = To_Hex(secret_key.data(), secret_key.size());
    // Wipes the raw key in a way the compiler may not drop; the hexadecimal copy in the pair
    // passes to the caller.
    sodium_memzero(secret_key.data(), secret_key.size());
    return pair;
}

bool Write_Signed_Manifest(const std::filesystem::path& folder, std::string_view text,
                           std::string_view secret_key_hex, std::string* why) {
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> key{};
    if (!Sodium_Ready() || !From_Hex(secret_key_hex, key)) {
        if (why) *why = "the secret key is not one";
        return false;
    }
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         key.data());
    // The raw key is no longer needed once the signature exists, so it is wiped before any file is
    // opened.
    sodium_memzero(key.data(), key.size());
    std::ofstream manifest(folder / kManifest_File, std::ios::binary | std::ios::trunc);
    manifest << text;
    std::ofstream signature_file(folder / kManifest_Signature_File, std::ios::binary | std::ios::trunc);
    signature_file << To_Hex(signature.data(), signature.size()) << "\n";
    // Closing writes out what is still buffered, so the streams are tested only afterwards;
    // otherwise a full disk could go unnoticed.
    manifest.close();
    signature_file.close();
    if (!manifest || !signature_file) {
        if (why) *why = "cannot write the manifest in " + folder.string();
        return false;
    }
    return true;
}

bool Sign_Folder(const std::filesystem::path& folder, std::string_view secret_key_hex, std::string* why) {
    const auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Both files are rewritten by the signing itself, so a digest taken now would be out of
        // date at once.
        if (name == kManifest_File || name == kManifest_Signature_File) continue;
        if (entry.is_regular_file(ec)) names.push_back(name);
    }
    if (ec) return fail("cannot list " + folder.string() + ": " + ec.message());
    // Directory order is unspecified; sorting gives the same text for the same files.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        // Load splits the text at line breaks, so such a name would become two lines, and a
        // trailing carriage return would be stripped from it.
        if (name.find('\n') != std::string::npos || name.find('\r') != std::string::npos)
            return fail("a file name holds a line break: " + name);
        const std::optional<Sha256_Digest> digest = Sha256_Of_File(folder / name);
        if (!digest) return fail("cannot read " + (folder / name).string());
        text += To_Hex(digest->data(), digest->size()) + "  " + name + "\n";
    }
    return Write_Signed_Manifest(folder, text, secret_key_hex, why);
}

Integrity Stage_Verified_File(const Manifest& manifest, std::string_view name, const std::filesystem::path& to,
                              std::optional<Staged_File>& staged) {
    // Drops any copy left from an earlier call, so on failure the caller holds nothing to commit.
    staged.reset();
    // False for an unverified manifest as well, so nothing is copied for a name the signer did not
    // list.
    if (!manifest.Lists(name)) return Integrity::Failed;
    Staged_File copy(manifest.Folder() / std::string(name), to);
    if (!copy.Ok()) return Integrity::Not_Copied;
    // The digest is asked of the staged copy, not of the source file, which could change in
    // between.
    if (!manifest.Matches(name, copy.Digest())) return Integrity::Failed;
    staged.emplace(std::move(copy));
    return Integrity::Passed;
}

Integrity Replace_Verified_File(const Manifest& manifest, std::string_view name, const std::filesystem::path& to) {
    std::optional<Staged_File> staged;
    const Integrity result = Stage_Verified_File(manifest, name, to, staged);
    if (result != Integrity::Passed) return result;
    // Not_Copied here means the check passed but the commit did not.
    return staged->Commit() ? Integrity::Passed : Integrity::Not_Copied;
}

}  // namespace sys
