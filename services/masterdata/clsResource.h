// clsResource: one row of tblResources as the resource window, the user
// save and the lists pass it around.  Every property stores what it is
// given, unchecked and unconverted; the rules about the values live in the
// services.  Properties in the order of the class's interface.
#pragma once

#include <string>

#include "vb/Date.h"
#include "vb/Variant.h"

class clsResource {
public:
    vb::Date FirstTimesheet;  // the zero date (30 Dec 1899) until set
    vb::Variant Id;           // the resource's reference ("Resource Ref")
    vb::Variant ResourceName;
    vb::Variant TimeSheetSignOff4;
    vb::Variant TimeSheetSignOff3;
    vb::Variant TimeSheetSignOff2;
    vb::Variant TimeSheetSignOff1;
    vb::Variant Active;
    vb::Variant ExpenseSignOff4;
    vb::Variant ExpenseSignOff3;
    vb::Variant ExpenseSignOff2;
    vb::Variant ExpenseSignOff1;
    vb::Variant Cost;
    vb::Variant Rate;
    vb::Variant Note;
    vb::Variant Email;
    vb::Variant FaxNo;
    vb::Variant TelNoHome;
    vb::Variant TelNoInternal;
    vb::Variant Postcode;
    vb::Variant Address;
    vb::Variant ExpenseClaimsPermitted;
    vb::Variant HumanResource;
    vb::Variant JobTitle;
    long TimeSheetSignOffAdmin = 0;
    vb::Variant Title;
    vb::Variant Surname;
    vb::Variant ForeName;
    vb::Variant ResourceGroupId;
    long ResourceID = 0;  // 0 until the resource is stored
    long Default_ClientID = 0;
    long Default_ProjectID = 0;
    long Default_PhaseID = 0;
    long Default_TaskID = 0;
    std::string Default_GlobalTask;   // "1" or "0"
    std::string Default_GlobalPhase;  // "1" or "0"
    std::string Grade;
};
