// Opening a QSaveFile for a file the user saves: written aside and put in
// place whole on commit, with the mode every saved file takes (a new file
// the user's umask, a replaced one its earlier permissions) given on
// purpose rather than left to how the temporary file happened to be made.
#pragma once

class QSaveFile;

namespace reports {

// Opens `file` write-only; false, with the file's error set, when it
// cannot be begun or given its mode.
bool Open_Saved_File(QSaveFile& file);

}  // namespace reports
