// Test helpers of the print engine.
#include "Report_Test_Support.h"

#include <cstdio>
#include <memory>

namespace reports_test {

// Turns output into text the tests can compare: the text operations of a laid-out page in drawing
// order, empty ones skipped, and a PDF's text read through a pipe from pdftotext.
QStringList Page_Texts(const reports::Page& page) {
    QStringList texts;
    for (const reports::Draw_Op& op : page.ops)
        if (op.kind == reports::Draw_Op::Kind::Text && !op.text.isEmpty()) texts << op.text;
    return texts;
}

QString Page_Line(const reports::Page& page) { return Page_Texts(page).join(QLatin1Char(' ')); }

std::optional<std::string> Pdf_Text(const std::filesystem::path& file) {
    const std::string command = "pdftotext -q '" + file.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) text.append(buffer, n);
    // release gives up the pipe first, so the deleter does not close it a second time; a non-zero
    // exit status gives nullopt.
    if (pclose(pipe.release()) != 0) return std::nullopt;
    return text;
}

std::filesystem::path Project_Reports() { return std::filesystem::path(HV_SOURCE_DIR) / "Reports"; }

}  // namespace reports_test
