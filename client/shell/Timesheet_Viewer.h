// What the main window asks of the read-only timesheet viewer, which it
// makes through the window catalogue: load a resource's week, and print it
// at once when asked.  The viewer implements this interface.
#pragma once

#include "vb/Date.h"

class Timesheet_Viewer {
public:
    virtual ~Timesheet_Viewer() = default;

    // The week of p_dtmDate, or the resource's latest week for the zero
    // date; printed without showing when p_blnPrint.
    virtual void DisplayTimeSheet(long p_lngResourceID, bool p_blnPrint, vb::Date p_dtmDate) = 0;

protected:
    Timesheet_Viewer() = default;
    Timesheet_Viewer(const Timesheet_Viewer&) = default;
    Timesheet_Viewer& operator=(const Timesheet_Viewer&) = default;
};
