// The mode of a file the user saves (an export, a report written to a file,
// an archive log): whatever the format and however it is written.  A new
// file takes the user's own file mode, 0666 less the umask, as any program
// of the desktop gives it; a file saved over an earlier one keeps that
// file's permissions, so a file the user has shared or locked away stays
// so.  Writers that save through a temporary file and a rename need this
// said on purpose, because the temporary file is made private (0600).
// Files that hold passwords are not saved through here: they keep their
// own private modes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <system_error>

namespace sys {

// The process's umask, read without changing it.
mode_t Current_Umask();

// The mode a file saved at `target` is to take: the permission bits of the
// file there now, or 0666 less the umask when there is none.
mode_t Saved_File_Mode(const std::filesystem::path& target);

// Gives the file open on `fd`, about to be put in place of `target`, the
// mode of Saved_File_Mode(target).
std::error_code Give_Saved_File_Mode(int fd, const std::filesystem::path& target);
// The same for a file named `file` (opened without following a link).
std::error_code Give_Saved_File_Mode(const std::filesystem::path& file, const std::filesystem::path& target);

}  // namespace sys
