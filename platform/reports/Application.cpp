// Opening templates.
#include "Application.h"

#include <filesystem>

#include "Report_Errors.h"
#include "Template_Reader.h"
#include "vb/Error.h"

namespace reports {

// Opens a report template by path and hands the new report the application's current connection;
// logging on changes nothing. OpenReport does its work inside vb::Trap under its own name.
void Application::LogOnServer(const std::string&, const std::string&, const std::string&, const std::string&,
                              const std::string&) {
    // Nothing is kept: the reports read through the connection handed in.
}

std::shared_ptr<Report> Application::OpenReport(const std::string& path, int) {
    return vb::Trap(".Application.OpenReport", [&] {
        std::error_code ec;
        // With `ec` a failed check gives false instead of throwing, so a folder raises the same
        // error as a missing file.
        if (!std::filesystem::is_regular_file(path, ec))
            Raise_Report_Error(errFileNotFound, "Application.OpenReport", "Invalid file name: " + path);
        return std::make_shared<Report>(Template_Reader::Read_File(path), connection_);
    });
}

}  // namespace reports
