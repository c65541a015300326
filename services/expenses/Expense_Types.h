// The state scale of an expense claim and the error numbers the expense
// services raise themselves, shared by the services and their callers (the
// claim list, the approval window, the mail code).
#pragma once

#include <string_view>

#include "vb/Error.h"

// tblExpenses.StatusID: the timesheets' scale.
enum ExpenseStatus : int {
    esNotSubmitted = 0,
    esSignoff1 = 1,
    esSignoff2 = 2,
    esSignoff3 = 3,
    esSignoff4 = 4,
    esApproved = 5,
    esRejected = 6,
};

// The answer of the approver look-ups when a level names no user.
inline constexpr std::string_view kExpenseNoMoreSignoffs = "NO MORE SIGNOFFS";

namespace expense_errors {

// Raised where the services refuse a change that two desktops raced on, or
// that the logged-in user may not make, or input they cannot trust.
inline constexpr long kStateChanged = vb::vbObjectError + 701;
inline constexpr std::string_view kStateChangedText =
    "The expense claim has been changed by another user since it was listed. Refresh the list and try again.";

inline constexpr long kNotAwaitingSignoff = vb::vbObjectError + 702;
inline constexpr std::string_view kNotAwaitingSignoffText = "The expense claim is not waiting for sign-off.";

inline constexpr long kNotApprover = vb::vbObjectError + 703;
inline constexpr std::string_view kNotApproverText =
    "You are not the approver of this expense claim at its current sign-off level.";

inline constexpr long kClaimGone = vb::vbObjectError + 704;
inline constexpr std::string_view kClaimGoneText = "The expense claim no longer exists.";

inline constexpr long kNotSubmittable = vb::vbObjectError + 705;
inline constexpr std::string_view kNotSubmittableText =
    "Only open or rejected expense claims can be submitted.";

inline constexpr long kAlreadyStored = vb::vbObjectError + 706;
inline constexpr std::string_view kAlreadyStoredText =
    "The expense claim is already stored; save changes to it as an update.";

inline constexpr long kBadResourceList = vb::vbObjectError + 707;
inline constexpr std::string_view kBadResourceListText =
    "The resource condition must be \" E.ResourceID IN (\" followed by resource ids separated by \", \" and \")\".";

inline constexpr long kBadSortColumn = vb::vbObjectError + 708;
inline constexpr std::string_view kBadSortColumnText = "Nominal codes can be sorted by ID, Code or Description only.";

// A code of blanks only is stored trimmed, as no code, and could never be
// found again; the nominal code window says the same before it saves.
inline constexpr long kNoNominalCode = vb::vbObjectError + 709;
inline constexpr std::string_view kNoNominalCodeText = "Please type in a nominal code.";

}  // namespace expense_errors
