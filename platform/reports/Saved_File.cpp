/*
 * Begins a save in two steps, open then mode, and drops the write if the mode cannot be set.
 */
#include "Saved_File.h"

#include <QSaveFile>

#include "sys/Saved_File_Mode.h"

namespace reports {

bool Open_Saved_File(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (sys::Give_Saved_File_Mode(file.handle(), file.fileName().toStdString())) {
        file.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace reports
