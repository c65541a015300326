// VB's Like operator under Option Compare Binary: "?" one character, "*"
// any run, "#" one digit, "[list]" / "[!list]" with ranges "a-z".
#pragma once

#include <string_view>

namespace vb {

// Case-sensitive; characters are bytes.  A malformed pattern (an unclosed
// "[") raises error 93, as VB.  Runs in time text x pattern at worst.
bool Like(std::string_view text, std::string_view pattern);

inline constexpr long vbErrInvalidPatternString = 93;

}  // namespace vb
