// clsSystemManager: the audit configuration (the switches of tblForms and
// the audited controls of tblControls) and the audit trail.  The trail save
// takes its ids under the kind's table lock and goes round again when two
// desktops still clash on a key.
#include <string>
#include <vector>

#include "ado/DataType.h"
#include "services/core/Save_Retry.h"
#include "services/core/clsAuditEvents.h"
#include "services/core/clsSystemManager.h"
#include "services/core/colAuditForms.h"
#include "services/core/colAuditTrailEvents.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/Strings.h"

using General::Long_Param;
using General::Text_Param;

namespace {

// The audit trail's text columns hold 254 characters.  Counted as
// characters, not bytes, so a cut never splits one in two.
constexpr std::size_t kAuditTextLength = 254;

// Stops at the lead byte of the 255th character, so the last kept character retains its
// continuation bytes. 254 ASCII letters followed by "é" come back as the first 254 bytes, while
// 254 two-byte characters come back whole, all 508 bytes of them.
std::string Cut(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte that does not continue a UTF-8 sequence starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == kAuditTextLength) return std::string(text.substr(0, i));
            ++characters;
        }
    }
    return std::string(text);
}

// Only a capital "Y" counts as on, with or without surrounding spaces; "N", "X" and "y" all read
// as off.
bool Switch_On(const vb::Variant& flag) { return vb::Trim(vb::Text(flag)) == "Y"; }

using General::Date_Param;

// The optional from-date filter of the trail listings: a date given as
// text, bound as the date it stands for.
void From_Date(const std::string& from_date, ado::SqlText& sql) {
    // An empty text leaves the statement unfiltered. The statement passed in must give
    // tblAuditTrail the alias "a", hold no WHERE of its own and not yet have its ORDER BY.
    if (from_date.empty()) return;
    sql << " WHERE a.Event_DateTime >= " << Date_Param(vb::CDate(vb::Variant(from_date)));
}

}  // namespace

std::shared_ptr<colAuditForms> clsSystemManager::Get_All_Audit_Forms() {
    return vb::Trap("..clsSystemManager..Get_All_Audit_Forms", []() -> std::shared_ptr<colAuditForms> {
        // The NULL test is needed because in SQL a NULL compared with 'X' is not true, so a form
        // whose switch was never set would otherwise drop out of the list.
        ado::Recordset rs = General::Connection().Execute(
            "SELECT FormName, Description, AuditEnable, AuditNew, AuditAmend, AuditDelete, AuditView FROM tblForms "
            "WHERE AuditEnable IS NULL OR AuditEnable <> 'X'");
        // No matching form gives a null pointer, not an empty collection, so callers must test for
        // it.
        if (rs.EOF_()) return nullptr;
        auto forms = std::make_shared<colAuditForms>();
        // Holds the recordset by reference and so reads whichever row is current after each
        // MoveNext.
        auto text = [&](const char* column) { return vb::Trim(vb::Text(rs[column])); };
        while (!rs.EOF_()) {
            // The columns are read by name, so the SELECT may list them in another order, but the
            // arguments go by position: here view comes before delete.
            forms->Add(text("FormName"), vb::Variant(text("Description")), text("AuditEnable"), text("AuditNew"),
                       text("AuditAmend"), text("AuditView"), text("AuditDelete"), false);
            rs.MoveNext();
        }
        return forms;
    });
}

// Returns null when the form has no row. Each switch is read on its own: a form with AuditEnable
// 'X' is still returned, with Audit_Enabled false and Audit_New possibly true.
std::shared_ptr<clsAuditEvents> clsSystemManager::Get_Audit_Tasks_By_Form(const std::string& pstrFormName) {
    return vb::Trap(".clsSystemManager.Get_Audit_Tasks_By_Form", [&]() -> std::shared_ptr<clsAuditEvents> {
        ado::Recordset rs = General::Connection().Execute(ado::SqlText(
            "SELECT AuditEnable, AuditNew, AuditAmend, AuditDelete, AuditView FROM tblForms WHERE FormName = ",
            Text_Param(pstrFormName)));
        if (rs.EOF_()) return nullptr;
        auto events = std::make_shared<clsAuditEvents>();
        events->Audit_Enabled = Switch_On(rs["AuditEnable"]);
        events->Audit_New = Switch_On(rs["AuditNew"]);
        events->Audit_Amend = Switch_On(rs["AuditAmend"]);
        events->Audit_Delete = Switch_On(rs["AuditDelete"]);
        events->Audit_View = Switch_On(rs["AuditView"]);
        return events;
    });
}

vb::Array2D clsSystemManager::Get_All_Audit_Controls() {
    return General::Get_SQL_Array("SELECT FormName, ControlName, Description, Audit FROM tblControls", 1000);
}

// The join leaves out controls whose form has no row in tblForms.
vb::Array2D clsSystemManager::Get_Audited_Controls(const std::string& psrtFormName) {
    return General::Get_SQL_Array(ado::SqlText("SELECT c.ControlName FROM tblControls c INNER JOIN tblForms f ON "
                                               "c.FormName = f.FormName WHERE c.FormName = ",
                                               Text_Param(vb::Trim(psrtFormName))),
                                  1000);
}

