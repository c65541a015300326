// The export wizard offscreen on both engines: profiles over ann's time
// and the clients, the preview's count and lines, the filters and date
// range as the engine runs them, files that read back field for field in
// every delimiter and qualifier, workbooks with typed cells, failures and
// a stopped run that leave an earlier file as it was, the modes of the
// files written, and table export behind its own permission without the
// password column; then the profiles a new database carries: their
// filters, the rows each user may see, and their text and workbook files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Export_Run.h"
#include "Report_Filter_Rows.h"
#include "Report_Window_Fixture.h"
#include "frmExport.h"
#include "testkit/File_Mode.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/ImageCombo.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"

namespace {

using report_test::Report_Window_Test;

// RFC 4180 with any delimiter and quote: the records as fields.
std::vector<std::vector<std::string>> Read_Delimited(const std::string& text, char delimiter, char quote) {
    // Scans the text once with a single flag for being inside quotes. A quote opens a quoted value
    // only while the field is still empty; later in an unquoted field it is ordinary data. Outside
    // quotes only a CR followed by LF ends a record, so a lone CR or LF is read as part of the
    // value.
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    bool any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one: the first is kept and the extra step
            // of i skips the second. With a double quote as the mark, "say ""hi""" reads as say
            // "hi", and its last quote closes the value because no other quote follows it.
            if (c == quote && i + 1 < text.size() && text[i + 1] == quote) field += quote, ++i;
            else if (c == quote) quoted = false;
            else field += c;
        } else if (c == quote && field.empty()) {
            quoted = any = true;
        } else if (c == delimiter) {
            record.push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // The last field has no delimiter after it, so the end of the line must push it before
            // the record is stored. Both buffers are then cleared, and the extra step of i passes
            // over the LF.
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    (void)any;
    // Keeps a last record that has no line end after it. Text that ends in CRLF leaves both
    // buffers empty here, so it gains no empty record and the tests can compare record counts
    // exactly.
    if (!field.empty() || !record.empty()) {
        record.push_back(field);
        records.push_back(record);
    }
    return records;
}

// Reads in binary so that CR and LF reach the tests as they stand in the file. A file that cannot
// be opened gives an empty string, so a missing export shows up as a failed comparison of its
// text.
std::string Read_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the file or empties an existing one first, and writes in binary so that the line ends
// are exactly those in the text.
void Write_File(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Holds the wizard under test, a temporary folder for its files and short steps for working its
// pages. The parameter of the suite chooses the engine. Tests put their profiles and rows in the
// database before they call Open, then work the controls by name and look at the files, the
// recorded message boxes and the SQL.
class ExportWizard : public Report_Window_Test {
protected:
    void SetUp() override {
        Report_Window_Test::SetUp();
        // A skip or fatal failure raised in the base SetUp leaves only that function, so it has to
        // be tested here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(dir_.isValid());
        // This row covers the wizard alone. Table export has a FormId of its own and gets no row
        // here, so ann starts with profiles as the only thing she could export.
        Permit_Form(kAnn, "frmExport", 2);
        // Each test writes the profiles it needs; a new database's own are
        // tested apart.
        if (!keep_default_profiles_) Execute("DELETE FROM tblExportProfiles");
    }
    // The window was built on the inherited client_, so it is unloaded and destroyed before the
    // base class takes its part down. Many tests end with the window already closed by Finish or
    // Cancel, hence the check of Loaded.
    void TearDown() override {
        if (window_ && window_->Loaded()) window_->Unload();
        window_.reset();
        Report_Window_Test::TearDown();
    }

    void Execute(const std::string& sql) { Cn().Execute(sql); }
    // Adds a row and does not replace one. A test that changes a user's level for the same form
    // deletes the old row first.
    void Permit_Form(long user, const char* form, long level) {
        Insert("tblFormPermissions", {{"UserId", user}, {"FormId", std::string(form)}, {"PermissionLevel", level}});
    }
    // The three SQL parts are stored without their keywords, for example "ClientID, ClientName",
    // "tblClients" and "ClientID = 3". The last two arguments name the columns that the client
    // filter and the date range are to compare.
    void Add_Profile(long id, const std::string& description, const std::string& select, const std::string& from,
                     const std::string& where, const std::string& client_field = "",
                     const std::string& date_field = "") {
        Insert("tblExportProfiles", {{"ProfileID", id},
                                     {"Description", description},
                                     {"SQL_SELECT", select},
                                     {"SQL_FROM", from},
                                     {"SQL_WHERE", where},
                                     {"ClientID_Field_Source", client_field},
                                     {"Date_Field_Source", date_field}});
    }
    // ann's time, with a client filter and a date column.
    void Add_Time_Profile(long id = 1, const std::string& client_field = "tblTimesheetData.ClientID") {
        // The qxdt_ prefix on the alias marks the date column and is not shown to the user: the
        // field list and the header row say WorkDate, while the key of the field keeps the prefix.
        Add_Profile(id, "Time",
                    "tblTimesheetData.TimesheetId, tblTimesheetData.TimeInMins, tblTimesheetData.WorkDate AS "
                    "qxdt_WorkDate",
                    "tblTimesheetData", "tblTimesheetData.ResourceID = 1", client_field, "tblTimesheetData.WorkDate");
    }
    // Both ends are included, and a range whose end lies before its start adds nothing. The lines
    // belong to resource 1 and are dated 1 February 2003, outside the March ranges used by the
    // filter tests. Each line's number also serves as its minutes.
    void More_Time(long from, long to) {
        for (long line = from; line <= to; ++line) Time(line, 1, 30, 300, 3000, vb::DateSerial(2003, 2, 1), line);
    }

    // Loads the form without showing it. A second call destroys the window of the first, so
    // references to the earlier form or its controls must not be used after it. Load can also end
    // with the window closed again, which the permission tests check through Loaded.
    frmExport& Open() {
        window_ = std::make_unique<frmExport>(client_);
        window_->Load();
        return *window_;
    }
    template <class T>
    T& Control(const char* name) {
        // The lookup matches both the object name and the type, so a right name with the wrong
        // type is not found either. Throwing makes the test fail with the name of the control,
        // where a null pointer would crash the whole run.
        T* control = window_->findChild<T*>(QString::fromLatin1(name));
        if (!control) throw std::runtime_error(std::string("no control ") + name);
        return *control;
    }
    // QPushButton::click does nothing on a disabled button, so a step the wizard does not allow
    // leaves the page as it was and the next check of the page shows it.
    void Click(const char* name) { Control<QPushButton>(name).click(); }
    // Answers the save dialog by script: the handler fills in the file name and returns true, as
    // if the user had accepted. It must be in place before the click that opens the dialog. A
    // handler returning false plays a cancelled dialog.
    void Choose_File(const std::string& path) {
        driver_.On_Dialog("cmmndlgMain.ShowSave", [path](ui::Dialog_Request& r) {
            r.file_name = QString::fromStdString(path);
            return true;
        });
        Click("cmdFile");
    }
    // Source chosen: every field, then the output page with its file, then
    // the preview.
    void To_Preview(const std::string& path) {
        // Has to start on the INTRO page. The fields must be moved across before the output page
        // can be reached, and a file must be chosen before the preview, because the wizard refuses
        // Next with a message otherwise.
        Click("cmdNext");
        // Profiles lead to the filters page and tables skip it, so the page is looked at before
        // the extra Next.
        if (window_->Page() == "FILTERS") Click("cmdNext");
        Click("cmdAddAll");
        Click("cmdNext");
        Choose_File(path);
        Click("cmdNext");
    }
    std::string Detail() { return Control<QLabel>("lblExportDetail").text().toStdString(); }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& box : boxes_.Boxes()) titles.push_back(box.title);
        return titles;
    }
    bool Has_Title(const std::string& title) const {
        const auto t = Titles();
        return std::find(t.begin(), t.end(), title) != t.end();
    }
    // Only joins the name to the temporary folder; nothing is created or checked. That lets a test
    // name a folder that does not exist.
    std::string Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }

    // SetUp reads this flag, so a derived fixture has to set it in its constructor; setting it
    // after the base SetUp would be too late to save the profiles.
    bool keep_default_profiles_ = false;
    // The folder and its contents are removed with the fixture object. GoogleTest builds a new
    // fixture for each test, so files cannot pass from one test to the next, though they do stay
    // between the cases inside one test.
    QTemporaryDir dir_;
    std::unique_ptr<frmExport> window_;
};

