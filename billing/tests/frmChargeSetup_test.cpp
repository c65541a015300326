// The project charge set-up on both engines: a client without active
// projects, the summary row of a project with a code, each charge code
// offered once, and the value's "#,###.00" format.
#include <gtest/gtest.h>

#include "Billing_Window_Fixture.h"
#include "billing/frmChargeSetup.h"
#include "ui/ComboBox.h"
#include "ui/FlexGrid.h"
#include "ui/TextBox.h"

namespace {

using billing_test::Control;
using billing_test::D;
using QX_Billing::frmChargeSetup;

// BIG has two rates so that a list of rates would show it twice, and its later value needs both a
// group separator and a filled-up decimal. Client 2 gets no project, and project 11 is inactive
// through its "0".
class Charge_Setup : public billing_test::Billing_Window_Test {
protected:
    void SetUp() override {
        Billing_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Charge("BIG", D(2024, 1, 1), 1000, "Senior");
        Add_Charge("BIG", D(2024, 6, 1), 1234.5, "Senior");
        Add_Charge("NIL", D(2024, 1, 1), 0, "Unpaid");
        Add_Client(1, "Acme");
        Add_Client(2, "Idle");
        Add_Project(10, 1, "Harbour Bridge");
        Add_Project(11, 1, "Archive", "0");
        Add_Project(12, 1, "Audit");
        Cn().Execute("UPDATE tblProjects SET StandardCostCode = 'C1' WHERE ProjectID = 10");
        Log_On();
    }
    // Load comes before Setup, which then fills the loaded window for the client given by id and
    // name.
    void Open(frmChargeSetup& w, std::int32_t id, std::string name) {
        w.Load();
        w.Setup(id, name);
    }
    static ui::FlexGrid& Grid(frmChargeSetup& w) { return Control<ui::FlexGrid>(w, "vflxCharges"); }
};

TEST_P(Charge_Setup, AClientWithoutActiveProjectsGetsOneEntrySelected) {
    frmChargeSetup w;
    Open(w, 2, "Idle");
    EXPECT_EQ(w.Caption(), "Charge Setup - Idle");
    auto& projects = Control<ui::ComboBox>(w, "cboProject");
    // The placeholder text is the list's single entry and is already selected, so the box is not
    // left blank.
    ASSERT_EQ(projects.ListCount(), 1);
    EXPECT_EQ(projects.Text(), "<No Active Projects>");
    EXPECT_EQ(Grid(w).Rows(), 1) << "the heads only";
}

TEST_P(Charge_Setup, AProjectWithACodeGivesOneSummaryRowNamingTheChosenCode) {
    frmChargeSetup w;
    Open(w, 1, "Acme");
    auto& projects = Control<ui::ComboBox>(w, "cboProject");
    ASSERT_EQ(projects.ListCount(), 2) << "active projects only, by name";
    EXPECT_EQ(projects.List(0), "Audit");
    // No project is chosen at first, while the charge code box already starts with BIG. The grid
    // gets its row only when a project is picked.
    EXPECT_EQ(projects.ListIndex(), -1);
    auto& codes = Control<ui::ComboBox>(w, "cboClientChargeCode");
    EXPECT_EQ(codes.ListCount(), 2) << "each code once";
    EXPECT_EQ(codes.Text(), "BIG");

    // The projects are sorted by name, so index 0 is Audit and index 1 is Harbour Bridge, the one
    // given a cost code in SetUp. Going from one to the other shows that the grid follows the
    // choice.
    projects.ListIndex(0);  // Audit has no code
    EXPECT_EQ(Grid(w).Rows(), 1);
    projects.ListIndex(1);
    ASSERT_EQ(Grid(w).Rows(), 2);
    QStringList row;
    for (int c = 0; c < Grid(w).Cols(); ++c) row << Grid(w).TextMatrix(1, c);
    EXPECT_EQ(row, (QStringList{"Harbour Bridge", "*", "*", "*", "Charge All", "Charge Code BIG"}));
    // The row's text was made when the project was chosen. It therefore still names BIG after the
    // box has moved on to NIL.
    codes.ListIndex(1);  // a new default changes no row until a project is chosen again
    EXPECT_EQ(Grid(w).TextMatrix(1, 5), "Charge Code BIG");
}

TEST_P(Charge_Setup, TheValueShowsWithGroupsAndTwoDecimals) {
    frmChargeSetup w;
    Open(w, 1, "Acme");
    auto& codes = Control<ui::ComboBox>(w, "cboClientChargeCode");
    auto& value = Control<ui::TextBox>(w, "txtClientChargeValue");
    const struct {
        const char* code;
        const char* value;
        const char* description;
    } cases[] = {{"BIG", "1,234.50", "Senior"}, {"NIL", ".00", "Unpaid"}};
    // Choosing BIG shows its later rate, 1234.5 and not 1000, and the two zeros of the format fill
    // it up to "1,234.50". For 0 the "#" places print nothing and only ".00" is left, without a
    // leading zero.
    for (const auto& c : cases) {
        codes.Text(c.code);
        EXPECT_EQ(value.Text(), c.value) << c.code;
        EXPECT_EQ(Control<ui::TextBox>(w, "txtDescription").Text(), c.description) << c.code;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Charge_Setup, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
