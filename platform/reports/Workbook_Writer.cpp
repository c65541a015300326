// The workbook writer.  The sheet is written to a temporary name beside the
// destination and renamed over it at the end, as QSaveFile does for text;
// the temporary file is made private, so it is given the saved file's mode
// before it takes the destination's place.
#include "Workbook_Writer.h"

#include <cmath>
#include <cstdio>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include "Report_Errors.h"
#include "sys/Saved_File_Mode.h"

namespace reports {

struct Workbook_Writer::Book {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* date = nullptr;
    lxw_format* date_time = nullptr;
};

Workbook_Writer::Workbook_Writer(const std::string& path) : book_(std::make_unique<Book>()), path_(path) {
    // A free name beside the destination, so the final rename stays on one
    // file system.
    {
        const QFileInfo target(QString::fromStdString(path));
        QTemporaryFile probe(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
        if (!probe.open())
            Raise_Report_Error(errCannotWrite, "Workbook_Writer", "The workbook cannot be written to " + path + ".");
        temporary_ = probe.fileName().toStdString();
        probe.setAutoRemove(false);
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    book_->workbook = workbook_new_opt(temporary_.c_str(), &options);
    if (book_->workbook) book_->sheet = workbook_add_worksheet(book_->workbook, nullptr);
    if (!book_->sheet) {
        std::remove(temporary_.c_str());
        Raise_Report_Error(errCannotWrite, "Workbook_Writer", "The workbook cannot be written to " + path + ".");
    }
    book_->date = workbook_add_format(book_->workbook);
    format_set_num_format(book_->date, "dd/mm/yyyy");
    book_->date_time = workbook_add_format(book_->workbook);
    format_set_num_format(book_->date_time, "dd/mm/yyyy hh:mm:ss");
}

Workbook_Writer::~Workbook_Writer() {
    if (book_->workbook) {
        workbook_close(book_->workbook);
        std::remove(temporary_.c_str());
    }
}

void Workbook_Writer::Check(int error, const char* what) {
    if (error != LXW_NO_ERROR && error != LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        Raise_Report_Error(errCannotWrite, "Workbook_Writer",
                           std::string("The workbook could not take ") + what + ": " +
                               lxw_strerror(static_cast<lxw_error>(error)));
    ++column_;
}

void Workbook_Writer::Text(std::string_view text) {
    const std::string copy(text);  // the library wants a terminated string
    Check(worksheet_write_string(book_->sheet, row_, column_, copy.c_str(), nullptr), "a text");
}

void Workbook_Writer::Number(double value) {
    Check(worksheet_write_number(book_->sheet, row_, column_, value, nullptr), "a number");
}

void Workbook_Writer::Boolean(bool value) {
    Check(worksheet_write_boolean(book_->sheet, row_, column_, value ? 1 : 0, nullptr), "a yes/no value");
}

void Workbook_Writer::Date(vb::Date value) {
    // The OLE serial is the sheet's own day count from March 1900 on.
    const double serial = value.Serial();
    lxw_format* format = serial == std::floor(serial) ? book_->date : book_->date_time;
    Check(worksheet_write_number(book_->sheet, row_, column_, serial, format), "a date");
}

void Workbook_Writer::End_Row() {
    ++row_;
    column_ = 0;
}

void Workbook_Writer::Commit() {
    lxw_workbook* workbook = book_->workbook;
    book_->workbook = nullptr;
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR || sys::Give_Saved_File_Mode(temporary_, path_) ||
        std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        std::remove(temporary_.c_str());
        Raise_Report_Error(errCannotWrite, "Workbook_Writer", "The workbook cannot be written to " + path_ + ".");
    }
}

}  // namespace reports
