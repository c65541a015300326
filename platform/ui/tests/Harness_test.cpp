// The window-test harness: common dialogs and the input box answered by the
// modal driver (never a real dialog), the folders they start in across
// starts, VB's filters and colour numbers,
// controls found by name and type, typing and clicking through QTest, and
// the watchdog that fails a test whose modal window nobody drives.
#include <cstdlib>

#include <QDialog>
#include <QDir>
#include <QProgressDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "ui/CommonDialog.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"
#include "ui/TextBox.h"
#include "registry/Settings.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "ui/tests/Window_Test_Kit.h"
#include "vb/Error.h"

namespace {

using ui::CommonDialog;
using ui::Dialog_Request;

// The handler stands in for the window: it gets a request filled from the control's properties,
// changes it, and returns true for OK. The request is copied to seen and checked after ShowSave,
// so a handler that did not run fails the test instead of leaving it without checks.
TEST(CommonDialogDriven, TheSaveDialogIsAnsweredByItsHandler) {
    ui::Modal_Driver driver;
    CommonDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.DialogTitle(QStringLiteral("Save Audit Trail"));
    dialog.FileName(QStringLiteral("/tmp/AT20240305.LOG"));
    dialog.Filter(QStringLiteral("Archive Log Files (*.log)|*.log"));
    dialog.DefaultExt(QStringLiteral("log"));
    dialog.Flags(ui::cdlOFNOverwritePrompt);
    Dialog_Request seen;
    driver.On_Dialog(QStringLiteral("dlgCommonDialog.ShowSave"), [&](Dialog_Request& r) {
        // Copied before the name is overwritten, so seen.file_name still holds what the control
        // offered.
        seen = r;
        r.file_name = QStringLiteral("/archive/march");  // typed without the extension
        return true;
    });
    EXPECT_TRUE(dialog.ShowSave());
    EXPECT_EQ(seen.kind, QStringLiteral("ShowSave"));
    EXPECT_EQ(seen.title, QStringLiteral("Save Audit Trail"));
    EXPECT_EQ(seen.file_name, QStringLiteral("/tmp/AT20240305.LOG"));
    // The filter reaches the handler in its VB form with the bar; turning it into Qt's form is a
    // separate step, tested through Qt_Filters below.
    EXPECT_EQ(seen.filter, QStringLiteral("Archive Log Files (*.log)|*.log"));
    EXPECT_EQ(seen.flags, ui::cdlOFNOverwritePrompt);
    EXPECT_EQ(dialog.FileName(), QStringLiteral("/archive/march.log")) << "the default extension is added";
    // The title is the name without its folder, read after the extension was added: /archive/march
    // gives march.log.
    EXPECT_EQ(dialog.FileTitle(), QStringLiteral("march.log"));
    EXPECT_EQ(driver.Shown(), QStringList{QStringLiteral("dlgCommonDialog.ShowSave")});
}

// False from the handler means Cancel, whatever it wrote into the request, so ignored.txt must not
// reach the control. The same handler answers both ShowOpen calls; CancelError alone turns the
// second cancel into an exception.
TEST(CommonDialogDriven, CancelKeepsTheNameAndRaisesOnlyWithCancelError) {
    ui::Modal_Driver driver;
    CommonDialog dialog;  // no name: recorded by kind
    dialog.FileName(QStringLiteral("kept.txt"));
    driver.On_Dialog(QStringLiteral("ShowOpen"), [](Dialog_Request& r) {
        r.file_name = QStringLiteral("ignored.txt");
        return false;
    });
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName(), QStringLiteral("kept.txt"));
    dialog.CancelError(true);
    try {
        dialog.ShowOpen();
        // Reached if ShowOpen returns normally; without this line the test would pass when no
        // error is raised.
        ADD_FAILURE() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, ui::cdlCancel);
    }
    // A dialog without a handler is cancelled, as by the user.
    EXPECT_FALSE(CommonDialog().ShowSave());
    // Two ShowOpen calls and one ShowSave: a dialog is recorded even when it has no handler or
    // ends in an error.
    EXPECT_EQ(driver.Shown().size(), 3);
}

