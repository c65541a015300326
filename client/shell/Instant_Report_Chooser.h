// What the main window asks of the instant-report chooser, which it makes
// through the window catalogue: run the Select Report loop (choose, prompt,
// show the result, choose again) until the user closes the chooser.
#pragma once

class Instant_Report_Chooser {
public:
    virtual ~Instant_Report_Chooser() = default;

    virtual void Select_Report_Loop() = 0;

protected:
    Instant_Report_Chooser() = default;
    Instant_Report_Chooser(const Instant_Report_Chooser&) = default;
    Instant_Report_Chooser& operator=(const Instant_Report_Chooser&) = default;
};
