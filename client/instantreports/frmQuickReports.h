// frmQuickReports, "Instant Reports": the designer of one instant report.
// Every change is written into the profile at once; Apply and OK store it
// (SaveDB), Cancel leaves the profile as edited but unsaved.  The pages:
// General (approval, entity and date filters), Parameters (totals, time
// format, expenses), Summary (three summary levels, phase and task names),
// Sub Totals, Field Selection; a sixth, "Report Access", is switched off.
//
// The window is written in three files: set-up, tables, fields and saving
// here (frmQuickReports.cpp, frmQuickReports_Fields.cpp), the summary
// levels (frmQuickReports_Summary.cpp) and the filters, options, Apply and
// Clear (frmQuickReports_Filters.cpp).  The events of each file's controls
// are connected in that file (Connect_Summary_Events,
// Connect_Filter_Events), which the constructor calls.
//
// Setting a combo's, list's, check box's or option's value from code raises
// its Click as a user's choice does; m_blnLoading, m_blnClearing and
// m_blnSkipEntityClick decide which handlers then act.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "Client_Trap.h"
#include "QR_Designer.h"
#include "colQRFields.h"
#include "frmQuickReportPrompt.h"
#include "services/masterdata/clsRVServices.h"
#include "ui/Form.h"
#include "vb/Array2D.h"
#include "vb/Dictionary.h"

class Client_Session;
class QLabel;
class QPushButton;
class clsQuickReport;

namespace ui {
class CheckBox;
class ComboBox;
class DTPicker;
class Frame;
class ListBox;
class OptionButton;
class SSTab;
class TextBox;
}  // namespace ui

class frmQuickReports : public ui::Form, public QR_Designer {
    Q_OBJECT
    Q_PROPERTY(bool UserCanceled READ UserCanceled)
    Q_PROPERTY(bool ChangesPending READ ChangesPending WRITE ChangesPending)

public:
    explicit frmQuickReports(Client_Session& session, QWidget* parent = nullptr);
    ~frmQuickReports() override;

    // ---- what callers use ----
    void LoadReport(std::shared_ptr<clsQuickReport> report) override;
    // A new report (State 3) loaded into the window: the main window's
    // Create New, which cannot name the profile class.
    Q_INVOKABLE void LoadNewReport();
    bool UserCanceled() const override { return m_blnUserCanceled; }
    bool ChangesPending() const;
    void ChangesPending(bool pending) override;
    ui::TextBox& txtQRName() override { return *txtQRName_; }
    const std::shared_ptr<clsQuickReport>& m_objReport() const { return report_; }

    // The five searches of the filters (modFind's by default, for the
    // logged-in user); tests answer them.
    using Finders = frmQuickReportPrompt::Finders;
    Finders& Search() { return finders_; }

    // How Run Report shows its windows (tests replace it): the prompt
    // dialog on the run's profile, false when cancelled; the result window.
    struct Runners {
        std::function<bool(const std::shared_ptr<clsQuickReport>& report)> prompt;
        std::function<void(const std::shared_ptr<clsQuickReport>& report)> result;
    };
    Runners& Run_With() { return runners_; }

    // ---- handlers: set-up, tables, fields, subtotals, name, saving ----
    void cboTables_Click();
    void lstTableFields_DblClick();
    void lstReportFields_Click();
    void lstSubTotalFields_Click();
    void cmdAddField_Click();
    void cmdRemoveReportField_Click();
    void cmdExpFieldUp_Click();
    void cmdExpFieldDown_Click();
    void txtQRName_Change();
    void txtQRName_GotFocus();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdReport_Click();

    // ---- handlers: summary levels (frmQuickReports_Summary.cpp) ----
    void cboSummaryEntityType_Click(int Index);
    void cboSummaryEntities_Click(int Index);

