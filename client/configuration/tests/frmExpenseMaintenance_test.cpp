// The expense categories window and its two dialogs on both engines: a new
// group with its first category saved and reselected, the focus-leave
// checks of the names and rates (a refusal keeps the focus and drops the
// click), the tax rate checked again at save, empty rates stored as 0, a
// refused save that keeps the edits, closing, read-only use, the nominal
// code search, and the window's picture.
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>
#include <functional>

#include "Code_Window_Fixture.h"
#include "Configuration_Windows.h"
#include "Main_Window_Fixture.h"
#include "Window_Catalog.h"
#include "frmExpenseMaintenance.h"
#include "services/masterdata/colExpenseCatGroups.h"
#include "tagtools/TagTools.h"
#include "ui/CheckBox.h"
#include "ui/Frame.h"
#include "ui/ImageCombo.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "ui/Validation.h"

namespace configuration_test {
namespace {

using ui::test::Click;
using ui::test::Control;

// The messages are compared as whole strings, so their double blanks and the blank before the
// exclamation mark count.
constexpr const char* kTax_Message = "Tax Rate must be a value between 0 and 100";
constexpr const char* kGroup_Exists = "This group name already exists.  Please type in a unique group name !";
constexpr const char* kCategory_Exists =
    "This category already exists for this group.  Please type in a unique category name for this group!";

// The tests follow an edit through three places: the box on screen, the window's colGroups() and
// the tables. Rates reach the collection while they are typed, names when their box is left and
// passes its check, and the tables change only at a save. Tags on the tree's nodes carry the ids
// that tie them to the collection; new entries have temporary ids until they are saved. Dialogs
// are answered by handlers given to driver_ before the click that opens them.
class Expense_Window : public Code_Window_Test {
protected:
    void TearDown() override {
        Close(window_);
        // The catalog is static, so windows registered by one test would still be there for the
        // next.
        Window_Catalog::Clear();
        Code_Window_Test::TearDown();
    }

    // Two groups: Travel (Air, Rail) and Office (Paper).
    void Seed() {
        // Ids and names sort differently on purpose of the order checks: Travel has the lower id
        // but the later name than Office, and Rail the lower id but the later name than Air.
        Insert("tblExpenseGroups", {{"GroupId", 1L}, {"GroupName", std::string("Travel")}});
        Insert("tblExpenseGroups", {{"GroupId", 2L}, {"GroupName", std::string("Office")}});
        // Nominal code 3 is only a number here; a test that wants its code shown adds that row
        // itself.
        Add_Category(1, 1, "Rail", 17.5, 3);
        Add_Category(2, 1, "Air", 0, 0);
        Add_Category(3, 2, "Paper", 20, 0);
    }
    // Unit rate 1, tax included and active are the same for every category, so tests can name them
    // as the starting values.
    void Add_Category(long id, long group, const std::string& name, double tax, long nominal) {
        Insert("tblExpenseCategory", {{"CategoryId", id}, {"Name", name}, {"NominalCodeId", nominal},
                                      {"UnitRate", 1.0}, {"IncludeTax", std::string("1")}, {"TaxRate", tax},
                                      {"Active", std::string("1")}, {"GroupId", group}});
    }

