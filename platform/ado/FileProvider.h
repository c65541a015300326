// The file database provider: an SQLite file standing in for the Access
// (Jet) database.  It speaks the Jet forms of kind 2's SQL (see JetSql.h
// and JetFunctions.h), stores dates as "yyyy-mm-dd hh:mm:ss" text and maps
// SQLite's errors onto ADO's numbers.
#pragma once

#include <memory>
#include <string>

#include "Error_Sources.h"
#include "Provider.h"

namespace ado {

struct FileOptions {
    int busy_timeout_ms = 5000;  // how long a statement waits for another desktop's write lock
    bool create = false;         // make the file when it is missing (else "Could not find file")
};

// Throws ProviderFailure when the file cannot be opened.
std::unique_ptr<Provider> Open_File_Provider(const std::string& path, const FileOptions& options = {});

// The text that stands as the source of the file database's errors.
inline constexpr const char* kFileProviderSource = sources::kFileProvider;

}  // namespace ado
