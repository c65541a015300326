// The timesheet print window on both engines: the month bounds it opens
// with, the week's rows it builds (bounded to the seven days, minutes by
// weekday), each output through the print engine with the rows removed
// after Window and Printer and kept after File, the save dialog's choices
// and its Cancel, a failed build that stops the run, the direct
// preview that never shows the window, and the weeks of a year's end in
// date order, opened from the timesheet window's Print.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "Print_Fixture.h"
#include "reports/Preview_Window.h"
#include "ui/DTPicker.h"
#include "ui/ToolBar.h"
#include "ui/tests/Window_Test_Kit.h"
#include "vb/Convert.h"

namespace {

namespace fs = std::filesystem;

// Drives the real print window through its controls, then checks what each run leaves behind:
// report rows, files, message boxes, errors and the preview. A typical test books entries, opens
// the window for Ann, picks a week and an output, and clicks cmdOK. Fake clocks, dialog answers
// and window handlers have to be in place before the step that reads them, because the window
// takes its range from today's date and its dialogs run inside the click. The helpers share the
// base fixture's window_, while sheet_ is set up just for the test that starts from the timesheet
// window.
class TimesheetPrint : public print_test::Print_Test {
protected:
    void Book_Week() {
        Add_Entry({.line = 1, .day = 1, .minutes = 480, .note = "abc"});
        Add_Entry({.line = 1, .day = 3, .minutes = 240});
        Add_Entry({.line = 2, .day = 8, .minutes = 60});  // the next Monday: outside the week
    }
    // Four bytes go into a zeroed buffer of five, so the text is terminated even after a short
    // read. A missing file gives an empty string and false, so a false result alone doesn't prove
    // that a file was written.
    bool Is_Pdf(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        char head[5] = {};
        in.read(head, 4);
        return std::string(head) == "%PDF";
    }
    // The handler copies the request before overwriting it, so save_request_ holds what the window
    // asked for and not the answer. The arguments are captured by value because the handler runs
    // later, during a click, when this call has long returned. Filter indexes count from 1: text,
    // CSV, PDF.
    void Answer_Save(const std::string& file, int filter_index, bool accept = true) {
        driver_.On_Dialog("cmdSaveReport.ShowSave", [this, file, filter_index, accept](ui::Dialog_Request& r) {
            save_request_ = r;
            r.file_name = QString::fromStdString(file);
            r.filter_index = filter_index;
            return accept;
        });
    }
    // Both checks are needed: window_ stays null when the timesheet's Print makes the window, and
    // there is no preview until a run has made one.
    void Close_Preview() {
        if (window_ && window_->m_objPreviewWindow()) window_->m_objPreviewWindow()->close();
    }
    // The preview goes first, while the window that holds it still exists. sheet_ was built on
    // session_, so it is unloaded and destroyed before the base class tears down; left to the
    // destructor, it would outlive that step.
    void TearDown() override {
        Close_Preview();
        if (sheet_ && sheet_->Loaded()) sheet_->Unload();
        sheet_.reset();
        Print_Test::TearDown();
    }
    // The timesheet window on one of Ann's weeks, its Print making this
    // window as the catalogue does.
    frmTimesheet& Open_Timesheet(long week, vb::Date date) {
        Grant_Form(2);
        // The caller owns the window made here, so window_ is not set. Other names get null, so
        // this session can make no other window.
        session_.Create_Window = [this](const std::string& name) -> std::unique_ptr<ui::Form> {
            if (name != "frmTimesheetPrint") return nullptr;
            return std::make_unique<frmTimesheetPrint>(client_);
        };
        sheet_ = std::make_unique<frmTimesheet>(session_);
        sheet_->Load();
        // Date and id must name the same week, as the caller's 11 and 4 January 2027 do.
        sheet_->Timesheet_Date(date);
        sheet_->TimesheetID(week);
        sheet_->Build_Timesheet_Grid(0);
        sheet_->Update_Screen("", "", "", "");
        return *sheet_;
    }
    // A column's texts (0 the first) as the list shows them, top to bottom.
    static std::string Texts(const ui::ListView& list, int column) {
        // Reads the model row by row, so a change of order shows up as a different joined string.
        // An empty list gives an empty string.
        QStringList texts;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            texts << list.model()->index(row, column).data().toString();
        return texts.join(QStringLiteral(", ")).toStdString();
    }
    // A click on a heading (1-based), as the user gives it.
    static void Click_Heading(ui::ListView& list, int column) {
        QHeaderView& heads = *list.header();
        // Headings count from 1 here, but Qt's sections count from 0.
        const int section = column - 1;
        // The viewport is the widget that receives a header's mouse events. The click lands in the
        // middle of the section, since near an edge it could grab the resize handle instead of
        // sorting.
        QTest::mouseClick(heads.viewport(), Qt::LeftButton, {},
                          QPoint(heads.sectionViewportPosition(section) + heads.sectionSize(section) / 2,
                                 heads.height() / 2));
    }
    // The last save request as the window filled it in, before the test's answer changed it.
    ui::Dialog_Request save_request_;
    std::unique_ptr<frmTimesheet> sheet_;
};

TEST_P(TimesheetPrint, OpenedOnFifteenMarchItSpansFebruaryToAprilAndListsTheWeeksWithTheirStates) {
    // Set before the window exists, because both the static month functions and the opening range
    // work from today.
    hv::test::Clock_Scope march_15{vb::DateTime(2024, 3, 15, 9, 0, 0)};
    EXPECT_EQ(frmTimesheetPrint::Start_Of_Month(-1), vb::DateSerial(2024, 2, 1));
    EXPECT_EQ(frmTimesheetPrint::End_Of_Month(1), vb::DateSerial(2024, 4, 30));
    // 2024 is a leap year, so the month before March ends on the 29th.
    EXPECT_EQ(frmTimesheetPrint::End_Of_Month(-1), vb::DateSerial(2024, 2, 29));

    window_ = std::make_unique<frmTimesheetPrint>(client_);
    window_->Load();
    frmTimesheetPrint& w = *window_;
    EXPECT_EQ(vb::CDate(w.dtpFrom().Value()), vb::DateSerial(2024, 2, 1));
    EXPECT_EQ(vb::CDate(w.dtpTo().Value()), vb::DateSerial(2024, 4, 30));
    // Each picker is limited by the other's value: From stops the day before 30 April and To
    // starts the day after 1 February, so the two can't meet or cross.
    EXPECT_EQ(w.dtpFrom().MaxDate(), vb::DateSerial(2024, 4, 29));
    EXPECT_EQ(w.dtpTo().MinDate(), vb::DateSerial(2024, 2, 2));
    EXPECT_EQ(w.cboOutputOptions().Text(), "Window");
    EXPECT_FALSE(w.cmdOK().isEnabled());
    EXPECT_FALSE(w.dtpFrom().isEnabled());

    // Nobody found: nothing changes.
    w.Finder([](frmTimesheetPrint&) { return std::shared_ptr<clsResource>(); });
    w.cmdSearch().click();
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 0);