    frmExpenseMaintenance& Open() {
        window_ = std::make_unique<frmExpenseMaintenance>(session_);
        window_->Load();
        window_->Show_Modeless();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }
    ui::TreeView& Tree() { return Control<ui::TreeView>(*window_, "treExpenses"); }
    ui::TextBox& Box(const char* name) { return Control<ui::TextBox>(*window_, name); }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }
    ui::Node& Node(const QString& path) {
        // Nodes count from 1, and a full path joins the texts with a backslash, as in
        // "Travel\Rail".
        for (int i = 1; i <= Tree().Nodes().Count(); ++i)
            if (Tree().Nodes().Item(i).FullPath() == path) return Tree().Nodes().Item(i);
        // A reference has to be returned even when nothing matches, so the failure is recorded
        // with its path and the first node is handed back.
        ADD_FAILURE() << "no node " << path.toStdString();
        return Tree().Nodes().Item(1);
    }
    // Clicks a node as the user does, on its text.
    void Click_Node(const QString& path) {
        const QModelIndex at = Tree().Nodes().Index_For(Node(path));
        // The rectangle is measured after scrolling, since a node outside the viewport cannot be
        // hit.
        Tree().scrollTo(at);
        // A real click moves the focus first, which runs the check of the box being left. Setting
        // the selection in code would not test that a refusal drops the click.
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualRect(at).center());
    }
    std::string Tag(const QString& path, const char* key) {
        // A node's tag holds several items in one string; the key includes its opening bracket, as
        // in "GROUPID[".
        return TagTools().Get_Text_Item(Node(path).Tag().toStdString(), key);
    }
    // A dialog shown under the test driver leaves the window inactive;
    // the user's next click would make it active again.
    void Reactivate() {
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    QString Focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    long Boxes_Saying(const std::string& prompt) {
        long n = 0;
        for (const auto& shown : Prompts()) n += shown == prompt;
        return n;
    }
    // The new group dialog, answered with that name (or cancelled with an empty one).
    void Answer_Group(const QString& name) {
        // The name is captured by value because the handler runs later, when this function has
        // returned.
        driver_.On("frmNewExpenseCatGrp", [name](ui::Form& f) {
            if (name.isEmpty()) return Click(Control<QPushButton>(f, "cmdCancel"));
            ui::test::Retype(Control<ui::TextBox>(f, "txtName"), name);
            Click(Control<QPushButton>(f, "cmdOK"));
        });
    }

    std::unique_ptr<frmExpenseMaintenance> window_;
};

TEST_P(Expense_Window, NewGroupOnAnEmptyTableIsSavedWithItsFirstCategoryAndReselected) {
    Open();
    EXPECT_EQ(window_->Caption(), "Expense Category Maintenance");
    EXPECT_EQ(Tree().Nodes().Count(), 0);
    // A category needs a group, so New stays off while there is none.
    EXPECT_FALSE(Button("cmdNew").isEnabled());
    Answer_Group(QStringLiteral("Travel"));
    Click(Button("cmdNewGroup"));
    Reactivate();
    // The dialog asked for one name, yet two nodes appear: a new group brings a first category
    // named after it.
    ASSERT_EQ(Tree().Nodes().Count(), 2);
    EXPECT_EQ(Node("Travel\\Travel Category").Image(), "Category");
    // "New1" and "CatNew1" are placeholders; the save below replaces both with the key 1 in the
    // collection and in the tag.
    EXPECT_EQ(Tag("Travel", "GROUPID["), "New1");
    EXPECT_EQ(Tag("Travel", "NODETYPE["), "GROUPNODE");
    EXPECT_EQ(Tag("Travel\\Travel Category", "CATEGORYID["), "CatNew1");
    EXPECT_EQ(Tree().SelectedItem(), &Node("Travel"));
    EXPECT_TRUE(Control<ui::Frame>(*window_, "fraGroup").isVisible());
    EXPECT_EQ(Box("txtGroupName").Text(), "Travel");
    EXPECT_TRUE(Button("cmdApply").isEnabled());
    EXPECT_TRUE(Button("cmdNew").isEnabled());

    Click(Button("cmdApply"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    // The nominal code and the tax rate were never entered and are stored as 0.
    EXPECT_EQ(Rows("SELECT G.GroupId, G.GroupName, C.CategoryId, C.Name, C.NominalCodeId, C.Active, C.TaxRate"
                   " FROM tblExpenseGroups G JOIN tblExpenseCategory C ON C.GroupId = G.GroupId"),
              "1/Travel/1/Travel Category/0/1/0;");
    const auto group = window_->colGroups()->Item(1);
    EXPECT_EQ(group->GroupID, "1");
    EXPECT_EQ(group->colCategories->Item(1)->CategoryID, "1");
    EXPECT_EQ(group->colCategories->Item(1)->NominalCodeId, "0");
    EXPECT_EQ(Tag("Travel", "GROUPID["), "1");
    ASSERT_NE(Tree().SelectedItem(), nullptr);
    // The group is selected again although its id, and so its tag, changed with the save.
    EXPECT_EQ(Tree().SelectedItem()->FullPath(), "Travel");
    EXPECT_FALSE(Button("cmdApply").isEnabled());

    // A tax rate of 150 is refused when the box is left, and again by the
    // save when the box's check was skipped.
    Click_Node(QStringLiteral("Travel\\Travel Category"));
    ui::test::Retype(Box("txtTaxRate"), QStringLiteral("150"));
    // Clicking Apply takes the focus from the box, so the check comes before the save and the
    // click is lost.
    Click(Button("cmdApply"));
    EXPECT_EQ(boxes_.Last().prompt, kTax_Message);
    EXPECT_EQ(Focused(), "txtTaxRate");
    // The text is formatted to two decimals even when the value is refused.
    EXPECT_EQ(Box("txtTaxRate").Text(), "150.00");
    // Moving to the tree now skips the check, so 150 stays in the collection while another node is
    // shown.
    ui::CausesValidation(Tree(), false);
    Click_Node(QStringLiteral("Travel"));
    EXPECT_EQ(Box("txtGroupName").Text(), "Travel");
    // The same message has already appeared, so only the increase shows that the save checks for
    // itself.
    const long before = Boxes_Saying(kTax_Message);
    Click(Button("cmdApply"));
    EXPECT_EQ(Boxes_Saying(kTax_Message), before + 1);
    EXPECT_EQ(Tree().SelectedItem()->FullPath(), "Travel\\Travel Category") << "the category is shown";
    EXPECT_EQ(Focused(), "txtTaxRate");
    // Nothing was written: the table keeps the 0 of the first save.
    EXPECT_EQ(Value("SELECT TaxRate FROM tblExpenseCategory"), "0");
    EXPECT_TRUE(Button("cmdApply").isEnabled());
}

TEST_P(Expense_Window, TreeShowsGroupsInIdOrderAndCategoriesByName) {
    Seed();
    Add_Nominal(3, "4000", "Travel costs");
    Open();
    ASSERT_EQ(Tree().Nodes().Roots().size(), 2u);
    // Travel's categories come by name, so Air with id 2 stands before Rail with id 1; Office
    // follows Travel by id.
    EXPECT_EQ(Tree().Nodes().Item(2).FullPath(), "Travel\\Air");
    EXPECT_EQ(Tree().Nodes().Item(3).FullPath(), "Travel\\Rail");
    EXPECT_EQ(Tree().Nodes().Item(4).FullPath(), "Office");
    EXPECT_TRUE(Node("Travel").Expanded());
    Click_Node(QStringLiteral("Travel\\Rail"));
    EXPECT_TRUE(Control<ui::Frame>(*window_, "fraType").isVisible());
    EXPECT_FALSE(Control<ui::Frame>(*window_, "fraGroup").isVisible());
    EXPECT_EQ(Box("txtTypeName").Text(), "Rail");
    EXPECT_EQ(Box("txtNominalCode").Text(), "4000");
    // The box shows the code while its tag keeps the id, the value that a category stores.
    EXPECT_EQ(Box("txtNominalCode").Tag(), "3");
    EXPECT_EQ(Box("txtTaxRate").Text(), "17.50");
    EXPECT_EQ(Box("txtUnitRate").Text(), "1.00");
    EXPECT_EQ(Control<ui::CheckBox>(*window_, "chkIncludeTax").Value(), ui::vbChecked);
    EXPECT_FALSE(Button("cmdApply").isEnabled()) << "looking changes nothing";
}

TEST_P(Expense_Window, GroupNameIsCheckedWhenTheBoxIsLeft) {
    Seed();
    Open();
    struct Case {
        const char* typed;
        const char* refusal;  // none: stored
    };
    // Names are compared trimmed and without regard to case, so " office " clashes with Office.
    // "TRAVEL" passes because a group does not clash with itself.
    const Case cases[] = {{"  ", "Please type in a group name."},
                          {" office ", kGroup_Exists},
                          {"TRAVEL", nullptr},
                          {"Journeys", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Click_Node(QStringLiteral("Travel"));
        // Each case relies on the one before having put the name back to Travel.
        ASSERT_EQ(Box("txtGroupName").Text(), "Travel");
        ui::test::Retype(Box("txtGroupName"), QString::fromLatin1(c.typed));
        boxes_.Clear();
        Click_Node(QStringLiteral("Office"));
        if (c.refusal) {
            // Clicking the group being renamed does not show it again either.
            Click_Node(QStringLiteral("Travel"));
            EXPECT_EQ(Focused(), "txtGroupName");
            EXPECT_EQ(Box("txtGroupName").Text(), QString::fromLatin1(c.typed));
            // The first two clicks brought messages too; clearing them lets one click be matched
            // with one message.
            boxes_.Clear();
            Click_Node(QStringLiteral("Office"));
            EXPECT_EQ(Prompts(), std::vector<std::string>{c.refusal});
            EXPECT_EQ(Focused(), "txtGroupName");
            EXPECT_EQ(Box("txtGroupName").Text(), QString::fromLatin1(c.typed)) << "the click did not land";
            // A refused name stays in the box only and never reaches the collection.
            EXPECT_EQ(window_->colGroups()->Item("1")->GroupName, "Travel");
            Box("txtGroupName").Text(QStringLiteral("Travel"));  // put back for the next case
        } else {
            EXPECT_TRUE(Prompts().empty());
            EXPECT_EQ(window_->colGroups()->Item("1")->GroupName, c.typed);
            EXPECT_EQ(Tree().Nodes().Item(1).Text(), QString::fromLatin1(c.typed));
            // The accepted name let the click land, so the box already shows the group that was
            // clicked.
            EXPECT_EQ(Box("txtGroupName").Text(), "Office");
            // Tree text and collection hold the name separately, so both are reset for the next
            // case.
            Tree().Nodes().Item(1).Text(QStringLiteral("Travel"));
            window_->colGroups()->Item("1")->GroupName = "Travel";
        }
    }
    EXPECT_TRUE(Button("cmdApply").isEnabled());
}

TEST_P(Expense_Window, CategoryNameIsCheckedAgainstItsOwnGroupOnly) {
    Seed();
    Open();
    struct Case {
        const char* typed;
        const char* refusal;
    };
    // "air" clashes with Air in the same group, whereas "Paper" exists only in Office and is free
    // in Travel.
    const Case cases[] = {
        {"", "Please type in an expense category name."}, {"air", kCategory_Exists}, {"Paper", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Click_Node(QStringLiteral("Travel\\Rail"));
        ui::test::Retype(Box("txtTypeName"), QString::fromLatin1(c.typed));
        boxes_.Clear();
        // The check box is the place the focus goes to. When the name passes, this same click also
        // switches Active off.
        Click(Control<ui::CheckBox>(*window_, "chkActive"));
        const auto rail = window_->colGroups()->Item("1")->colCategories->Item("1");
        if (c.refusal) {
            EXPECT_EQ(Prompts(), std::vector<std::string>{c.refusal});
            EXPECT_EQ(Focused(), "txtTypeName");
            EXPECT_EQ(rail->CategoryName, "Rail");
            EXPECT_EQ(Control<ui::CheckBox>(*window_, "chkActive").Value(), ui::vbChecked) << "the click did not land";
            // Rail's own name passes the check, so the focus can leave and the next case can click
            // its node.
            ui::test::Retype(Box("txtTypeName"), QStringLiteral("Rail"));
            ui::test::Press(Box("txtTypeName"), Qt::Key_Tab);
        } else {
            EXPECT_TRUE(Prompts().empty());
            EXPECT_EQ(rail->CategoryName, "Paper");
            EXPECT_TRUE(rail->Updated);
            EXPECT_EQ(rail->Active, "0");
        }
    }
    Click(Button("cmdOK"));
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(window_->Loaded());
    // The rename and the cleared Active flag both belong to category 1; the other two rows are as
    // seeded.
    EXPECT_EQ(Rows("SELECT CategoryId, Name, Active FROM tblExpenseCategory ORDER BY CategoryId"),
              "1/Paper/0;2/Air/1;3/Paper/1;");
}

TEST_P(Expense_Window, RatesKeepWhatWasTypedShowTwoDecimalsAndStoreEmptyAsZero) {
    Seed();
    Open();
    Click_Node(QStringLiteral("Travel\\Rail"));
    struct Case {
        const char* typed;
        const char* kept;    // in the category
        const char* shown;   // after leaving the box
        bool refused;
    };
    // 100 is still allowed and 100.5 is not. Of "1a2.3.4" the letter and the second point are
    // dropped, which leaves 12.34. A lone point is kept as typed but shown as 0.00.
    const Case tax_cases[] = {{"100", "100", "100.00", false},
                              {"100.5", "100.5", "100.50", true},
                              {"1a2.3.4", "12.34", "12.34", false},
                              {".", ".", "0.00", false}};
    const auto rail = window_->colGroups()->Item("1")->colCategories->Item("1");
    for (const Case& c : tax_cases) {
        SCOPED_TRACE(c.typed);
        ui::test::Retype(Box("txtTaxRate"), QString::fromLatin1(c.typed));
        // The category follows the typing before the box is left, so even the refused 100.5 is in
        // it. That is why the save has to check the rate again.
        EXPECT_EQ(rail->TaxRate, c.kept);
        boxes_.Clear();
        ui::test::Press(Box("txtTaxRate"), Qt::Key_Tab);
        EXPECT_EQ(Box("txtTaxRate").Text(), c.shown);
        // Only a refusal leaves the focus in the box after Tab.
        EXPECT_EQ(Focused() == "txtTaxRate", c.refused);
        EXPECT_EQ(Prompts().size(), c.refused ? 1u : 0u);
    }
    ui::test::Retype(Box("txtUnitRate"), QStringLiteral("12.5"));
    ui::test::Press(Box("txtUnitRate"), Qt::Key_Tab);
    EXPECT_EQ(Box("txtUnitRate").Text(), "12.50");
    EXPECT_EQ(rail->UnitRate, "12.5");
    ui::test::Retype(Box("txtUnitRate"), QString());
    EXPECT_EQ(rail->UnitRate, "");
    Click(Button("cmdApply"));
    EXPECT_TRUE(Errors().empty());
    // Both zeros come from text that is no number: the lone point of the last tax case and the
    // emptied unit rate.
    EXPECT_EQ(Rows("SELECT TaxRate, UnitRate FROM tblExpenseCategory WHERE CategoryId = 1"), "0/0;");
}

TEST_P(Expense_Window, EveryKeyOnACheckBoxMarksTheCategoryUpdated) {
    Seed();
    Open();
    Click_Node(QStringLiteral("Office\\Paper"));
    auto& check = Control<ui::CheckBox>(*window_, "chkIncludeTax");
    check.setFocus();
    ui::test::Press(check, Qt::Key_A);  // changes nothing but counts
    const auto paper = window_->colGroups()->Item("2")->colCategories->Item("3");
    EXPECT_TRUE(paper->Updated);
    EXPECT_EQ(paper->IncludeTax, "1");
    EXPECT_TRUE(Button("cmdApply").isEnabled());
    // Space does toggle the box, from the seeded "1" to "0".
    ui::test::Press(check, Qt::Key_Space);
    EXPECT_EQ(paper->IncludeTax, "0");
}

TEST_P(Expense_Window, NominalCodeComesFromTheCodeSearch) {
    Seed();
    Add_Nominal(5, "7100", "Stationery");
    Configuration_Windows::Register();
    driver_.On("frmCodeSearch", [](ui::Form& f) {
        auto& list = Control<ui::ListView>(f, "lvwCodes");
        // One nominal code exists and the search opens with it listed, so OK can take it at once.
        ASSERT_EQ(list.ListItems().Count(), 1);
        Click(Control<QPushButton>(f, "cmdOK"));
    });
    Open();
    Click_Node(QStringLiteral("Office\\Paper"));
    Click(Button("cmdNCSearch"));
    // Edits and clicks after a dialog need the active window, as focus and its checks depend on
    // it.
    Reactivate();
    EXPECT_EQ(Box("txtNominalCode").Text(), "7100");
    EXPECT_EQ(Box("txtNominalCode").Tag(), "5");
    Click(Button("cmdOK"));
    EXPECT_TRUE(Errors().empty());
    // The id 5 is saved, not the code 7100 that the box shows.
    EXPECT_EQ(Value("SELECT NominalCodeId FROM tblExpenseCategory WHERE CategoryId = 3"), "5");
}

TEST_P(Expense_Window, RefusedSaveKeepsTheEditsAndTheWindowOpen) {
    Seed();
    Open();
    Answer_Group(QStringLiteral("Meals"));
    Click(Button("cmdNewGroup"));
    Reactivate();
    Insert("tblExpenseGroups", {{"GroupId", 9L}, {"GroupName", std::string("MEALS")}});  // another desktop
    // The window loaded its groups before MEALS was inserted, so the dialog accepted the name and
    // only the save meets the clash.
    Click(Button("cmdOK"));
    ASSERT_FALSE(Prompts().empty());
    EXPECT_NE(boxes_.Last().prompt.find("already exists"), std::string::npos) << boxes_.Last().prompt;
    EXPECT_TRUE(window_->Loaded());
    EXPECT_TRUE(Button("cmdApply").isEnabled());
    // The placeholders survive the refusal, so the group still counts as new when it is saved
    // again.
    EXPECT_EQ(Tag("Meals", "GROUPID["), "New1");
    EXPECT_EQ(window_->colGroups()->Item("New1")->GroupID, "New1");
    // Only the three seeded categories are there: the new group's category was not written without
    // its group.
    EXPECT_EQ(Count("tblExpenseCategory"), 3);

    // Renamed, the same collection saves.
    Click_Node(QStringLiteral("Meals"));
    ui::test::Retype(Box("txtGroupName"), QStringLiteral("Food"));
    Click(Button("cmdApply"));
    EXPECT_TRUE(Errors().empty());
    // The refusal stays the only message of the whole test; the second save is silent.
    EXPECT_EQ(boxes_.Count(), 1) << boxes_.Last().prompt;
    // The other desktop's group has id 9, so this one gets 10.
    EXPECT_EQ(Rows("SELECT GroupName FROM tblExpenseGroups WHERE GroupId = 10"), "Food;");
    // The category was named when the group was made and keeps "Meals" after the group became
    // Food.
    EXPECT_EQ(Count("tblExpenseCategory WHERE Name = 'Meals Category' AND GroupId = 10"), 1);
}

TEST_P(Expense_Window, ClosingAsksAndYesChecksTheTaxRateFirst) {
    Seed();
    Open();
    Click_Node(QStringLiteral("Travel\\Air"));
    ui::test::Retype(Box("txtTaxRate"), QStringLiteral("100.5"));
    // Cancel keeps the window and its edit, so the same 100.5 is still there for the next answer.
    boxes_.Queue(vb::vbCancel);
    EXPECT_FALSE(window_->Unload());
    boxes_.Queue(vb::vbYes);
    EXPECT_FALSE(window_->Unload());
    // Yes runs into the tax check, which stops the save and with it the closing.
    EXPECT_EQ(boxes_.Last().prompt, kTax_Message);
    EXPECT_EQ(Focused(), "txtTaxRate");
    EXPECT_EQ(Value("SELECT TaxRate FROM tblExpenseCategory WHERE CategoryId = 2"), "0");
    boxes_.Queue(vb::vbNo);
    // No closes without any check, and the rate in the table stays 0.
    EXPECT_TRUE(window_->Unload());
    EXPECT_EQ(Value("SELECT TaxRate FROM tblExpenseCategory WHERE CategoryId = 2"), "0");

    // Yes with a name still in its box (Escape moves no focus) saves it.
    Open();
    Click_Node(QStringLiteral("Office"));
    ui::test::Retype(Box("txtGroupName"), QStringLiteral("Stationery"));
    boxes_.Queue(vb::vbYes);
    // Focus is still in the box, so its leave check has not run; closing has to take over the name
    // itself before it saves.
    EXPECT_TRUE(window_->Unload());
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Value("SELECT GroupName FROM tblExpenseGroups WHERE GroupId = 2"), "Stationery");
}

TEST_P(Expense_Window, ReadOnlyUserLooksWithoutChanging) {
    Seed();
    Add_User(4, "reader");
    // Level 1 gives the window read-only, where the tests that edit use a user who may change
    // things.
    Insert("tblFormPermissions",
           {{"UserId", 4L}, {"FormId", std::string("frmExpenseMaintenance")}, {"PermissionLevel", 1L}});
    // The user is switched before Open, so that the window is opened with the reader's rights.
    session_.User(4, "reader");
    Open();
    EXPECT_EQ(window_->Caption(), "Expense Category Maintenance (Read Only)");
    for (const char* name : {"cmdNew", "cmdNewGroup", "cmdNCSearch", "cmdApply"})
        EXPECT_FALSE(Button(name).isEnabled()) << name;
    // Locking covers the editing only: the tree still selects and fills the boxes.
    Click_Node(QStringLiteral("Travel\\Rail"));
    EXPECT_EQ(Box("txtTypeName").Text(), "Rail");
    for (const char* name : {"txtTypeName", "txtTaxRate", "txtUnitRate", "txtGroupName"})
        EXPECT_TRUE(Box(name).Locked()) << name;
    EXPECT_FALSE(Control<ui::CheckBox>(*window_, "chkActive").isEnabled());
    // A key in a locked box must not mark the category, or closing would ask about changes.
    ui::test::Press(Box("txtTaxRate"), Qt::Key_5);
    EXPECT_FALSE(window_->colGroups()->Item("1")->colCategories->Item("1")->Updated);
    boxes_.Clear();
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_TRUE(Prompts().empty());
}

// ---- the dialogs ------------------------------------------------------------------------

TEST_P(Expense_Window, NewGroupDialogRefusesBlankAndShownGroupNames) {
    Seed();
    Open();
    struct Case {
        const char* typed;
        const char* refusal;
    };
    const Case cases[] = {{"   ", "Please type in a group name."},
                          {" travel ", kGroup_Exists},
                          {" Paper ", nullptr}};  // a category's name is no group's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes_.Clear();
        // A value the dialog cannot return, so an empty name proves that the handler ran and read
        // it.
        QString taken = QStringLiteral("unset");
        driver_.On("frmNewExpenseCatGrp", [&](ui::Form& f) {
            ui::test::Retype(Control<ui::TextBox>(f, "txtName"), QString::fromLatin1(c.typed));
            Click(Control<QPushButton>(f, "cmdOK"));
            // A refusal leaves the dialog open with the focus in the name; it is then cancelled,
            // which leaves GroupName empty.
            if (f.isVisible()) {
                EXPECT_EQ(f.focusWidget(), &Control<ui::TextBox>(f, "txtName"));
                Click(Control<QPushButton>(f, "cmdCancel"));
            }
            taken = f.property("GroupName").toString();
        });
        Click(Button("cmdNewGroup"));
        Reactivate();
        if (c.refusal) {
            EXPECT_EQ(Prompts(), std::vector<std::string>{c.refusal});
            EXPECT_EQ(taken, "");
            EXPECT_EQ(window_->colGroups()->Count(), 2) << "a cancel adds nothing";
        } else {
            EXPECT_EQ(taken, " Paper ") << "kept with its blanks";
            // Blanks are ignored by the check but not removed: the new third group is stored as "
            // Paper ".
            EXPECT_EQ(window_->colGroups()->Item(3)->GroupName, " Paper ");
        }
    }
}

TEST_P(Expense_Window, NewCategoryDialogPresetsTheGroupAndChecksTheChosenOne) {
    Seed();
    Open();
    // The group preset from the selection: a category's, a group's, none.
    struct Preset {
        std::function<void()> select;
        const char* chosen;
    };
    // A selected category presets its own group and a selected group presets itself; with nothing
    // selected the first group, Travel, is taken.
    const Preset presets[] = {{[&] { Click_Node(QStringLiteral("Office\\Paper")); }, "Office"},
                              {[&] { Click_Node(QStringLiteral("Travel")); }, "Travel"},
                              {[&] { Tree().SelectedItem(nullptr); }, "Travel"}};
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.chosen);
        p.select();
        QString shown;
        driver_.On("frmNewExpCategory", [&](ui::Form& f) {
            shown = Control<ui::ImageCombo>(f, "imgcboGroup").Text();
            Click(Control<QPushButton>(f, "cmdCancel"));
        });
        Click(Button("cmdNew"));
        Reactivate();
        EXPECT_EQ(shown, QString::fromLatin1(p.chosen));
    }

    // "air" is refused in Travel even when Travel is chosen after opening;
    // "Paper" in Travel is accepted.
    Click_Node(QStringLiteral("Office\\Paper"));
    driver_.On("frmNewExpCategory", [&](ui::Form& f) {
        auto& combo = Control<ui::ImageCombo>(f, "imgcboGroup");
        EXPECT_EQ(combo.Count(), 2);
        // "X1" is the combo's key for Travel. The dialog opened on Office, where "air" would be
        // free, so the refusal shows that the check uses the group chosen at OK.
        combo.Select(QStringLiteral("X1"));
        ui::test::Retype(Control<ui::TextBox>(f, "txtName"), QStringLiteral("air"));
        boxes_.Clear();
        Click(Control<QPushButton>(f, "cmdOK"));
        EXPECT_EQ(Prompts(), std::vector<std::string>{kCategory_Exists});
        // This ASSERT ends only the handler, not the test around it.
        ASSERT_TRUE(f.isVisible());
        ui::test::Retype(Control<ui::TextBox>(f, "txtName"), QStringLiteral("Paper"));
        Click(Control<QPushButton>(f, "cmdOK"));
        EXPECT_FALSE(f.isVisible());
    });
    Click(Button("cmdNew"));
    Reactivate();
    // In the saved group 1 the placeholder is "1CatNew1"; the first category of a new group had
    // plain "CatNew1".
    EXPECT_EQ(Tag("Travel\\Paper", "CATEGORYID["), "1CatNew1");
    EXPECT_EQ(Tree().SelectedItem(), &Node("Travel\\Paper"));
    EXPECT_TRUE(Button("cmdApply").isEnabled());
    Click(Button("cmdApply"));
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Count("tblExpenseCategory WHERE Name = 'Paper' AND GroupId = 1 AND NominalCodeId = 0"), 1);
}

