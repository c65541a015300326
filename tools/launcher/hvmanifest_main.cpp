// hvmanifest: the administrator's tool for the signed manifests of the
// shared folders.
//   hvmanifest keygen <secret-key-file>   makes a key pair: the secret key
//       into the file (readable by its owner only), the public key printed
//       and written beside it as <file>.pub, for the machine setting
//   hvmanifest sign <secret-key-file> <folder>...   writes and signs each
//       folder's Manifest.sha256 over the files in it
//   hvmanifest verify <folder> [<public-key>]   checks a folder against its
//       manifest, with the key given or the machine setting's
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "sys/Manifest.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
    std::cerr << "usage: hvmanifest keygen <secret-key-file>\n"
                 "       hvmanifest sign <secret-key-file> <folder>...\n"
                 "       hvmanifest verify <folder> [<public-key>]\n";
    return 2;
}

int Keygen(const std::string& file) {
    const sys::Key_Pair pair = sys::Make_Key_Pair();
    if (pair.secret_hex.empty()) {
        std::cerr << "hvmanifest: no key could be made\n";
        return 1;
    }
    // Never over an existing key, and never readable by others.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror(("hvmanifest: " + file).c_str());
        return 1;
    }
    const std::string text = pair.secret_hex + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) != 0 || !written) {
        std::cerr << "hvmanifest: cannot write " << file << "\n";
        return 1;
    }
    std::ofstream(file + ".pub") << pair.public_hex << "\n";
    std::cout << pair.public_hex << "\n";
    return 0;
}

int Sign(const std::string& key_file, int count, char** folders) {
    std::ifstream in(key_file);
    std::string secret;
    if (!(in >> secret)) {
        std::cerr << "hvmanifest: cannot read the secret key " << key_file << "\n";
        return 1;
    }
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        std::string why;
        if (sys::Sign_Folder(folders[i], secret, &why)) {
            std::cout << "signed " << (fs::path(folders[i]) / std::string(sys::kManifest_File)).string() << "\n";
        } else {
            std::cerr << "hvmanifest: " << why << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

int Verify(const fs::path& folder, const char* key) {
    const sys::Manifest manifest = key ? sys::Manifest::Load(folder, key) : sys::Manifest::Load(folder);
    static const char* const states[] = {"verified", "no public key set", "manifest or signature missing",
                                         "bad signature", "malformed manifest"};
    std::cout << folder.string() << ": " << states[static_cast<int>(manifest.State())] << "\n";
    if (!manifest.Verified()) return 1;
    int failures = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == sys::kManifest_File || name == sys::kManifest_Signature_File || !entry.is_regular_file(ec))
            continue;
        const std::optional<sys::Sha256_Digest> digest = sys::Sha256_Of_File(entry.path());
        if (!manifest.Lists(name)) {
            std::cout << "  not listed: " << name << "\n";
            ++failures;
        } else if (!digest || !manifest.Matches(name, *digest)) {
            std::cout << "  changed:    " << name << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    if (command == "keygen" && argc == 3) return Keygen(argv[2]);
    if (command == "sign" && argc >= 4) return Sign(argv[2], argc - 3, argv + 3);
    if (command == "verify" && (argc == 3 || argc == 4)) return Verify(argv[2], argc == 4 ? argv[3] : nullptr);
    return Usage();
}
