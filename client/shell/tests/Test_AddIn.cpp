// A small add-in library for the main window's tests: general add-ins by
// several identifiers (one that names itself, one whose Name fails, one
// whose Activate fails) and the custom-reports component, whose report
// names come from $HV_TEST_REPORT_NAMES ("A|B|C"; "none" for no list).
// Every call is written as one line to the file $HV_TEST_ADDIN_LOG names.
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "AddIn_Interface.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"

namespace {

// Gives the main window's tests a library whose behaviour is chosen by identifier and by
// environment variables. Hourvane_Create_Component turns an identifier into a Tool or a Reports
// object, and the caller reaches the matching interface through As_Addin or As_Report_Interface. A
// Tool's Activate that does not throw, and both Activate and DisplayReport of Reports, pass
// through Log; asking for names leaves no line. The variables are read at each call, so a test can
// change them between calls. With no log file named, Log does nothing.
void Log(const std::string& line) {
    const char* file = std::getenv("HV_TEST_ADDIN_LOG");
    if (!file || !*file) return;
    // Opened to append and closed again when the function returns, so a test can read the line as
    // soon as the call is over and earlier lines are kept.
    std::ofstream out(file, std::ios::app);
    out << line << '\n';
}

std::string Flag(bool value) { return value ? "1" : "0"; }

class Tool : public addin::Component, public addin::AddinObject {
public:
    explicit Tool(std::string prog_id) : prog_id_(std::move(prog_id)) {}

    addin::AddinObject* As_Addin() override { return this; }

    // An identifier without a case of its own, such as "HVTest.Other", gets the general name at
    // the end.
    std::string Name() override {
        if (prog_id_ == "HVTest.NoName") throw std::runtime_error("no name");
        if (prog_id_ == "HVTest.Second") return "Second Tool";
        if (prog_id_ == "HVTest.Failing") return "Failing Tool";
        return "Test Tools";
    }

    void Activate(long user_id, std::shared_ptr<clsSystemManager> system_manager,
                  std::shared_ptr<clsFindComponent> finder, std::shared_ptr<ado::Connection> connection) override {
        // Thrown before Log is reached, so a failed activation leaves no line.
        if (prog_id_ == "HVTest.Failing") throw std::runtime_error("The tool's data file is missing.");
        // Tells whether the connection handed over is the system manager's own; a null manager or
        // connection gives 0, even if both connections are null.
        const bool same = system_manager && connection && connection == system_manager->DatabaseConnection();
        Log("Activate " + prog_id_ + " user=" + std::to_string(user_id) + " manager=" + Flag(system_manager != nullptr) +
            " finder=" + Flag(finder != nullptr) + " connection=" + Flag(same));
    }

private:
    std::string prog_id_;
};

class Reports : public addin::Component, public addin::ReportInterface {
public:
    addin::ReportInterface* As_Report_Interface() override { return this; }

    std::optional<std::vector<std::string>> ReportNames() override {
        const char* names = std::getenv("HV_TEST_REPORT_NAMES");
        const std::string text = names ? names : "";
        // No value means there is no list at all, whereas an unset or empty variable gives a list
        // with nothing in it.
        if (text == "none") return std::nullopt;
        std::vector<std::string> list;
        std::string::size_type start = 0;
        // For "A|B|C" start goes 0, 2, 4 and the last part ends the loop for want of a bar. Since
        // start may equal the size, "A|" gives "A" and an empty name.
        while (!text.empty() && start <= text.size()) {
            const auto bar = text.find('|', start);
            list.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        return list;
    }

    void Activate(long user_id, std::shared_ptr<clsRVServices> services, std::shared_ptr<ado::Connection> connection,
                  std::int16_t report_number, const std::string& database_password) override {
        // Reports are compared with the connection General holds, not with a system manager's, as
        // none is passed here.
        const bool same = connection && connection == General::Get_Connection();
        Log("Report.Activate user=" + std::to_string(user_id) + " services=" + Flag(services != nullptr) +
            " connection=" + Flag(same) + " report=" + std::to_string(report_number) + " password=" +
            database_password);
    }

    void DisplayReport(std::int16_t report_number) override {
        Log("Report.Display " + std::to_string(report_number));
    }
};

}  // namespace

// C linkage keeps the name unmangled, so it can be looked up by name in the loaded library. The
// object is made with new and nothing here deletes it.
extern "C" addin::Component* Hourvane_Create_Component(int interface_version, const char* prog_id) {
    // The null test must come before the std::string is built, which may not be done from a null
    // pointer.
    if (interface_version != addin::kInterface_Version || !prog_id) return nullptr;
    const std::string id = prog_id;
    if (id == "HVCstmRpts.clsReportInterface") return new Reports;
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test:
    // "HVTest.Second" passes, "My.HVTest.Second" does not.
    if (id.rfind("HVTest.", 0) == 0) return new Tool(id);
    return nullptr;
}
