// The nominal code window on both engines: a new or renamed code that
// matches another one (any case, any surrounding blanks), or is blanks
// only, is refused, codes
// are stored trimmed, a code found with the search is no change, the save
// question on New, read-only use, and a failing save that keeps the edits.
#include <QPushButton>

#include "Code_Window_Fixture.h"
#include "Configuration_Windows.h"
#include "Window_Catalog.h"
#include "frmNCMaintenance.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

namespace configuration_test {
namespace {

using ui::test::Click;
using ui::test::Control;

// Prompts are compared as whole strings, so the two spaces between the sentences matter.
constexpr const char* kDuplicate =
    "This Nominal Code already exists in the system.  Please type in a unique Nominal Code.";
constexpr const char* kNo_Code = "Please type in a nominal code.";

// Two codes are stored for each test, TR1 as id 1 and HT2 as id 2, so the first code a test adds
// is expected under id 3.
class Nominal_Code_Window : public Code_Window_Test {
protected:
    void SetUp() override {
        Code_Window_Test::SetUp();
        // Returning from the base SetUp does not end this one, so a skipped or failed start has to
        // be checked before anything is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        Configuration_Windows::Register();
        Add_Nominal(1, "TR1", "Travel");
        Add_Nominal(2, "HT2", "Hotels");
        // The search: the row with the code the test names, or a cancel.
        driver_.On("frmCodeSearch", [this](ui::Form& search) {
            // This runs while the search window is open, inside the click made by Find. It reads
            // pick_ at that moment through the captured this, so one handler serves every search
            // in a test. Each path has to click a button, or the search would stay open.
            auto& list = Control<ui::ListView>(search, "lvwCodes");
            const ui::ListItems& items = list.ListItems();
            // List items are numbered from 1, so the loop includes Count().
            for (int i = 1; i <= items.Count(); ++i)
                if (items.Item(i).Text() == pick_) {
                    list.SelectedItem(&items.Item(i));
                    Click(Control<QPushButton>(search, "cmdOK"));
                    // Without this return, Cancel would be clicked as well after OK.
                    return;
                }
            // No row carries the wanted code, so the search is left without a choice.
            Click(Control<QPushButton>(search, "cmdCancel"));
        });
    }
    void TearDown() override {
        Close(window_);
        Window_Catalog::Clear();
        Code_Window_Test::TearDown();
    }
    frmNCMaintenance& Open() {
        window_ = std::make_unique<frmNCMaintenance>(session_);
        window_->Load();
        window_->Show_Modeless();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }
    ui::TextBox& Code() { return Control<ui::TextBox>(*window_, "txtNominalCode"); }
    ui::TextBox& Description() { return Control<ui::TextBox>(*window_, "txtDescription"); }
    // pick_ is set before the click, because the click opens the search and the handler compares
    // against it there.
    void Find(const QString& code) {
        pick_ = code;
        Click(Button("cmdSearch"));
    }
    // Leaves the new record typed but unsaved, so the caller decides how it ends. An empty
    // description types nothing into that box.
    void New_Code(const QString& code, const QString& description) {
        Click(Button("cmdNew"));
        ui::test::Type(Code(), code);
        if (!description.isEmpty()) ui::test::Type(Description(), description);
    }

