// One set-up of a database at a time, whichever desktop or program runs
// it: two at once made the schema twice, or two administrators, or left
// the data source half written.  A set-up that finds another at work says
// so, waits for it, and then looks again at what the database holds.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "odbcconfig/DataSources.h"
#include "services/core/First_Run.h"

namespace ado {
class Connection;
}

namespace First_Run {

class Set_Up_Lock {
public:
    virtual ~Set_Up_Lock() = default;
    // Whether it had to wait for another set-up.
    bool Waited() const { return waited_; }

protected:
    // Says on standard error that another set-up is at work, and notes it.
    void Say_Waiting(const std::string& what);

private:
    bool waited_ = false;
};

// The lock of the file database at `database`, taken (waiting, and saying
// so, while another set-up holds it).
std::unique_ptr<Set_Up_Lock> Lock_File_Set_Up(const std::filesystem::path& database, const std::string& what);

// The lock of the database the data source names: the file database's
// lock file, or a lock the server holds for the connection's session.
std::unique_ptr<Set_Up_Lock> Lock_Set_Up(const odbcconfig::DataSource& source, int kind,
                                         const std::shared_ptr<ado::Connection>& connection, const Target& target);

}  // namespace First_Run
