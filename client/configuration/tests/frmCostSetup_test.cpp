// The code window on both engines: the count label, the refusal of a new
// code that exists in another case, a refused save that keeps the edits,
// and overrides entered in the window reaching the rate look-up.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>

#include <unistd.h>

#include <utility>

#include "Code_Window_Fixture.h"
#include "frmCostSetup.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsResourceGroup.h"
#include "ui/Desktop.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/TextBox.h"

namespace configuration_test {
namespace {

using ui::test::Click;
using ui::test::Control;

// Each test edits codes and overrides in the grids through the window's floating text boxes, then
// compares the grid, the pending state and the tables. An edit reaches the grid when its editor is
// committed and the database only when the window saves. The searches for a resource or a group
// are answered from the queues resources_ and groups_, which a test fills before it clicks an Add
// button. The three codes of SetUp fill rows 1 to 3, so a new code is entered in row 4.
class Code_Window : public Code_Window_Test {
protected:
    void SetUp() override {
        Code_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Charge("AB", "Analysis", 50);
        Add_Charge("CD", "Consulting", 60);
        Add_Charge("EF", "Engineering", 70);
    }
    void TearDown() override {
        // The window closes first, while the fixture and session it was built on still stand.
        Close(window_);
        Code_Window_Test::TearDown();
    }
    // Code type 2, the default, is charge codes. The finders are handed over before Load, so the
    // window has them by the time a button can be clicked.
    frmCostSetup& Open(int code_type = 2) {
        window_ = std::make_unique<frmCostSetup>(session_);
        window_->CodeType(code_type);
        frmCostSetup::Finders finders;
        // Takes the next queued id and loads that resource through the system manager. An empty
        // queue gives a null pointer, meaning that nothing was picked.
        finders.Find_User_Resource = [this](bool, long) -> std::shared_ptr<clsResource> {
            if (resources_.empty()) return nullptr;
            auto next = gobjSystemManager->Resource_Get(resources_.front());
            // Each id is used once, so two Add clicks need two queued ids, even for the same
            // resource.
            resources_.erase(resources_.begin());
            return next;
        };
        finders.Find_Resource_Group = [this]() -> std::shared_ptr<clsResourceGroup> {
            if (groups_.empty()) return nullptr;
            auto next = gobjSystemManager->ResourceGroup_Get(groups_.front());
            groups_.erase(groups_.begin());
            return next;
        };
        window_->Set_Finders(finders);
        window_->Load();
        window_->Show_Modeless();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }
    ui::FlexGrid& Codes() { return Control<ui::FlexGrid>(*window_, "flxgrdCharges"); }
    ui::FlexGrid& Overrides() { return Control<ui::FlexGrid>(*window_, "flxgrdResource"); }
    ui::TextBox& Box(const char* name) { return Control<ui::TextBox>(*window_, name); }
    // Types into the open editor and commits it with Enter.
    void Enter_In(const char* editor, const QString& text) {
        ui::TextBox& box = Box(editor);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(box.isVisible());
        box.selectAll();
        ui::test::Type(box, text);
        ui::test::Press(box, Qt::Key_Return);
    }
    // The code goes into the grid as a pending edit; nothing is in the table until the test saves.
    void New_Code(const QString& code) {
        Click(Button("cmdNewCharge"));
        Enter_In("txtCCEntry", code);
    }

