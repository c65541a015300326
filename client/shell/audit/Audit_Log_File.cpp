// The archive file's format and its writer.  The writer works on the file
// descriptor itself so that the reason of a failure (a file that may not be
// written, a folder that is not there, a full disk) survives to the dialog,
// and it returns only once the data has reached the disk: the events are
// deleted from the trail after that, never before.
#include "Audit_Log_File.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "Client_Globals.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Format.h"

namespace Audit_Log_File {

namespace {

[[noreturn]] void Fail(int error, const std::string& path) {
    long number = kErrFileAccess;
    const char* text = "Path/File access error";
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
        case EBUSY:
            number = kErrPermissionDenied;
            text = "Permission denied";
            break;
        case ENOENT:
        case ENOTDIR:
            number = kErrPathNotFound;
            text = "Path not found";
            break;
        case ENOSPC:
        case EDQUOT:
            number = kErrDiskFull;
            text = "Disk full";
            break;
        default: break;
    }
    vb::Raise(number, kClient_Name, std::string(text) + ": '" + path + "'");
}

// Closes the descriptor on every way out; Close reports the last failure.
class File {
public:
    explicit File(const std::string& path) : path_(path) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) Fail(errno, path_);
    }
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
            if (done < 0) {
                if (errno == EINTR) continue;
                Fail(errno, path_);
            }
            bytes.remove_prefix(static_cast<std::size_t>(done));
        }
    }

    void Close() {
        if (::fsync(fd_) != 0 && errno != EINVAL) Fail(errno, path_);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) Fail(errno, path_);
    }

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace

std::string Default_Name(const std::string& folder, vb::Date today) {
    return folder + "/AT" + vb::Format(vb::Variant(today), "yyyymmdd") + ".LOG";
}

std::string Field(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string Line(const vb::Array2D& rows, long row) {
    // The listing's columns: 0 id, 1 date, 2 user, 3 form, 4 control (not
    // archived), 5 old, 6 new, 7 action, 8 details.
    const vb::Variant& when = rows(1, row);
    std::string date;
    if (!when.IsNull() && !when.IsEmpty()) date = vb::Format(vb::Variant(vb::CDate(when)), "yyyy mm dd hh:mm:ss");
    std::string line = Field(vb::Text(rows(0, row)));
    line += ',' + Field(date);
    for (long column : {2L, 3L, 5L, 6L, 7L, 8L}) line += ',' + Field(vb::Text(rows(column, row)));
    return line;
}

void Write(const std::string& path, const vb::Array2D& rows) {
    std::string content(kHeader);
    content += kLine_End;
    for (long r = 0; r < rows.Rows(); ++r) {
        content += Line(rows, r);
        content += kLine_End;
    }
    File file(path);
    file.Write(content);
    file.Close();
}

}  // namespace Audit_Log_File
