// A workbook file of one sheet through libxlsxwriter, row by row: numbers,
// dates and texts each in a cell of its own kind.  Rows go to disk as they
// come (the library's constant-memory mode), and the file is written aside
// and put in place only by Commit, so a failed or dropped run leaves an
// earlier file of that name as it was.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vb/Date.h"

namespace reports {

class Workbook_Writer {
public:
    // Raises 20527 (cannot write) when the file cannot be begun.
    explicit Workbook_Writer(const std::string& path);
    ~Workbook_Writer();  // without Commit: the partial file is removed
    Workbook_Writer(const Workbook_Writer&) = delete;
    Workbook_Writer& operator=(const Workbook_Writer&) = delete;

    void Text(std::string_view text);
    void Number(double value);
    void Boolean(bool value);
    void Date(vb::Date value);
    void Blank() { ++column_; }
    void End_Row();

    // Finishes the file and replaces the destination with it; 20527 on failure.
    void Commit();

private:
    void Check(int error, const char* what);

    struct Book;
    std::unique_ptr<Book> book_;
    std::string path_;
    std::string temporary_;
    unsigned row_ = 0;
    unsigned short column_ = 0;
};

}  // namespace reports