TEST_P(ExportWizard, PreviewShowsTwentyLinesAndCountsEveryRecord) {
    struct Case {
        long extra_rows;  // beyond ann's four
        const char* detail;
        bool finish;
        int lines;
    };
    // ann has four lines to begin with, so 31 more make 35, over the preview's limit of 20 lines,
    // and no more make 4, which are all shown.
    const Case cases[] = {
        {31, "The current selections will export 35 records.", true, 20},
        {0, "The current selections will export 4 records.", true, 4},
    };
    for (const Case& c : cases) {
        // The database lives on between the cases, so the rows added by the case before are
        // removed to get back to ann's four.
        Execute("DELETE FROM tblTimesheetData WHERE TimesheetId >= 100");
        // For 31 rows this runs from 100 to 130; for none it runs from 100 to 99 and adds nothing.
        More_Time(100, 99 + c.extra_rows);
        // The profile stays in the table for the second case, so it is added in the first case
        // only and its id is not used twice.
        if (c.extra_rows == 31) Add_Time_Profile();
        frmExport& w = Open();
        To_Preview(Path("time.csv"));
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        EXPECT_EQ(w.Page(), "PAGE3");
        EXPECT_EQ(Detail(), c.detail);
        EXPECT_EQ(Control<QPushButton>("cmdFinish").isEnabled(), c.finish);
        // PAGE3 is the last page: from here the user can finish, go back or cancel, but not go on.
        EXPECT_FALSE(Control<QPushButton>("cmdNext").isEnabled());
        const QString preview = Control<QPlainTextEdit>("txtPreview").toPlainText();
        // Empty parts are skipped so that a line break after the last record does not count as one
        // more line.
        EXPECT_EQ(preview.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), c.lines) << preview.toStdString();
        EXPECT_FALSE(std::filesystem::exists(Path("time.csv")));  // the preview writes nothing
        // The next case opens a new window, which must read the changed rows afresh.
        w.Unload();
    }
}

TEST_P(ExportWizard, OneRecordIsSingularAndNoneDisablesFinish) {
    Add_Profile(1, "One", "ClientID, ClientName", "tblClients", "ClientID = 3");
    Add_Profile(2, "None", "ClientID, ClientName", "tblClients", "ClientID = 999");
    frmExport& w = Open();
    To_Preview(Path("c.csv"));
    EXPECT_EQ(Detail(), "The current selections will export 1 record.");
    EXPECT_TRUE(Control<QLabel>("lblFinnish").isVisibleTo(&w));
    // Four steps back: from PAGE3 over PAGE2, PAGE1 and FILTERS to INTRO, where the profile can be
    // changed.
    Click("cmdBack");
    Click("cmdBack");
    Click("cmdBack");
    Click("cmdBack");
    ASSERT_EQ(w.Page(), "INTRO");
    // The test sets the selection and then calls the click handler itself, so that the wizard
    // takes up the second profile as it would after a user's choice.
    Control<ui::ImageCombo>("imgcboProfiles").Select(2);
    w.imgcboProfiles_Click();
    To_Preview(Path("c.csv"));
    EXPECT_EQ(Detail(), "The selected export options do not produce any records. If you have added filters please "
                        "try ammending these values.");
    EXPECT_FALSE(Control<QLabel>("lblFinnish").isVisibleTo(&w));
    EXPECT_FALSE(Control<QPushButton>("cmdFinish").isEnabled());
}

// No profile is needed, since the dates are set on the pickers directly and only the text they
// show is compared.
TEST_P(ExportWizard, TheFilterPagesDatePickersShowDayMonthNameAndYear) {
    Open();
    for (const char* picker : {"dtpDateFrom", "dtpDateTo"}) {
        auto& dtp = Control<ui::DTPicker>(picker);
        dtp.Value(vb::Variant(vb::DateSerial(2003, 4, 15)));
        EXPECT_EQ(dtp.Text().toStdString(), "15 Apr 2003") << picker;
    }
}

TEST_P(ExportWizard, TheFileDialogStartsAtHomeAndThenWhereTheLastFileWasChosen) {
    Add_Time_Profile();
    frmExport& w = Open();
    Click("cmdNext");
    if (w.Page() == "FILTERS") Click("cmdNext");
    Click("cmdAddAll");
    Click("cmdNext");
    const QString chosen = dir_.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    // Collects the folder that each dialog was asked to start in, noted before the handler gives
    // its answer.
    std::vector<QString> starts;
    driver_.On_Dialog("cmmndlgMain.ShowSave", [&](ui::Dialog_Request& r) {
        starts.push_back(r.init_dir);
        r.file_name = chosen + QStringLiteral("/time.csv");
        return true;
    });
    Click("cmdFile");
    Click("cmdFile");
    // One handler served both clicks. The fatal check on the count protects the two indexed reads
    // below.
    ASSERT_EQ(starts.size(), 2u);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Either the home folder or the documents folder will do as the first start, as which one is
    // used can depend on the machine. The working directory of the program is ruled out
    // separately.
    EXPECT_TRUE(starts[0] == QDir::homePath() || starts[0] == documents) << starts[0].toStdString();
    EXPECT_NE(starts[0], QDir::currentPath());
    EXPECT_EQ(starts[1], chosen);
    EXPECT_EQ(Control<ui::TextBox>("txtFilePath").Text(), chosen + QStringLiteral("/time.csv"));
}

