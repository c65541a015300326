// modExpenses: the routines the expense windows share — the nominal-code
// search, the totals of a claim list, the claim form's print preview, the
// check that claims can be entered at all, and the sign-off notice of one
// claim that the claim list and the approval window both send.
#pragma once

#include <memory>
#include <string>

class Client_Session;
class clsExpense;

namespace reports {
class Preview_Window;
}

namespace ui {
class ListView;
class TextBox;
}  // namespace ui

namespace modExpenses {

// The claim form's file name under Reports/ beside the program.
inline constexpr const char* kClaim_Form_File = "Expenses Submit Form.rpt";
inline constexpr const char* kPrint_Question = "Do you want to print the expense?";
inline constexpr const char* kReport_Missing = "Report can't be found. Please contact a system administrator.";
inline constexpr const char* kNo_Categories =
    "The system has no active expense categories set up.\r\r\n"
    "You will not be able to add expenses until there are active expense categories set up. \r\r\n"
    "Please contact a system administrator.";
inline constexpr const char* kEMail_Not_Setup = "Email Facilites don't seem to be setup correctly.";

// The code search over the nominal codes; true with id, code and
// description set when the user chose one, else all three unchanged.
// Until the code search window exists it says so and returns false.
bool Find_Nominal_Code(Client_Session& session, long& id, std::string& code, std::string& description);

// Sums the list's "TOTALVALUE" and "TAXAMOUNT" sub-items into the boxes,
// "#0.00" ("0.00" for an empty list).
void Display_Totals(ui::TextBox& value_total, ui::TextBox& tax_total, const ui::ListView& list);

// Asks whether to print the claim's form and, on Yes, previews it.  The
// preview is modeless and outlives the call; a later print replaces it.
// Always false.
bool Print_Expense(Client_Session& session, const clsExpense& claim);
// The preview the last print opened, while it is open.
reports::Preview_Window* Preview_Window();
// Closes the held preview (the main window's close).
void Release_Preview();

// True when at least one expense group has an active category; otherwise
// says so and returns false.
bool Expense_Categories_Exist(Client_Session& session);

// A claim row's list key: its ids in tags ("<ExpenseID>X12</ExpenseID>..."),
// read back by modGeneral's Get_ExpenseID and its kin.
std::string Expense_List_Key(const clsExpense& claim);

// The notice after a claim was approved (to the next approver, or to the
// claimant once no approver is waiting) or rejected (to the claimant).
// The session's e-mail must be logged on.
void Do_Mail_Function(Client_Session& session, const clsExpense& claim, bool approve);

}  // namespace modExpenses