TEST(CommonDialogDriven, ColourFontPrinterAndInputBoxGoThroughTheDriver) {
    ui::Modal_Driver driver;
    CommonDialog dialog;
    dialog.setObjectName(QStringLiteral("dlg"));
    // VB keeps red in the lowest byte, so 0x0000FF arrives in the handler as QColor(255, 0, 0).
    dialog.Color(0x0000FF);  // VB's red
    driver.On_Dialog(QStringLiteral("dlg.ShowColor"), [](Dialog_Request& r) {
        EXPECT_EQ(r.color, QColor(255, 0, 0));
        r.color = QColor(0x12, 0x34, 0x56);
        return true;
    });
    EXPECT_TRUE(dialog.ShowColor());
    // The way back swaps the bytes again: red 0x12 goes lowest, green 0x34 stays in the middle and
    // blue 0x56 goes highest, giving 0x563412.
    EXPECT_EQ(dialog.Color(), 0x563412);

    dialog.FontName(QStringLiteral("Sans"));
    dialog.FontSize(10);
    // The font travels both ways: the handler sees the family set on the control, and after true
    // the bold and size it chose are read back from the control's own properties.
    driver.On_Dialog(QStringLiteral("dlg.ShowFont"), [](Dialog_Request& r) {
        EXPECT_EQ(r.font.family(), QStringLiteral("Sans"));
        r.font.setBold(true);
        r.font.setPointSizeF(12);
        return true;
    });
    EXPECT_TRUE(dialog.ShowFont());
    EXPECT_TRUE(dialog.FontBold());
    EXPECT_EQ(dialog.FontSize(), 12);

    EXPECT_FALSE(dialog.ShowPrinter()) << "cancelled without a handler";

    // The input box belongs to no control, so it is registered by its plain name. The text field
    // brings the default in and carries the answer out.
    driver.On_Dialog(QStringLiteral("InputBox"), [](Dialog_Request& r) {
        EXPECT_EQ(r.prompt, QStringLiteral("Name?"));
        EXPECT_EQ(r.text, QStringLiteral("default"));
        r.text = QStringLiteral("typed");
        return true;
    });
    EXPECT_EQ(ui::InputBox(QStringLiteral("Name?"), QStringLiteral("T"), QStringLiteral("default")),
              QStringLiteral("typed"));
    // Registering the same name again replaces the earlier handler, so the next input box is
    // cancelled. A cancel returns an empty string and not the default.
    driver.On_Dialog(QStringLiteral("InputBox"), [](Dialog_Request&) { return false; });
    EXPECT_EQ(ui::InputBox(QStringLiteral("Name?"), {}, QStringLiteral("default")), QString()) << "cancelled";
    EXPECT_EQ(driver.Shown(), (QStringList{"dlg.ShowColor", "dlg.ShowFont", "dlg.ShowPrinter", "InputBox", "InputBox"}));
}

// What a user meets at the next start: a save dialog starts in the folder
// last chosen for its purpose, read back from the user's settings, not
// from the session; a folder deleted since, or another user's settings,
// start at home; a store that cannot be written still serves this session.
TEST(CommonDialogFolders, TheFolderChosenIsWhereTheNextStartBegins) {
    hv::test::Settings_Scope settings;
    hv::test::Temp_Folder files("hv-folders");
    const QString chosen = QString::fromStdString(files.File("exports").string());
    ASSERT_TRUE(QDir().mkpath(chosen));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Either folder counts as home, so the test does not depend on which of the two a machine
    // offers.
    const auto at_home = [&](const QString& folder) { return folder == documents || folder == QDir::homePath(); };

    ui::Modal_Driver driver;
    QStringList starts;
    // One handler serves both dialogs. It notes the folder offered before choosing a file in
    // chosen, so starts.back() is where the latest dialog began, not where it ended.
    const auto answer = [&](Dialog_Request& r) {
        starts << r.init_dir;
        r.file_name = chosen + QStringLiteral("/time.csv");
        return true;
    };
    driver.On_Dialog(QStringLiteral("cdlgExport.ShowSave"), answer);
    driver.On_Dialog(QStringLiteral("cdlgImport.ShowOpen"), answer);
    const auto save = [] {
        CommonDialog dialog;  // a new control each time, as a window opened anew
        dialog.setObjectName(QStringLiteral("cdlgExport"));
        return dialog.ShowSave();
    };
    ASSERT_TRUE(save());
    ASSERT_EQ(starts.size(), 1);
    EXPECT_TRUE(at_home(starts[0])) << starts[0].toStdString();
    // The key is the control's object name plus .File, and the value is the folder alone, without
    // time.csv.
    EXPECT_EQ(vb::GetSetting("Hourvane", "Folders", "cdlgExport.File"), chosen.toStdString());

    {
        // A nested scope plays the other user, with no folder stored yet. A session memory
        // consulted regardless of the settings in use would offer chosen here and fail the check.
        hv::test::Settings_Scope other_user;
        ASSERT_TRUE(save());
        EXPECT_TRUE(at_home(starts.back())) << "the folder came from the session: " << starts.back().toStdString();
    }
    ASSERT_TRUE(save());  // the first settings again, as at the next start
    EXPECT_EQ(starts.back(), chosen);

    // By now chosen is stored for cdlgExport. This control has another object name and so another
    // key, and must still start at home.
    CommonDialog open;
    open.setObjectName(QStringLiteral("cdlgImport"));
    ASSERT_TRUE(open.ShowOpen());
    EXPECT_TRUE(at_home(starts.back())) << "another purpose keeps its own folder";

    // The setting still names the folder, but the folder is gone; a start there must be given up
    // for home.
    ASSERT_TRUE(QDir(chosen).removeRecursively());
    ASSERT_TRUE(save());
    EXPECT_TRUE(at_home(starts.back())) << starts.back().toStdString();

    // A settings folder that cannot be made: the session remembers alone.
    ASSERT_TRUE(QDir().mkpath(chosen));
    // The path runs through a plain file, so no directory can be made there. With XDG_CONFIG_HOME
    // pointing at it, writing the settings has to fail.
    const std::string blocked = files.Write("not-a-folder", "x").string() + "/config";
    {
        hv::test::Settings_Scope unwritable;
        ::setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
        // Two saves are needed: the first chooses the folder, which cannot be stored, and the
        // second shows that it is remembered all the same.
        ASSERT_TRUE(save());
        ASSERT_TRUE(save());
        EXPECT_EQ(starts.back(), chosen);
    }
}