    // The finder hands back the resource directly, so no search window has to be driven.
    w.Finder([](frmTimesheetPrint&) { return gobjSystemManager->Resource_Get(kResource); });
    w.cmdSearch().click();
    EXPECT_EQ(w.txtResourceName().Text(), "Ann Archer");
    EXPECT_TRUE(w.dtpFrom().isEnabled());
    EXPECT_TRUE(w.cmdOK().isEnabled());
    ASSERT_EQ(w.lvwTimesheets().ListItems().Count(), 2);
    // Keyed by list key, so the check doesn't depend on the order of the weeks. A week that is
    // absent reads as an empty state and fails the comparison.
    std::map<QString, QString> states;
    for (int i = 1; i <= 2; ++i) {
        const ui::ListItem& item = w.lvwTimesheets().ListItems().Item(i);
        states[item.Key()] = item.SubItems(1);
    }
    EXPECT_EQ(states[QString::fromStdString(modGeneral::Make_List_Key("1"))], "Open");
    EXPECT_EQ(states[QString::fromStdString(modGeneral::Make_List_Key("2"))], "Approved");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TimesheetPrint, StartedOnAWeekBeforeItsRangeItWidensTheRangeAndSelectsThatWeek) {
    hv::test::Clock_Scope june{vb::DateTime(2024, 6, 15, 9, 0, 0)};
    window_ = std::make_unique<frmTimesheetPrint>(client_);
    frmTimesheetPrint& w = *window_;
    // On 15 June the range would open as 1 May to 31 July. Only From has to move to take in 26
    // February; To keeps its 31 July.
    w.Start_On(kResource, QDate(2024, 2, 26));
    EXPECT_EQ(w.txtResourceName().Text(), "Ann Archer");
    EXPECT_EQ(vb::CDate(w.dtpFrom().Value()), vb::DateSerial(2024, 2, 26));
    EXPECT_EQ(vb::CDate(w.dtpTo().Value()), vb::DateSerial(2024, 7, 31));
    ASSERT_EQ(w.lvwTimesheets().ListItems().Count(), 2);
    ASSERT_NE(w.lvwTimesheets().SelectedItem(), nullptr);
    // The item carries its date as a serial number, so the check doesn't depend on how the date is
    // displayed.
    EXPECT_EQ(w.lvwTimesheets().SelectedItem()->Item_Data().toDouble(), vb::DateSerial(2024, 2, 26).Serial());
    EXPECT_TRUE(w.cmdOK().isEnabled());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TimesheetPrint, TheSearchButtonOpensTheSearchWindowAndItsCancelChangesNothing) {
    // Unloading the search window without a choice stands for Cancel. No finder is set in this
    // test, so the click takes the window's own search path.
    driver_.On("frmSearch", [](ui::Form& f) { f.Unload(); });
    window_ = std::make_unique<frmTimesheetPrint>(client_);
    window_->Load();
    window_->cmdSearch().click();
    EXPECT_TRUE(driver_.Shown().contains("frmSearch"));
    EXPECT_TRUE(window_->SelectedResourceID().isEmpty());
    EXPECT_EQ(window_->lvwTimesheets().ListItems().Count(), 0);
    EXPECT_FALSE(window_->cmdOK().isEnabled());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TimesheetPrint, AFileRunBuildsOneRowForTheLineAndKeepsItWithThePdfWritten) {
    Book_Week();
    frmTimesheetPrint& w = Open_For_Ann();
    Select_Week(kWeek);
    // Indexes count from 0: 1 is the printer and 2 the file, while Window is the choice the window
    // opens with.
    w.cboOutputOptions().ListIndex(2);
    const std::string pdf = File("week.pdf");
    Answer_Save(pdf, 3);
    w.cmdOK().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_TRUE(boxes_.Boxes().empty());

    EXPECT_EQ(save_request_.title, "Save Report To File");
    EXPECT_EQ(save_request_.filter,
              "Text Files (*.txt)|*.txt|Comma Separated Values(*.csv)|*.csv|PDF Document (*.pdf)|*.pdf");
    // This is the window's own preselected type, recorded before the answer was written over it.
    EXPECT_EQ(save_request_.filter_index, 3);
    EXPECT_NE(save_request_.flags & ui::cdlOFNOverwritePrompt, 0);
    EXPECT_TRUE(Is_Pdf(pdf));

    // The day columns start at Saturday, so Monday's 480 is third and Wednesday's 240 fifth. The
    // 60 minutes of day 8 appear nowhere, and the details keep a space before the note.
    EXPECT_EQ(Rows("SELECT ID, UserID, Project, Code, Task, OverTime, Details, Saturday, Sunday, Monday, Tuesday, "
                   "Wednesday, Thursday, Friday, StartDay, LineNum FROM tblReportTimeSheetData"),
              "1/1/Alpha/Design/Build/N/ abc/0/0/480/0/240/0/0/2/1;");
    EXPECT_EQ(vb::CDate(vb::Variant(Value("SELECT WorkDate FROM tblReportTimeSheetData"))), Monday());

    // The next run replaces the rows rather than adding to them; closing
    // the window removes them.
    w.cmdOK().click();
    EXPECT_EQ(Report_Rows(), 1);
    w.Unload();
    EXPECT_EQ(Report_Rows(), 0);
}

