// clsExportProfile: one saved definition of the export wizard (a row of
// tblExportProfiles) with the choices the wizard sets for its run.  Plain
// properties in the order of the class's interface.
#pragma once

#include <string>

#include "vb/Date.h"

class clsExportProfile {
public:
    std::string Date_Field;
    vb::Date DateStart;
    std::string Task_Field;
    std::string Phase_Field;
    std::string Project_Field;
    std::string Client_Field;
    std::string Resouce_Field;
    std::string SQL_ORDERBY;
    std::string SQL_WHERE;
    std::string SQL_FROM;
    std::string SQL_SELECT;
    std::string Description;
    long ProfileID = 0;
    vb::Date DateEnd;
    long ResourceID = 0;
    long ClientID = 0;
    long ProjectID = 0;
    long PhaseID = 0;
    long TaskID = 0;
};
