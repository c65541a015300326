// Realistic claims in the entry dialog, the claim list and the claim form's
// preview.  With HV_SCREENSHOTS naming a folder, they are saved there as
// expense-entry.png, expense-list.png and expense-preview.png
// (docs/screenshots/ in the project).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>

#include "View_Fixture.h"
#include "frmAddExpense.h"
#include "modExpenses.h"
#include "reports/Preview_Window.h"
#include "reports/Progress_Responder.h"
#include "ui/ImageCombo.h"
#include "ui/TextBox.h"

namespace {

using expense_window_test::View_Test;

// The fixture renames the shared client, project, phase and task, adds two categories and stores
// six claims that look like real ones. The test then takes one claim through three windows in
// turn: it is selected in the list, opened in the entry dialog and submitted from the same list,
// which brings up the preview. The expectations hold whether or not pictures are saved, because
// Save does nothing without a folder.
class ExpensePictures : public View_Test {
protected:
    void SetUp() override {
        View_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Cn().Execute("UPDATE tblClients SET ClientName = 'Harbour Authority'");
        Cn().Execute("UPDATE tblProjects SET ProjectName = 'Harbour Bridge'");
        Cn().Execute("UPDATE tblPhases SET PhaseName = 'Survey'");
        Cn().Execute("UPDATE tblTasks SET TaskName = 'Site visit'");
        Add_Category(11, 1, "Mileage", 0.45, "0", 0);
        Add_Category(12, 1, "Hotel", 95, "1", 20);
        const struct {
            long state;
            double value, tax;
            int day;
            const char* description;
        } claims[] = {{0, 44.06, 6.56, 4, "Return rail fare to Leeds"}, {0, 114.0, 19.0, 4, "Hotel, one night"},
                      {1, 21.60, 0, 1, "Mileage, 48 miles"},          {2, 8.50, 1.27, 26, "Taxi from the station"},
                      {0, 0.0, 0, 5, "Parking (receipt to follow)"},  {3, 32.40, 0, 20, "Mileage, 72 miles"}};
        // Ids follow the order of the array, so claim 1 is the rail fare that the test selects,
        // edits and submits.
        long id = 1;
        // The day alone picks the month: 26 becomes 26 February, 4 becomes 4 March.
        for (const auto& c : claims)
            Add_Claim({.id = id++, .state = c.state, .value = c.value, .tax = c.tax,
                       .date = c.day > 15 ? vb::DateSerial(2024, 2, c.day) : vb::DateSerial(2024, 3, c.day),
                       .description = c.description});
    }
    static void Save(QWidget& w, const char* name) {
        // An unset or empty variable skips the grab. Pending events are handled first so that the
        // picture shows the finished window.
        if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder) {
            QCoreApplication::processEvents();
            EXPECT_TRUE(w.grab().save(QString::fromUtf8(folder) + "/" + name));
        }
    }
    reports::Progress_Responder progress_;
};

TEST_P(ExpensePictures, TheEntryDialogTheClaimListAndTheClaimForm) {
    // The pictures would have the same names on every engine, so one engine makes them.
    if (GetParam() != "file") GTEST_SKIP() << "one set of pictures";
    frmViewExpenses& w = Load();
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(Items().Count(), 6);
    // 44.06 + 114.00 + 21.60 + 8.50 + 0.00 + 32.40 = 220.56; the claim without a value is listed
    // but adds nothing.
    EXPECT_EQ(w.txtTotalValue().Text(), "220.56");
    Select({1});
    Save(w, "expense-list.png");

    // The first claim, open for editing as the list's Edit opens it.
    auto claim = std::make_shared<clsExpense>();
    claim->ExpenseID = 1;
    claim->ResourceID = kAnn;
    claim->ClientID = 1;
    claim->ProjectID = 10;
    claim->PhaseID = 100;
    claim->TaskID = 1000;
    claim->ClientName = "Harbour Authority";
    claim->ProjectName = "Harbour Bridge";
    claim->PhaseName = "Survey";
    claim->TaskName = "Site visit";
    claim->GroupID = 1;
    claim->CategoryID = 10;
    claim->ExpDate = "04 Mar 2024 00:00:00";
    claim->Description = "Return rail fare to Leeds";
    claim->NominalCode = "4000";
    // The sums must agree with the stored row: 3 x 12.50 = 37.50, tax at 17.5% is 6.5625, held as
    // 6.56, and together they make 44.06.
    claim->Quantity = 3;
    claim->CostEach = 12.5f;
    claim->Amount = 37.5;
    claim->TaxRate = 17.5f;
    claim->TaxAmount = 6.56f;
    claim->Value = 44.06;
    claim->IncludeTax = "Yes";
    frmAddExpense dialog(client_);
    dialog.EditMode(true);
    dialog.ExpenseToEdit(claim);
    dialog.Load();
    dialog.Caption(QStringLiteral("Edit Expense"));
    EXPECT_EQ(dialog.txtTotalValue().Text(), "44.06");
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Save(dialog, "expense-entry.png");
    // Clearing the change flag lets the dialog close without its question about saving.
    dialog.Updates(false);
    dialog.Unload();

    // Claim 1 is still selected in the list, so the one Yes answers its print question and opens
    // the preview.
    boxes_.Queue(vb::vbYes);
    w.cmdSubmit().click();
    reports::Preview_Window* preview = modExpenses::Preview_Window();
    ASSERT_NE(preview, nullptr);
    preview->showNormal();
    preview->resize(900, 700);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
    Save(*preview, "expense-preview.png");
    modExpenses::Release_Preview();
}

INSTANTIATE_TEST_SUITE_P(Engines, ExpensePictures, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