// An event shows only if its user, action and form all still have their rows, because every join
// is an inner one. Two columns are called Description, so they are told apart by position: the
// form's is the fourth, the action's the eighth.
vb::Array2D clsSystemManager::Get_Audit_Trail_All(const std::string& pstrFromDate) {
    ado::SqlText sql(
        "SELECT a.EventID, a.Event_DateTime, u.UserName, f.Description, a.ControlName, a.Original_Value, "
        "a.New_Value, ac.Description, a.ActionDetail "
        "FROM ((tblAuditTrail a INNER JOIN tblUsers u ON a.UserID = u.UserId) "
        "INNER JOIN tblAuditActions ac ON a.ActionID = ac.ActionID) "
        "INNER JOIN tblForms f ON a.FormName = f.FormName");
    // Must come before the ORDER BY is appended, since it adds a WHERE clause.
    From_Date(pstrFromDate, sql);
    sql << " ORDER BY a.Event_DateTime DESC";
    return General::Get_SQL_Array(sql, 0);
}

// The bound is exclusive: given midnight at the start of 10 March, events of 9 March go and all
// those of 10 March stay. The result is true even when no event was old enough to delete.
bool clsSystemManager::Clear_Audit_Trail(vb::Date pdToDate) {
    return vb::Trap(General::Location("clsSystemManager", "Clear_Audit_Trail"), [&] {
        ado::Connection& connection = General::Connection();
        General::Transaction transaction(connection);
        connection.Execute(ado::SqlText("DELETE FROM tblAuditTrail WHERE Event_DateTime < ", Date_Param(pdToDate)));
        transaction.Commit();
        return true;
    });
}

// Matches on form and control name together, so a name used on two forms finds its own
// description. Events without a matching control are missing and no order is set, so pair these
// rows with other trail listings by EventID, not by position.
vb::Array2D clsSystemManager::Get_Audit_Trail_Controls(const std::string& pstrFromDate) {
    ado::SqlText sql(
        "SELECT a.EventID, c.Description FROM tblAuditTrail a "
        "INNER JOIN tblControls c ON a.FormName = c.FormName AND a.ControlName = c.ControlName");
    From_Date(pstrFromDate, sql);
    return General::Get_SQL_Array(sql, 0);
}

bool clsSystemManager::Save_Audit_Trail(const std::string& pstrFormName,
                                        const std::shared_ptr<colAuditTrailEvents>& pcolAuditEvents) {
    return vb::Trap(General::Location("clsSystemManager", "Save_Audit_Trail"), [&] {
        ado::Connection& connection = General::Connection();
        // Gives up quietly: an event that cannot be stored must not stop
        // the window's own save, which has already gone through.
        return Save_Retry::Run(connection, "Save_Audit_Trail", Save_Retry::kKeyClash, nullptr, [&] {
            if (!pcolAuditEvents) vb::Raise(vb::vbErrObjectNotSet);
            // Read inside the retried block, so another try after a key clash numbers its events
            // from the table's new maximum. If the next free id is 501, highest is 500 and the
            // events take 501, 502 and so on.
            const long highest = General::MaxPlusOneId("tblAuditTrail", "EventID") - 1;
            const std::string form = Cut(pstrFormName);
            // A save that moves thousands of items records as many events:
            // they go in a hundred rows to a statement (900 values, within
            // every engine's limit), not one round trip each.
            constexpr long kRows_Per_Statement = 100;
            // Runs on across statements, whereas in_batch restarts at 0; ids built from in_batch
            // would repeat from the 101st event.
            long position = 0;
            ado::SqlText batch;
            long in_batch = 0;
            // Resetting in_batch makes the next event write the INSERT heading again. The zero
            // test keeps an empty statement from being sent when there are no events or their
            // number is an exact multiple of 100.
            auto flush = [&] {
                if (in_batch == 0) return;
                connection.Execute(batch);
                batch = ado::SqlText();
                in_batch = 0;
            };
            for (const auto& event : *pcolAuditEvents) {
                ++position;
                // The first row of a statement brings the heading and later rows only a comma. The
                // nine values must keep the order of the column list.
                batch << (in_batch == 0 ? "INSERT INTO tblAuditTrail (EventID, Event_DateTime, UserID, FormName, "
                                          "ControlName, Original_Value, New_Value, ActionID, ActionDetail) VALUES ("
                                        : ", (")
                      << ado::Values{Long_Param(highest + position), Date_Param(event->EventDate),
                                     Long_Param(event->UserID), Text_Param(form), Text_Param(Cut(event->ControlName)),
                                     Text_Param(Cut(event->OldValue)), Text_Param(Cut(event->NewValue)),
                                     Long_Param(event->AuditActionEnum), Text_Param(Cut(event->Description))}
                      << ")";
                if (++in_batch == kRows_Per_Statement) flush();
            }
            // Sends the remainder: 250 events go as 100 and 100 from the loop, then 50 from here.
            flush();
        });
    });
}

// Only updates existing rows: a form name not in tblForms changes nothing, raises no error here
// and still gives true. The switches are stored as they come, and Switch_On later takes only "Y"
// as on.
bool clsSystemManager::Save_Audit_Control(const std::shared_ptr<colAuditForms>& pobjAFCol) {
    return vb::Trap(General::Location("clsSystemManager", "Save_Audit_Control"), [&] {
        if (!pobjAFCol) vb::Raise(vb::vbErrObjectNotSet);
        ado::Connection& connection = General::Connection();
        General::Transaction transaction(connection);
        for (const auto& form : *pobjAFCol)
            connection.Execute(ado::SqlText(
                "UPDATE tblForms SET AuditEnable = ", Text_Param(form->AuditEnabled),
                ", AuditNew = ", Text_Param(form->AuditNewRecord), ", AuditView = ", Text_Param(form->AuditViewRecord),
                ", AuditAmend = ", Text_Param(form->AuditAmendRecord),
                ", AuditDelete = ", Text_Param(form->AuditDeleteRecord), " WHERE FormName = ", Text_Param(form->Name)));
        // One commit after the loop, so the switches of all the forms are stored together.
        transaction.Commit();
        return true;
    });
}
