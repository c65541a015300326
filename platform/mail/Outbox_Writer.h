// Message files: each message one RFC 5322 file in a folder, named uniquely
// and written whole or not at all (a hidden temporary file, flushed, then
// linked under its final name, which is never overwritten).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mail {

// "20240305T140309-4711-3-9f2c81d0": time, process, counter and random
// digits, unique on this machine; also the left part of Message-IDs.
std::string Unique_Token();

// Writes the text as "<token>.eml" into the folder (made when missing) and
// returns the file's path.  A failure leaves no file behind and raises
// MAPI_E_DISK_ERROR.
std::filesystem::path Write_Message_File(const std::filesystem::path& folder, std::string_view text);

}  // namespace mail