TEST_P(ExportWizard, FiltersAndDateRangeNarrowTheRowsOnTheEngine) {
    Add_Time_Profile();
    frmExport& w = Open();
    EXPECT_FALSE(w.DateIsText());  // a date column, even where the file keeps dates as text
    EXPECT_TRUE(Control<ui::CheckBox>("chkUseDateRange").isEnabled());
    // The profile names a column for clients but none for projects, so there is nothing a project
    // filter could compare and its button stays off.
    EXPECT_FALSE(w.Filters().Button(Report_Query::lvlProject)->isEnabled());
    // The box is ticked from code and its handler called by hand, before the two dates are set.
    Control<ui::CheckBox>("chkUseDateRange").Value(1);
    w.chkUseDateRange_Click();
    Control<ui::DTPicker>("dtpDateFrom").Value(vb::Variant(vb::DateSerial(2003, 3, 1)));
    Control<ui::DTPicker>("dtpDateTo").Value(vb::Variant(vb::DateSerial(2003, 3, 31)));
    To_Preview(Path("t.csv"));
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    // ann's March: the 10th, 11th and 31st; 1 April is out.
    EXPECT_EQ(Detail(), "The current selections will export 3 records.");
    Report_Filter_Rows::Finders finders;
    // Takes the place of the search window and hands back client 4 whatever it is asked, so Search
    // sets the filter without a user.
    finders.client = [](bool, long) { return Client(4, "Beta Ltd"); };
    w.Filters().Finder(finders);
    w.Filters().Search(Report_Query::lvlClient);
    // The count is worked out on entering the preview, so the test leaves the page and comes back
    // to have it run with the new client filter. Of the three March lines only the one on 10 March
    // belongs to Beta Ltd.
    Click("cmdBack");
    Click("cmdNext");
    EXPECT_EQ(Detail(), "The current selections will export 1 record.");
    const std::string sql = w.Export_SQL();
    // Pins the order of the conditions: the profile's own WHERE comes first, then the client
    // filter, then a further AND for the date range. The filters are added to the profile's
    // condition and do not replace it.
    EXPECT_NE(sql.find("tblTimesheetData.ResourceID = 1\r\n AND tblTimesheetData.ClientID = 4 AND "), std::string::npos)
        << sql;
}