    // ---- handlers: filters, options, Apply, Clear (frmQuickReports_Filters.cpp) ----
    void cboApproval_Click();
    void cboDatesType_Click();
    void dtpDateFrom_Click();
    void dtpDateTo_Click();
    void cmdSearchResource_Click();
    void cmdSearchClient_Click();
    void cmdSearchProject_Click();
    void cmdSearchPhase_Click();
    void cmdSearchTask_Click();
    void chkPromptResource_Click();
    void chkPromptClient_Click();
    void chkPromptProject_Click();
    void chkPromptPhase_Click();
    void chkPromptTask_Click();
    void cboDistinctPhases_Click();
    void cboDisitinctTask_Click();
    void chkPromptPhaseName_Click();
    void chkPromptTaskName_Click();
    void chkTotalCharges_Click();
    void chkTotalCost_Click();
    void chkIncludeExpense_Click();
    void optTime_Minutes_Click();
    void optTime_Hours_Minutes_Click();
    void optTime_Hours_Decimal_Click();
    void optTime_Days_Click();
    void cmdApply_Click();
    void cmdClear_Click();

    // ---- routines the handlers share ----
    void m_Setup();
    void m_Load_Report();
    void m_Display_Report();
    void m_Set_State();
    void Populate_Tables();
    void Populate_Summary_Levels(int level);
    void Populate_Additional_Fields();
    void Populate_Mandatory_Fields();
    void Populate_SubTotals();
    bool m_SaveChanges();
    QString m_Get_Table_Display_Name(const std::string& sql_table) const;

    // ---- module state ----
    bool m_blnLoading = false;
    bool m_blnClearing = false;
    bool m_blnSkipEntityClick = false;
    bool m_blnChangesPending = false;
    bool m_blnUserCanceled = true;
    // (SQL table name, display name); the row number is the table's id here.
    struct Table_Row {
        const char* sql;
        const char* display;
    };
    std::array<Table_Row, 11> m_varTables{};
    vb::Dictionary<std::string> m_dictTables;  // display name -> SQL table name
    vb::Array2D m_varFieldCatalogue;
    long m_lngFieldCount = 0;
    colQRFields m_colAllFields;
    std::array<QString, 4> m_astrSummaryTypes;
    std::array<QString, 9> m_astrSubtotalNames;  // 1..8
    vb::Dictionary<bool> m_dictSubtotals;
    std::unique_ptr<clsRVServices> m_objServices;