    std::unique_ptr<frmNCMaintenance> window_;
    QString pick_;
};

TEST_P(Nominal_Code_Window, NewCodeMatchingAnotherIsRefusedAndUniqueOneStoredTrimmed) {
    Open();
    EXPECT_EQ(window_->Caption(), "Nominal Code Maintenance");
    // No record is shown yet, so there is no code to edit until New or a search supplies one.
    EXPECT_FALSE(Code().isEnabled());
    EXPECT_FALSE(Button("cmdApply").isEnabled());
    // The second text equals TR1 once its blanks are dropped and case is ignored, so both rounds
    // must meet the same refusal.
    for (const char* typed : {"TR1", " tr1 "}) {
        SCOPED_TRACE(typed);
        // A refused save leaves the window on the new record, where New is disabled, so the button
        // is clicked in the first round only.
        if (!window_->NewRecord()) Click(Button("cmdNew"));
        Code().Text(QString::fromLatin1(typed));
        Click(Button("cmdApply"));
        // The boxes are not cleared between these rounds, so the count may be above 1 and the last
        // box is the one that tells.
        ASSERT_GE(boxes_.Count(), 1);
        EXPECT_EQ(boxes_.Last().prompt, kDuplicate);
        // A refusal leaves the text as typed, blanks included. Trimming shows in the box after a
        // successful save.
        EXPECT_EQ(Code().Text(), QString::fromLatin1(typed));
        EXPECT_TRUE(window_->ChangesPending());
        EXPECT_TRUE(window_->NewRecord());
    }
    EXPECT_EQ(Count("tblNominalCodes"), 2);

    // A code of blanks only is no code: refused before anything is stored.
    for (const char* blank : {"", "   "}) {
        // Clearing first lets the count of 1 below prove that this click alone raised a single
        // box.
        boxes_.Clear();
        Code().Text(QString::fromLatin1(blank));
        Click(Button("cmdApply"));
        ASSERT_EQ(boxes_.Count(), 1);
        EXPECT_EQ(boxes_.Last().prompt, kNo_Code);
        EXPECT_TRUE(window_->ChangesPending());
        EXPECT_TRUE(window_->NewRecord());
    }
    EXPECT_EQ(Count("tblNominalCodes"), 2);
    EXPECT_TRUE(Errors().empty());

    // A unique code, with no description, is stored trimmed under a new id.
    Code().Text(QStringLiteral("  MI3 "));
    Description().Text({});
    Click(Button("cmdApply"));
    EXPECT_TRUE(Errors().empty());
    // The ids 1 and 2 are taken, so the new row gets 3. The missing description leaves nothing
    // between the last "/" and the ";".
    EXPECT_EQ(Rows("SELECT ID, Code, Description FROM tblNominalCodes WHERE ID = 3"), "3/MI3/;");
    EXPECT_EQ(Code().Text(), "MI3");
    EXPECT_EQ(window_->NominalCodeId(), 3);
    EXPECT_FALSE(window_->ChangesPending());
    EXPECT_FALSE(window_->NewRecord());
    EXPECT_TRUE(Button("cmdNew").isEnabled());
    EXPECT_TRUE(Button("cmdSearch").isEnabled());
    EXPECT_FALSE(Button("cmdApply").isEnabled());
}

TEST_P(Nominal_Code_Window, RenamedCodeIsCheckedAgainstTheOthersButNotItself) {
    Open();
    Find(QStringLiteral("HT2"));
    ASSERT_EQ(Code().Text(), "HT2");
    EXPECT_EQ(Description().Text(), "Hotels");
    EXPECT_FALSE(window_->ChangesPending());
    // A null stored value marks a refused round, and refusal is then the expected prompt.
    // Otherwise stored is the code the row must hold after the save.
    struct Case {
        const char* typed;
        const char* stored;   // nullptr: refused
        const char* refusal;  // with this message
    };
    // The refused rounds come first because they expect HT2 still in the row. "ht2 " then matches
    // only the record's own code, so it is saved as "ht2", and " HT2-B " replaces that in turn.
    for (const Case& c : {Case{" tr1", nullptr, kDuplicate}, Case{"   ", nullptr, kNo_Code}, Case{"ht2 ", "ht2", ""},
                          Case{" HT2-B ", "HT2-B", ""}}) {
        SCOPED_TRACE(c.typed);
        boxes_.Clear();
        // After a refusal the box still holds the rejected text, so each round types its code
        // afresh.
        ui::test::Retype(Code(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(window_->ChangesPending());
        Click(Button("cmdApply"));
        if (!c.stored) {
            ASSERT_EQ(boxes_.Count(), 1);
            EXPECT_EQ(boxes_.Last().prompt, c.refusal);
            EXPECT_TRUE(window_->ChangesPending());
            EXPECT_EQ(Rows("SELECT Code FROM tblNominalCodes WHERE ID = 2"), "HT2;");
        } else {
            EXPECT_EQ(boxes_.Count(), 0);
            EXPECT_FALSE(window_->ChangesPending());
            EXPECT_EQ(Rows("SELECT Code FROM tblNominalCodes WHERE ID = 2"), std::string(c.stored) + ";");
        }
    }
    // Still two rows, so the accepted renames updated id 2 instead of adding records.
    EXPECT_EQ(Count("tblNominalCodes"), 2);
    EXPECT_TRUE(Errors().empty());
}

TEST_P(Nominal_Code_Window, SearchIsNoChangeAndNewAsksAboutTypedText) {
    Open();
    Find(QStringLiteral("TR1"));
    EXPECT_FALSE(window_->ChangesPending());
    EXPECT_TRUE(Code().isEnabled());
    // The typed text goes after what the search filled in: "Travel" and " abroad" give "Travel
    // abroad".
    ui::test::Type(Description(), QStringLiteral(" abroad"));
    ASSERT_TRUE(window_->ChangesPending());
    // Cancel keeps the typed text; No drops it and starts a new code.
    boxes_.Queue(vb::vbCancel);
    Click(Button("cmdNew"));
    EXPECT_EQ(boxes_.Last().prompt, "Do you wish to save the changes you have made?");
    EXPECT_EQ(Description().Text(), "Travel abroad");
    // Cancel stops the step to a new record altogether, so the window stays on the record that was
    // found.
    EXPECT_FALSE(window_->NewRecord());
    boxes_.Queue(vb::vbNo);
    Click(Button("cmdNew"));
    EXPECT_EQ(Code().Text(), "");
    EXPECT_TRUE(window_->NewRecord());
    // New and Search would both leave the record being entered, so they are off until it is
    // finished.
    EXPECT_FALSE(Button("cmdNew").isEnabled());
    EXPECT_FALSE(Button("cmdSearch").isEnabled());
    // Neither Cancel nor No saved anything, so the row keeps its first description.
    EXPECT_EQ(Rows("SELECT Description FROM tblNominalCodes WHERE ID = 1"), "Travel;");

    // A found code left as it was closes without a question.
    window_->Unload();
    window_.reset();
    Open();
    Find(QStringLiteral("HT2"));
    // Questions from the first half are still counted, so the test compares with this number
    // instead of zero.
    const long before = boxes_.Count();
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_EQ(boxes_.Count(), before);
}

TEST_P(Nominal_Code_Window, ReadOnlyUserLooksButCannotChange) {
    // The user and the permission row are in place before Open, because the caption and buttons
    // are checked as soon as the window is up.
    Add_User(4, "reader");
    Insert("tblFormPermissions", {{"UserId", 4L}, {"FormId", std::string("frmNCMaintenance")}, {"PermissionLevel", 1L}});
    session_.User(4, "reader");
    Open();
    EXPECT_EQ(window_->Caption(), "Nominal Code Maintenance (Read Only)");
    EXPECT_FALSE(Button("cmdNew").isEnabled());
    EXPECT_FALSE(Button("cmdApply").isEnabled());
    // Searching still works for a reader, and the fields are filled but locked, so the record can
    // be read and not edited.
    Find(QStringLiteral("TR1"));
    EXPECT_EQ(Code().Text(), "TR1");
    EXPECT_TRUE(Code().Locked());
    EXPECT_TRUE(Description().Locked());
    EXPECT_FALSE(window_->ChangesPending());
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
}

TEST_P(Nominal_Code_Window, FailedSaveShowsTheErrorAndKeepsTheEdits) {
    Open();
    New_Code(QStringLiteral("NEW1"), QStringLiteral("Fails"));
    // The table is dropped after the window has loaded and the text is typed, so opening succeeds
    // and the failure falls on the save that OK starts.
    Cn().Execute("DROP TABLE tblNominalCodes");
    Click(Button("cmdOK"));
    ASSERT_EQ(Errors().size(), 1u);
    // The error names the routine where it arose, which ties the single report to the save.
    EXPECT_NE(Errors().front().find("..frmNCMaintenance..Save_Details"), std::string::npos) << Errors().front();
    // OK closes the window when nothing is left to save. Here it has to stay, with the record
    // still new and the text intact, or the entry would be lost.
    EXPECT_TRUE(window_->Loaded());
    EXPECT_TRUE(window_->ChangesPending());
    EXPECT_TRUE(window_->NewRecord());
    EXPECT_EQ(Code().Text(), "NEW1");
    // A failed database call must not be shown to the user as a code that already exists.
    for (const auto& box : boxes_.Boxes()) EXPECT_NE(box.prompt, kDuplicate);
}

INSTANTIATE_TEST_SUITE_P(Engines, Nominal_Code_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test