TEST_P(ExportWizard, FinishWritesTheFileAndReportsIt) {
    Add_Time_Profile();
    frmExport& w = Open();
    Control<ui::CheckBox>("chkIncludeHeaders").Value(1);
    To_Preview(Path("time.csv"));
    Click("cmdFinish");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    // Finish closes the wizard, but window_ still owns the object, so w may be asked about its
    // state.
    EXPECT_FALSE(w.Loaded());
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.Boxes().back().title, "Export Complete");
    EXPECT_EQ(boxes_.Boxes().back().prompt, "Successfuly exported 4 records to file '" + Path("time.csv") + "'");
    const auto records = Read_Delimited(Read_File(Path("time.csv")), ',', '"');
    // The header row and four records.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"TimesheetId", "TimeInMins", "WorkDate"}));
    const std::string text = Read_File(Path("time.csv"));
    // The line breaks on both sides make this a whole record, so neither a longer value nor an
    // extra column could match by chance. The date is written as day, month and year, and none of
    // the three values is qualified.
    EXPECT_NE(text.find("\r\n1,60,31/03/2003\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_P(ExportWizard, EveryDelimiterAndQualifierReadsBackExactlyAsStored) {
    // Between them the names hold the five delimiters, both qualifiers and the three kinds of line
    // break. The number-like names show that leading and trailing zeros are kept, since 007 must
    // not come back as 7 nor 1.50 as 1.5.
    const std::vector<std::string> names = {"a,b;c|d e",       "say \"hi\" it's", "tab\there",
                                            "two\r\nlines",    "lone\nLF",        "lone\rCR",
                                            "007",             "1.50",            "plain"};
    // The nine names take ids 100 to 108, which leaves 109 for the row with the Null. The query
    // orders by id, so record i + 1 in the file belongs to names[i].
    long id = 100;
    for (const std::string& name : names) Add_Client(id++, name);
    Insert("tblClients", {{"ClientID", id}, {"ClientName", std::string("nulls")}, {"Active", vb::Null}});
    ado::Connection& cn = Cn();
    const std::string sql = "SELECT ClientID, ClientName, Active FROM tblClients WHERE ClientID >= 100 ORDER BY ClientID";
    const char delimiters[] = {',', ';', '\t', ' ', '|'};
    const char qualifiers[] = {'"', '\'', '\0'};
    for (char delimiter : delimiters)
        for (char qualifier : qualifiers) {
            Export_Run::Options options;
            ado::Reader columns = cn.Read(sql);
            // Each field pairs the column name in the result with the heading to write; here the
            // two are the same.
            for (int i = 0; i < columns.FieldCount(); ++i) options.fields.push_back({columns.Name(i), columns.Name(i)});
            // The reader served only to get the column names and is closed before Write runs the
            // same statement on this connection.
            columns.Close();
            options.delimiter = delimiter;
            options.qualifier = qualifier;
            options.headers = true;
            options.kind = Kind();
            const std::string file = Path("clients.txt");
            const Export_Run::Result result = Export_Run::Write(cn, sql, options, file);
            ASSERT_EQ(result.outcome, Export_Run::Outcome::Done) << result.error;
            // Nine names and the row with the Null make ten records. The heading is not counted in
            // the result, so the file itself holds eleven.
            EXPECT_EQ(result.records, static_cast<long>(names.size() + 1));
            const std::string text = Read_File(file);
            // With no qualifier chosen the file is still read with double quotes. A name that
            // holds the delimiter or a line break must therefore be wrapped in them even then, or
            // it would not read back as one field.
            const auto records = Read_Delimited(text, delimiter, qualifier ? qualifier : '"');
            ASSERT_EQ(records.size(), names.size() + 2) << text;
            // The headings as the statement writes them, on every engine.
            EXPECT_EQ(records[0], (std::vector<std::string>{"ClientID", "ClientName", "Active"}));
            for (size_t i = 0; i < names.size(); ++i) {
                // Stops at a record split into too many or too few fields, before its fields are
                // read by index.
                ASSERT_EQ(records[i + 1].size(), 3u) << text;
                EXPECT_EQ(records[i + 1][0], std::to_string(100 + i));
                EXPECT_EQ(records[i + 1][1], names[i]) << "delimiter " << int(delimiter) << " qualifier " << int(qualifier);
            }
            // Digit-only text and numbers stand bare.
            EXPECT_NE(text.find(std::string("106") + delimiter + "007" + delimiter), std::string::npos) << text;
            // A Null text is an empty qualified value.
            const std::string empty = qualifier ? std::string(2, qualifier) : std::string();
            // The Null is in the last column, so the search runs from the delimiter to the line
            // end: a comma and two double quotes in one setting, a bare delimiter where there is
            // no qualifier.
            EXPECT_NE(text.find(delimiter + empty + "\r\n"), std::string::npos) << text;
        }
}

TEST_P(ExportWizard, DatesAreMediumOnlyForPrefixedColumnsOnSqlServer) {
    // One stored date is selected twice, once under the prefixed alias and once plainly, so a
    // difference between the two values in the file can come only from the name.
    const std::string sql =
        "SELECT WorkDate AS qxdt_WorkDate, WorkDate FROM tblTimesheetData WHERE TimesheetId = 1";
    struct Case {
        int kind;
        const char* line;
    };
    // The kind is set by hand and not taken from the connection, so both forms are tested on
    // whichever engine the suite runs. Kind 0 writes the prefixed column as 31-Mar-03; kind 2
    // writes both columns as 31/03/2003.
    const Case cases[] = {{0, "'31-Mar-03','31/03/2003'\r\n"}, {2, "'31/03/2003','31/03/2003'\r\n"}};
    for (const Case& c : cases) {
        Export_Run::Options options;
        // Both columns get the same heading, so the source name alone tells them apart. Headers
        // are left at their default, and the file is expected to hold just the one record.
        options.fields = {{"qxdt_WorkDate", "WorkDate"}, {"WorkDate", "WorkDate"}};
        options.qualifier = '\'';
        options.kind = c.kind;
        const Export_Run::Result result = Export_Run::Write(Cn(), sql, options, Path("d.csv"));
        ASSERT_EQ(result.outcome, Export_Run::Outcome::Done) << result.error;
        EXPECT_EQ(Read_File(Path("d.csv")), c.line) << c.kind;
    }
}

TEST_P(ExportWizard, WorkbookHoldsTheHeaderRowAndTypedCells) {
    Add_Time_Profile();
    frmExport& w = Open();
    Control<ui::CheckBox>("chkIncludeHeaders").Value(1);
    // The extension of the file name is the only thing that asks for a workbook here; the other
    // steps are those of a text export.
    To_Preview(Path("time.xlsx"));
    Click("cmdFinish");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    EXPECT_FALSE(w.Loaded());
    QProcess unzip;
    // A workbook is a zip archive, and unzip -p prints the one member to standard output. The
    // program must be installed: if it cannot start, the wait below returns false and the test
    // fails.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), QString::fromStdString(Path("time.xlsx")),
                                          QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    const std::string sheet = unzip.readAllStandardOutput().toStdString();
    ASSERT_FALSE(sheet.empty());
    for (const char* header : {"TimesheetId", "TimeInMins", "WorkDate"}) EXPECT_NE(sheet.find(header), std::string::npos);
    // Line 1 of ann's time: 60 minutes on 31 March 2003 (serial 37711), a number and a date cell.
    EXPECT_NE(sheet.find("<v>60</v>"), std::string::npos) << sheet;
    const size_t date = sheet.find("<v>37711</v>");
    ASSERT_NE(date, std::string::npos) << sheet;
    // Cuts from the last cell tag before the value up to the value, which leaves the attributes of
    // that one cell to be looked at.
    const std::string cell = sheet.substr(sheet.rfind("<c ", date), date - sheet.rfind("<c ", date));
    EXPECT_NE(cell.find(" s=\""), std::string::npos) << cell;  // styled as a date
    EXPECT_EQ(cell.find("t=\""), std::string::npos) << cell;   // a number, not a text
    // Nothing is left beside the workbook.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_P(ExportWizard, TextAndWorkbookFilesTakeTheUsersModeAndKeepAReplacedFilesMode) {
    // A new file takes 0666 less the umask whatever its format; a file
    // written over an earlier one keeps that one's permissions.
    struct Case {
        const char* file;
        mode_t umask;
        mode_t earlier;  // 0: no file there before
        mode_t expected;
    };
    // A new file under umask 022 gets 0666 less 022, which is 0644; 077 gives 0600 and 002 gives
    // 0664. For the earlier files the umask is chosen to disagree: shared would come out as 0600
    // and locked as 0644 if their old modes were not kept.
    const Case cases[] = {
        {"time.csv", 022, 0, 0644},        {"time.xlsx", 022, 0, 0644},     {"time.csv", 077, 0, 0600},
        {"time.xlsx", 077, 0, 0600},       {"time.csv", 002, 0, 0664},      {"time.xlsx", 002, 0, 0664},
        {"shared.csv", 077, 0644, 0644},   {"shared.xlsx", 077, 0644, 0644}, {"locked.csv", 022, 0600, 0600},
        {"locked.xlsx", 022, 0600, 0600},
    };
    Add_Time_Profile();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " under umask 0" + std::to_string(c.umask));
        const std::string path = Path(c.file);
        // Several cases use the same file name, so the file of the case before is removed to make
        // the export create a new one. Removing a missing file is not an error.
        std::filesystem::remove(path);
        if (c.earlier) {
            Write_File(path, "earlier\r\n");
            // The mode is set outright, so it does not depend on the umask of the process that
            // runs the tests.
            std::filesystem::permissions(path, static_cast<std::filesystem::perms>(c.earlier));
            boxes_.Queue(vb::vbYes);  // replace it
        }
        // Comes after the earlier file is made and stays in scope to the end of the case, so the
        // window, the export and the check all run under this umask.
        hv::test::Umask_Scope mask(c.umask);
        Open();
        To_Preview(path);
        Click("cmdFinish");
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        // Shows that the earlier file was really written over; without this a run that did nothing
        // would also keep its mode.
        EXPECT_NE(Read_File(path), "earlier\r\n");
        EXPECT_EQ(hv::test::Mode_Of(path), c.expected);
    }
}

