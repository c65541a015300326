// A fresh folder for one test, deleted with everything in it when the
// object goes, so tests that write files never see each other's.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hv::test {

class Temp_Folder {
public:
    // Made under $TMPDIR (or /tmp), named from `prefix` and a unique suffix.
    explicit Temp_Folder(std::string_view prefix = "hourvane-test");
    ~Temp_Folder();
    Temp_Folder(const Temp_Folder&) = delete;
    Temp_Folder& operator=(const Temp_Folder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // A path inside the folder (nothing is created).
    std::filesystem::path File(std::string_view name) const { return path_ / std::string(name); }
    // Writes a file inside the folder, making its sub-folders; returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view content) const;
    // The whole content of a file inside the folder.
    std::string Read(std::string_view name) const;

private:
    std::filesystem::path path_;
};

}  // namespace hv::test