// Print to file shares the rule: a folder an earlier start kept in the
// settings is where the printer dialog offers to write, until it is gone.
TEST(CommonDialogFolders, PrintToFileOffersTheFolderAnEarlierStartKept) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a desktop with printers offers no file";
    hv::test::Settings_Scope settings;
    hv::test::Temp_Folder files("hv-folders");
    const QString kept = QString::fromStdString(files.File("prints").string());
    ASSERT_TRUE(QDir().mkpath(kept));
    // Stored directly under the key passed to Offer_Print_File below, as if an earlier start had
    // saved it.
    vb::SaveSetting("Hourvane", "Folders", "Print To File", kept.toStdString());
    // A new printer for each call, so the output file name can come from Offer_Print_File alone
    // and not from the call before. The document name Weekly becomes Weekly.pdf.
    const auto offered = [] {
        QPrinter printer;
        printer.setDocName(QStringLiteral("Weekly"));
        CommonDialog::Offer_Print_File(printer, QStringLiteral("Print To File"));
        return printer.outputFileName();
    };
    EXPECT_EQ(offered(), kept + QStringLiteral("/Weekly.pdf"));
    ASSERT_TRUE(QDir(kept).removeRecursively());
    EXPECT_NE(offered(), kept + QStringLiteral("/Weekly.pdf"));
}

TEST(CommonDialogFilters, VbFiltersBecomeQtFilters) {
    // Description and pattern alternate between the bars. A description that already ends in its
    // pattern is not given it twice, one without a pattern stays as it is, blanks around a pattern
    // are dropped, and the semicolon in *.bmp;*.png becomes the space Qt expects.
    const std::pair<const char*, QStringList> cases[] = {
        {"Archive Log Files (*.log)", {"Archive Log Files (*.log)"}},
        {"Archive Log Files (*.log)|*.log", {"Archive Log Files (*.log)"}},
        {"Text Files|*.txt|All|*.*", {"Text Files (*.txt)", "All (*.*)"}},
        {"Csv Document (*.csv)| *.csv |Xls Document (*.xls)| *.xls ", {"Csv Document (*.csv)", "Xls Document (*.xls)"}},
        {"Pictures|*.bmp;*.png", {"Pictures (*.bmp *.png)"}},
        {"", {}},
    };
    for (const auto& [vb_filter, qt] : cases) EXPECT_EQ(CommonDialog::Qt_Filters(vb_filter), qt) << vb_filter;
    // The three bytes differ, so swapping red and blue in one direction alone would not give the
    // same number back.
    EXPECT_EQ(CommonDialog::From_QColor(CommonDialog::To_QColor(0xC0FFEE)), 0xC0FFEE);
}

