// The pick list on both engines: the first search on "*", the status
// texts, the filter's wildcard, and the keys and the double-click that
// confirm or cancel through gSelect_Object.
#include <gtest/gtest.h>

#include "Billing_Window_Fixture.h"
#include "billing/frmSelect.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

namespace {

using billing_test::Control;
using QX_Billing::frmSelect;
namespace md = QX_Billing::mdHVBilling;

// Drives the client pick list over twelve clients, stored before log-on with ids 1 to 12 in the
// order of this array. Three of the tests make their own window and call SelectType, which runs
// the first search by itself; the other lets gSelect_Object open the window and works it from a
// driver callback. Expected counts and ids hang on these names, two of which begin with A in
// either case, so a changed or moved name changes them.
constexpr const char* kNames[] = {"Acme",  "alpha", "Beta",  "Carter", "Delta", "Echo",
                                  "Foxtrot", "Golf", "Hotel", "India", "Juliet", "Kilo"};

class Pick_List : public billing_test::Billing_Window_Test {
protected:
    void SetUp() override {
        Billing_Window_Test::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so this one
        // has to stop by itself before it stores clients.
        if (IsSkipped() || HasFatalFailure()) return;
        long id = 0;
        for (const char* name : kNames) Add_Client(++id, name);
        Log_On();
    }
    static ui::ListItems& Items(frmSelect& w) { return Control<ui::ListView>(w, "lvwItems").ListItems(); }
    static void Search(frmSelect& w, const QString& filter) {
        ui::test::Retype(Control<ui::TextBox>(w, "txtFilter"), filter);
        Press_Button(w, "cmdRefresh");
    }
};

TEST_P(Pick_List, ItOpensOnEveryClientWithTheFirstSelected) {
    frmSelect w;
    w.SelectType(frmSelect::kClient);
    EXPECT_EQ(w.Caption(), "Client Selection");
    EXPECT_EQ(Control<ui::TextBox>(w, "txtFilter").Text(), "*");
    ASSERT_EQ(Items(w).Count(), 12);
    EXPECT_EQ(Items(w).Item(1).Text(), "Acme");
    EXPECT_EQ(Items(w).Item(2).Text(), "alpha") << "by name, without regard to case";
    EXPECT_EQ(Status(w), "12 clients returned.");
    EXPECT_EQ(w.SelectionName(), "Acme");
    EXPECT_EQ(w.SelectionID(), 1);
    EXPECT_TRUE(Control<QPushButton>(w, "cmdOK").isEnabled());
    EXPECT_TRUE(w.UserCanceled());
}

TEST_P(Pick_List, TheFilterAndTheStatusFollowEachSearch) {
    frmSelect w;
    w.SelectType(frmSelect::kClient);
    w.show();
    // One window serves the whole table, so each row also shows that the search before it left
    // nothing behind: "Nobody" has to clear the selection and OK, and "A*" has to bring both back.
    const struct {
        const char* filter;
        const char* status;
        const char* first;
        bool ok;
    } cases[] = {
        {"Nobody", "No clients returned.", "", false},
        {"A*", "2 clients returned.", "Acme", true},     // a or A
        {"a*", "2 clients returned.", "Acme", true},
        {"Acme", "1 client returned.", "Acme", true},
        {"Acm", "No clients returned.", "", false},     // a plain name matches whole names only
        {"", "12 clients returned.", "Acme", true},
    };
    for (const auto& c : cases) {
        Search(w, c.filter);
        EXPECT_EQ(Status(w), c.status) << c.filter;
        EXPECT_EQ(w.SelectionName(), c.first) << c.filter;
        EXPECT_EQ(Control<QPushButton>(w, "cmdOK").isEnabled(), c.ok) << c.filter;
    }
}

TEST_P(Pick_List, EnterSearchesEscapeCancelsAndADoubleClickConfirms) {
    std::int32_t type = 1, id = 0;
    std::string name;
    // Registered before gSelect_Object runs, because the window lives only inside that call.
    driver_.On("frmSelect", [](ui::Form& f) {
        auto& filter = Control<ui::TextBox>(f, "txtFilter");
        ui::test::Retype(filter, "Golf");
        ui::test::Press(filter, Qt::Key_Return);
        EXPECT_EQ(Status(f), "1 client returned.");
        // Return must search and not press OK, so the window is still up.
        EXPECT_TRUE(f.isVisible());
        auto& list = Control<ui::ListView>(f, "lvwItems");
        const QPoint at = list.visualRect(list.model()->index(0, 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    });
    EXPECT_TRUE(md::gSelect_Object(type, id, name));
    EXPECT_EQ(id, 8);
    EXPECT_EQ(name, "Golf");

    driver_.On("frmSelect", [](ui::Form& f) { ui::test::Press(Control<ui::TextBox>(f, "txtFilter"), Qt::Key_Escape); });
    // Values unlike the 8 and "Golf" from before, so a cancel that wrote to either argument would
    // show.
    id = 3;
    name = "kept";
    EXPECT_FALSE(md::gSelect_Object(type, id, name));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(name, "kept");
}

TEST_P(Pick_List, ATypeWithoutASearchReportsAndListsNothing) {
    frmSelect w;
    w.SelectType(2);
    EXPECT_EQ(w.Caption(), "Project Selection");
    EXPECT_EQ(Items(w).Count(), 0);
    // The text set at the start of the search stays, since the error comes before a count could
    // replace it.
    EXPECT_EQ(Status(w), "Searching...");
    EXPECT_FALSE(Control<QPushButton>(w, "cmdOK").isEnabled());
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_NE(boxes_.Last().prompt.find("frmSelect m_Refresh: 91 - "), std::string::npos) << boxes_.Last().prompt;
}

INSTANTIATE_TEST_SUITE_P(Engines, Pick_List, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
