// The custom-field system keys, read once in KeyName order (the readers
// rely on a field's keys arriving together) and picked out by position:
// exactly "CF" at the start, compared with its case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Custom_Field_Keys {

struct Key {
    std::string name;
    std::string value;  // a missing value reads as empty text
};

// Every key whose first two characters are "CF", on the shared connection.
std::vector<Key> Read();

// Whether the name ends with that suffix, compared exactly.
bool Ends_With(std::string_view name, std::string_view suffix);

}  // namespace Custom_Field_Keys
