// The audit capture (the module Audit): a snapshot of a maintenance window's
// audited controls when it shows a record, compared with the controls when
// the record is saved, and the values that changed (or that a new record
// received) written to the audit trail.  Which controls a window audits is
// data (tblControls); the client holds one pending snapshot at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QWidget;
class colAuditTrailEvents;

namespace Audit {

// A window passes itself (its object name is its form name) and the user
// id of the main window.  Each traps its own failures: an exclamation box
// "<procedure> Error:", two line breaks and the description, then returns.
void Audit_View_Record(QWidget& p_frmForm, long p_lngUserID, const std::string& p_strDescription);
void Audit_New_Record(QWidget& p_frmForm, long p_lngUserID, const std::string& p_strDescription);
void Audit_Save_Record(QWidget& p_frmForm, long p_lngUserID, bool p_blnNoCompare);
void Audit_Clear();

// The pending snapshot's events (none when idle), for the windows' own checks.
std::shared_ptr<const colAuditTrailEvents> Pending_Events();

// A listed control's value by the capture's rules: as a snapshot takes it
// (trimmed, line breaks as ",") or as the save reads it (unchanged).
// Nothing for a budget name that is not audited.  A control the window
// lacks raises 730; a budget control without the property raises 438.
std::optional<std::string> Control_Value(QWidget& form, const std::string& listed_name, bool snapshot);

// "d Days - h Hours" for a budget in minutes and a day of that many
// minutes, each "0.00"; a day of 0 minutes gives 0.00 days.
std::string Budget_Time_Text(double minutes, double day_minutes);

// A value's line breaks (CR LF, or a lone LF) as ",".
std::string Line_Breaks_To_Commas(std::string_view text);

}  // namespace Audit