TEST_P(ExportWizard, AFailedRunLeavesTheEarlierFileAndClaimsNothing) {
    // The client column does not exist: the filter's condition fails the query.
    Add_Time_Profile(1, "tblTimesheetData.NoSuchColumn");
    Write_File(Path("old.csv"), "old contents\r\n");
    frmExport& w = Open();
    Report_Filter_Rows::Finders finders;
    finders.client = [](bool, long) { return Client(3, "Acme"); };
    w.Filters().Finder(finders);
    To_Preview(Path("old.csv"));  // the preview runs before the filter is set
    // Setting the filter while the preview is already on show does not run the query again, so the
    // bad column is first met by Finish.
    w.Filters().Search(Report_Query::lvlClient);
    // Drops the boxes of the earlier steps, so that the one counted below must come from Finish.
    boxes_.Clear();
    Click("cmdFinish");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Export Wizard - Error");
    EXPECT_EQ(boxes_.Boxes()[0].prompt, "Unable to export to file '" + Path("old.csv") +
                                            "'\r\n\r\nPlease ensure that the file is not open prior to exporting.");
    EXPECT_EQ(Read_File(Path("old.csv")), "old contents\r\n");
    // The wizard closes after a failed run as it does after a good one; only a cancelled run keeps
    // it open.
    EXPECT_FALSE(w.Loaded());
}

TEST_P(ExportWizard, AnUnwritableDestinationIsReportedWithNoCompletion) {
    Add_Time_Profile();
    Open();
    // The folder is never made. The preview still works, as it does not touch the destination, so
    // the failure comes at Finish.
    const std::string path = Path("no such folder") + "/time.csv";
    To_Preview(path);
    boxes_.Clear();
    Click("cmdFinish");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Export Wizard - Error");
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the message and leaves the rest free.
    EXPECT_EQ(boxes_.Boxes()[0].prompt.rfind("Unable to export to file '" + path + "'", 0), 0u);
    EXPECT_FALSE(Has_Title("Export Complete"));
}

TEST_P(ExportWizard, CancelDuringARunStopsItAndKeepsTheEarlierFile) {
    Add_Time_Profile();
    More_Time(100, 700);
    Write_File(Path("old.csv"), "old contents\r\n");
    frmExport& w = Open();
    To_Preview(Path("old.csv"));
    EXPECT_EQ(Detail(), "The current selections will export 605 records.");
    int events = 0;
    // The first hook is left empty. The second is called from within the run, and its click on
    // Cancel therefore arrives while Finish is still at work further up the stack.
    w.Run_Hooks({{}, [&] {
                     ++events;
                     Click("cmdCancel");  // as the user would, while the run takes its window events
                     return true;
                 }});
    boxes_.Clear();
    Click("cmdFinish");
    // A single call means that the run stopped at once after the cancel and did not come round to
    // take its events again.
    EXPECT_EQ(events, 1);
    // A stopped run is neither a success nor an error, so it shows no message at all.
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(Read_File(Path("old.csv")), "old contents\r\n");
    // Cancel during a run ends the run and not the wizard, which stays on the preview ready for
    // another try.
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(w.Page(), "PAGE3");
    EXPECT_FALSE(w.Running());
    // Cancel after the run closes the window, as always.
    Click("cmdCancel");
    EXPECT_FALSE(w.Loaded());
}

TEST_P(ExportWizard, CancelledDialogKeepsThePathAndAnExistingFileAsksFirst) {
    Add_Time_Profile();
    Write_File(Path("old.csv"), "old\r\n");
    Open();
    Click("cmdNext");
    Click("cmdNext");
    Click("cmdAddAll");
    Click("cmdNext");
    // The answer is queued before the file is chosen, since the warning about the existing file
    // comes up within that click.
    boxes_.Queue(vb::vbYes);
    Choose_File(Path("old.csv"));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Warning !");
    EXPECT_EQ(Control<ui::TextBox>("txtFilePath").Text().toStdString(), Path("old.csv"));
    // Returns false as for a cancelled dialog, which must leave the path chosen before untouched.
    driver_.On_Dialog("cmmndlgMain.ShowSave", [](ui::Dialog_Request&) { return false; });
    Click("cmdFile");
    EXPECT_EQ(Control<ui::TextBox>("txtFilePath").Text().toStdString(), Path("old.csv"));
    boxes_.Queue(vb::vbNo);
    Choose_File(Path("old.csv"));
    // Refusing to replace the file clears the path, even though the same path had been accepted
    // earlier.
    EXPECT_EQ(Control<ui::TextBox>("txtFilePath").Text().toStdString(), "");
}

TEST_P(ExportWizard, TableExportNeedsItsOwnPermissionAndNeverListsThePassword) {
    struct Case {
        long level;  // on "frmExportTables"; -1 no row
        bool opens;
    };
    const Case cases[] = {{-1, false}, {1, false}, {2, true}};
    // Stores a marker in the password column, so the test can search the exported text for it.
    Execute("UPDATE tblUsers SET Password = '$argon2id$secret-hash' WHERE UserId = 12");
    for (const Case& c : cases) {
        // The permission rows last from case to case, so the old one goes before the new level is
        // added; for -1 no row is left at all.
        Execute("DELETE FROM tblFormPermissions WHERE FormId = 'frmExportTables'");
        if (c.level >= 0) Permit_Form(kAnn, "frmExportTables", c.level);
        boxes_.Clear();
        frmExport& w = Open();
        // Lets events posted during loading run before the window is asked whether it is still
        // open.
        QApplication::processEvents();
        EXPECT_EQ(w.Loaded(), c.opens) << c.level;
        if (!c.opens) {
            // SetUp removed the profiles, so without the table permission nothing is left to
            // export; the user gets this one message and the window closes.
            ASSERT_EQ(boxes_.Boxes().size(), 1u);
            EXPECT_EQ(boxes_.Boxes()[0].prompt,
                      "There is nothing you are permitted to export.  Please contact a system administrator.");
            continue;
        }
        // Type 2 is export by table and type 1 export by profile. With no profiles in the database
        // the wizard begins on tables and turns the profile list off.
        EXPECT_EQ(w.ExportType(), 2);
        EXPECT_TRUE(Control<ui::OptionButton>("optTblExport").Value());
        EXPECT_FALSE(Control<ui::ImageCombo>("imgcboProfiles").isEnabled());
        ui::ImageCombo& tables = Control<ui::ImageCombo>("imgcboTable");
        // The number of tables on offer is fixed here, so a table added to or taken from the list
        // has to be changed in this test as well.
        EXPECT_EQ(tables.Count(), 30);
        tables.Select(QStringLiteral("tblUsers"));
        w.imgcboTable_Click();
        const ui::ListItems& left = Control<ui::ListView>("lstvwLeft").ListItems();
        // Without this check an empty list would let the loop below pass without having looked at
        // a single field.
        ASSERT_GT(left.Count(), 3);
        // Items are numbered from 1. The keys are compared in lower case because the engine
        // decides how it spells a column name.
        for (int i = 1; i <= left.Count(); ++i) EXPECT_NE(left.Item(i).Key().toLower(), QStringLiteral("password"));
        Click("cmdNext");
        EXPECT_EQ(w.Page(), "PAGE1");  // no filters page for a table
        Click("cmdAddAll");
        Click("cmdNext");
        Choose_File(Path("users.csv"));
        Click("cmdNext");
        Click("cmdFinish");
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        const std::string text = Read_File(Path("users.csv"));
        // The user's name must be in the file, which proves that rows were written and gives the
        // search for the missing hash its meaning.
        EXPECT_NE(text.find("ann"), std::string::npos);
        EXPECT_EQ(text.find("secret-hash"), std::string::npos);
        // The statement must list its columns by name; a star would bring back the password
        // whatever the field list shows.
        EXPECT_EQ(w.Export_SQL().find('*'), std::string::npos);
    }
}

