// The blocks behind a list's texts.
#include "List_Text_Store.h"

#include <algorithm>

namespace ui {

namespace {

constexpr std::size_t kBlock_Chars = 32768;

}  // namespace

void List_Text_Store::Next_Block(std::size_t count) {
    // The block in use is full: the next one kept, or a new one.
    std::size_t next = next_ == nullptr ? 0 : block_ + 1;
    while (next < blocks_.size() && blocks_[next].capacity < count) ++next;
    if (next == blocks_.size()) {
        const std::size_t capacity = std::max(kBlock_Chars, count);
        blocks_.push_back({std::make_unique_for_overwrite<char16_t[]>(capacity), capacity});
    }
    block_ = next;
    next_ = blocks_[next].chars.get();
    end_ = next_ + blocks_[next].capacity;
}

QString List_Text_Store::Keep(std::string_view utf8) {
    const std::size_t size = utf8.size();
    if (size == 0) return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    // Two plain passes the compiler does many bytes at a time: is it all
    // ASCII, and if so each byte widened to its character.
    unsigned char high = 0;
    for (std::size_t i = 0; i < size; ++i) high |= bytes[i];
    if (high < 0x80) {
        char16_t* room = Room_For(size);
        for (std::size_t i = 0; i < size; ++i) room[i] = bytes[i];
        return QString::fromRawData(reinterpret_cast<const QChar*>(room), static_cast<qsizetype>(size));
    }
    // Outside ASCII Qt reads it (bad sequences become replacement
    // characters as everywhere else), and the store keeps what it read.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(size));
    char16_t* room = Room_For(static_cast<std::size_t>(text.size()));
    std::copy(text.utf16(), text.utf16() + text.size(), room);
    return QString::fromRawData(reinterpret_cast<const QChar*>(room), text.size());
}

void List_Text_Store::Reuse_All() {
    block_ = 0;
    next_ = nullptr;
    end_ = nullptr;
}

}  // namespace ui
