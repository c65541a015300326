// Submitting claims from the list on both engines: claims without a value
// are reported once and left open, the others go to their first approver
// (or are approved at once), the user gets one mail listing them, and the
// claim form previews and exports; a claim that moved on another desktop
// is reported in the services' words and skipped while the rest go on.
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "Report_Test_Support.h"
#include "View_Fixture.h"
#include "modExpenses.h"
#include "reports/Preview_Window.h"
#include "reports/Print_Hooks.h"
#include "reports/Progress_Responder.h"
#include "services/expenses/Expense_Types.h"
#include "testkit/Temp_Folder.h"
#include "ui/tests/Window_Test_Kit.h"

namespace {

using expense_window_test::View_Test;

// Each test stores claims, loads the list, selects rows and queues the answers to the message
// boxes before it clicks Submit, because the click runs through all the prompts before it returns.
// The results are then read from four places: the prompts, the stored states, the list and the
// mails. The preview is held by modExpenses and not by the list window, so TearDown releases it
// before the base fixture closes the rest.
class Submission : public View_Test {
protected:
    void TearDown() override {
        modExpenses::Release_Preview();
        View_Test::TearDown();
    }
    reports::Progress_Responder progress_;
};

// The mail's line for one claim. It names only the client, project, phase and task, so claims on
// the same task give identical lines.
constexpr const char* kLine = "Client: Acme Project: Alpha Phase: Design Task: Build\r\n";

TEST_P(Submission, ClaimsWithoutAValueAreSkippedAndOneMailListsTheSubmittedOnes) {
    Add_Claim({.id = 1, .value = 12.5, .date = vb::DateSerial(2024, 3, 3)});
    Add_Claim({.id = 2, .value = 0.0, .date = vb::DateSerial(2024, 3, 4)});
    Add_Claim({.id = 3, .resource = kCy, .value = 7.0, .date = vb::DateSerial(2024, 3, 5)});
    frmViewExpenses& w = Load();
    Select({1, 2, 3});
    // Submit is enabled although claim 2 has no value; the value is checked claim by claim after
    // the click.
    ASSERT_TRUE(w.cmdSubmit().isEnabled());
    // Print question for 1: No; the value message; print question for 3: No.
    boxes_.Queue(vb::vbNo);
    // Answers are queued in the order the prompts appear, so this one belongs to the value message
    // between the two print questions.
    boxes_.Queue(vb::vbOK);
    boxes_.Queue(vb::vbNo);
    w.cmdSubmit().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Prompts(), (std::vector<std::string>{modExpenses::kPrint_Question,
                                                   "To submit this expense you must have a value.",
                                                   modExpenses::kPrint_Question}));
    EXPECT_EQ(State(1), esSignoff1);
    EXPECT_EQ(State(2), esNotSubmitted);
    EXPECT_EQ(State(3), esApproved);  // Cy has no first approver
    // Claim 3 has left the list because approved claims are not shown by default, while claim 1
    // stays as a waiting claim.
    EXPECT_EQ(Listed(), "1:SignOff 1 2:Open");
    EXPECT_EQ(modExpenses::Preview_Window(), nullptr);

    const auto mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Header("Subject").value_or(""), "Expense claims have been submitted.");
    // The mail goes to the user who submits, even though claim 3 belongs to another resource.
    EXPECT_NE(mails[0].Header("To").value_or("").find("ann@example.com"), std::string::npos);
    // The count and the lines cover claims 1 and 3 only; the skipped claim 2 is in neither.
    EXPECT_EQ(mails[0].Body(), std::string("2 expense(s) have been submitted.\r\n\r\n") + kLine + kLine);
}

TEST_P(Submission, WithEMailOffNothingIsSent) {
    // Only the mail depends on this option: the claim still moves to its first approver.
    options_->UseEmail = "0";
    Add_Claim({.id = 1});
    frmViewExpenses& w = Load();
    Select({1});
    boxes_.Queue(vb::vbNo);
    w.cmdSubmit().click();
    EXPECT_EQ(State(1), esSignoff1);
    EXPECT_TRUE(Mails().empty());
}