    std::unique_ptr<frmCostSetup> window_;
    std::vector<long> resources_, groups_;
};

TEST_P(Code_Window, CountLabelSaysHowManyCodesTheFiltersFound) {
    Open();
    EXPECT_EQ(window_->Caption(), "Charge Maintenance");
    EXPECT_EQ(Control<QLabel>(*window_, "lblChargeCount").text(), " 3 Charge records returned.");
    // Three codes do not fill the grid: blank rows follow them, and a new code takes the first of
    // these, row 4.
    EXPECT_EQ(Codes().Rows(), 10);
    EXPECT_EQ(Codes().TextMatrix(1, 2), "50.000");
    // Codes and descriptions read from the left, values from the right.
    auto alignment = [&](ui::FlexGrid& grid, int col) {
        return grid.Model().data(grid.Model().index(grid.Model().Qt_Row(1), col), Qt::TextAlignmentRole).toInt();
    };
    for (ui::FlexGrid* grid : {&Codes(), &Overrides()}) {
        EXPECT_EQ(alignment(*grid, 0), int(Qt::AlignLeft | Qt::AlignVCenter));
        EXPECT_EQ(alignment(*grid, 1), int(Qt::AlignLeft | Qt::AlignVCenter));
        EXPECT_EQ(alignment(*grid, 2), int(Qt::AlignRight | Qt::AlignVCenter));
    }
    Box("txtCodeFilter").Text("C*");
    // The filter text takes effect on Refresh. "C*" finds only CD, which also brings the label's
    // singular form.
    Click(Button("cmdRefresh"));
    EXPECT_EQ(Control<QLabel>(*window_, "lblChargeCount").text(), " 1 Charge record returned.");
    EXPECT_EQ(Codes().TextMatrix(1, 0), "CD");
    // The row that held the second code of the longer list is blank again.
    EXPECT_EQ(Codes().TextMatrix(2, 0), "");
}

TEST_P(Code_Window, NewCodeInAnotherCaseOrWithBlanksIsRefusedAndTheCellEmptied) {
    Open();
    for (const char* typed : {"ab", " ab "}) {
        SCOPED_TRACE(typed);
        // Counting from here shows that each attempt brings exactly one message.
        const long before = boxes_.Count();
        New_Code(QString::fromLatin1(typed));
        ASSERT_EQ(boxes_.Count(), before + 1);
        EXPECT_EQ(boxes_.Last().prompt, "The Charge code 'ab' already exists.\r\n\r\nPlease enter a unique code.");
        // The emptied row 4 is used again, so both refused attempts and the later GH are all
        // entered there.
        EXPECT_EQ(Codes().TextMatrix(4, 0), "");
    }
    // A new code is keyed trimmed and saved so.
    New_Code(QStringLiteral("  GH "));
    EXPECT_EQ(Codes().TextMatrix(4, 0), "GH");
    Click(Button("cmdApply"));
    EXPECT_TRUE(Errors().empty());
    // The charge was never typed and is stored as 0.
    EXPECT_EQ(Rows("SELECT Code, Charge FROM tblDefaultChargeCodes WHERE Code = 'GH'"), "GH/0;");
    EXPECT_EQ(Count("tblAuditTrail"), 3);
    EXPECT_FALSE(window_->ChangesPending());
}

TEST_P(Code_Window, RefusedSaveKeepsTheEditsPendingAndWritesNoEvent) {
    Open();
    New_Code(QStringLiteral("ZZ"));
    // Another desktop takes the code first.
    Add_Charge("zz", "Theirs", 1);
    // The window read its codes before "zz" was inserted, so its own check at entry let "ZZ" pass
    // and only the save can find the clash.
    Click(Button("cmdApply"));
    ASSERT_GE(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "The Charge code ZZ already exists. \r\n\r\nPlease enter a unique code.");
    EXPECT_EQ(Count("tblAuditTrail"), 0);
    EXPECT_TRUE(window_->ChangesPending());
    EXPECT_TRUE(Button("cmdApply").isEnabled());
    EXPECT_EQ(Codes().TextMatrix(4, 0), "ZZ");
    // Yes at the closing question saves again, fails again, and stays open.
    boxes_.Queue(vb::vbYes);
    EXPECT_FALSE(window_->Unload());
    EXPECT_TRUE(window_->Loaded());
    EXPECT_EQ(Count("tblAuditTrail"), 0);
}

TEST_P(Code_Window, OverridesEnteredInTheWindowDecideTheRate) {
    Add_Client(1, "Acme");
    Add_Project(10, 1, "Build");
    Add_Phase(100, 10, "Design");
    Add_Task(1000, 100, "Draw");
    Cn().Execute("UPDATE tblTasks SET StandardChargeCode = 'AB' WHERE TaskID = 1000");
    Add_Group(5, "Consultants");
    Add_Resource(7, "Ann Archer", 5);
    Open();
    // Asks the rate service for project 10, phase 100, task 1000 and resource 7, not the window,
    // so it shows what has been saved.
    auto rate = [&] {
        double cost = 0, charge = 0;
        gobjSystemManager->Charge_Cost_Default_Get(10, 100, 1000, 7, false, cost, charge);
        return charge;
    };
    // With no override the task's standard code AB decides, at 50.
    EXPECT_DOUBLE_EQ(rate(), 50);
    Codes().Events().Mouse_Click(1, 0);  // AB: the Add buttons come on
    ASSERT_TRUE(Button("cmdAddResourceGroup").isEnabled());
    // The id is queued before the click, because the finder runs during it.
    groups_.push_back(5);
    Click(Button("cmdAddResourceGroup"));
    Enter_In("txtResourceEntry", QStringLiteral("40"));
    resources_.push_back(7);
    Click(Button("cmdAddResource"));
    Enter_In("txtResourceEntry", QStringLiteral("0"));
    EXPECT_EQ(Overrides().TextMatrix(2, 2), "0.000");
    Click(Button("cmdApply"));
    EXPECT_TRUE(Errors().empty());
    // The resource's own override of 0 does not win: the rate falls to the 40 of group 5, to which
    // Ann belongs. Once her override is 45 it comes before the group's.
    EXPECT_DOUBLE_EQ(rate(), 40);
    EXPECT_EQ(Count("tblAuditTrail WHERE ControlName = 'ChargeRes'"), 2);

    // The same resource again is refused by name.
    resources_.push_back(7);
    Click(Button("cmdAddResource"));
    EXPECT_EQ(boxes_.Last().prompt, "A default overide already exists for resource 'Ann Archer'.");

    // 45 on the resource's own override.
    int row = 0;
    // The row is found by the kind in column 0, so the test does not depend on the order of the
    // overrides after the save. Row stays 0 when there is none, and the ASSERT stops there.
    for (int r = 1; r < Overrides().Rows(); ++r)
        if (Overrides().TextMatrix(r, 0) == "Resource") row = r;
    ASSERT_GT(row, 0);
    // The editor opens over the grid's current cell, so row and column are set before the call.
    Overrides().Row(row);
    Overrides().Col(2);
    window_->m_Move_TextBox_To_Cell(Overrides());
    Enter_In("txtResourceEntry", QStringLiteral("45"));
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    // OK saved before it closed the window, so the look-up now finds 45.
    EXPECT_DOUBLE_EQ(rate(), 45);
}

TEST_P(Code_Window, EnterInAFilterAsksBeforeDroppingEdits) {
    Open();
    New_Code(QStringLiteral("QQ"));
    // The answer is queued before the key press, since the question comes up while the key is
    // handled.
    boxes_.Queue(vb::vbCancel);
    ui::test::Press(Box("txtCodeFilter"), Qt::Key_Return);
    EXPECT_EQ(boxes_.Last().prompt, "Do you wish to save the changes you have made?");
    // Cancel drops neither the edit nor the list it stands in.
    EXPECT_EQ(Codes().TextMatrix(4, 0), "QQ");
    boxes_.Queue(vb::vbYes);
    ui::test::Press(Box("txtCodeFilter"), Qt::Key_Return);
    EXPECT_EQ(Count("tblDefaultChargeCodes WHERE Code = 'QQ'"), 1);
}

// Where the open editor sits, as (row, column); (-1, -1) when closed.
std::pair<int, int> Editor_Cell(frmCostSetup& window, ui::FlexGrid& grid, const char* editor) {
    if (!Control<ui::TextBox>(window, editor).isVisible()) return {-1, -1};
    // The position is the grid's current cell, not measured from the box, so the grid passed must
    // be the one this editor works on: Codes with txtCCEntry, Overrides with txtResourceEntry.
    return {grid.Row(), grid.Col()};
}

TEST_P(Code_Window, TabWalksTheCellsAndSavesWhenItReachesTheNextCode) {
    Open();
    Codes().setFocus();
    // Enter opens the description and not the code, which is not edited once it is saved.
    ui::test::Press(Codes(), Qt::Key_Return);  // row 1's description
    ASSERT_EQ(Editor_Cell(*window_, Codes(), "txtCCEntry"), std::make_pair(1, 1));
    auto tab = [&](const QString& text, bool shift = false) {
        ui::TextBox& box = Box("txtCCEntry");
        // A null QString leaves the box as it is, so the key alone is tested; any other text
        // replaces the contents.
        if (!text.isNull()) {
            box.selectAll();
            ui::test::Type(box, text);
        }
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier.
        ui::test::Press(box, shift ? Qt::Key_Backtab : Qt::Key_Tab, shift ? Qt::ShiftModifier : Qt::NoModifier);
    };
    tab(QStringLiteral("Audit"));
    EXPECT_EQ(Editor_Cell(*window_, Codes(), "txtCCEntry"), std::make_pair(1, 2));
    EXPECT_EQ(Codes().TextMatrix(1, 1), "Audit");
    // The charge is the last column, so this Tab leaves row 1 for row 2 and saves AB on the way.
    tab(QStringLiteral("12.5"));
    // On to the next code, whose overrides now show, after the save.
    EXPECT_EQ(Editor_Cell(*window_, Codes(), "txtCCEntry"), std::make_pair(2, 1));
    EXPECT_EQ(Rows("SELECT Description, Charge FROM tblDefaultChargeCodes WHERE Code = 'AB'"), "Audit/12.5;");
    EXPECT_EQ(Control<ui::Frame>(*window_, "fraResources").Caption(), "Consulting - Default Charge Override");
    EXPECT_FALSE(window_->ChangesPending());
    // Shift+Tab walks back and never reaches the code column.
    tab(QString(), true);
    EXPECT_EQ(Editor_Cell(*window_, Codes(), "txtCCEntry"), std::make_pair(1, 2));
    tab(QString(), true);
    EXPECT_EQ(Editor_Cell(*window_, Codes(), "txtCCEntry"), std::make_pair(1, 1));
    // From the description Shift+Tab does not go on to column 0 but wraps to the charge of the
    // same row, from (1, 1) to (1, 2).
    tab(QString(), true);
    EXPECT_EQ(Editor_Cell(*window_, Codes(), "txtCCEntry"), std::make_pair(1, 2));
    EXPECT_FALSE(window_->ChangesPending()) << "moving changes nothing";
    EXPECT_TRUE(Errors().empty());

    // A new code: Tab with no code says so and stays; the last row has no next.
    Click(Button("cmdNewCharge"));
    ASSERT_EQ(Editor_Cell(*window_, Codes(), "txtCCEntry"), std::make_pair(4, 0));
    tab(QString());
    EXPECT_EQ(boxes_.Last().prompt, "A code must be specified.");
    EXPECT_EQ(Editor_Cell(*window_, Codes(), "txtCCEntry"), std::make_pair(4, 0));
    tab(QStringLiteral("GH"));
    tab(QStringLiteral("General"));
    tab(QStringLiteral("5"));
    // Code, description and charge take three Tabs. Row 4 is the last code, so the third wraps to
    // its own description in column 1 instead of moving down.
    EXPECT_EQ(Editor_Cell(*window_, Codes(), "txtCCEntry"), std::make_pair(4, 1));
    EXPECT_EQ(Codes().TextMatrix(4, 2), "5.000");
    Click(Button("cmdApply"));
    EXPECT_EQ(Rows("SELECT Description, Charge FROM tblDefaultChargeCodes WHERE Code = 'GH'"), "General/5;");
}

TEST_P(Code_Window, TabInTheOverrideEditorMovesDownAndShiftTabUp) {
    Add_Group(5, "Consultants");
    Add_Resource(7, "Ann Archer", 5);
    Open();
    // A code must be selected first, as the overrides belong to it and the Add buttons are off
    // until then.
    Codes().Events().Mouse_Click(1, 0);
    groups_.push_back(5);
    Click(Button("cmdAddResourceGroup"));
    resources_.push_back(7);
    Click(Button("cmdAddResource"));
    // The group's override went into row 1 and the resource's into row 2; the editor follows the
    // newest.
    ASSERT_EQ(Editor_Cell(*window_, Overrides(), "txtResourceEntry"), std::make_pair(2, 2));
    ui::TextBox& box = Box("txtResourceEntry");
    box.selectAll();
    ui::test::Type(box, QStringLiteral("30"));
    // Moving up commits as well: the 30 typed in row 2 is in the grid before the editor opens on
    // row 1.
    ui::test::Press(box, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Overrides().TextMatrix(2, 2), "30.000");
    EXPECT_EQ(Editor_Cell(*window_, Overrides(), "txtResourceEntry"), std::make_pair(1, 2));
    box.selectAll();
    ui::test::Type(box, QStringLiteral("20"));
    ui::test::Press(box, Qt::Key_Tab);
    EXPECT_EQ(Editor_Cell(*window_, Overrides(), "txtResourceEntry"), std::make_pair(2, 2));
    // Row 3 is blank: Tab snaps back to row 2.
    ui::test::Press(box, Qt::Key_Tab);
    EXPECT_EQ(Editor_Cell(*window_, Overrides(), "txtResourceEntry"), std::make_pair(2, 2));
    Click(Button("cmdApply"));
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Count("tblResourceCharges"), 2);
    // The 20 typed afterwards went to the group's row and left the resource's 30 alone.
    EXPECT_EQ(Rows("SELECT Charge FROM tblResourceCharges WHERE ResourceID = 7"), "30;");
}

TEST_P(Code_Window, ScrollingCommitsTheOpenEditor) {
    // Thirty more codes make 33, enough for the grid to have something to scroll.
    for (int i = 10; i < 40; ++i) Add_Charge("X" + std::to_string(i), "Extra", 1);
    Open();
    Codes().setFocus();
    ui::test::Press(Codes(), Qt::Key_Return);
    ui::TextBox& box = Box("txtCCEntry");
    ASSERT_TRUE(box.isVisible());
    box.selectAll();
    // No Enter or Tab follows, so only the scrolling can commit this text.
    ui::test::Type(box, QStringLiteral("Scrolled"));
    QScrollBar& bar = *Codes().verticalScrollBar();
    // Without a scroll range the action below would move nothing and the test would prove nothing.
    ASSERT_GT(bar.maximum(), 0);
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(Codes().TextMatrix(1, 1), "Scrolled");
    EXPECT_TRUE(window_->ChangesPending());
    // The current row stays at the edited code although the view has moved away from it.
    EXPECT_EQ(Codes().Row(), 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_P(Code_Window, F1OpensTheHelpAtTheCodeKindsTopic) {
    // A title of this test's own keeps parallel runs from sharing the file.
    ui::App::Title(QString("Hourvane-codes-%1-%2").arg(::getpid()).arg(QString::fromStdString(GetParam())));
    // The window looks for its help under the application's path and title, so this must be built
    // from the same two.
    const QString file = ui::App::Path() + "/" + ui::App::Title() + ".html";
    QList<QUrl> opened;
    // The handler records the address and returns true, so no browser starts. It replaces one
    // shared by the whole process, which is why the previous one is kept.
    const auto previous = ui::Desktop::Set_Open_Handler([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // A file left by an earlier run would hide the message expected from the first F1.
    QFile::remove(file);
    Open(2);
    ui::test::Press(Codes(), Qt::Key_F1);
    EXPECT_EQ(boxes_.Last().prompt, "The Help file cannot be located.\r\rPlease contact a system administrator.");
    {
        // The inner scope closes the file, and so writes it out, before F1 is pressed.
        QFile help(file);
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write("<html></html>");
    }
    for (int type : {2, 1}) {
        window_->Unload();
        Open(type);
        ui::test::Press(Box("txtCodeFilter"), Qt::Key_F1);
    }
    QFile::remove(file);
    // Handler and title are put back before the ASSERT on the count, which would leave the test
    // early.
    ui::Desktop::Set_Open_Handler(previous);
    ui::App::Title("Hourvane");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toLocalFile(), file);
    // Type 2 was opened first and leads to topic 600; type 1 leads to 700.
    EXPECT_EQ(opened[0].fragment(), "600");
    EXPECT_EQ(opened[1].fragment(), "700");
}

INSTANTIATE_TEST_SUITE_P(Engines, Code_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test
