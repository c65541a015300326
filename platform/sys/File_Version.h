// File versions.  Each program and library of the system carries its version
// text ("3.0.0.1") in the ELF section ".hv_version", written at build time
// (hv_file_version in this folder's CMakeLists.txt) and read here from the
// file itself, without running or loading it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

inline constexpr std::string_view kVersion_Section = ".hv_version";

// Where a section's bytes lie in a file.
struct Elf_Section {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// The named section of an ELF file (32- or 64-bit, either byte order);
// nothing when the file is missing, not ELF, or has no such section.
std::optional<Elf_Section> Find_Elf_Section(const std::filesystem::path& file, std::string_view name);

// The version text of a file, up to its first zero byte; empty for a file
// without version information (as the desktop reported such files).
std::string File_Version(const std::filesystem::path& file);

// Rewrites the version text of a file that carries the section, in place
// (the rest of the section zeroed); false when it has none or the text is
// too long for it.  For tests and packaging: the build writes the version.
bool Write_File_Version(const std::filesystem::path& file, std::string_view version);

// A version text's parts between its dots ("3.0.1" gives 3, 0, 1).
std::vector<std::string_view> Version_Parts(std::string_view version);

// Version order, part by part as whole numbers (of any length), so that
// 1.0.10 follows 1.0.9; a part that is not a number follows the numbers
// and compares as text; a missing part comes first, so 3.0 and 3.0.0 stay
// two versions.  -1, 0 or 1.
int Compare_Versions(std::string_view a, std::string_view b);

}  // namespace sys
