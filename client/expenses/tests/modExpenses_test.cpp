// The sign-off notice of one claim (the claim list's Do_Mail_Function, kept
// in modExpenses for the approval window), on both engines: the next
// approver is told, else the claimant; a rejection tells the claimant with
// the notes or " - none given"; nothing goes to a blank address.
#include <gtest/gtest.h>

#include "View_Fixture.h"
#include "modExpenses.h"
#include "services/expenses/Expense_Types.h"

namespace {

using expense_window_test::View_Test;

// Each test gets a fresh claimant setup with the mail login done. The claims passed to the notice
// are built in memory, while the state they are judged by is stored in tblExpenses.
class SignoffNotice : public View_Test {
protected:
    void SetUp() override {
        View_Test::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is checked
        // again before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(modGeneral::Login_EMail());
        Cn().Execute("UPDATE tblResources SET ExpenseSignOff2 = 2 WHERE ResourceId = 1");
    }
    // State is left unset here. The date is read day first: 05/03/2024 comes out as 05-Mar-24 in
    // the notices.
    clsExpense Claim_Of(long id) {
        clsExpense claim;
        claim.ExpenseID = id;
        claim.ResourceID = kAnn;
        claim.ExpDate = "05/03/2024";
        return claim;
    }
};

TEST_P(SignoffNotice, ApprovalTellsTheNextApproverOrElseTheClaimantAndRejectionTellsTheClaimant) {
    struct Case {
        const char* name;
        // Goes into the stored row, not into the claim passed. The first two cases differ in
        // nothing else that is put in, yet expect different recipients.
        long stored_state;
        bool approve;
        const char* notes;
        const char* to;
        const char* subject;
        const char* text;
    };
    // Notes of two blanks count as none. The double space in "are  - none given" is expected,
    // since the substitute text starts with its own blank.
    const Case cases[] = {
        {"waiting at level 2", esSignoff2, true, "", "bo@example.com", "New expense for approval.",
         "An expense for Ann Archer has been added to your list for approval."},
        {"approved", esApproved, true, "", "ann.archer@example.com", "Expense approved.",
         "Your expense dated 05-Mar-24 was approved by ann."},
        {"rejected, no notes", esRejected, false, "  ", "ann.archer@example.com",
         "Your expense dated 05-Mar-24 was rejected.",
         "The reasons for rejection are  - none given, the expense was rejected by ann on the 06-Mar-24."},
        {"rejected with notes", esRejected, false, "No receipt", "ann.archer@example.com",
         "Your expense dated 05-Mar-24 was rejected.",
         "The reasons for rejection are No receipt, the expense was rejected by ann on the 06-Mar-24."},
    };
    // Clearing the table and the outbox each time lets every case reuse id 1 and count only its
    // own mail.
    for (const Case& c : cases) {
        Cn().Execute("DELETE FROM tblExpenses");
        std::filesystem::remove_all(Outbox());
        Add_Claim({.id = 1, .state = c.stored_state});
        clsExpense claim = Claim_Of(1);
        claim.RejectNotes = c.notes;
        modExpenses::Do_Mail_Function(client_, claim, c.approve);
        EXPECT_TRUE(errors_.empty()) << c.name << ": " << errors_.front();
        const auto mails = Mails();
        // Fatal, because mails[0] is read next; a failure also ends the remaining cases.
        ASSERT_EQ(mails.size(), 1u) << c.name;
        EXPECT_NE(mails[0].Header("To").value_or("").find(c.to), std::string::npos) << c.name;
        EXPECT_EQ(mails[0].Header("Subject").value_or(""), c.subject) << c.name;
        // Compares only the start of the body, so text that follows the sentence does not matter.
        EXPECT_EQ(mails[0].Body().substr(0, std::string(c.text).size()), c.text) << c.name;
    }
    // A claimant without an address gets nothing.
    std::filesystem::remove_all(Outbox());
    // All resources lose their address, approvers included, so no other recipient could hide a
    // wrong choice.
    Cn().Execute("UPDATE tblResources SET Email = NULL");
    modExpenses::Do_Mail_Function(client_, Claim_Of(1), false);
    EXPECT_TRUE(Mails().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, SignoffNotice, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
