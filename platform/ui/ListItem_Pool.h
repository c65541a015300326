// Room for a list's items, taken from blocks that grow with the list (16
// items, then twice as many a block up to 1,024).  A list of tens of
// thousands of rows is a few dozen allocations rather than one a row, and
// emptied and filled again (a search run anew) it makes its rows in the
// blocks it already has: the new rows cost no allocation, and the old ones
// no free, beyond their texts'.  An item's room stays where it was given
// until the item goes, so pointers to items hold.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace ui {

class ListItem_Pool {
public:
    ListItem_Pool(std::size_t item_size, std::size_t item_align);
    ListItem_Pool(const ListItem_Pool&) = delete;
    ListItem_Pool& operator=(const ListItem_Pool&) = delete;

    // Room for one item: an item's room given back first, else the next
    // in the blocks.
    void* Take();
    // The room of an item already destroyed.
    void Give_Back(void* room) noexcept;
    // Every item destroyed: all the blocks' room is free again (the blocks
    // are kept for the next fill).
    void Reuse_All();

private:
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t capacity = 0;
    };
    std::size_t item_size_;
    std::vector<Block> blocks_;
    std::size_t block_ = 0;  // the block rooms are taken from
    std::size_t used_ = 0;   // rooms of it taken
    std::vector<void*> free_;
};

}  // namespace ui
