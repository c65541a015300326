// The blocks behind a list's items.
#include "ListItem_Pool.h"

#include <algorithm>

namespace ui {

namespace {

constexpr std::size_t kFirst_Block = 16;
constexpr std::size_t kLargest_Block = 1024;

}  // namespace

ListItem_Pool::ListItem_Pool(std::size_t item_size, std::size_t item_align)
    // Rooms side by side keep each one aligned as the first is.
    : item_size_((item_size + item_align - 1) / item_align * item_align) {}

void* ListItem_Pool::Take() {
    if (!free_.empty()) {
        void* room = free_.back();
        free_.pop_back();
        return room;
    }
    while (block_ < blocks_.size() && used_ == blocks_[block_].capacity) {
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        const std::size_t capacity =
            blocks_.empty() ? kFirst_Block : std::min(blocks_.back().capacity * 2, kLargest_Block);
        // operator new[] aligns for any fundamental type, and an item needs
        // no more than that.
        blocks_.push_back({std::make_unique_for_overwrite<std::byte[]>(capacity * item_size_), capacity});
        used_ = 0;
    }
    return blocks_[block_].bytes.get() + item_size_ * used_++;
}

void ListItem_Pool::Give_Back(void* room) noexcept {
    try {
        free_.push_back(room);
    } catch (...) {
        // Out of memory for the list of free rooms: this one stays unused
        // until the list is emptied.
    }
}

void ListItem_Pool::Reuse_All() {
    free_.clear();
    block_ = 0;
    used_ = 0;
}

}  // namespace ui