TEST_P(TimesheetPrint, TheSaveDialogsTypesGiveTextCsvAndPdfAndCancelWritesNothing) {
    Book_Week();
    frmTimesheetPrint& w = Open_For_Ann();
    Select_Week(kWeek);
    w.cboOutputOptions().ListIndex(2);

    Answer_Save(File("week.txt"), 1);
    w.cmdOK().click();
    std::ifstream text(File("week.txt"));
    std::string header;
    std::getline(text, header);
    // If the file could not be opened, the header stays empty and this check fails as well.
    EXPECT_NE(header.find('\t'), std::string::npos);

    Answer_Save(File("week.csv"), 2);
    w.cmdOK().click();
    // Checked first, because Is_Pdf is also false for a file that isn't there.
    EXPECT_TRUE(fs::exists(File("week.csv")));
    EXPECT_FALSE(Is_Pdf(File("week.csv")));

    // The handler still fills in a file name but returns false, so the window has to heed the
    // result and not the name.
    Answer_Save(File("cancelled.pdf"), 3, false);
    w.cmdOK().click();
    EXPECT_FALSE(fs::exists(File("cancelled.pdf")));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TimesheetPrint, WindowAndPrinterRunsRemoveTheirRowsAndThePreviewOffersNoRefresh) {
    Book_Week();
    frmTimesheetPrint& w = Open_For_Ann();
    Select_Week(kWeek);

    w.cmdOK().click();
    ASSERT_NE(w.m_objPreviewWindow(), nullptr);
    EXPECT_GE(w.m_objPreviewWindow()->Page_Count(), 1);
    const QWidget* refresh = w.m_objPreviewWindow()->findChild<QWidget*>("cmdRefresh");
    ASSERT_NE(refresh, nullptr);
    // isHidden tells whether the button itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(refresh->isHidden());
    // The rows are gone while the preview is still open, so a refresh would find nothing to read.
    EXPECT_EQ(Report_Rows(), 0);
    // Disabled by hand, so that finding it enabled afterwards proves that closing the preview
    // turns it back on.
    w.cmdOK().setEnabled(false);
    Close_Preview();
    EXPECT_TRUE(w.cmdOK().isEnabled());

    w.cboOutputOptions().ListIndex(1);
    w.cmdOK().click();
    EXPECT_TRUE(Is_Pdf(File("printer.pdf")));
    EXPECT_EQ(Report_Rows(), 0);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_P(TimesheetPrint, ItsPreviewTakesInputOverTheModalWindowAndClosingItGivesTheWindowBack) {
    Book_Week();
    frmTimesheetPrint& shown = Open_For_Ann();
    Select_Week(kWeek);
    bool driven = false;
    driver_.On("frmTimesheetPrint", [&](ui::Form& form) {
        auto& w = static_cast<frmTimesheetPrint&>(form);
        ui::test::Click_Through_Window(w.cmdOK());
        // A QPointer turns null if closing deletes the preview, so the check after the click
        // accepts a deleted preview as well as a hidden one.
        QPointer<reports::Preview_Window> preview = w.m_objPreviewWindow();
        ASSERT_TRUE(preview);
        ui::test::Click_Through_Window(ui::test::Control<QToolButton>(*preview, "cmdClose"));
        EXPECT_TRUE(!preview || !preview->isVisible());
        EXPECT_TRUE(w.isVisible());
        // A second run shows that the window takes input again once its preview has closed.
        ui::test::Click_Through_Window(w.cmdOK());
        EXPECT_NE(w.m_objPreviewWindow(), nullptr);
        // Set last, because a failed ASSERT returns from the handler alone; the flag shows that
        // the handler reached its end.
        driven = true;
    });
    shown.Show_Modal();
    EXPECT_TRUE(driven);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TimesheetPrint, AFailedBuildStopsTheRunAndLeavesNoRows) {
    // This entry is valid, so the zero rows expected at the end also cover a build that fails
    // partway.
    Add_Entry({.line = 1, .day = 1, .minutes = 480});
    Add_Entry({.line = 40000, .day = 2, .minutes = 480});  // beyond the line number's field
    frmTimesheetPrint& w = Open_For_Ann();
    Select_Week(kWeek);
    w.cboOutputOptions().ListIndex(1);
    w.cmdOK().click();
    ASSERT_EQ(errors_.size(), 1u);
    // The text before the first colon names where the error arose. Only its ending is compared, so
    // whatever precedes the window's name doesn't matter.
    EXPECT_TRUE(Ends_With(errors_[0].substr(0, errors_[0].find(':')), ".frmTimesheetPrint.BuildReportTable"))
        << errors_[0];
    EXPECT_FALSE(fs::exists(File("printer.pdf")));
    EXPECT_EQ(Report_Rows(), 0);
}

TEST_P(TimesheetPrint, PrinterWithoutADefaultPrinterSaysSo) {
    Book_Week();
    // Named so that it lasts through the click; an unnamed temporary would end on this line.
    reports::Printer_Scope none{QString()};
    frmTimesheetPrint& w = Open_For_Ann();
    Select_Week(kWeek);
    w.cboOutputOptions().ListIndex(1);
    w.cmdOK().click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].prompt, "There is no default printer setup.");
}