TEST_P(Expense_Window, Picture) {
    Seed();
    Add_Category(4, 1, "Mileage", 0, 3);
    Add_Category(5, 1, "Taxi", 20, 3);
    Insert("tblExpenseGroups", {{"GroupId", 3L}, {"GroupName", std::string("Subsistence")}});
    Add_Category(6, 3, "Hotel", 20, 0);
    Add_Category(7, 3, "Meals", 20, 0);
    Add_Nominal(3, "4000", "Travel costs");
    Open();
    Click_Node(QStringLiteral("Travel\\Rail"));
    // Pending layout and paint events are handled before the picture is taken.
    QCoreApplication::processEvents();
    const char* folder = std::getenv("HV_SCREENSHOTS");
    // An empty variable counts as unset. Only the "file" engine saves, so the runs for the other
    // engines do not write the same picture again.
    if (folder && *folder && GetParam() == "file") {
        EXPECT_TRUE(window_->grab().save(QString::fromUtf8(folder) + "/expense-categories.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Expense_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// Maintenance > Expense Categories opens the window once it is registered.
class Expense_Command : public shell_test::Main_Window_Test {
protected:
    void TearDown() override {
        // The base class closes down first; the registered windows are cleared from the static
        // catalog after that.
        Main_Window_Test::TearDown();
        Window_Catalog::Clear();
    }
};

TEST_P(Expense_Command, TheMainWindowsCommandOpensTheWindow) {
    // The right is granted before Start, so the main window comes up with it in place.
    Grant(7, "frmExpenseMaintenance", 2);
    Configuration_Windows::Register();
    ASSERT_TRUE(Start());
    // Forgets the forms shown during the start, so the list below holds only what the command
    // opened.
    driver_.Clear();
    main_->Menus().Click("mnuExpensesCategories");
    EXPECT_EQ(driver_.Shown(), QStringList{"frmExpenseMaintenance"});
    EXPECT_EQ(ui::Loaded_Form::Find("frmExpenseMaintenance"), nullptr) << "released when it closed";
    for (const std::string& prompt : shell_test::Prompts(boxes_))
        EXPECT_EQ(prompt.find("not available"), std::string::npos) << prompt;
    EXPECT_TRUE(errors_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Expense_Command, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test
