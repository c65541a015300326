// The export wizard's sources (profiles and the table catalogue), its
// filters and the run.  The field query reads one row by the kind's row
// limit; whether the date column is text follows the column's declared
// type, so a date the file database keeps as text still counts as a date.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "Report_Filter_Rows.h"
#include "ado/Connection.h"
#include "ado/Reader.h"
#include "frmExport.h"
#include "modGeneral.h"
#include "services/core/clsExportProfile.h"
#include "services/core/clsUserPermission.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/ImageCombo.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/OptionButton.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace {

using Level = Report_Filter_Rows::Level;

// m_Load_Fields keeps this answer in m_blnDateIsText, from which it reaches both builders of
// filter conditions, m_Add_Filter_SQL and Export_SQL.
bool Is_Text_Type(ado::DataTypeEnum type) {
    return type == ado::adVarChar || type == ado::adLongVarChar || type == ado::adVarWChar ||
           type == ado::adLongVarWChar || type == ado::adChar;
}

// Brings its own leading space, so callers append it straight to the number: 1 gives "1 record",
// while 0 and 2 give "0 records" and "2 records".
std::string Plural(long n) { return n == 1 ? " record" : " records"; }

}  // namespace

// The permission and the profiles are fetched before the lists are filled, since the refusal below
// and the filling both depend on them.
void frmExport::Form_Load() {
    modGeneral::Centre_Form(*this, session_.Main_Window());
    m_strPage = "INTRO";
    m_strDelimiter = ",";
    m_strQualifier.clear();
    clsSystemManager& manager = session_.System_Manager();
    // A result of 2 is what opens table export; any other value leaves it off for the life of the
    // window unless the flag is set again.
    tables_permitted_ = manager.User_Has_Form_Permisison(session_.UserId(), "frmExportTables") == 2;
    Client_Trap(".frmExport.Form_Load", [&] { m_colProfiles = manager.Get_Export_Profiles(session_.UserId()); });
    // A load that gave nothing becomes an empty collection, so the Count() tests and the loop in
    // m_Refresh_Filters need no null check.
    if (!m_colProfiles) m_colProfiles = std::make_shared<colExportProfiles>();
    // 1 is a profile export and 2 a table export. It is set before any field is loaded because
    // m_Load_Fields reads it.
    m_intExportType = 1;
    dtpDateFrom_->Value(vb::Variant(vb::Today()));
    dtpDateTo_->Value(vb::Variant(vb::Today()));
    // The first page alone, even for the moment a refused wizard stands
    // open behind its message: the pages lie on one another.
    m_Size_Pages();
    Show_Page("INTRO");
    // One source is enough to go on: profiles without the table permission, or the permission
    // without profiles. The refusal needs both to be missing.
    if (m_colProfiles->Count() == 0 && !tables_permitted_) {
        Nothing_To_Export();
        return;
    }
    // Comes before m_Refresh_Filters because both may fill the left list. With a profile present,
    // its fields replace the table's; without one, the first table's fields stay for the table
    // export.
    if (tables_permitted_) Populate_Table();
    m_Refresh_Filters();
    cmdBack_->setEnabled(false);
    cmdFinish_->setEnabled(false);
    cmdNext_->setEnabled(true);
    cmdExpFieldUp_->setEnabled(false);
    cmdExpFieldDown_->setEnabled(false);
}

// The queued call is bound to this form, so Qt drops it if the form is destroyed first. Form_Load
// returns straight after this method and leaves the rest of the window unfilled.
void frmExport::Nothing_To_Export() {
    vb::MsgBox("There is nothing you are permitted to export.  Please contact a system administrator.",
               vb::vbExclamation, "Export Wizard");
    // Closed once the load has ended.
    QMetaObject::invokeMethod(this, [this] { Unload(); }, Qt::QueuedConnection);
}

// The table's name is the item's key and the display name merely its text. imgcboTable_Click,
// Export_SQL and Run_Options read the key back as the table to query.
void frmExport::Populate_Table() {
    imgcboTable_->Clear();
    for (const Export_Query::Table_Entry& entry : Export_Query::Tables())
        imgcboTable_->Add(0, QString::fromLatin1(entry.table), QString::fromLatin1(entry.display),
                          QString::fromLatin1(entry.image));
    // Items count from 1, so this is the same entry as front() on the next line. The catalogue
    // must hold at least one table, as front() of an empty container is undefined.
    imgcboTable_->Select(1);
    m_Load_Fields(Export_Query::Tables().front().table);
}

