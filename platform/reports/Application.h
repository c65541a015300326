// The print engine's application object: it opens report templates by
// path.  Reports read through the connection the application is handed
// (the client's own, clsSystemManager.DatabaseConnection), so LogOnServer
// is accepted and ignored and no database password reaches the engine.
#pragma once

#include <memory>
#include <string>

#include "Report.h"

namespace reports {

class Application {
public:
    explicit Application(std::shared_ptr<ado::Connection> connection = {}) : connection_(std::move(connection)) {}

    void LogOnServer(const std::string& driver_file, const std::string& server, const std::string& database,
                     const std::string& user, const std::string& password);

    // 20507 when the file is not there; 20525 naming the file, the line and
    // the fault when it is no template.  `open_method` is accepted.
    std::shared_ptr<Report> OpenReport(const std::string& path, int open_method = 0);

    const std::shared_ptr<ado::Connection>& Connection() const { return connection_; }
    void Connection(std::shared_ptr<ado::Connection> connection) { connection_ = std::move(connection); }

private:
    std::shared_ptr<ado::Connection> connection_;
};

}  // namespace reports
