// The timesheet window's own messages, word for word, so the window and its
// tests share one copy.  A line break inside them is a carriage return.
#pragma once

namespace TS_Messages {

// Two carriage returns in a row leave a blank line between the sentences.
inline constexpr const char* kDefault_Locked =
    "The default timesheet for this resource is currently being edited.\r\r"
    "The lastest timesheet will instead be displayed.";
inline constexpr const char* kTarget_Locked =
    "The timesheet you want to move to is currently being edited.\r\r"
    "If this problem persists a system error may have caused the lock.\r\r"
    "Contact a system administrator.";
inline constexpr const char* kEarliest = "You can't go earlier than your earliest timesheet!";
inline constexpr const char* kLatest = "You can't go later than your latest timesheet!";
inline constexpr const char* kAlready_First = "You are already on your first timesheet.";
inline constexpr const char* kAlready_Last = "You are already on your lastest timesheet.";

inline constexpr const char* kWarning_Title = "Timesheet Warning";
// The single carriage return breaks the line in mid-sentence, after a space; the double one sets
// the question apart. Tests that compare the text need both, spaces included.
inline constexpr const char* kWarning =
    "This timesheet contains at least one task for which no time \r"
    "has been entered. If you continue these entries will be lost ! \r\r"
    "Do you wish to proceed?";

// Ends as a lead-in, so the failures themselves have to be added behind it.
inline constexpr const char* kValidation_Failures = "The following validation failure(s) occurred:-";

inline constexpr const char* kEmpty_Projects =
    "There are empty projects in the timesheet, do you want to continue and lose these projects";
inline constexpr const char* kNo_Projects = "No projects are present. Are you sure to want to submit the timesheet.";

inline constexpr const char* kNotice_Subject = "New timesheet for approval.";
// The notice is put together from two halves with a name between them. This one ends in a space
// and the next begins with one, so the name goes in without any: "A timesheet for Ann Archer has
// been submitted".
inline constexpr const char* kNotice_Before = "A timesheet for ";
inline constexpr const char* kNotice_After = " has been submitted and added to your list for approval.";

}  // namespace TS_Messages