// One of the selected claims was submitted from another desktop after the
// list loaded: it is reported once and skipped; the mail lists only the rest.
TEST_P(Submission, AClaimThatMovedMeanwhileIsReportedOnceAndTheOthersGoOn) {
    Add_Claim({.id = 1, .date = vb::DateSerial(2024, 3, 3)});
    Add_Claim({.id = 2, .date = vb::DateSerial(2024, 3, 4)});
    frmViewExpenses& w = Load();
    Select({1, 2});
    // This must come after Load and Select, so that the list still holds claim 1 as open when
    // Submit is clicked.
    Elsewhere("UPDATE tblExpenses SET StatusID = 5 WHERE ExpenseID = 1");
    // The OK answers the message about claim 1, the No the print question for claim 2. Claim 1
    // gets no print question.
    boxes_.Queue(vb::vbOK);
    boxes_.Queue(vb::vbNo);
    w.cmdSubmit().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Prompts(), (std::vector<std::string>{std::string(expense_errors::kNotSubmittableText),
                                                   modExpenses::kPrint_Question}));
    // The state set elsewhere is kept and not overwritten with the first sign-off.
    EXPECT_EQ(State(1), esApproved);
    EXPECT_EQ(State(2), esSignoff1);
    const auto mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Body(), std::string("1 expense(s) have been submitted.\r\n\r\n") + kLine);
    EXPECT_EQ(Listed(), "2:SignOff 1");
}

TEST_P(Submission, YesToPrintPreviewsTheClaimFormWhoseExportShowsTheClaim) {
    Add_Claim({.id = 7, .value = 44.06, .tax = 6.56, .description = "Return to Leeds"});
    frmViewExpenses& w = Load();
    Select({7});
    boxes_.Queue(vb::vbYes);
    w.cmdSubmit().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    reports::Preview_Window* preview = modExpenses::Preview_Window();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), "Submitted Expense");
    EXPECT_EQ(preview->Zoom_Level(), 75);
    EXPECT_TRUE(preview->isMaximized() || preview->windowState().testFlag(Qt::WindowMaximized));
    ASSERT_NE(preview->findChild<QWidget*>("cmdRefresh"), nullptr);
    EXPECT_FALSE(preview->findChild<QWidget*>("cmdRefresh")->isHidden());

    hv::test::Temp_Folder folder{"hv-exp-pdf"};
    const std::filesystem::path pdf = folder.Path() / "claim.pdf";
    // The prompt is replaced so that no file dialog opens. The filter is passed by reference, and
    // setting it here is what chooses PDF as the export format.
    reports::Set_File_Prompt([&](const QString&, const QString&, QString& filter) {
        filter = QStringLiteral("PDF Document (*.pdf)");
        return QString::fromStdString(pdf.string());
    });
    preview->Export();
    // The prompt holds references to this test's locals, so it is cleared as soon as the export is
    // done.
    reports::Set_File_Prompt({});
    const auto text = reports_test::Pdf_Text(pdf);
    ASSERT_TRUE(text.has_value());
    for (const char* shown : {"Ann Archer", "05 March 2024", "Acme", "Alpha", "Design", "Build", "Travel", "Train",
                              "4000", "Return to Leeds", "44.06", "6.56", "SignO"})  // pdftotext reads "ff" as its ligature
        EXPECT_NE(text->find(shown), std::string::npos) << shown << " in:\n" << *text;

    // A later print replaces the held preview.
    Cn().Execute("UPDATE tblExpenses SET StatusID = 0");
    // The row was set back to open behind the list's back; without this reload the list would
    // still show it as waiting for sign-off.
    ASSERT_TRUE(w.Refresh_ListView());
    Select({7});
    boxes_.Queue(vb::vbYes);
    w.cmdSubmit().click();
    // Lets events left over from replacing the first preview run before the new one is checked.
    QCoreApplication::processEvents();
    ASSERT_NE(modExpenses::Preview_Window(), nullptr);
}

TEST_P(Submission, TheClaimFormTakesInputOverTheModalListAndClosingItLeavesTheListOpen) {
    Add_Claim({.id = 7, .value = 44.06});
    frmViewExpenses& list = Load();
    // A failed ASSERT inside the handler returns only from the handler, and a handler that is
    // never called fails nothing. This flag, set on its last line, exposes both.
    bool driven = false;
    driver_.On("frmViewExpenses", [&](ui::Form& form) {
        auto& w = static_cast<frmViewExpenses&>(form);
        Select({7});
        boxes_.Queue(vb::vbYes);
        ui::test::Click_Through_Window(w.cmdSubmit());
        // Closing may destroy the preview, and a QPointer then becomes null, so the check after
        // the click does not touch a dead window.
        QPointer<reports::Preview_Window> preview = modExpenses::Preview_Window();
        ASSERT_TRUE(preview);
        ui::test::Click_Through_Window(ui::test::Control<QToolButton>(*preview, "cmdClose"));
        EXPECT_TRUE(!preview || !preview->isVisible());
        EXPECT_EQ(modExpenses::Preview_Window(), nullptr);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Listed(), "7:SignOff 1");
        driven = true;
    });
    // The handler runs while this call is showing the list, so all the clicks happen under a modal
    // window.
    list.Show_Modal();
    EXPECT_TRUE(driven);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

INSTANTIATE_TEST_SUITE_P(Engines, Submission, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
