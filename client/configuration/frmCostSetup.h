// frmCostSetup: the default charge codes (CodeType 2) or cost codes (any
// other value) with their descriptions and rates in the upper grid, and
// the selected code's overrides per resource and resource group in the
// lower one.  Each grid edits through one line edit placed over its cell.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "ui/Form.h"

class Client_Session;
class QLabel;
class QPushButton;
class clsResource;
class clsResourceGroup;
class colAuditTrailEvents;
class colChargesGen;

namespace ui {
class FlexGrid;
class Frame;
class TextBox;
}  // namespace ui

class frmCostSetup : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(int CodeType READ CodeType WRITE CodeType)

public:
    // How the window picks an owner for a new override; the searches by
    // default, a test's queue in tests.
    struct Finders {
        std::function<std::shared_ptr<clsResource>(bool active_only, long user_id)> Find_User_Resource;
        std::function<std::shared_ptr<clsResourceGroup>()> Find_Resource_Group;
    };

    explicit frmCostSetup(Client_Session& session, QWidget* parent = nullptr);
    ~frmCostSetup() override;

    void Set_Finders(Finders finders) { finders_ = std::move(finders); }

    int CodeType() const { return code_type_; }
    void CodeType(int type) { code_type_ = type; }
    bool ChangesPending() const { return changes_pending_; }
    void ChangesPending(bool pending);
    int ChargeGridRows() const;
    void ChargeGridRows(int rows);
    int ResourceGridRows() const;
    void ResourceGridRows(int rows);
    int HelpContextID() const { return help_context_; }

    void m_Setup_Grid();
    void m_Refresh();
    void m_Refresh_Resources();
    void m_HighLight_Row(ui::FlexGrid& grid, int row, int& last_row, int& last_col, bool blank_rows_allowed);
    void m_Grey_Current_Row(ui::FlexGrid& grid);
    void m_Grey_Both_Rows();
    void m_Move_TextBox_To_Cell(ui::FlexGrid& grid);
    void m_Update_From_Charge_Text();
    void m_Update_From_Resource_Text();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ReadOnlyMode() const { return read_only_; }
    void ReadOnlyMode(bool value);
    bool m_Save_Changes();
    void Save_Overrides();
    void Reload_Both();
    bool Ask_Then_Reload();
    void Code_Row_Selected();
    void Override_Row_Selected();
    void Add_Override(long owner_kind, long owner_id, const std::string& name);
    void Hold_Row(int row);
    void cmdNewCharge_Click();
    void cmdRemoveOveride_Click();
    void cmdOK_Click();
    void flxgrdCharges_RowColChange();
    void flxgrdCharges_Click();
    void Code_Grid_Key_Up(int key);
    void Resource_Grid_Key_Up(int key);
    void Code_Editor_KeyPress(std::int16_t& key);
    void Code_Editor_Key_Up(int key);
    void Resource_Editor_Key_Up(int key);
    void Code_Editor_Tab(bool shift);
    void Resource_Editor_Tab(bool shift);
    void Grid_Scrolled(ui::FlexGrid& grid);
    void Show_Help();
    static bool Edits_Nothing(int key);
    void Add_Audit(long action, const std::string& description, const std::string& control,
                   const std::string& old_value, const std::string& new_value);
    QString Code_At(int row) const;
    std::string Type_Word() const { return code_type_ == 2 ? "Charge" : "Cost"; }
    std::string Form_Permission_Name() const { return code_type_ == 2 ? "frmChargeSetup" : "frmCostSetup"; }

    Client_Session& session_;
    Finders finders_;
    int code_type_ = 0;
    int help_context_ = 0;
    bool changes_pending_ = false;
    bool read_only_ = false;
    bool placing_editor_ = false;  // the window scrolls a cell into view itself
    std::shared_ptr<colChargesGen> m_colCharges;
    std::shared_ptr<colAuditTrailEvents> m_colAuditEvents;

    int charge_row_ = 0, charge_col_ = 0;      // the highlighted code cell
    int resource_row_ = 0, resource_col_ = 0;  // the highlighted override cell
    QString charge_start_text_, resource_start_text_;
    // Per override row (index = row): state, owner kind, owner id, loaded value.
    std::vector<long> row_states_, owner_kinds_, owner_ids_;
    std::vector<std::string> loaded_values_;

    ui::Frame *fraCharges_, *fraResources_;
    ui::FlexGrid *flxgrdCharges_, *flxgrdResource_;
    ui::TextBox *txtCCEntry_, *txtResourceEntry_, *txtCodeFilter_, *txtDescFilter_;
    QLabel* lblChargeCount_;
    QPushButton *cmdRefresh_, *cmdNewCharge_, *cmdAddResource_, *cmdAddResourceGroup_, *cmdRemoveOveride_;
    QPushButton *cmdOK_, *cmdCancel_, *cmdApply_;
};