TEST_P(ExportWizard, FieldChooserAndPageChecks) {
    Add_Time_Profile();
    frmExport& w = Open();
    Click("cmdNext");
    Click("cmdNext");
    ASSERT_EQ(w.Page(), "PAGE1");
    Click("cmdNext");  // nothing exported yet
    EXPECT_EQ(w.Page(), "PAGE1");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Error...");
    ui::ListView& left = Control<ui::ListView>("lstvwLeft");
    ui::ListView& right = Control<ui::ListView>("lstvwRight");
    // The third field shows its heading without the prefix, while its key is still the alias from
    // the SELECT list.
    EXPECT_EQ(left.ListItems().Item(3).Text().toStdString(), "WorkDate");
    EXPECT_EQ(left.ListItems().Item(3).Key().toLower().toStdString(), "qxdt_workdate");  // as the engine names it
    Click("cmdAddAll");
    EXPECT_EQ(left.ListItems().Count(), 0);
    ASSERT_EQ(right.ListItems().Count(), 3);
    // The second field is selected and its handler called, then one click moves it from place 2 to
    // place 1. At the top it can go no higher, so the Up button turns itself off.
    right.SelectedItem(&right.ListItems().Item(2));
    w.lstvwRight_Click();
    Click("cmdExpFieldUp");
    EXPECT_EQ(right.ListItems().Item(1).Text().toStdString(), "TimeInMins");
    EXPECT_FALSE(Control<QPushButton>("cmdExpFieldUp").isEnabled());
    Click("cmdBack");
    EXPECT_EQ(w.Page(), "FILTERS");
    // Goes right back to the first page and then forward three times. Reaching PAGE2 shows that
    // the chosen fields survived the way back, because PAGE1 refuses to go on without any.
    Click("cmdBack");
    Click("cmdNext");
    Click("cmdNext");
    Click("cmdNext");
    ASSERT_EQ(w.Page(), "PAGE2");
    boxes_.Clear();
    Click("cmdNext");  // no destination
    EXPECT_EQ(w.Page(), "PAGE2");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Export Wizard");
}

// With HV_SCREENSHOTS naming a folder, the first, field and preview pages
// are saved there (docs/screenshots/ in the project).
TEST_P(ExportWizard, Screenshots) {
    const char* folder = std::getenv("HV_SCREENSHOTS");
    // The suite runs once for each engine, so the pictures are taken for the "file" engine only
    // and are not overwritten by the others.
    if (!folder || !*folder || GetParam() != "file") GTEST_SKIP() << "HV_SCREENSHOTS names no folder";
    const QString to = QString::fromUtf8(folder) + "/";
    Add_Time_Profile();
    Add_Profile(2, "Clients", "ClientID, ClientName, Active", "tblClients", "");
    // Adds 31 lines, so that the preview page is pictured with its full twenty lines.
    More_Time(100, 130);
    frmExport& w = Open();
    const auto save = [&](const char* name) {
        // The form is shown and its events handled before the grab, so that the picture has the
        // layout and contents of a window on screen.
        w.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(to + QString::fromLatin1(name)));
    };
    save("export-wizard.png");
    Click("cmdNext");
    Click("cmdNext");
    ui::ListView& left = Control<ui::ListView>("lstvwLeft");
    left.SelectedItem(&left.ListItems().Item(1));
    Click("cmdAddOne");
    left.ListItems().Item(2).Selected(true);
    Click("cmdAddOne");
    Control<ui::CheckBox>("chkIncludeHeaders").Value(1);
    save("export-fields.png");
    Click("cmdAddAll");
    Click("cmdNext");
    Control<ui::OptionButton>("optDoubleQuote").click();
    Choose_File(Path("time.csv"));
    Click("cmdNext");
    save("export-preview.png");
}

