// The code window, the code search and the nominal code window with
// realistic codes.  With HV_SCREENSHOTS naming a folder, each is saved
// there (docs/screenshots/ in the project).
#include <QCoreApplication>
#include <QPushButton>

#include <cstdlib>
#include <tuple>
#include <vector>

#include "Code_Window_Fixture.h"
#include "Configuration_Windows.h"
#include "Window_Catalog.h"
#include "frmCodeSearch.h"
#include "frmCostSetup.h"
#include "frmNCMaintenance.h"
#include "ui/FlexGrid.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

namespace configuration_test {
namespace {

using ui::test::Control;

// Seeds a small price list, opens the code windows over it and grabs each as a picture. The checks
// on what the windows show run on each engine, whether or not a picture is saved.
class Code_Window_Pictures : public Code_Window_Test {
protected:
    // A return in the base SetUp does not end this one, so the skip and failure test is repeated
    // before anything is seeded.
    void SetUp() override {
        Code_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::vector<std::tuple<const char*, const char*, double>> codes = {
            {"ANL", "Analysis", 85},        {"CON", "Consulting", 120}, {"DES", "Design", 95},
            {"ENG", "Engineering", 110},    {"PM", "Project management", 130},
            {"SUR", "Site survey", 75},     {"TRV", "Travel time", 45}};
        for (const auto& [code, description, rate] : codes) Add_Charge(code, description, rate);
        Add_Group(5, "Consultants");
        Add_Resource(7, "Ann Archer", 5);
        Add_Resource(8, "Ben Carter", 5);
        // Each row names a resource or a group and holds 0 for the other: {7, 0, 135} is Ann
        // Archer's own rate for ANL, {0, 5, 125} the rate of the Consultants group.
        for (const auto& [resource, group, rate] : std::vector<std::tuple<long, long, double>>{
                 {7, 0, 135}, {8, 0, 128.5}, {0, 5, 125}})
            Insert("tblResourceCharges",
                   {{"ChargeCode", std::string("ANL")}, {"ResourceID", resource}, {"ResourceGroupID", group},
                    {"Charge", rate}});
        const std::vector<std::tuple<long, const char*, const char*>> nominal = {
            {1, "4000", "Travel"}, {2, "4100", "Hotels"}, {3, "4200", "Subsistence"},
            {4, "4300", "Mileage"}, {5, "5100", "Training"}};
        for (const auto& [id, code, description] : nominal) Add_Nominal(id, code, description);
        Configuration_Windows::Register();
    }
    void TearDown() override {
        // Cleared before the base teardown, so that nothing registered for this test is left for
        // the next.
        Window_Catalog::Clear();
        Code_Window_Test::TearDown();
    }
    void Save(QWidget& window, const char* file) {
        // Pending layout and paint events are handled first, or the grab could show a half-drawn
        // window.
        QCoreApplication::processEvents();
        const char* folder = std::getenv("HV_SCREENSHOTS");
        // Both engines would write the same file names, so only the "file" run saves. With the
        // variable unset or empty nothing is written and the test still passes.
        if (folder && *folder && GetParam() == "file") {
            EXPECT_TRUE(window.grab().save(QString::fromUtf8(folder) + "/" + file));
        }
    }
};

TEST_P(Code_Window_Pictures, CodeWindowCodeSearchAndNominalCodes) {
    frmCostSetup codes(session_);
    codes.CodeType(2);
    codes.Load();
    codes.Show_Modeless();
    EXPECT_EQ(Control<ui::FlexGrid>(codes, "flxgrdResource").TextMatrix(1, 1), "Ann Archer");
    Save(codes, "code-window.png");
    codes.Unload();

    frmCodeSearch search(session_);
    search.SearchType(1);
    search.Load();
    search.Show_Modeless();
    search.Activated();
    // Seven is the number of charge codes seeded; the nominal codes would give five.
    EXPECT_EQ(Control<ui::ListView>(search, "lvwCodes").ListItems().Count(), 7);
    Save(search, "code-search.png");
    search.Unload();

    // The answer must be in place before cmdSearch is clicked, because the search opens modally
    // inside that click. It picks the second item, which among the nominal codes is 4100, Hotels.
    driver_.On("frmCodeSearch", [](ui::Form& found) {
        auto& list = Control<ui::ListView>(found, "lvwCodes");
        list.SelectedItem(&list.ListItems().Item(2));
        ui::test::Click(Control<QPushButton>(found, "cmdOK"));
    });
    frmNCMaintenance nominal(session_);
    nominal.Load();
    nominal.Show_Modeless();
    ui::test::Click(Control<QPushButton>(nominal, "cmdSearch"));
    EXPECT_EQ(Control<ui::TextBox>(nominal, "txtNominalCode").Text(), "4100");
    Save(nominal, "nominal-codes.png");
    nominal.Unload();
    // A failure caught by a window goes to the error window and not to the test, so the recorded
    // errors are checked at the end.
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

INSTANTIATE_TEST_SUITE_P(Engines, Code_Window_Pictures, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test