// A small window to act on.
class Typing_Form : public ui::Form {
public:
    Typing_Form() {
        // The object names matter: the driver finds its handler by the form's name, and the test
        // kit finds the controls by theirs.
        setObjectName(QStringLiteral("frmTyping"));
        box = new ui::TextBox(this);
        box->setObjectName(QStringLiteral("txtName"));
        button = new QPushButton(QStringLiteral("OK"), this);
        button->setObjectName(QStringLiteral("cmdOK"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
        // The key comes by reference, and setting it to 0 swallows it before it reaches the text.
        connect(box, &ui::TextBox::KeyPress, this, [](std::int16_t& key) {
            if (key == 'x') key = 0;  // the window refuses this key
        });
    }
    // The form is the parent of both controls, so Qt deletes them with it.
    ui::TextBox* box;
    QPushButton* button;
    int clicks = 0;
};

// Show_Modal runs the handler registered for the form, which acts as the user and ends with Hide
// so that the modal call can return. The click count is checked after that.
TEST(WindowTestKit, TypesPressesAndClicksAsTheUser) {
    ui::Modal_Driver driver;
    Typing_Form form;
    driver.On(QStringLiteral("frmTyping"), [&](ui::Form& f) {
        auto& box = ui::test::Control<ui::TextBox>(f, QStringLiteral("txtName"));
        ui::test::Type(box, QStringLiteral("maxwell"));
        EXPECT_EQ(box.Text(), QStringLiteral("mawell")) << "the KeyPress handler saw every key";
        ui::test::Press(box, Qt::Key_Backspace);
        EXPECT_EQ(box.Text(), QStringLiteral("mawel"));
        // Retype replaces what is there: typing alone would have added Ann to mawel.
        ui::test::Retype(box, QStringLiteral("Ann"));
        EXPECT_EQ(box.Text(), QStringLiteral("Ann"));
        ui::test::Click(ui::test::Control<QPushButton>(f, QStringLiteral("cmdOK")));
        // The second click comes after the button is disabled. It must neither throw nor be
        // counted, so clicks stays at 1.
        form.button->setEnabled(false);
        ui::test::Click(*form.button);
        f.Hide();
    });
    form.Show_Modal();
    EXPECT_EQ(form.clicks, 1) << "a disabled button ignores the click";
}

TEST(WindowTestKit, AMissingOrMistypedControlFailsClearly) {
    Typing_Form form;
    try {
        ui::test::Control<QPushButton>(form, QStringLiteral("txtName"));
        ADD_FAILURE() << "found";
    } catch (const std::logic_error& e) {
        // The message gives the name, the type asked for, the window and the type found, so a
        // wrong type can be told from a wrong name.
        EXPECT_STREQ(e.what(), "no control 'txtName' of type QPushButton in frmTyping (found: ui::TextBox)");
    }
    EXPECT_THROW(ui::test::Control<ui::TextBox>(form, QStringLiteral("txtNone")), std::logic_error);
    // The form was not shown in this test. A click on a hidden window is a mistake in the test and
    // throws, unlike one on a disabled button, which is quietly ignored.
    EXPECT_THROW(ui::test::Click(*form.button), std::logic_error) << "the window is not shown";
}

// The watchdog's own test uses a short grace; the main's stays quiet while
// this one is the newest.
void Exec_Undriven_Dialog() {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgForgotten"));
    // exec blocks in its own event loop and nothing here ends it; the call returns because the
    // watchdog closes the dialog.
    dialog.exec();
}

void Exec_Progress_Dialog() {
    // The value is not advanced towards 10, so the progress dialog does not finish and close by
    // itself.
    QProgressDialog progress(QStringLiteral("Working..."), QStringLiteral("Cancel"), 0, 10);
    progress.setObjectName(QStringLiteral("dlgProgress"));
    progress.exec();
}

TEST(ModalWatchdog, AnUndrivenModalDialogFailsTheTestAndIsClosed) {
    ui::test::Modal_Watchdog watchdog(100, 10);
    // The macro turns the expected failure into a pass and requires this text in its message, so
    // the report must name both the class and the object name of the dialog.
    EXPECT_NONFATAL_FAILURE(Exec_Undriven_Dialog(), "QDialog 'dlgForgotten'");
    EXPECT_NONFATAL_FAILURE(Exec_Progress_Dialog(), "QProgressDialog 'dlgProgress'");
    EXPECT_EQ(watchdog.Caught(), 2);
}

TEST(ModalWatchdog, ADrivenFormWaitingInItsHandlerIsLeftAlone) {
    ui::test::Modal_Watchdog watchdog(50, 10);
    ui::Modal_Driver driver;
    Typing_Form form;
    driver.On(QStringLiteral("frmTyping"), [](ui::Form& f) {
        // The wait of 200 ms is well beyond both numbers given to the watchdog, and qWait keeps
        // the event loop running, so a form wrongly taken for undriven would be caught here.
        QTest::qWait(200);  // timers run while the handler waits
        EXPECT_TRUE(f.isVisible());
        f.Hide();
    });
    form.Show_Modal();
    EXPECT_EQ(watchdog.Caught(), 0);
}

}  // namespace