// Without this line GoogleTest would not run the parameterised tests of this suite. Each runs once
// for every engine listed, under a name made from that engine.
INSTANTIATE_TEST_SUITE_P(Engines, ExportWizard, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// The profiles a new database carries, as a user meets them.
class DefaultProfiles : public ExportWizard {
protected:
    // The constructor runs before SetUp, which is the only moment early enough to keep the
    // profiles from being deleted.
    DefaultProfiles() { keep_default_profiles_ = true; }

    void SetUp() override {
        ExportWizard::SetUp();
        // The base SetUp can have stopped early on its own checks, and the rows below need the
        // database it prepares.
        if (IsSkipped() || HasFatalFailure()) return;
        Expense(6, 1, 40, 400, 4000, 0, 30.0);  // ann's, on 6 March
        Time(6, 2, 30, 300, 3000, vb::DateSerial(2003, 3, 20), 90);  // otto's, on a project ann may see
    }

    // The values pick the profile in the combo box and also index the table of unfiltered counts,
    // so the two have to be kept in step.
    enum Profile { kTime = 1, kClaims = 2, kHierarchy = 3 };

    frmExport& Open_On(Profile profile) {
        frmExport& w = Open();
        Control<ui::ImageCombo>("imgcboProfiles").Select(static_cast<int>(profile));
        w.imgcboProfiles_Click();
        return w;
    }
    // The rows the wizard's export query returns, some of their columns
    // ordered by the first.
    std::string Exported(const std::string& columns) {
        // The statement is set in brackets as a subquery, so the line breaks at its end are
        // stripped first. Sorting by the first column fixes the order of the rows, and for this
        // the cases choose a first column whose values differ.
        std::string sql = window_->Export_SQL();
        while (!sql.empty() && (sql.back() == '\n' || sql.back() == '\r')) sql.pop_back();
        return Rows("SELECT " + columns + " FROM (" + sql + ") q ORDER BY 1");
    }
    // Has the engine count the rows of the wizard's present statement, so a filter can be checked
    // without going through the pages to the preview.
    long Exported_Count() { return vb::CLng(Value(Export_Query::Count_Query(window_->Export_SQL()))); }
    // Builds the resource that a finder returns, with the id and the name filled in.
    static std::shared_ptr<clsResource> Resource(long id, const char* name) {
        auto r = std::make_shared<clsResource>();
        r->ResourceID = id;
        r->ResourceName = vb::Variant(std::string(name));
        return r;
    }
};

TEST_P(DefaultProfiles, EachOpensWithTheFiltersItNamesAndItsFields) {
    struct Case {
        Profile profile;
        const char* description;
        std::array<bool, 5> filters;  // resource, client, project, phase, task
        bool dates;
        const char* fields;
    };
    // A project hierarchy belongs to no resource and has no date, so that profile alone has the
    // resource filter and the date range turned off.
    const Case cases[] = {
        {kTime, "Time Booked", {true, true, true, true, true}, true,
         "Resource,Client,Project,Phase,Task,WorkDate,Minutes,Charge,Cost,Description"},
        {kClaims, "Expense Claims", {true, true, true, true, true}, true,
         "Resource,ExpDate,Client,Project,Category,Description,Amount,Tax,ExpenseValue,State"},
        {kHierarchy, "Project Hierarchy", {false, true, true, true, true}, false,
         "Client,Project,Phase,Task,ProjectActive,TaskActive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        frmExport& w = Open_On(c.profile);
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        ui::ImageCombo& profiles = Control<ui::ImageCombo>("imgcboProfiles");
        EXPECT_EQ(profiles.Count(), 3);
        EXPECT_EQ(profiles.SelectedItem().Text.toStdString(), c.description);
        // The order must match the five flags in each case, as both are read with the same index.
        const Report_Filter_Rows::Level levels[] = {Report_Query::lvlResource, Report_Query::lvlClient,
                                              Report_Query::lvlProject, Report_Query::lvlPhase, Report_Query::lvlTask};
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(w.Filters().Button(levels[i])->isEnabled(), c.filters[i]) << i;
        EXPECT_EQ(Control<ui::CheckBox>("chkUseDateRange").isEnabled(), c.dates);
        EXPECT_FALSE(w.DateIsText());
        std::string fields;
        const ui::ListItems& left = Control<ui::ListView>("lstvwLeft").ListItems();
        // Joins the headings in list order, so one comparison covers the names, their number and
        // their order.
        for (int i = 1; i <= left.Count(); ++i) fields += (i > 1 ? "," : "") + left.Item(i).Text().toStdString();
        EXPECT_EQ(fields, c.fields);
        w.Unload();
    }
}

TEST_P(DefaultProfiles, EachFilterAndTheDateRangeNarrowTheRows) {
    struct Case {
        Profile profile;
        std::optional<Report_Filter_Rows::Level> level;  // none: the date range 1 to 5 March, 1 to 31 for time
        long expected;
    };
    // The expected counts follow from the finders below. For time, client 4 and project 40 leave
    // the one line on Bravo, phase 300 and task 3000 leave the two on Alpha, and March leaves out
    // the line of 1 April. For claims, 1 to 5 March leaves out the one of 6 March.
    const Case cases[] = {
        // ann's time: lines 1 (31 March) and 2 (1 April) on Acme/Alpha, 4 (10 March) on Beta Ltd/Bravo.
        {kTime, std::nullopt, 2},
        {kTime, Report_Query::lvlResource, 3},
        {kTime, Report_Query::lvlClient, 1},
        {kTime, Report_Query::lvlProject, 1},
        {kTime, Report_Query::lvlPhase, 2},
        {kTime, Report_Query::lvlTask, 2},
        // ann's claims: 1 on Acme/Alpha (1 March), 6 on Beta Ltd/Bravo (6 March).
        {kClaims, std::nullopt, 1},
        {kClaims, Report_Query::lvlResource, 2},
        {kClaims, Report_Query::lvlClient, 1},
        {kClaims, Report_Query::lvlProject, 1},
        {kClaims, Report_Query::lvlPhase, 1},
        {kClaims, Report_Query::lvlTask, 1},
        // ann's projects: Alpha and Bravo, a task each.
        {kHierarchy, Report_Query::lvlClient, 1},
        {kHierarchy, Report_Query::lvlProject, 1},
        {kHierarchy, Report_Query::lvlPhase, 1},
        {kHierarchy, Report_Query::lvlTask, 1},
    };
    // Beta Ltd's project, phase and task for the client and project
    // filters; Acme's phase and task; ann herself.
    Report_Filter_Rows::Finders finders;
    // The finders ignore their arguments and give fixed answers in place of the search windows.
    finders.resource = [](bool, long) { return Resource(1, "Ann Archer"); };
    finders.client = [](bool, long) { return Client(4, "Beta Ltd"); };
    finders.project = [](long, bool, long) { return Project(4, 40, "Bravo"); };
    finders.phase = [](long, bool, bool, long) { return Phase(3, 30, 300, "Design"); };
    finders.task = [](long, bool, long) { return Task(3, 30, 300, 3000, "Draw"); };
    // Indexed by profile, whose numbers start at 1, so the first entry only fills the place of 0.
    // The counts are three time lines, two claims and two projects.
    const long unfiltered[] = {0, 3, 2, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.profile) + " / " + (c.level ? std::to_string(*c.level) : "dates"));
        frmExport& w = Open_On(c.profile);
        // Checks the full count first, so that a smaller one afterwards is known to come from the
        // filter.
        EXPECT_EQ(Exported_Count(), unfiltered[c.profile]);
        // Each case has a new window, so the finders are handed over again every time.
        w.Filters().Finder(finders);
        if (!c.level) {
            Control<ui::CheckBox>("chkUseDateRange").Value(1);
            w.chkUseDateRange_Click();
            Control<ui::DTPicker>("dtpDateFrom").Value(vb::Variant(vb::DateSerial(2003, 3, 1)));
            Control<ui::DTPicker>("dtpDateTo").Value(vb::Variant(vb::DateSerial(2003, 3, c.profile == kTime ? 31 : 5)));
        } else {
            w.Filters().Search(*c.level);
        }
        // The statement is built from the filters as they now stand, with no change of page in
        // between.
        EXPECT_EQ(Exported_Count(), c.expected) << w.Export_SQL();
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        w.Unload();
    }
}

