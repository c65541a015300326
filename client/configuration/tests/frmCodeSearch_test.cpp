// The code search on both engines: the start pattern with its wildcard,
// the empty list of a lone "*", and the either/both rule of the patterns
// for charge and nominal codes.
#include <QPushButton>

#include "Code_Window_Fixture.h"
#include "frmCodeSearch.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

namespace configuration_test {
namespace {

using ui::test::Click;
using ui::test::Control;

// Each test opens the search through Open, works its controls by name and reads the outcome from
// the list and from the window's Code, ID and Description. Codes and descriptions of the rows
// inserted here sort alike, while only nominal code 4100 is described as "zzz", which lets a
// description pattern single it out.
class Code_Search : public Code_Window_Test {
protected:
    void SetUp() override {
        Code_Window_Test::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is checked here
        // before rows are inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Charge("AB", "Analysis", 50);
        Add_Charge("ABC", "Audit", 55);
        Add_Charge("CD", "Consulting", 60);
        Add_Nominal(1, "4000", "Travel");
        Add_Nominal(2, "4100", "zzz");
    }
    frmCodeSearch& Open(int type, const QString& start) {
        window_ = std::make_unique<frmCodeSearch>(session_);
        window_->SearchType(type);
        // Type and start pattern are in place before Load and Show, so the first listing is
        // already filtered.
        Control<ui::TextBox>(*window_, "txtCode").Text(start);
        window_->Load();
        window_->Show_Modeless();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }
    QStringList Listed() {
        QStringList out;
        const ui::ListItems& items = Control<ui::ListView>(*window_, "lvwCodes").ListItems();
        for (int i = 1; i <= items.Count(); ++i) out << items.Item(i).Text();
        return out;
    }
    std::unique_ptr<frmCodeSearch> window_;
};

TEST_P(Code_Search, StartPatternGetsAWildcardAndStaysSelected) {
    Open(1, QStringLiteral("AB"));
    ui::TextBox& code = Control<ui::TextBox>(*window_, "txtCode");
    EXPECT_EQ(window_->Caption(), "Charge Code Search");
    EXPECT_EQ(code.text(), "AB*");
    // The selection leaves out the added "*", so typing on replaces "AB" and keeps the wildcard.
    EXPECT_EQ(code.selectedText(), "AB");
    EXPECT_EQ(Listed(), (QStringList{"AB", "ABC"}));
    // Activated again after another window was: the list found stays.
    ui::Form other;
    other.Show_Modeless();
    other.Activated();
    window_->Activated();
    EXPECT_EQ(code.text(), "AB*");
    EXPECT_EQ(Listed(), (QStringList{"AB", "ABC"}));
    other.Unload();
    Click(Control<QPushButton>(*window_, "cmdOK"));
    EXPECT_FALSE(window_->UserCanceled());
    EXPECT_EQ(window_->Code(), "AB");
    EXPECT_EQ(window_->ID(), "AB");
    EXPECT_EQ(window_->Description(), "Analysis");
}

TEST_P(Code_Search, LoneWildcardListsNothingUntilSearch) {
    Open(1, QStringLiteral("*"));
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_FALSE(Control<QPushButton>(*window_, "cmdOK").isEnabled());
    Click(Control<QPushButton>(*window_, "cmdCancel"));
    EXPECT_TRUE(window_->UserCanceled());
}

TEST_P(Code_Search, ChargeCodesMatchEitherPatternNominalCodesBoth) {
    struct Case { int type; QStringList expected; };
    // The code pattern is "*" and the description pattern "zzz". No charge code is described as
    // "zzz", yet all three match through the code; for nominal codes 4000 fails on "Travel" and
    // only 4100 is left.
    for (const Case& c : {Case{1, {"AB", "ABC", "CD"}}, Case{3, {"4100"}}}) {
        SCOPED_TRACE(c.type);
        Open(c.type, QStringLiteral("*"));
        Control<ui::TextBox>(*window_, "txtDescription").Text(QStringLiteral("zzz"));
        Click(Control<QPushButton>(*window_, "cmdSearch"));
        EXPECT_EQ(Listed(), c.expected);
        if (c.type == 3) {
            Click(Control<QPushButton>(*window_, "cmdOK"));
            // A nominal code's ID is its numeric key, here 2 for code 4100, whereas a charge
            // code's ID is the code itself.
            EXPECT_EQ(window_->ID(), "2");
            EXPECT_EQ(window_->Code(), "4100");
        }
        window_->Unload();
    }
}

TEST_P(Code_Search, HeaderClicksFlipEachColumnsOrderFromAscending) {
    Open(1, QString());
    auto& list = Control<ui::ListView>(*window_, "lvwCodes");
    EXPECT_EQ(Listed(), (QStringList{"AB", "ABC", "CD"}));
    EXPECT_EQ(list.Column_Icon(1), "Ascending");
    struct Case { int column; QStringList listed; const char* icon; };
    // The cases share one list, so each click starts from the order the last one left. Column 1
    // was ascending from the start and turns first; column 2's first click also gives descending.
    for (const Case& c : {Case{1, {"CD", "ABC", "AB"}, "Descending"}, Case{1, {"AB", "ABC", "CD"}, "Ascending"},
                          Case{2, {"CD", "ABC", "AB"}, "Descending"}}) {
        emit list.ColumnClick(c.column);
        EXPECT_EQ(Listed(), c.listed) << c.column;
        EXPECT_EQ(list.Column_Icon(c.column), c.icon);
        // With two columns, 3 - column is the other one (1 gives 2, 2 gives 1): the icon leaves
        // the column that no longer sorts.
        EXPECT_EQ(list.Column_Icon(3 - c.column), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Code_Search, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test
