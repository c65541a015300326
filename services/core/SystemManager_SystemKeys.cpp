// clsSystemManager: the named configuration values of tblSystemKeys and the
// export wizard's saved profiles.  Key names are stored upper-cased.
#include <memory>
#include <string>

#include "services/core/clsExportProfile.h"
#include "services/core/clsSystemManager.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using General::Text_Param;

std::string clsSystemManager::Get_System_Key(const std::string& pcSystemKey) {
    return vb::Trap("..clsSystemManager..Get_System_Key", [&] {
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = ", Text_Param(vb::UCase(pcSystemKey))));
        if (rs.EOF_()) return std::string();
        return vb::Trim(vb::Text(rs["KeyValue"]));
    });
}

bool clsSystemManager::Update_System_Key(const std::string& pcSystemKey, const std::string& pcKeyValue) {
    return vb::Trap("..clsSystemManager..Update_System_Key", [&] {
        General::Connection().Execute(ado::SqlText("UPDATE tblSystemKeys SET KeyValue = ", Text_Param(pcKeyValue),
                                                   " WHERE KeyName = ", Text_Param(vb::UCase(pcSystemKey))));
        return true;
    });
}

// No trap: errors reach the caller unchanged, a repeated ProfileID among them.
std::shared_ptr<colExportProfiles> clsSystemManager::Get_Export_Profiles(const long& plngUserID) {
    auto profiles = std::make_shared<colExportProfiles>();
    ado::Recordset rs = General::Connection().Execute("SELECT * FROM tblExportProfiles");
    while (!rs.EOF_()) {
        auto profile = std::make_shared<clsExportProfile>();
        profile->ProfileID = vb::CLng(rs["ProfileID"]);
        profile->Description = vb::Text(rs["Description"]);
        profile->SQL_SELECT = vb::Text(rs["SQL_SELECT"]);
        profile->SQL_FROM = vb::Text(rs["SQL_FROM"]);
        profile->SQL_WHERE = vb::Text(rs["SQL_WHERE"]);
        profile->SQL_ORDERBY = vb::Text(rs["SQL_ORDER"]);
        profile->Resouce_Field = vb::Text(rs["ResourceID_Field_Source"]);
        profile->Client_Field = vb::Text(rs["ClientID_Field_Source"]);
        profile->Project_Field = vb::Text(rs["ProjectID_Field_Source"]);
        profile->Phase_Field = vb::Text(rs["PhaseID_Field_Source"]);
        profile->Task_Field = vb::Text(rs["TaskID_Field_Source"]);
        profile->Date_Field = vb::Text(rs["Date_Field_Source"]);
        // The placeholder in exactly this case; the user id is a number, so
        // the text it leaves is safe to run.
        profile->SQL_WHERE = vb::Replace(profile->SQL_WHERE, "{USERID}", std::to_string(plngUserID));
        profiles->Add(profile, "P" + std::to_string(profile->ProfileID));
        rs.MoveNext();
    }
    return profiles;
}