    // ---- controls ----
    ui::SSTab& sstabQR() { return *sstabQR_; }
    // Field Selection
    ui::ComboBox& cboTables() { return *cboTables_; }
    ui::ListBox& lstTableFields() { return *lstTableFields_; }
    QPushButton& cmdAddField() { return *cmdAddField_; }
    ui::ListBox& lstReportFields() { return *lstReportFields_; }
    QPushButton& cmdRemoveReportField() { return *cmdRemoveReportField_; }
    QPushButton& cmdExpFieldUp() { return *cmdExpFieldUp_; }
    QPushButton& cmdExpFieldDown() { return *cmdExpFieldDown_; }
    // Sub Totals
    ui::ListBox& lstSubTotalFields() { return *lstSubTotalFields_; }
    // General
    ui::Frame& fraApproval() { return *fraApproval_; }
    ui::ComboBox& cboApproval() { return *cboApproval_; }
    ui::Frame& fraFilters() { return *fraFilters_; }
    ui::TextBox& txtResource() { return *txtResource_; }
    ui::TextBox& txtClient() { return *txtClient_; }
    ui::TextBox& txtProject() { return *txtProject_; }
    ui::TextBox& txtPhase() { return *txtPhase_; }
    ui::TextBox& txtTask() { return *txtTask_; }
    QPushButton& cmdSearchResource() { return *cmdSearchResource_; }
    QPushButton& cmdSearchClient() { return *cmdSearchClient_; }
    QPushButton& cmdSearchProject() { return *cmdSearchProject_; }
    QPushButton& cmdSearchPhase() { return *cmdSearchPhase_; }
    QPushButton& cmdSearchTask() { return *cmdSearchTask_; }
    ui::CheckBox& chkPromptResource() { return *chkPromptResource_; }
    ui::CheckBox& chkPromptClient() { return *chkPromptClient_; }
    ui::CheckBox& chkPromptProject() { return *chkPromptProject_; }
    ui::CheckBox& chkPromptPhase() { return *chkPromptPhase_; }
    ui::CheckBox& chkPromptTask() { return *chkPromptTask_; }
    ui::Frame& fraDates() { return *fraDates_; }
    ui::ComboBox& cboDatesType() { return *cboDatesType_; }
    ui::DTPicker& dtpDateFrom() { return *dtpDateFrom_; }
    ui::DTPicker& dtpDateTo() { return *dtpDateTo_; }
    // Parameters
    ui::Frame& fraTotals() { return *fraTotals_; }
    ui::CheckBox& chkTotalCharges() { return *chkTotalCharges_; }
    ui::CheckBox& chkTotalCost() { return *chkTotalCost_; }
    ui::Frame& fraTimeFormat() { return *fraTimeFormat_; }
    ui::OptionButton& optTime_Minutes() { return *optTime_Minutes_; }
    ui::OptionButton& optTime_Hours_Minutes() { return *optTime_Hours_Minutes_; }
    ui::OptionButton& optTime_Hours_Decimal() { return *optTime_Hours_Decimal_; }
    ui::OptionButton& optTime_Days() { return *optTime_Days_; }
    ui::Frame& fraExpense() { return *fraExpense_; }
    ui::CheckBox& chkIncludeExpense() { return *chkIncludeExpense_; }
    // Summary
    ui::Frame& fraSummary() { return *fraSummary_; }
    ui::ComboBox& cboSummaryEntityType(int Index) { return *cboSummaryEntityType_.at(static_cast<size_t>(Index)); }
    ui::ComboBox& cboSummaryEntities(int Index) { return *cboSummaryEntities_.at(static_cast<size_t>(Index)); }
    ui::Frame& fraNames() { return *fraNames_; }
    QLabel& lblNames() { return *lblNames_; }
    ui::ComboBox& cboDistinctPhases() { return *cboDistinctPhases_; }
    ui::ComboBox& cboDisitinctTask() { return *cboDisitinctTask_; }
    ui::CheckBox& chkPromptPhaseName() { return *chkPromptPhaseName_; }
    ui::CheckBox& chkPromptTaskName() { return *chkPromptTaskName_; }
    // Beside the pages
    QPushButton& cmdOK() { return *cmdOK_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    QPushButton& cmdApply() { return *cmdApply_; }
    QPushButton& cmdReport() { return *cmdReport_; }
    QPushButton& cmdClear() { return *cmdClear_; }

    // The page numbers of sstabQR.
    enum Page { General, Parameters, Summary, Sub_Totals, Field_Selection, Report_Access };

    // A combo's background: the window's, or button face for a greyed one.
    static void Set_Back_Colour(QWidget& control, bool button_face);

protected:
    void Form_Load() override;

private:
    void Build_Controls();
    void Build_General(QWidget& page);
    void Build_Parameters(QWidget& page);
    void Build_Summary(QWidget& page);
    void Build_Sub_Totals(QWidget& page);
    void Build_Field_Selection(QWidget& page);
    void Connect_Events();
    // Defined beside the handlers they connect.
    void Connect_Summary_Events();
    void Connect_Filter_Events();

    // Every catalogue row with a description, in catalogue order: visit(row).
    template <class Visit>
    void For_Each_Catalogue_Row(Visit&& visit) const {
        for (long row = 0; row < m_varFieldCatalogue.Rows(); ++row)
            if (!m_varFieldCatalogue(3, row).IsNull()) visit(row);
    }
    // The table part of a report-field item: "[Client].[Client Name]" -> "Client".
    static QString Item_Table(const QString& item);
    // How many report-field items contain "[name]".
    int Count_Report_Items(const QString& table) const;
    void Update_Field_Buttons();
    void Rebuild_Subtotal_Levels();
    void Add_Mandatory_Fields(const QString& table, bool& added);
public:
    // Runs a handler's body; an error shows the error window (its source
    // ending ".frmQuickReports.<routine>") and the window stays open.
    template <class Body>
    bool Trap(const char* routine, Body&& body) {
        return Client_Trap(std::string(".frmQuickReports.") + routine, std::forward<Body>(body));
    }

private:

    Client_Session& session_;
    std::shared_ptr<clsQuickReport> report_;
    Finders finders_;
    Runners runners_;

    ui::SSTab* sstabQR_ = nullptr;
    ui::ComboBox* cboTables_ = nullptr;
    ui::ListBox* lstTableFields_ = nullptr;
    QPushButton* cmdAddField_ = nullptr;
    ui::ListBox* lstReportFields_ = nullptr;
    QPushButton* cmdRemoveReportField_ = nullptr;
    QPushButton* cmdExpFieldUp_ = nullptr;
    QPushButton* cmdExpFieldDown_ = nullptr;
    ui::ListBox* lstSubTotalFields_ = nullptr;
    ui::Frame* fraApproval_ = nullptr;
    ui::ComboBox* cboApproval_ = nullptr;
    ui::Frame* fraFilters_ = nullptr;
    ui::TextBox* txtResource_ = nullptr;
    ui::TextBox* txtClient_ = nullptr;
    ui::TextBox* txtProject_ = nullptr;
    ui::TextBox* txtPhase_ = nullptr;
    ui::TextBox* txtTask_ = nullptr;
    QPushButton* cmdSearchResource_ = nullptr;
    QPushButton* cmdSearchClient_ = nullptr;
    QPushButton* cmdSearchProject_ = nullptr;
    QPushButton* cmdSearchPhase_ = nullptr;
    QPushButton* cmdSearchTask_ = nullptr;
    ui::CheckBox* chkPromptResource_ = nullptr;
    ui::CheckBox* chkPromptClient_ = nullptr;
    ui::CheckBox* chkPromptProject_ = nullptr;
    ui::CheckBox* chkPromptPhase_ = nullptr;
    ui::CheckBox* chkPromptTask_ = nullptr;
    ui::Frame* fraDates_ = nullptr;
    ui::ComboBox* cboDatesType_ = nullptr;
    ui::DTPicker* dtpDateFrom_ = nullptr;
    ui::DTPicker* dtpDateTo_ = nullptr;
    ui::Frame* fraTotals_ = nullptr;
    ui::CheckBox* chkTotalCharges_ = nullptr;
    ui::CheckBox* chkTotalCost_ = nullptr;
    ui::Frame* fraTimeFormat_ = nullptr;
    ui::OptionButton* optTime_Minutes_ = nullptr;
    ui::OptionButton* optTime_Hours_Minutes_ = nullptr;
    ui::OptionButton* optTime_Hours_Decimal_ = nullptr;
    ui::OptionButton* optTime_Days_ = nullptr;
    ui::Frame* fraExpense_ = nullptr;
    ui::CheckBox* chkIncludeExpense_ = nullptr;
    ui::Frame* fraSummary_ = nullptr;
    std::array<ui::ComboBox*, 3> cboSummaryEntityType_{};
    std::array<ui::ComboBox*, 3> cboSummaryEntities_{};
    ui::Frame* fraNames_ = nullptr;
    QLabel* lblNames_ = nullptr;
    ui::ComboBox* cboDistinctPhases_ = nullptr;
    ui::ComboBox* cboDisitinctTask_ = nullptr;
    ui::CheckBox* chkPromptPhaseName_ = nullptr;
    ui::CheckBox* chkPromptTaskName_ = nullptr;
    ui::TextBox* txtQRName_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPushButton* cmdReport_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
};
