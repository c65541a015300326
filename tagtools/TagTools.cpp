// The tagged-text routines.  Texts are handled as the client's strings are
// (UTF-8, positions in bytes); keys and values are ASCII ids and names, for
// which that is the same as counting characters.
#include "TagTools.h"

#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Like.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Positions are 16-bit signed numbers in the stored texts' format: a text
// holds at most 32,767 characters, and a position beyond is an overflow.
void Check_Position(std::size_t one_based) {
    if (one_based > 32767) vb::Raise(vb::vbErrOverflow, "TagTools.Update_Text_Item");
}

// vOptions = 1 under VB's comparison: a number, or a text that reads as one.
bool Is_One(const vb::Variant& v) {
    if (v.IsNumber()) return v.Number() == 1;
    if (v.IsString()) return vb::IsNumeric(v) && vb::CDbl(v) == 1;
    return false;
}

}  // namespace

std::string TagTools::Replace_String_With_String(std::string_view strString, std::string_view strOldValue,
                                                 std::string_view strNewValue) const {
    // An empty text to find would match at every position without moving
    // on; there is nothing to replace.
    if (strOldValue.empty()) return std::string(strString);
    // Kept on purpose: the pre-test reads strOldValue as a wildcard pattern,
    // so "#" in it stands for a digit there, while the replacing below
    // compares exactly.
    if (!vb::Like(strString, "*" + std::string(strOldValue) + "*")) return std::string(strString);
    return vb::Replace(strString, strOldValue, strNewValue);
}

std::string TagTools::Get_Text_Item(std::string_view sTextString, std::string_view sSearchData) const {
    if (sTextString.empty() || sSearchData.empty()) return {};
    // Only the first occurrence is looked at: a key found first as the tail
    // of a longer key ("GROUPID[" in "RESOURCEGROUPID[") is not found at all.
    const std::size_t at = sTextString.find(sSearchData);
    if (at == npos) return {};
    const bool starts_item =
        at == 0 || sTextString[at - 1] == ' ' || (at >= 2 && sTextString[at - 2] == ']');
    if (!starts_item) return {};
    const std::size_t value_start = at + sSearchData.size();
    const std::size_t close = sTextString.find(']', at);
    // A "]" inside the key itself leaves no value.
    if (close == npos || close < value_start) return {};
    return std::string(sTextString.substr(value_start, close - value_start));
}

std::string TagTools::Update_Text_Item(std::string_view sTextString, std::string_view sSearchData,
                                       std::string_view sNewValue) const {
    if (sSearchData.empty()) return std::string(sTextString);
    // Kept as the tags have always been written: unlike Get_Text_Item, the
    // first occurrence counts wherever it stands, also inside a longer key.
    const std::size_t at = sTextString.find(sSearchData);
    if (at == npos) return Add_Text_Item(sTextString, std::string(sSearchData) + std::string(sNewValue) + "]");

    const std::size_t key_end = at + sSearchData.size();  // 1-based position of the key's last character
    Check_Position(key_end);
    const std::size_t close = sTextString.find(']', key_end - 1);
    std::string out(sTextString.substr(0, key_end));
    out += vb::Trim(sNewValue);
    out += "] ";
    // An item left open takes the new value and is closed; what stood
    // behind the key is its old value and is dropped.
    if (close != npos) {
        Check_Position(close + 1);
        out += sTextString.substr(close + 1);
    }
    return out;
}

std::string TagTools::Add_Text_Item(std::string_view sAddToString, std::string_view sAddString,
                                    const vb::Variant& vOptions) const {
    if (sAddString.empty()) return {};
    if (sAddString.find('[') == npos || sAddString.find(']') == npos) {
        vb::MsgBox("Error in gfsaddtext", vb::vbInformation | vb::vbOKOnly, "TagTools");
        return {};
    }
    std::string out(Is_One(vOptions) ? std::string_view() : sAddToString);
    out += ' ';
    out += sAddString;
    return out;
}