// Fills the profile list if it is still empty, so a repeated call adds no duplicates, then picks
// the first profile or falls back to table export.
void frmExport::m_Refresh_Filters() {
    if (imgcboProfiles_->Count() == 0) {
        imgcboProfiles_->Clear();
        for (long i = 1; i <= m_colProfiles->Count(); ++i) {
            const clsExportProfile& profile = *m_colProfiles->Item(i);
            // The key is "P" and the profile's number, so number 12 becomes "P12".
            // imgcboProfiles_Click looks the profile up in m_colProfiles by this same text, so the
            // two forms must agree.
            imgcboProfiles_->Add(0, QString::fromStdString("P" + std::to_string(profile.ProfileID)),
                                 QString::fromStdString(profile.Description), QStringLiteral("Global"));
        }
    }
    if (imgcboProfiles_->Count() == 0) {
        // No profile: table export, which needs its own permission.
        if (!tables_permitted_) return;
        optTblExport_->setEnabled(true);
        optTblExport_->Value(true);
        // The button's value is set first, because this handler returns at once while the option
        // is not chosen.
        optTblExport_Click();
        return;
    }
    // The selection has to exist before the handler runs, as it returns early without one.
    imgcboProfiles_->Select(1);
    imgcboProfiles_Click();
}

void frmExport::imgcboProfiles_Click() {
    if (!imgcboProfiles_->Has_Selection()) return;
    const std::string key = imgcboProfiles_->SelectedItem().Key.toStdString();
    Client_Trap(".frmExport.imgcboProfiles_Click", [&] {
        // Assigned before the two calls below: m_Set_Filters reads the profile's columns, and
        // m_Load_Fields its date column.
        m_objProfile = m_colProfiles->Item(key);
        m_Set_Filters();
        m_Load_Fields(Export_Query::Field_Source(*m_objProfile));
    });
    // The chosen fields came from the earlier source. Left in place, their keys would go into the
    // next run's options although the new source may not have them.
    lstvwRight_->ListItems().Clear();
}

void frmExport::imgcboTable_Click() {
    if (!imgcboTable_->Has_Selection() || !tables_permitted_) return;
    m_Load_Fields(imgcboTable_->SelectedItem().Key.toStdString());
    lstvwRight_->ListItems().Clear();
}

// Switches Export_SQL and Run_Options to their table branches through m_intExportType. The field
// lists are not touched; when m_Refresh_Filters calls this at load, Populate_Table has already
// filled the left one.
void frmExport::optTblExport_Click() {
    if (!optTblExport_->Value() || !tables_permitted_) return;
    m_intExportType = 2;
    imgcboProfiles_->setEnabled(false);
    imgcboTable_->setEnabled(true);
}

// A filter is offered when the profile names a column for it. A profile with just Client_Field and
// Date_Field filled leaves the client button and the date range box enabled and disables the other
// four buttons.
void frmExport::m_Set_Filters() {
    if (!m_objProfile) return;
    const std::pair<Level, const std::string*> rows[] = {
        {Report_Query::lvlResource, &m_objProfile->Resouce_Field},
        {Report_Query::lvlClient, &m_objProfile->Client_Field},
        {Report_Query::lvlProject, &m_objProfile->Project_Field},
        {Report_Query::lvlPhase, &m_objProfile->Phase_Field},
        {Report_Query::lvlTask, &m_objProfile->Task_Field},
    };
    for (const auto& [level, column] : rows) filters_->Button(level)->setEnabled(!column->empty());
    chkUseDateRange_->setEnabled(!m_objProfile->Date_Field.empty());
}

// Takes either a table's name or the text of a query, and offers the columns that reading it
// reports.
void frmExport::m_Load_Fields(const std::string& p_strSource) {
    for (ui::ListView* list : {lstvwLeft_, lstvwRight_}) list->Column_Width(1, ui::Pixels_To_Twips(list->width()) - 90);
    lstvwLeft_->ListItems().Clear();
    // Cleared before the read, so a table source, or a read that fails, does not keep the previous
    // profile's answer.
    m_blnDateIsText = false;
    // The test is case-sensitive: a source holding "SELECT" in capitals counts as a query,
    // anything else as a table name whose secret columns are screened out below.
    const bool table = p_strSource.find("SELECT") == std::string::npos;
    Client_Trap(".frmExport.m_Load_Fields", [&] {
        ado::Connection& connection = *session_.System_Manager().DatabaseConnection();
        ado::Reader reader = connection.Read(Export_Query::One_Row(p_strSource, session_.System_Manager().DatabaseType()));
        ui::ListItems& left = lstvwLeft_->ListItems();
        // Just the reader's column names and types are used; no row is fetched here. Its columns
        // count from 0, the list's items from 1.
        for (int i = 0; i < reader.FieldCount(); ++i) {
            const std::string& name = reader.Name(i);
            // Secret columns (a password hash) are never offered.
            if (table && Export_Query::Is_Secret_Column(p_strSource, name)) continue;
            // The key keeps the column's name as the reader gives it, while the text is the
            // readable form. Export_SQL builds its column list from the keys, and Run_Options
            // passes on both.
            left.Add(0, QString::fromStdString(name),
                     QString::fromStdString(Export_Query::Display_Name(Export_Query::Spelling(p_strSource, name))));
        }
        // Text dates matter to a profile's date condition alone, so table exports and profiles
        // without a date column skip the lookup. The type is taken while the reader is still open.
        if (m_intExportType == 1 && m_objProfile && !m_objProfile->Date_Field.empty()) {
            const int column = reader.Field_Index(Export_Query::Date_Column(m_objProfile->Date_Field));
            m_blnDateIsText = Is_Text_Type(reader.Type(column));
        }
        reader.Close();
        if (left.Count() > 0) lstvwLeft_->SelectedItem(&left.Item(1));
    });
}