TEST_P(TimesheetPrint, PreviewTimeSheetPreviewsTheWeekWithoutShowingTheWindow) {
    Book_Week();
    window_ = std::make_unique<frmTimesheetPrint>(client_);
    frmTimesheetPrint& w = *window_;
    // Everything the run needs is passed in, so the window is neither loaded nor given a selected
    // week.
    w.Preview_TimeSheet(kResource, QStringLiteral("Ann Archer"), Monday(), kWeek);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    ASSERT_NE(w.m_objPreviewWindow(), nullptr);
    EXPECT_TRUE(w.m_objPreviewWindow()->isVisible());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(Report_Rows(), 0);
}

// Weeks across a year's end, listed in the order their ids gave them: the
// dates sort by date when the window opens and on their heading, the
// states by their texts; the first click on a heading sorts it descending,
// the next ascending, and the heading sorted by shows its arrow.
TEST_P(TimesheetPrint, WeeksAcrossAYearsEndSortByDateAndTheStatesByText) {
    hv::test::Clock_Scope new_year{vb::DateTime(2027, 1, 6, 9, 0, 0)};
    // The ids are out of date order on purpose: 14 is the earliest week. A sort by text would also
    // put 28-Dec-26 last, so only a sort by date gives the expected order. The states differ too:
    // 0 shows as Open, 1 as Signoff1, 5 as Approved and 6 as Rejected.
    Add_Week(11, kResource, vb::DateSerial(2027, 1, 4), 1);
    Add_Week(12, kResource, vb::DateSerial(2027, 1, 11), 0);
    Add_Week(13, kResource, vb::DateSerial(2027, 1, 18), 6);
    Add_Week(14, kResource, vb::DateSerial(2026, 12, 28), 5);
    frmTimesheet& sheet = Open_Timesheet(11, vb::DateSerial(2027, 1, 4));

    const char* by_date = "28-Dec-26, 04-Jan-27, 11-Jan-27, 18-Jan-27";
    const char* by_date_down = "18-Jan-27, 11-Jan-27, 04-Jan-27, 28-Dec-26";
    const char* by_state = "Approved, Open, Rejected, Signoff1";
    const char* by_state_down = "Signoff1, Rejected, Open, Approved";
    struct Step {
        const char* what;
        int heading;  // clicked before the check; 0 for none
        int sorted;   // the column sorted by, 1-based
        const char* arrow;
        const char* texts;  // of the sorted column, first to last
    };
    // The steps build on each other: each click starts from the order the previous one left, so
    // they can't be rearranged.
    const Step steps[] = {
        {"at opening", 0, 1, "Ascending", by_date},
        {"dates clicked", 1, 1, "Descending", by_date_down},
        {"dates clicked again", 1, 1, "Ascending", by_date},
        {"states clicked", 2, 2, "Descending", by_state_down},
        {"states clicked again", 2, 2, "Ascending", by_state},
        {"dates clicked a third time", 1, 1, "Descending", by_date_down},
    };
    bool shown = false;
    driver_.On("frmTimesheetPrint", [&](ui::Form& f) {
        shown = true;
        // The cast to a reference throws if the session made some other kind of window.
        auto& print = dynamic_cast<frmTimesheetPrint&>(f);
        ui::ListView& list = print.lvwTimesheets();
        ASSERT_EQ(list.ListItems().Count(), 4);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (step.heading) Click_Heading(list, step.heading);
            EXPECT_EQ(Texts(list, step.sorted - 1), step.texts);
            EXPECT_EQ(list.Column_Icon(step.sorted), step.arrow);
            // With two columns, 3 minus the sorted one is the other: 1 gives 2 and 2 gives 1. It
            // must carry no arrow.
            EXPECT_EQ(list.Column_Icon(3 - step.sorted), "");
            // The timesheet window's week stays the one chosen.
            ASSERT_NE(list.SelectedItem(), nullptr);
            EXPECT_EQ(list.SelectedItem()->Text(), "04-Jan-27");
        }
        // Each week keeps its own state through the sorts.
        EXPECT_EQ(Texts(list, 1), "Rejected, Open, Signoff1, Approved");
    });
    sheet.tlbToolbar().Button(QStringLiteral("Print")).trigger();
    // The checks inside the handler count only if it ran, which this confirms.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// With HV_SCREENSHOTS naming a folder, the window with Ann's weeks listed
