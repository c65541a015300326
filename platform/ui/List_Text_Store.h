// The texts of a list's rows, kept side by side in blocks the list owns
// (blocks of 32,768 characters or the text's own size, kept and reused when
// the list is emptied).  A text kept here is viewed by a QString that owns
// nothing: a long list's rows then cost no allocation for their texts, and
// emptying it frees none.  The list hands out a string of its own the first
// time a text is asked for, so no view outlives the store.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include <QString>

namespace ui {

class List_Text_Store {
public:
    List_Text_Store() = default;
    List_Text_Store(const List_Text_Store&) = delete;
    List_Text_Store& operator=(const List_Text_Store&) = delete;

    // The UTF-8 text, read as QString::fromUtf8 reads it, kept in the store
    // and viewed without a copy; an empty text is an empty string.
    QString Keep(std::string_view utf8);
    // Every text let go; the blocks are kept for the next fill.
    void Reuse_All();

private:
    char16_t* Room_For(std::size_t count) {
        if (static_cast<std::size_t>(end_ - next_) < count) Next_Block(count);
        char16_t* room = next_;
        next_ += count;
        return room;
    }
    // The next block with room for `count` characters, made if none is.
    void Next_Block(std::size_t count);

    struct Block {
        std::unique_ptr<char16_t[]> chars;
        std::size_t capacity = 0;
    };
    std::vector<Block> blocks_;
    std::size_t block_ = 0;     // the block texts are kept in, once one is
    char16_t* next_ = nullptr;  // its room not yet taken
    char16_t* end_ = nullptr;
};

}  // namespace ui