// The dates are copied even when the range is unticked, so whoever takes the result must go by
// use_dates and not by the dates themselves.
Export_Query::Filters frmExport::Filter_Choice() const {
    Export_Query::Filters f;
    f.resource = filters_->Id(Report_Query::lvlResource);
    f.client = filters_->Id(Report_Query::lvlClient);
    f.project = filters_->Id(Report_Query::lvlProject);
    f.phase = filters_->Id(Report_Query::lvlPhase);
    f.task = filters_->Id(Report_Query::lvlTask);
    f.use_dates = chkUseDateRange_->Value() == 1;
    f.from = vb::CDate(dtpDateFrom_->Value());
    f.to = vb::CDate(dtpDateTo_->Value());
    return f;
}

// Extends the caller's text in place; without a profile it is left as it was.
void frmExport::m_Add_Filter_SQL(std::string& r_strSQL, bool p_blnHasWhere) const {
    if (!m_objProfile) return;
    Export_Query::Add_Filter_SQL(r_strSQL, p_blnHasWhere, *m_objProfile, Filter_Choice(), m_blnDateIsText,
                                 session_.System_Manager().DatabaseType());
}

// A table export names its columns in the query itself. A profile's query is built without the
// chosen fields, which reach the run through Run_Options instead.
std::string frmExport::Export_SQL() const {
    const ui::ListItems& right = lstvwRight_->ListItems();
    if (m_intExportType == 2) {
        // Only the exported columns, by name: never "*", never a secret one.
        const std::string table = imgcboTable_->SelectedItem().Key.toStdString();
        std::vector<std::string> columns;
        // Walks the right list from top to bottom, so its order becomes the column order.
        // m_Load_Fields has already left secret columns out; this tests the keys again where the
        // query is made.
        for (int i = 1; i <= right.Count(); ++i) {
            const std::string column = right.Item(i).Key().toStdString();
            if (!Export_Query::Is_Secret_Column(table, column)) columns.push_back(column);
        }
        return Export_Query::Table_Query(table, columns);
    }
    // No profile gives an empty query text.
    if (!m_objProfile) return {};
    return Export_Query::Profile_Query(*m_objProfile, Filter_Choice(), m_blnDateIsText,
                                       session_.System_Manager().DatabaseType());
}

Export_Run::Options frmExport::Run_Options() const {
    Export_Run::Options options;
    const ui::ListItems& right = lstvwRight_->ListItems();
    // Left empty for a profile export, which also serves as the mark below that no secret-column
    // test applies.
    const std::string table = m_intExportType == 2 ? imgcboTable_->SelectedItem().Key.toStdString() : std::string();
    for (int i = 1; i <= right.Count(); ++i) {
        const std::string key = right.Item(i).Key().toStdString();
        if (!table.empty() && Export_Query::Is_Secret_Column(table, key)) continue;
        options.fields.push_back({key, right.Item(i).Text().toStdString()});
    }
    // One character is taken: "||" gives '|', and an empty setting falls back to a comma. An empty
    // qualifier becomes '\0' on the next line.
    options.delimiter = m_strDelimiter.empty() ? ',' : m_strDelimiter.front();
    options.qualifier = m_strQualifier.empty() ? '\0' : m_strQualifier.front();
    options.headers = chkIncludeHeaders_->Value() == 1;
    options.kind = session_.System_Manager().DatabaseType();
    return options;
}

std::string frmExport::m_Get_Header_Line() const { return Export_Run::Header_Line(Run_Options()); }

