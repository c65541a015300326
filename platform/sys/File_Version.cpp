// Reading the version section of an ELF file by its section headers: the
// header gives the section table and the index of the section-name table.
#include "File_Version.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace sys {

namespace {

// Finds a named section of an ELF file through its section headers, reads or rewrites the version
// text held there, and puts version texts in order. Find_Elf_Section checks the identification
// bytes, tells the reader whether to swap bytes, and picks the 32- or 64-bit form of Find. That
// order matters, because Get applies the swap to the header fields Find takes. File_Version and
// Write_File_Version then open the file anew and need only the offset and size found.
// Compare_Versions works on texts alone and touches no file.
class Elf_Reader {
public:
    explicit Elf_Reader(const std::filesystem::path& file) : in_(file, std::ios::binary) {}

    bool Read(std::uint64_t offset, void* out, std::size_t size) {
        if (!in_) return false;
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
        // A short read leaves the stream failed; clearing it lets a later Read at another offset
        // succeed, while this caller still gets false.
        if (!in_) {
            in_.clear();
            return false;
        }
        return true;
    }

    std::uint64_t Swap(std::uint64_t v, std::size_t size) const {
        if (!swap_) return v;
        std::uint64_t r = 0;
        // Byte i from the low end moves to place size - 1 - i: 0x1234 with size 2 becomes 0x3412.
        // The size must be the field's own, since v is already widened to 64 bits.
        for (std::size_t i = 0; i < size; ++i) r |= ((v >> (8 * i)) & 0xFF) << (8 * (size - 1 - i));
        return r;
    }

    template <class T>
    std::uint64_t Get(const T& field) const {
        return Swap(static_cast<std::uint64_t>(field), sizeof(T));
    }

    void Byte_Order(bool swap) { swap_ = swap; }

private:
    std::ifstream in_;
    bool swap_ = false;
};

template <class Ehdr, class Shdr>
std::optional<Elf_Section> Find(Elf_Reader& reader, std::string_view name) {
    Ehdr header{};
    if (!reader.Read(0, &header, sizeof header)) return std::nullopt;
    const std::uint64_t table = reader.Get(header.e_shoff);
    const std::uint64_t entry_size = reader.Get(header.e_shentsize);
    const std::uint64_t count = reader.Get(header.e_shnum);
    const std::uint64_t names_index = reader.Get(header.e_shstrndx);
    // The index test also turns away a count of 0, since no index lies below it.
    if (table == 0 || entry_size < sizeof(Shdr) || names_index >= count || count > 65535) return std::nullopt;

    // Steps by the entry size the file states, not by sizeof(Shdr), so tables with longer entries
    // still line up; with entries of 64 bytes, section 3 starts at table + 192.
    auto section = [&](std::uint64_t i, Shdr& out) { return reader.Read(table + i * entry_size, &out, sizeof out); };
    Shdr names{};
    if (!section(names_index, names)) return std::nullopt;
    const std::uint64_t names_offset = reader.Get(names.sh_offset);
    const std::uint64_t names_size = reader.Get(names.sh_size);
    // The size comes from the file, so it is capped at 16 MiB before memory is taken for it.
    if (names_size == 0 || names_size > (1u << 24)) return std::nullopt;
    // The extra zero byte ends a last name that has no terminator of its own; the comparison below
    // reads up to a zero.
    std::vector<char> text(names_size + 1, '\0');
    if (!reader.Read(names_offset, text.data(), names_size)) return std::nullopt;

    for (std::uint64_t i = 0; i < count; ++i) {
        Shdr s{};
        if (!section(i, s)) return std::nullopt;
        const std::uint64_t at = reader.Get(s.sh_name);
        if (at >= names_size) continue;
        if (std::string_view(text.data() + at) != name) continue;
        // A section of this type occupies no bytes in the file, so its offset would lead to
        // unrelated data.
        if (reader.Get(s.sh_type) == SHT_NOBITS) return std::nullopt;
        return Elf_Section{reader.Get(s.sh_offset), reader.Get(s.sh_size)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Elf_Section> Find_Elf_Section(const std::filesystem::path& file, std::string_view name) {
    Elf_Reader reader(file);
    unsigned char ident[EI_NIDENT] = {};
    if (!reader.Read(0, ident, sizeof ident)) return std::nullopt;
    if (std::memcmp(ident, ELFMAG, SELFMAG) != 0) return std::nullopt;
    const bool little_here = [] {
        const std::uint16_t one = 1;
        return *reinterpret_cast<const unsigned char*>(&one) == 1;
    }();
    if (ident[EI_DATA] != ELFDATA2LSB && ident[EI_DATA] != ELFDATA2MSB) return std::nullopt;
    // Swaps only when file and machine differ: a big-endian file on a little-endian machine gives
    // false != true, so true.
    reader.Byte_Order((ident[EI_DATA] == ELFDATA2LSB) != little_here);
    if (ident[EI_CLASS] == ELFCLASS64) return Find<Elf64_Ehdr, Elf64_Shdr>(reader, name);
    if (ident[EI_CLASS] == ELFCLASS32) return Find<Elf32_Ehdr, Elf32_Shdr>(reader, name);
    return std::nullopt;
}

std::string File_Version(const std::filesystem::path& file) {
    const std::optional<Elf_Section> section = Find_Elf_Section(file, kVersion_Section);
    if (!section || section->size == 0 || section->size > 256) return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes(section->size, '\0');
    in.seekg(static_cast<std::streamoff>(section->offset));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) return {};
    // Without a zero byte find gives npos, and the whole section is the text.
    return bytes.substr(0, bytes.find('\0'));
}

bool Write_File_Version(const std::filesystem::path& file, std::string_view version) {
    const std::optional<Elf_Section> section = Find_Elf_Section(file, kVersion_Section);
    // At least one zero byte must remain after the text: a section of 16 bytes takes at most 15
    // characters.
    if (!section || version.size() >= section->size) return false;
    std::string bytes(section->size, '\0');
    bytes.replace(0, version.size(), version);
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(static_cast<std::streamoff>(section->offset));
    io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings a late write error into the stream's state; a failed open shows there too.
    return static_cast<bool>(io.flush());
}

// ---- version order ---------------------------------------------------------

namespace {

bool Is_Number(std::string_view part) {
    if (part.empty()) return false;
    for (char c : part)
        if (c < '0' || c > '9') return false;
    return true;
}

// Two numbers of any length: without leading zeros, the longer is larger.
int Compare_Numbers(std::string_view a, std::string_view b) {
    while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // With equal lengths, text order of digits is number order. 007 and 7 come out equal.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::vector<std::string_view> Version_Parts(std::string_view version) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = version.find('.', start);
        // The parts are views into the caller's text, which must outlive them. Empty parts are
        // kept: 1..2 gives three, the middle one empty.
        parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

int Compare_Versions(std::string_view a, std::string_view b) {
    const std::vector<std::string_view> left = Version_Parts(a);
    const std::vector<std::string_view> right = Version_Parts(b);
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (i >= left.size()) return -1;
        if (i >= right.size()) return 1;
        // An empty part is no number, so "3." sorts after "3.0".
        const bool left_number = Is_Number(left[i]);
        const bool right_number = Is_Number(right[i]);
        int c = 0;
        if (left_number && right_number)
            c = Compare_Numbers(left[i], right[i]);
        else if (left_number != right_number)
            c = left_number ? -1 : 1;
        else
            c = left[i] < right[i] ? -1 : (right[i] < left[i] ? 1 : 0);
        if (c != 0) return c;
    }
    return 0;
}

}  // namespace sys
