// The archive dialog and its file on both engines: the default name, the
// lines written (CR LF, newest first, quoted where a value needs it), the
// delete of exactly the archived events before the end date, an existing
// file and the file's mode, events whose user, form or action rows are gone,
// an empty trail, and the failures that must leave the trail whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <QCheckBox>
#include <QPushButton>

#include "Audit_Fixture.h"
#include "Audit_Log_File.h"
#include "frmAuditArchive.h"
#include "services/core/Audit_Archive.h"
#include "testkit/File_Mode.h"
#include "testkit/Temp_Folder.h"
#include "ui/App.h"
#include "ui/CommonDialog.h"
#include "ui/DTPicker.h"
#include "ui/TextBox.h"
#include "ui/tests/Window_Test_Kit.h"

namespace {

using audit_test::Audit_Window_Test;

// The archive dialog is run against real files in a temporary folder, and the tests compare the
// bytes written, the events left in the trail and the prompts or errors shown. Open returns a
// loaded dialog aimed at file_; a test then starts the export through cmdOK, or calls
// m_Export_Audit_Trail when it needs the result, and reads the outcome back with Content and
// Event_Ids. The delete service and the file format are also tested directly, the format without a
// database. The header is spelled out here and not taken from the production constant, so a
// changed column title makes the tests fail.
constexpr const char* kHeader = "Event,Date Time,User,Form,Old Value,NewValue,Action,Details\r\n";
// Compared with the whole prompt, so this text has to change together with the dialog's.
constexpr const char* kDone = "Audit trail succesfully archived.";

// A file that this process may not write, for as long as the object lives:
// read-only for an ordinary user, immutable for root (whom modes do not
// stop).  Unavailable where the file system has no such flag.
class Unwritable {
public:
    // The file must already exist, since both ways of locking act on an existing path. The outcome
    // is kept in on_, so a test can skip where locking is refused.
    explicit Unwritable(const std::string& path) : path_(path) {
        if (::geteuid() != 0) {
            on_ = ::chmod(path.c_str(), 0444) == 0;
            return;
        }
        on_ = Immutable(true);
    }
    // Undone only if it took effect. An immutable file cannot be removed even by root, so the lock
    // must end before the temporary folder is cleaned up; as a local in the test it is destroyed
    // before the fixture's members.
    ~Unwritable() {
        if (!on_) return;
        if (::geteuid() != 0) ::chmod(path_.c_str(), 0644);
        else Immutable(false);
    }
    bool On() const { return on_; }

private:
    // Reads the current flags and changes a single bit, so the file's other attributes survive. A
    // read-only descriptor is enough for both calls and can still be opened once the file is
    // immutable, which the destructor needs.
    bool Immutable(bool set) const {
        const int fd = ::open(path_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = set ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    std::string path_;
    bool on_ = false;
};

class AuditArchive : public Audit_Window_Test {
protected:
    // The dialog as the viewer shows it, aimed at a file of the test's.
    std::unique_ptr<frmAuditArchive> Open(bool delete_exported = false) {
        auto dialog = std::make_unique<frmAuditArchive>();
        dialog->Load();
        // A top-level widget that was never shown counts as hidden, so without this the isHidden
        // checks could not tell a closed dialog from an open one.
        dialog->show();
        // Set after Load, because loading fills in the default file name.
        dialog->txtArchiveFile().Text(QString::fromStdString(file_));
        dialog->chkExportWithDelete().setChecked(delete_exported);
        return dialog;
    }

    // Binary mode keeps CR LF as written. A file that cannot be opened reads as an empty string.
    std::string Content() const {
        std::ifstream in(file_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    hv::test::Temp_Folder folder_{"hv-archive"};
    // Built from folder_, so it must stay declared after it.
    std::string file_ = folder_.File("AT-test.LOG").string();
};

TEST_P(AuditArchive, TheDefaultIsTodaysFileBesideTheProgramAndTheEndIsNow) {
    auto dialog = std::make_unique<frmAuditArchive>();
    dialog->Load();
    EXPECT_EQ(dialog->Caption(), "Archive Audit Trail");
    // The fixed clock stands at 5 March 2024, hence 20240305 in the name.
    EXPECT_EQ(dialog->txtArchiveFile().Text(), ui::App::Path() + "/AT20240305.LOG");
    EXPECT_EQ(vb::CDate(dialog->dtEndDate().Value()), Now_At());
    EXPECT_FALSE(dialog->chkExportWithDelete().isChecked());
}

TEST_P(AuditArchive, ThreeEventsMakeFourLinesNewestFirstAndExactlyThoseAreDeleted) {
    // The ids do not follow the dates: newest first by date is 2, 3, 1, whereas descending ids
    // would give 3, 2, 1. The expected file therefore shows which of the two decides.
    Add_Event({.id = 1, .when = vb::DateTime(2024, 3, 1, 10, 0, 5)});
    Add_Event({.id = 2, .when = vb::DateTime(2024, 3, 4, 11, 0), .old_value = nullptr, .action = 2});
    Add_Event({.id = 3, .when = vb::DateTime(2024, 3, 2, 9, 0), .control = "txtCode", .action = 3, .detail = "gone"});
    auto dialog = Open(true);
    EXPECT_TRUE(dialog->m_Export_Audit_Trail());
    // Event 2 has a NULL old value, which leaves nothing between two commas.
    EXPECT_EQ(Content(), std::string(kHeader) +
                             "2,2024 03 04 11:00:00,Admin,Client Maintenance,,new,Created,detail\r\n"
                             "3,2024 03 02 09:00:00,Admin,Client Maintenance,old,new,Deleted,gone\r\n"
                             "1,2024 03 01 10:00:05,Admin,Client Maintenance,old,new,Amended,detail\r\n");
    // The end date was left at its default, 5 March 14:07:09, which is later than all three
    // events, so all of them go.
    EXPECT_EQ(Event_Ids(), "");
    ASSERT_EQ(Prompts(), std::vector<std::string>{kDone});
    EXPECT_EQ(boxes_.Last().buttons, vb::vbInformation);
    EXPECT_EQ(boxes_.Last().title, "Archive Audit Trail");
    EXPECT_TRUE(dialog->isHidden());
}

TEST_P(AuditArchive, TheDeleteStopsAtTheEndDateButTheFileHoldsEveryEvent) {
    const vb::Date end = vb::DateTime(2024, 3, 4, 14, 7, 9);  // yesterday at the opening time
    // One event lies a second before the end, one exactly on it and one after it. Only the first
    // is deleted, so the end date itself is excluded.
    Add_Event({.id = 1, .when = vb::DateAdd("s", -1, end)});
    Add_Event({.id = 2, .when = end});
    Add_Event({.id = 3, .when = vb::DateTime(2024, 3, 5, 9, 0)});
    auto dialog = Open(true);
    dialog->dtEndDate().Value(vb::Variant(end));
    dialog->cmdOK().click();
    EXPECT_EQ(Event_Ids(), "2,3");
    const std::string content = Content();
    // rfind from position 0 can only match at the start, so this checks that the file begins with
    // the header.
    EXPECT_EQ(content.rfind(kHeader, 0), 0u);
    // The leading CR LF ties each pattern to the start of a line, so an id cannot match inside
    // another field.
    for (const char* line : {"\r\n3,2024 03 05 09:00:00,", "\r\n2,2024 03 04 14:07:09,", "\r\n1,2024 03 04 14:07:08,"})
        EXPECT_NE(content.find(line), std::string::npos) << line;

    // Without the box ticked nothing is deleted.
    auto again = Open(false);
    // This end date is later than every event, so only the unticked box keeps the trail whole.
    again->dtEndDate().Value(vb::Variant(vb::DateSerial(2030, 1, 1)));
    boxes_.Queue(vb::vbYes);  // the file from above
    again->cmdOK().click();
    EXPECT_EQ(Event_Ids(), "2,3");
}

TEST_P(AuditArchive, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    Add_Event({.id = 1, .when = vb::DateTime(2024, 3, 1, 10, 0)});
    std::ofstream(file_, std::ios::binary) << "older archive";
    auto dialog = Open(true);
    boxes_.Queue(vb::vbNo);
    // Refusing returns false before anything is touched: the old file, the event and the open
    // dialog are all checked below.
    EXPECT_FALSE(dialog->m_Export_Audit_Trail());
    ASSERT_EQ(Prompts(),
              std::vector<std::string>{"'" + file_ + "' already exists.\r\rDo you wish to overwrite this file ?"});
    EXPECT_EQ(boxes_.Last().buttons, vb::vbYesNo | vb::vbExclamation);
    EXPECT_EQ(boxes_.Last().title, "Archive Audit Trail");
    EXPECT_EQ(Content(), "older archive");
    EXPECT_EQ(Event_Ids(), "1");
    EXPECT_FALSE(dialog->isHidden());

    // The same dialog is used again, which shows that a refusal leaves it ready for another
    // attempt.
    boxes_.Clear();
    boxes_.Queue(vb::vbYes);
    EXPECT_TRUE(dialog->m_Export_Audit_Trail());
    EXPECT_EQ(Prompts().back(), kDone);
    EXPECT_EQ(Content().rfind(kHeader, 0), 0u);
    EXPECT_EQ(Event_Ids(), "");
}

TEST_P(AuditArchive, EventsWhoseUserFormOrActionRowIsGoneAreArchivedNotLost) {
    Add_User(5, "Leaver", "pw");
    Add_Event({.id = 1, .when = vb::DateTime(2024, 3, 1, 10, 0), .user = 5});
    // The user is removed after the event is recorded, leaving a trail row that points at nobody.
    Cn().Execute("DELETE FROM tblUsers WHERE UserId = 5");
    Add_Event({.id = 2, .when = vb::DateTime(2024, 3, 2, 10, 0), .form = "frmRetired"});
    Add_Event({.id = 3, .when = vb::DateTime(2024, 3, 3, 10, 0), .action = 9});
    EXPECT_EQ(gobjSystemManager->Get_Audit_Trail_All().Columns(), 1);  // the listing shows none of them

    auto dialog = Open(true);
    EXPECT_TRUE(dialog->m_Export_Audit_Trail());
    // Each missing row falls back to what the trail itself holds: action number 9, form name
    // frmRetired and user id 5.
    EXPECT_EQ(Content(), std::string(kHeader) +
                             "3,2024 03 03 10:00:00,Admin,Client Maintenance,old,new,9,detail\r\n"
                             "2,2024 03 02 10:00:00,Admin,frmRetired,old,new,Amended,detail\r\n"
                             "1,2024 03 01 10:00:00,5,Client Maintenance,old,new,Amended,detail\r\n");
    EXPECT_EQ(Event_Ids(), "");
}

TEST_P(AuditArchive, ValuesWithCommasQuotesOrLineBreaksAreQuoted) {
    Add_Event({.id = 1, .when = vb::DateTime(2024, 3, 1, 10, 0), .old_value = "Line one,Line two",
               .new_value = "say \"hi\"", .detail = "two\r\nlines"});
    auto dialog = Open();
    dialog->cmdOK().click();
    // A quote inside a value is doubled and the whole value is put in quotes. The line break in
    // the details stays as it is, so this one event covers two physical lines.
    EXPECT_EQ(Content(), std::string(kHeader) +
                             "1,2024 03 01 10:00:00,Admin,Client Maintenance,\"Line one,Line two\",\"say \"\"hi\"\"\","
                             "Amended,\"two\r\nlines\"\r\n");
}

TEST_P(AuditArchive, AnEmptyTrailWritesNoFileAndStillReports) {
    auto dialog = Open(true);
    // Having nothing to export counts as success: the result is true and the usual message
    // appears, though no file is created.
    EXPECT_TRUE(dialog->m_Export_Audit_Trail());
    EXPECT_FALSE(std::filesystem::exists(file_));
    EXPECT_EQ(Prompts(), std::vector<std::string>{kDone});
    EXPECT_TRUE(errors_.empty());
}

TEST_P(AuditArchive, AFileThatMayNotBeWrittenIsReportedAndNothingIsDeleted) {
    Add_Event({.id = 1, .when = vb::DateTime(2024, 3, 1, 10, 0)});
    std::ofstream(file_, std::ios::binary) << "in use";
    // Locked only after its content is written, since the lock would stop this test's own write
    // too.
    Unwritable locked(file_);
    if (!locked.On()) GTEST_SKIP() << "cannot make a file unwritable here";
    auto dialog = Open(true);
    boxes_.Queue(vb::vbYes);
    EXPECT_FALSE(dialog->m_Export_Audit_Trail());
    // The file exists, so the overwrite question comes first and the failure message second.
    ASSERT_EQ(Prompts().size(), 2u);
    EXPECT_EQ(Prompts()[1], "Unable to save to '" + file_ + "'\r\rCheck file is not in use.");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbExclamation);
    // A file that cannot be written is an expected case, told in a message box and not in the
    // error window.
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(Event_Ids(), "1");
    EXPECT_FALSE(dialog->isHidden());
}

TEST_P(AuditArchive, AFolderThatIsNotThereGoesToTheErrorWindowAndNothingIsDeleted) {
    Add_Event({.id = 1, .when = vb::DateTime(2024, 3, 1, 10, 0)});
    auto dialog = Open(true);
    file_ = folder_.File("missing/AT.LOG").string();
    // Open has already copied the earlier name into the dialog, so changing file_ alone would not
    // redirect the export.
    dialog->txtArchiveFile().Text(QString::fromStdString(file_));
    dialog->cmdOK().click();
    ASSERT_EQ(errors_.size(), 1u);
    // 76 is the Visual Basic run-time error "Path not found".
    EXPECT_EQ(errors_[0].number, "76");
    EXPECT_EQ(errors_[0].source, std::string(kClient_Name) + "..frmAuditArchive..m_Export_Audit_Trail");
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(Event_Ids(), "1");
    EXPECT_FALSE(dialog->isHidden());
}

TEST_P(AuditArchive, CancelLeavesEverythingAsItWas) {
    Add_Event({.id = 1, .when = vb::DateTime(2024, 3, 1, 10, 0)});
    auto dialog = Open(true);
    dialog->cmdCancel().click();
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_FALSE(std::filesystem::exists(file_));
    EXPECT_EQ(Event_Ids(), "1");
    EXPECT_TRUE(Prompts().empty());
}

// Browse opens the save dialog through the modal driver, as a user's
// click on the button does.
TEST_P(AuditArchive, BrowseOffersTheLogFilesFromTheNameGiven) {
    ui::Dialog_Request asked;
    QString answer = "/archive/chosen";
    driver_.On_Dialog("dlgCommonDialog.ShowSave", [&](ui::Dialog_Request& request) {
        // Copied before the answer is filled in, so the checks below see the request as the dialog
        // made it.
        asked = request;
        request.file_name = answer;
        // Returning false stands for a cancelled dialog. The answer is captured by reference, so
        // clearing it later makes the second click a cancel without a new handler.
        return !answer.isEmpty();
    });
    auto dialog = Open();
    ui::test::Click(ui::test::Control<QPushButton>(*dialog, "cmdFileDlg"));
    EXPECT_EQ(asked.title, "Save Audit Trail");
    EXPECT_EQ(asked.file_name.toStdString(), file_);
    EXPECT_EQ(asked.filter, "Archive Log Files (*.log)");
    EXPECT_EQ(asked.default_ext, "log");
    EXPECT_FALSE(asked.flags & ui::cdlOFNOverwritePrompt) << "OK asks before overwriting, not the dialog";
    EXPECT_EQ(dialog->txtArchiveFile().Text(), "/archive/chosen.log") << "the extension added";
    answer.clear();  // cancelled
    ui::test::Click(dialog->cmdFileDlg());
    // Cancelling leaves the name from the first choice in the box.
    EXPECT_EQ(dialog->txtArchiveFile().Text(), "/archive/chosen.log");
    EXPECT_EQ(driver_.Shown().count("dlgCommonDialog.ShowSave"), 2);
    EXPECT_TRUE(errors_.empty());
}

// The service side on its own: only the events named go, and long lists go
// in several statements within the one transaction.
TEST_P(AuditArchive, OnlyTheEventsNamedAreDeleted) {
    // All 450 events share one time and lie before the end date, so event 450 can survive only
    // because it is not in the list.
    for (long id = 1; id <= 450; ++id) Add_Event({.id = id, .when = vb::DateTime(2024, 3, 1, 10, 0)});
    std::vector<long> named;
    for (long id = 1; id <= 449; ++id) named.push_back(id);
    EXPECT_EQ(Audit_Archive::Clear_Archived_Events(named, vb::DateSerial(2030, 1, 1)), 449);
    EXPECT_EQ(Event_Ids(), "450");
    // An empty list deletes nothing, even though event 450 lies before the end date.
    EXPECT_EQ(Audit_Archive::Clear_Archived_Events({}, vb::DateSerial(2030, 1, 1)), 0);
}

// Runs each TEST_P above once for every engine in the list.
INSTANTIATE_TEST_SUITE_P(Engines, AuditArchive, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// The format without a database.
TEST(AuditLogFile, FieldsAreQuotedOnlyWhenTheyMustBe) {
    // A comma, a quote, a carriage return or a line feed each force quoting on their own; spaces,
    // an apostrophe or an empty value do not.
    const std::pair<const char*, const char*> cases[] = {
        {"plain text", "plain text"},   {"", ""},
        {"a,b", "\"a,b\""},             {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"one\rtwo", "\"one\rtwo\""},   {"one\ntwo", "\"one\ntwo\""},
        {"it's", "it's"},
    };
    for (const auto& [value, written] : cases) EXPECT_EQ(Audit_Log_File::Field(value), written) << value;
    // One second before midnight still gives that day's date: the time plays no part in the name.
    EXPECT_EQ(Audit_Log_File::Default_Name("/opt/hourvane", vb::DateTime(2026, 12, 20, 23, 59, 59)),
              "/opt/hourvane/AT20261220.LOG");
}

// A new file gets 0666 less the umask, so 022 gives 0644 and 077 gives 0600. A replaced file keeps
// its earlier mode whatever the umask: 0644 stays 0644 under 077.
TEST(AuditLogFile, TheFileTakesTheUsersModeOrKeepsTheReplacedOnes) {
    hv::test::Temp_Folder folder;
    const struct {
        mode_t umask;
        mode_t earlier;  // 0: a new file
        mode_t expected;
    } cases[] = {{022, 0, 0644}, {077, 0, 0600}, {002, 0, 0664}, {077, 0644, 0644}, {022, 0600, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE("umask 0" + std::to_string(c.umask) + ", earlier 0" + std::to_string(c.earlier));
        const std::filesystem::path file = folder.File("AT20261220.LOG");
        // The cases share one folder and one name. Without the removal, a case meant for a new
        // file would find the previous case's file and keep its mode.
        std::filesystem::remove(file);
        if (c.earlier) {
            folder.Write(file.filename().string(), "earlier");
            std::filesystem::permissions(file, static_cast<std::filesystem::perms>(c.earlier));
        }
        hv::test::Umask_Scope mask(c.umask);
        // At this level an empty array still produces the header line; it is the dialog that
        // writes no file for an empty trail.
        Audit_Log_File::Write(file.string(), vb::Array2D());
        EXPECT_EQ(folder.Read(file.filename().string()), std::string(Audit_Log_File::kHeader) + "\r\n");
        EXPECT_EQ(hv::test::Mode_Of(file), c.expected);
    }
}

}  // namespace
