// Short builders for column descriptions, so that every subsystem's table
// descriptions read alike and say only what differs.
#pragma once

#include <string>
#include <utility>

#include "database/Schema.h"

namespace hvdb::col {

inline Column Long(std::string name, vb::Variant default_value = {}) {
    return {.name = std::move(name), .type = ColumnType::Long, .default_value = std::move(default_value)};
}

// A whole-number key column that must be given.
inline Column Key(std::string name) {
    return {.name = std::move(name), .type = ColumnType::Long, .not_null = true};
}

inline Column Double(std::string name, vb::Variant default_value = {}) {
    return {.name = std::move(name), .type = ColumnType::Double, .default_value = std::move(default_value)};
}

inline Column Currency(std::string name, vb::Variant default_value = {}) {
    return {.name = std::move(name), .type = ColumnType::Currency, .default_value = std::move(default_value)};
}

inline Column Text(std::string name, int size, vb::Variant default_value = {}) {
    return {.name = std::move(name), .type = ColumnType::Text, .size = size,
            .default_value = std::move(default_value)};
}

// A name or code that compares without regard to case.
inline Column Name(std::string name, int size, bool not_null = false) {
    return {.name = std::move(name), .type = ColumnType::Text, .size = size, .not_null = not_null, .nocase = true};
}

// A "1"/"0" flag stored as text.
inline Column Flag(std::string name, const char* default_value = "0") {
    return {.name = std::move(name), .type = ColumnType::Text, .size = 1, .default_value = vb::Variant(default_value)};
}

inline Column Memo(std::string name) { return {.name = std::move(name), .type = ColumnType::Memo}; }

inline Column DateTime(std::string name) { return {.name = std::move(name), .type = ColumnType::DateTime}; }

}  // namespace hvdb::col
