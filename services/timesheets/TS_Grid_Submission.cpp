// clsTS_Grid_Manager: submitting a week (to the first approver, or straight
// to approved when the resource names none) and the small look-ups of the
// timesheet window about a line or a user.
#include <string>

#include "services/core/General.h"
#include "services/timesheets/Timesheet_Db.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using namespace timesheet_db;

namespace {

constexpr std::string_view kClass = "clsTS_Grid_Manager";

std::string Where(std::string_view member) { return General::Location(kClass, member); }

}  // namespace

bool clsTS_Grid_Manager::Submit_Timesheet(long p_lngResourceID, vb::Date p_dtmTimesheet_Date) {
    // A save a user repeats week after week: its location text is made once.
    static const std::string where = Where("Submit_Timesheet");
    return vb::Trap(where, [&] {
        General::Transaction transaction(Cn());
        // A level without an approver holds 0; Null counts the same.
        const long first_approver = Whole_Number(First_Value(ado::SqlText(
            "SELECT TimeSheetSignOff1 FROM tblResources WHERE ResourceId = ", Long_Param(p_lngResourceID))));
        const bool waits = first_approver != 0;
        Cn().Execute(ado::SqlText("UPDATE tblTimesheets SET StatusID = ", Long_Param(waits ? tsSignoff1 : tsApproved),
                                  ", SubmitDate = ", Date_Param(vb::Now()),
                                  " WHERE ResourceID = ", Long_Param(p_lngResourceID),
                                  " AND TimesheetDate = ", Date_Param(p_dtmTimesheet_Date)));
        transaction.Commit();
        return waits;
    });
}

bool clsTS_Grid_Manager::Do_Expenses_Exist(const std::shared_ptr<clsTask>& objTask) {
    return vb::Trap(Where("Do_Expenses_Exist"), [&] {
        if (!objTask) vb::Raise(vb::vbErrObjectNotSet);
        if (objTask->TaskID == 0) return false;
        return !First_Value(
                    ado::SqlText("SELECT ExpenseID FROM tblExpenses WHERE ProjectID = ", Long_Param(objTask->ProjectID),
                                 " AND PhaseID = ", Long_Param(objTask->PhaseID),
                                 " AND TaskID = ", Long_Param(objTask->TaskID)))
                    .IsEmpty();
    });
}

bool clsTS_Grid_Manager::Are_Charges_Set(const std::shared_ptr<clsTask>& objTask) {
    return vb::Trap(Where("Are_Charges_Set"), [&] {
        if (!objTask) vb::Raise(vb::vbErrObjectNotSet);
        ado::Recordset rs = Cn().Execute(
            ado::SqlText("SELECT StandardChargeCode FROM tblTasks WHERE TaskID = ", Long_Param(objTask->TaskID)));
        // A missing task fails with the recordset's error, a Null code with
        // the conversion's.
        return !vb::Trim(vb::CStr(rs.Fields(0).Value())).empty();
    });
}

long clsTS_Grid_Manager::Get_ResourceID_For_User_From_UserID(long p_lngUserID) {
    return vb::Trap(Where("Get_ResourceID_For_User_From_UserID"), [&] {
        const vb::Variant v =
            First_Value(ado::SqlText("SELECT UserResourceID FROM tblUsers WHERE UserID = ", Long_Param(p_lngUserID)));
        if (v.IsEmpty() || v.IsNull()) return -1L;
        return Whole_Number(v);
    });
}

bool clsTS_Grid_Manager::Admin_User_Resource_Same_Person(long p_lngUserID, long p_lngResourceID) {
    return vb::Trap(Where("Admin_User_Resource_Same_Person"), [&] {
        return !First_Value(ado::SqlText("SELECT UserID FROM tblUserResources WHERE UserID = ", Long_Param(p_lngUserID),
                                         " AND ResourceID = ", Long_Param(p_lngResourceID)))
                    .IsEmpty();
    });
}
