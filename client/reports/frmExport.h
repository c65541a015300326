// frmExport, "Export Wizard": five pages (source, filters, fields, output,
// preview) that export a profile's query or one table to a delimited text
// file or a workbook.  Raw tables need read-and-write on
// "frmExportTables"; their secret columns are never offered.
#pragma once

#include <memory>
#include <string>

#include "Export_Query.h"
#include "Export_Run.h"
#include "services/core/clsSystemManager.h"
#include "ui/Form.h"

// Declares the wizard window, which keeps the state of one export from the choice of source to the
// finished run. The click handlers change that state: the page, export type, delimiter and
// qualifier are plain members, while the exported fields, filters and destination stay in their
// controls and are read from there. Export_SQL and m_Export work from these choices, so the pages
// have to be built and filled before either is called. The checks and handlers are public, so they
// can be called without a real mouse click.
class Client_Session;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class Report_Filter_Rows;
class clsExportProfile;

namespace ui {
class CheckBox;
class CommonDialog;
class DTPicker;
class ImageCombo;
class ListView;
class OptionButton;
class ProgressBar;
class TextBox;
}  // namespace ui

class frmExport : public ui::Form {
    Q_OBJECT

public:
    explicit frmExport(Client_Session& session, QWidget* parent = nullptr);
    ~frmExport() override;

    // ---- pages and buttons ----
    const std::string& Page() const { return m_strPage; }
    bool Check_Fields1();
    bool m_Check_Destination();
    bool m_File_Exists() const;
    void m_Set_Wizard_Buttons();
    void m_Set_Next_Finish();
    void m_Set_Back_Button();
    void m_Size_Pages();

    // ---- sources ----
    void Populate_Table();
    void m_Refresh_Filters();
    void m_Set_Filters();
    void m_Load_Fields(const std::string& p_strSource);
    int ExportType() const { return m_intExportType; }
    bool DateIsText() const { return m_blnDateIsText; }
    bool Tables_Permitted() const { return tables_permitted_; }

    // ---- filters and the run ----
    void m_Add_Filter_SQL(std::string& r_strSQL, bool p_blnHasWhere) const;
    // The export query of the current source and choices.
    std::string Export_SQL() const;
    bool m_Export(bool p_blnPreview, std::string& r_strPreview, long& r_lngRecords);
    std::string m_Get_Header_Line() const;
    Export_Query::Filters Filter_Choice() const;
    bool Running() const { return running_; }

    // ---- click handlers ----
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdFinish_Click();
    void cmdCancel_Click();
    void cmdFile_Click();
    void cmdAddOne_Click();
    void cmdAddAll_Click();
    void cmdBackOne_Click();
    void cmdBackAll_Click();
    void cmdExpFieldUp_Click();
    void cmdExpFieldDown_Click();
    void lstvwRight_Click();
    void imgcboProfiles_Click();
    void imgcboTable_Click();
    void optTblExport_Click();
    void cmdResetFilters_Click();
    void chkUseDateRange_Click();

    // Dereferences filters_ without a test, which holds because the constructor has already built
    // the filters page.
    Report_Filter_Rows& Filters() { return *filters_; }
    // The run's feedback, for a test that stops a run part-way.
    void Run_Hooks(Export_Run::Hooks hooks) { extra_hooks_ = std::move(hooks); }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void Build_Intro();
    void Build_Filters();
    void Build_Page1();
    void Build_Page2();
    void Build_Page3();
    void Show_Page(const std::string& name);
    void Run_Preview();
    void Set_Up_Down();
    Export_Run::Options Run_Options() const;
    void Move_Left_To_Right(bool all);
    void Move_Right_To_Left(bool all);
    void Move_Exported(int by);
    void Nothing_To_Export();

    // Held by reference and not owned, so the session must outlive the window.
    Client_Session& session_;

    // One of INTRO, FILTERS, PAGE1, PAGE2 and PAGE3. Show_Page sets it together with the visible
    // panel, so assigning it directly would let the two disagree.
    std::string m_strPage = "INTRO";
    // 1 takes the route through the filters page, 2 goes from the source page directly to the
    // fields and back the same way.
    int m_intExportType = 1;
    std::shared_ptr<colExportProfiles> m_colProfiles;
    std::shared_ptr<clsExportProfile> m_objProfile;
    bool m_blnDateIsText = false;
    std::string m_strDatePrefix{Export_Query::kDate_Prefix};
    // Must match the option that Build_Page2 selects at the start, or the page would show a
    // different delimiter from the one in use.
    std::string m_strDelimiter = ",";
    std::string m_strQualifier;
    bool tables_permitted_ = false;
    // Guards against a second action during a run: Next and Back test it and return, Cancel and
    // closing turn into a request to stop.
    bool running_ = false;
    // Raised by Cancel or the close box during a run. Setting it does not end anything by itself;
    // the window stays open meanwhile.
    bool stop_requested_ = false;
    Export_Run::Hooks extra_hooks_;

    // The control pointers from here on have no initial value. The constructor and its Build
    // functions set them, so no method that uses a control may run earlier.
    QWidget* picFirst_;
    QWidget* picFilters_;
    QWidget* picPage1_;
    QWidget* picPage2_;
    QWidget* picPage3_;

    ui::ImageCombo* imgcboProfiles_;
    ui::OptionButton* optTblExport_;
    ui::ImageCombo* imgcboTable_;
    QLabel* lblTable_;

    Report_Filter_Rows* filters_;
    ui::CheckBox* chkUseDateRange_;
    ui::DTPicker* dtpDateFrom_;
    ui::DTPicker* dtpDateTo_;
    QPushButton* cmdResetFilters_;

    ui::ListView* lstvwLeft_;
    ui::ListView* lstvwRight_;
    QPushButton* cmdAddOne_;
    QPushButton* cmdAddAll_;
    QPushButton* cmdBackOne_;
    QPushButton* cmdBackAll_;
    QPushButton* cmdExpFieldUp_;
    QPushButton* cmdExpFieldDown_;
    ui::CheckBox* chkIncludeHeaders_;

    ui::TextBox* txtFilePath_;
    QPushButton* cmdFile_;
    ui::CommonDialog* cmmndlgMain_;

    QPlainTextEdit* txtPreview_;
    ui::ProgressBar* prbarEnd_;
    QLabel* lblExportDetail_;
    QLabel* lblFinnish_;

    QPushButton* cmdBack_;
    QPushButton* cmdNext_;
    QPushButton* cmdFinish_;
    QPushButton* cmdCancel_;
};
