// Points unixODBC at a temporary user file ($ODBCINI) and machine folder
// ($ODBCSYSINI, holding a copy of the installed drivers' odbcinst.ini) for
// one test, and empties both.  unixODBC keeps the machine folder it saw
// first for the rest of the process, so every scope of a process shares one
// machine folder (removed when the process ends); the user file is the
// scope's own.
#pragma once

#include <optional>
#include <string>

#include "Temp_Folder.h"

namespace hv::test {

class Odbc_Config_Scope {
public:
    Odbc_Config_Scope();
    ~Odbc_Config_Scope();
    Odbc_Config_Scope(const Odbc_Config_Scope&) = delete;
    Odbc_Config_Scope& operator=(const Odbc_Config_Scope&) = delete;

    std::string User_File() const;       // $ODBCINI
    std::string Machine_Folder() const;  // $ODBCSYSINI
    std::string Machine_File() const;    // $ODBCSYSINI/odbc.ini

private:
    Temp_Folder temp_;
    std::optional<std::string> old_ini_;
    std::optional<std::string> old_sysini_;
};

}  // namespace hv::test
