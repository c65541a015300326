// What the engine's tests share: the texts a page shows, a PDF read back
// with pdftotext, the error a call raises, and a template written to a
// temporary file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "reports/Page_Set.h"
#include "vb/Error.h"

namespace reports_test {

// The texts of a page's text operations, in drawing order.
QStringList Page_Texts(const reports::Page& page);
// All the page's texts joined by blanks.
QString Page_Line(const reports::Page& page);

// The document's text as pdftotext reads it; nullopt when it cannot.
std::optional<std::string> Pdf_Text(const std::filesystem::path& file);

template <class F>
vb::Error Error_Of(F&& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e;
    }
    return vb::Error(0, "", "");
}

// The folder of the project's own report templates (Reports/).
std::filesystem::path Project_Reports();

}  // namespace reports_test