// Returns true for a completed run alone, and r_lngRecords stays 0 otherwise. A failure shows its
// message here; callers recognise a stop by stop_requested_.
bool frmExport::m_Export(bool p_blnPreview, std::string& r_strPreview, long& r_lngRecords) {
    r_lngRecords = 0;
    const std::string path = txtFilePath_->Text().toStdString();
    Export_Run::Result result;
    {
        // Lives in the inner block, so it is gone before the failure message waits for the user.
        ui::Hourglass hourglass;
        running_ = true;
        // A stop left over from an earlier run would otherwise end this one at its first call of
        // the events hook.
        stop_requested_ = false;
        prbarEnd_->Value(0);
        prbarEnd_->setVisible(true);
        Export_Run::Hooks hooks;
        hooks.percent = [this](int percent) {
            prbarEnd_->Value(percent);
            if (extra_hooks_.percent) extra_hooks_.percent(percent);
        };
        // Handling events lets a click arrive in mid-run, so the flag is read after processEvents.
        // The extra hook can stop the run as well, by returning false.
        hooks.events = [this] {
            if (extra_hooks_.events && !extra_hooks_.events()) stop_requested_ = true;
            QApplication::processEvents();
            return !stop_requested_;
        };
        ado::Connection& connection = *session_.System_Manager().DatabaseConnection();
        // The query and options are copied before the run starts, so clicks handled during it
        // cannot change what is exported.
        const std::string sql = Export_SQL();
        const Export_Run::Options options = Run_Options();
        result = p_blnPreview ? Export_Run::Preview(connection, sql, options, r_strPreview, hooks)
                              : Export_Run::Write(connection, sql, options, path, hooks);
        prbarEnd_->setVisible(false);
        running_ = false;
    }
    if (result.outcome == Export_Run::Outcome::Failed)
        vb::MsgBox("Unable to export to file '" + path + "'\r\n\r\nPlease ensure that the file is not open prior to "
                   "exporting.",
                   vb::vbExclamation, Caption().toStdString() + " - Error");
    if (result.outcome != Export_Run::Outcome::Done) return false;
    r_lngRecords = result.records;
    return true;
}

// Next and Finish are disabled for the length of the run, because its events hook lets clicks
// through.
void frmExport::Run_Preview() {
    Show_Page("PAGE3");
    txtPreview_->clear();
    lblExportDetail_->clear();
    cmdNext_->setEnabled(false);
    cmdFinish_->setEnabled(false);
    std::string preview;
    long n = 0;
    // Both tests are needed: a run that completed although a stop was asked for still shows its
    // preview.
    if (!m_Export(true, preview, n) && stop_requested_) {
        // Stopped: back to the output page, nothing shown.
        Show_Page("PAGE2");
        m_Set_Wizard_Buttons();
        return;
    }
    if (n < 1) {
        lblFinnish_->setVisible(false);
        lblExportDetail_->setText(QStringLiteral("The selected export options do not produce any records. "
                                                 "If you have added filters please try ammending these values."));
    } else {
        lblFinnish_->setVisible(true);
        lblExportDetail_->setText(
            QString::fromStdString("The current selections will export " + std::to_string(n) + Plural(n) + "."));
    }
    txtPreview_->setPlainText(QString::fromStdString(preview));
    m_Set_Wizard_Buttons();
    // Must follow m_Set_Wizard_Buttons, so that its settings cannot leave Finish enabled with
    // nothing to export.
    if (n == 0) cmdFinish_->setEnabled(false);
}

// The running_ test turns away a click that arrives while a preview or an export is still handling
// events.
void frmExport::cmdFinish_Click() {
    if (running_) return;
    std::string unused;
    long n = 0;
    cmdFinish_->setEnabled(false);
    cmdBack_->setEnabled(false);
    const bool done = m_Export(false, unused, n);
    if (!done && stop_requested_) {
        // Stopped by Cancel: nothing written, the wizard stays on this page.
        cmdFinish_->setEnabled(true);
        cmdBack_->setEnabled(true);
        return;
    }
    if (done)
        vb::MsgBox("Successfuly exported " + std::to_string(n) + Plural(n) + " to file '" +
                       txtFilePath_->Text().toStdString() + "'",
                   vb::vbInformation, "Export Complete");
    // A completed run and a failed one both come here and close the wizard; m_Export has already
    // reported the failure.
    prbarEnd_->setVisible(false);
    Unload();
}

void frmExport::cmdResetFilters_Click() {
    filters_->Clear();
    chkUseDateRange_->Value(0);
    // Called directly so that the date boxes follow the cleared tick.
    chkUseDateRange_Click();
}

// Sets the boxes from the tick's present state instead of toggling them, so calling it twice gives
// the same result. The dates themselves are kept.
void frmExport::chkUseDateRange_Click() {
    const bool on = chkUseDateRange_->Value() == 1;
    dtpDateFrom_->setEnabled(on);
    dtpDateTo_->setEnabled(on);
}
