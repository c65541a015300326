// The audit archive file: its default name, its header, one line per event
// and the writing of the whole file.  Kept apart from the dialog so that the
// format can be checked without a window; other programs read these files.
#pragma once

#include <string>
#include <string_view>

#include "vb/Array2D.h"
#include "vb/Date.h"

namespace Audit_Log_File {

inline constexpr std::string_view kHeader = "Event,Date Time,User,Form,Old Value,NewValue,Action,Details";
inline constexpr std::string_view kLine_End = "\r\n";

// The failures the writer raises, by the run time's numbers.
inline constexpr long kErrPermissionDenied = 70;  // the dialog's own message
inline constexpr long kErrDiskFull = 61;
inline constexpr long kErrFileAccess = 75;
inline constexpr long kErrPathNotFound = 76;

// "<folder>/AT" + the day as yyyymmdd + ".LOG".
std::string Default_Name(const std::string& folder, vb::Date today);

// One field as written.  A value holding a comma, a double quote or a line
// break goes between double quotes with its quotes doubled, so a reader
// still finds eight fields on every line; any other value is written as it
// is.
std::string Field(std::string_view value);

// The line of row `row` of an archive listing (the columns of
// Get_Audit_Trail_All), without its line end: event id, the date and time
// as "yyyy mm dd hh:mm:ss", user, form, old value, new value, action,
// details.  Null is an empty field.
std::string Line(const vb::Array2D& rows, long row);

// Creates (or overwrites) the file with the header and one line per row,
// each ending in CR LF, as the bytes the database holds (UTF-8), and returns
// once the file is flushed to disk and closed.  A failure raises 70
// (permission denied), 76 (no such folder), 61 (disk full) or 75, with the
// path in the description.
void Write(const std::string& path, const vb::Array2D& rows);

}  // namespace Audit_Log_File