TEST_P(DefaultProfiles, AUserSeesOnlyTheResourcesAndProjectsTheUserMaySee) {
    // SetUp gave the permission to ann only; without a row of his own otto could not open the
    // wizard.
    Permit_Form(kOther, "frmExport", 2);
    struct Case {
        const char* who;
        long user;
        bool otto_in_anns_group;
        Profile profile;
        const char* columns;
        const char* rows;
    };
    // A row is shown only when the user may see both its resource and its project. With otto's
    // group ann gains his 90 minutes on Alpha and his claim of 20, but not his 120 minutes or his
    // claim of 80, which are on Hidden. The empty places after Vault are the phase and task it
    // does not have.
    const Case cases[] = {
        {"ann", kAnn, false, kTime, "Minutes, Resource, Project", "30/Ann Archer/Alpha;45/Ann Archer/Bravo;60/Ann Archer/Alpha;"},
        {"ann", kAnn, false, kClaims, "Amount, Resource, Project, State", "10/Ann Archer/Alpha/Approved;30/Ann Archer/Bravo/Open;"},
        {"ann", kAnn, false, kHierarchy, "Project, Client, Phase, Task", "Alpha/Acme/Design/Draw;Bravo/Beta Ltd/Build/Lay;"},
        // otto: his own resource on Acme's two projects, and Secret Co's Vault without phases.
        {"otto", kOther, false, kTime, "Minutes, Resource, Project", "90/Otto Other/Alpha;120/Otto Other/Hidden;"},
        {"otto", kOther, false, kClaims, "Amount, Resource, Project", "80/Otto Other/Hidden;"},
        {"otto", kOther, false, kHierarchy, "Project, Client, Phase, Task", "Alpha/Acme/Design/Draw;Hidden/Acme/Secret/Spy;Vault/Secret Co//;"},
        // otto's group assigned to ann: his time and claims on her projects too.
        {"ann, otto's group", kAnn, true, kTime, "Minutes, Resource", "30/Ann Archer;45/Ann Archer;60/Ann Archer;90/Otto Other;"},
        {"ann, otto's group", kAnn, true, kClaims, "Amount, Resource", "10/Ann Archer;20/Otto Other;30/Ann Archer;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " / " + std::to_string(c.profile));
        // Both halves of the group assignment are undone before each case, so that a case does not
        // depend on the one before it.
        Execute("DELETE FROM tblUserResourceGroups");
        Execute("UPDATE tblResources SET ResourceGroupId = 0");
        if (c.otto_in_anns_group) {
            // Two links are needed: otto's resource is put in group 7, and ann is given that
            // group.
            Execute("UPDATE tblResources SET ResourceGroupId = 7 WHERE ResourceId = 2");
            Insert("tblUserResourceGroups", {{"UserId", kAnn}, {"GroupId", 7L}});
        }
        // The user has to be set before the window opens, as the profiles' rows depend on who is
        // signed in.
        client_.User(c.user, c.user == kAnn ? "ann" : "otto");
        frmExport& w = Open_On(c.profile);
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        EXPECT_EQ(Exported(c.columns), c.rows);
        w.Unload();
    }
}

TEST_P(DefaultProfiles, AUserWhoMayNotExportTablesIsOfferedTheProfiles) {
    boxes_.Clear();
    frmExport& w = Open();
    // Were the wizard to close itself through a posted event, it would do so here, before Loaded
    // is checked.
    QApplication::processEvents();
    EXPECT_TRUE(w.Loaded());
    EXPECT_FALSE(w.Tables_Permitted());
    // The message after the check is evaluated only on failure, when there is at least one box, so
    // reading the first is in range.
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].prompt;
    EXPECT_EQ(w.ExportType(), 1);
    EXPECT_TRUE(Control<ui::ImageCombo>("imgcboProfiles").isEnabled());
    EXPECT_FALSE(Control<ui::OptionButton>("optTblExport").isEnabled());
    Click("cmdNext");
    EXPECT_EQ(w.Page(), "FILTERS");
}

TEST_P(DefaultProfiles, TimeBookedWritesItsLinesToTextAndWorkbook) {
    // The last comma is followed by an empty Description. Ann's 60 minutes come out with a charge
    // of 120 and a cost of 60.
    const std::string line = "Ann Archer,Acme,Alpha,Design,Draw,31/03/2003,60,120,60,";
    for (const char* file : {"time.csv", "time.xlsx"}) {
        SCOPED_TRACE(file);
        frmExport& w = Open_On(kTime);
        Control<ui::CheckBox>("chkIncludeHeaders").Value(1);
        To_Preview(Path(file));
        // All three lines are exported, the one of 1 April too, because no date range is set.
        EXPECT_EQ(Detail(), "The current selections will export 3 records.");
        Click("cmdFinish");
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        EXPECT_FALSE(w.Loaded());
        if (std::string(file) == "time.csv") {
            const std::string text = Read_File(Path(file));
            EXPECT_EQ(text.rfind("Resource,Client,Project,Phase,Task,WorkDate,Minutes,Charge,Cost,Description\r\n", 0), 0u)
                << text;
            EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << text;
            EXPECT_NE(text.find("\r\nAnn Archer,Beta Ltd,Bravo,Build,Lay,10/03/2003,45,90,45,\r\n"), std::string::npos)
                << text;
            // The header row and three records.
            EXPECT_EQ(Read_Delimited(text, ',', '"').size(), 4u);
            continue;
        }
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), QString::fromStdString(Path(file)),
                                              QStringLiteral("xl/worksheets/sheet1.xml")});
        ASSERT_TRUE(unzip.waitForFinished(10000));
        const std::string sheet = unzip.readAllStandardOutput().toStdString();
        // Text cells may be held in the sheet or in the workbook's table of shared strings, so a
        // second unzip fetches that table and the words are looked for in both.
        QProcess strings;
        strings.start(QStringLiteral("unzip"), {QStringLiteral("-p"), QString::fromStdString(Path(file)),
                                                QStringLiteral("xl/sharedStrings.xml")});
        ASSERT_TRUE(strings.waitForFinished(10000));
        const std::string texts = sheet + strings.readAllStandardOutput().toStdString();
        for (const char* text : {"Resource", "Minutes", "Ann Archer", "Beta Ltd", "Draw"})
            EXPECT_NE(texts.find(text), std::string::npos) << text;
        // 60 minutes on 31 March 2003 (serial 37711) and 45 on 10 March (37690), as numbers.
        for (const char* value : {"<v>60</v>", "<v>37711</v>", "<v>45</v>", "<v>37690</v>"})
            EXPECT_NE(sheet.find(value), std::string::npos) << value;
    }
}

// Tests are instantiated by suite, so this fixture needs a line of its own. The tests of its base
// class are not run again with the default profiles kept.
INSTANTIATE_TEST_SUITE_P(Engines, DefaultProfiles, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
