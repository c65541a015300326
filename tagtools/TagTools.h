// TagTools: reads and writes tagged text, a string of KEY[value] items
// separated by blanks, which the client keeps in the tags of tree nodes and
// list items.  The class keeps no state; every method is a function of its
// arguments and returns a new string.
#pragma once

#include <string>
#include <string_view>

#include "vb/Variant.h"

class TagTools {
public:
    // Every non-overlapping occurrence of strOldValue replaced, left to
    // right.  The text is first tested against the wildcard pattern
    // "*" & strOldValue & "*", so pattern characters in strOldValue ("#",
    // "?", "*", "[...]") decide whether anything is replaced at all; a
    // pattern the matcher rejects raises error 93.  An empty strOldValue
    // leaves the text as it is.
    std::string Replace_String_With_String(std::string_view strString, std::string_view strOldValue,
                                           std::string_view strNewValue) const;

    // The value of the key's item (the key includes its "[": "CLIENTID["),
    // or "".  Only the key's first occurrence counts, and only when it
    // starts an item: at the start of the text, behind a blank, or two
    // places behind a "]".  Raises nothing.
    std::string Get_Text_Item(std::string_view sTextString, std::string_view sSearchData) const;

    // The text with the key's value set to sNewValue, trimmed, and "] "
    // behind it; the first occurrence of the key counts wherever it stands.
    // An absent key is appended as a new item, untrimmed, through
    // Add_Text_Item.  A position past 32,767 raises error 6 (overflow).
    std::string Update_Text_Item(std::string_view sTextString, std::string_view sSearchData,
                                 std::string_view sNewValue) const;

    // sAddToString, one blank and the item sAddString; vOptions 1 starts a
    // new text with the item.  An item without "[" or "]" shows "Error in
    // gfsaddtext" and gives ""; an empty item gives "" without a message.
    std::string Add_Text_Item(std::string_view sAddToString, std::string_view sAddString,
                              const vb::Variant& vOptions = vb::Variant()) const;
};