// is saved there as timesheet-print.png (docs/screenshots/ in the project).
TEST_P(TimesheetPrint, TheWindowWithAResourcesWeeksListed) {
    // Opened in January: the range spans the year's end.
    hv::test::Clock_Scope january{vb::DateTime(2024, 1, 10, 9, 0, 0)};
    Add_Week(20, kResource, vb::DateSerial(2024, 1, 8), 0);
    Add_Week(21, kResource, vb::DateSerial(2024, 1, 1), 1);
    Add_Week(22, kResource, vb::DateSerial(2023, 12, 18), 2);
    Add_Week(23, kResource, vb::DateSerial(2023, 12, 11), 5);
    Add_Week(24, kResource, vb::DateSerial(2023, 12, 4), 5);
    frmTimesheetPrint& w = Open_For_Ann();
    Select_Week(20);
    // The five weeks added here plus the fixture's week of 26 February, which falls within
    // December to February.
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 6);
    // The oldest week has the highest id and was added last, yet it comes first.
    EXPECT_EQ(w.lvwTimesheets().ListItems().Item(1).Text(), "04-Dec-23");
    // Only one engine saves the picture, as each would write the same file name. A variable that
    // is set but empty counts as unset.
    if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder && GetParam() == "file") {
        w.show();
        // Lets pending layout and paint events run before the picture is taken.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QString::fromUtf8(folder) + "/timesheet-print.png"));
    }
}

// Runs each test above once for each engine; without it the parameterised tests would have no
// engine to run on.
INSTANTIATE_TEST_SUITE_P(Engines, TimesheetPrint, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
