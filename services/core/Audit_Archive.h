// The audit archive's side of the trail.  The trail listing shows only the
// events whose user, form and action rows still exist; an archive must keep
// every event it may delete, so it reads the trail with outer joins and then
// deletes exactly the events it wrote, never a row it has not seen.
#pragma once

#include <vector>

#include "vb/Array2D.h"
#include "vb/Date.h"

namespace Audit_Archive {

// Every event of the trail, newest first (by date, then by id), in the
// columns of Get_Audit_Trail_All: EventID, Event_DateTime, user name, form
// description, ControlName, Original_Value, New_Value, action description,
// ActionDetail.  Where an event's user, form or action row is missing, its
// stored user id, form name or action code stands in, so that the archive
// still says who did what where.  No event gives the one empty element.
vb::Array2D Get_Audit_Trail_Archive();

// Deletes, in one transaction, those of the given events that are dated
// before pdToDate (compared to the second, as Clear_Audit_Trail does).
// Events not named stay, whatever their date.  Returns how many went.
long Clear_Archived_Events(const std::vector<long>& event_ids, vb::Date pdToDate);

}  // namespace Audit_Archive
