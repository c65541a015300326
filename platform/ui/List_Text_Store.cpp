// The blocks behind a list's texts.
#include "List_Text_Store.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ui {

namespace {

constexpr std::size_t kBlock_Chars = 32768;

// Widens `size` bytes into as many characters while they are ASCII, 16 at
// a time where the processor can; false at the first byte that is not
// (what was written by then is left for the caller to take back).
bool Widen_Ascii(const unsigned char* bytes, std::size_t size, char16_t* out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        if (_mm_movemask_epi8(chunk) != 0) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    unsigned char high = 0;
    for (; i < size; ++i) {
        high |= bytes[i];
        out[i] = bytes[i];
    }
    return high < 0x80;
}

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
    // Nearly every text is ASCII: each byte is its character.
    char16_t* room = Room_For(size);
    if (Widen_Ascii(reinterpret_cast<const unsigned char*>(utf8.data()), size, room))
        return QString::fromRawData(reinterpret_cast<const QChar*>(room), static_cast<qsizetype>(size));
    next_ = room;  // the room taken back
    // Outside ASCII Qt reads it (bad sequences become replacement
    // characters as everywhere else), and the store keeps what it read.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(size));
    room = Room_For(static_cast<std::size_t>(text.size()));
    std::copy(text.utf16(), text.utf16() + text.size(), room);
    return QString::fromRawData(reinterpret_cast<const QChar*>(room), text.size());
}

void List_Text_Store::Reuse_All() {
    block_ = 0;
    next_ = nullptr;
    end_ = nullptr;
}

}  // namespace ui
