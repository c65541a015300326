// The frame over one kind of record: the four record classes name the
// budget, indicator, stop date and code properties alike (the budget time
// is whole minutes on the client, minutes as text on the others), so the
// frame's reads and writes of them are written once here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QLabel>

#include "Maintenance_Controls.h"
#include "Maintenance_Frame.h"
#include "ui/CheckBox.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/SSTab.h"
#include "ui/TextBox.h"
#include "vb/Convert.h"

namespace maintenance_detail {

inline std::int32_t Minutes_Of(std::int32_t minutes) { return minutes; }
inline std::int32_t Minutes_Of(const std::string& minutes) {
    return static_cast<std::int32_t>(vb::Val(minutes));
}
inline void Assign_Minutes(std::int32_t& field, std::int32_t minutes) { field = minutes; }
inline void Assign_Minutes(std::string& field, std::int32_t minutes) { field = std::to_string(minutes); }

}  // namespace maintenance_detail

template <class Record>
class Maintenance_Record : public Maintenance_Frame {
protected:
    using Maintenance_Frame::Maintenance_Frame;

    bool Has_Record() const override { return record_ != nullptr; }
    std::string Record_Stop_Indicator() const override { return record_->BudgetStopIndicator; }
    void Record_Stop_Indicator(const std::string& key) override { record_->BudgetStopIndicator = key; }
    std::string Record_Stop_Date() const override { return record_->Budget_StopDate; }
    void Record_Stop_Date(const std::string& date) override { record_->Budget_StopDate = date; }
    void Record_Budget(std::int32_t minutes, double cost, double charge) override {
        record_->BudgetCharge = charge;
        record_->BudgetCost = cost;
        maintenance_detail::Assign_Minutes(record_->BudgetTime, minutes);
    }
    void Record_Codes(const std::string& std_cost, const std::string& ovt_cost, const std::string& std_charge,
                      const std::string& ovt_charge) override {
        record_->OvertimeChargeCode = ovt_charge;
        record_->OvertimeCostCode = ovt_cost;
        record_->StandardChargeCode = std_charge;
        record_->StandardCostCode = std_cost;
    }

    // The record's budget and codes into the Budget and code tabs.
    void Show_Record_Budget() {
        Show_Budget(maintenance_detail::Minutes_Of(record_->BudgetTime), record_->BudgetCharge, record_->BudgetCost);
    }
    void Show_Record_Codes() {
        Show_Codes(record_->StandardCostCode, record_->OvertimeCostCode, record_->StandardChargeCode,
                   record_->OvertimeChargeCode);
    }

    // m_Load_Details' frame: loading on, the inputs usable (unless read-only),
    // the window's fields, the budget and indicator (written back when
    // asked), the fields shown after them, loading off, the codes; `clean`
    // leaves the window unchanged.
    void Load_Record(const std::function<void()>& fields, bool write_back_indicator,
                     const std::function<void()>& after_budget, bool clean) {
        try {
            m_blnLoading = true;
            if (!m_blnReadOnly) m_Set_Edit_State(true);
            fields();
            Show_Record_Budget();
            Show_Stop_Indicator(write_back_indicator);
            if (after_budget) after_budget();
            m_blnLoading = false;
            Show_Record_Codes();
            if (clean) m_Set_Changed(false);
        } catch (...) {
            m_blnLoading = false;
            Trap("m_Load_Details");
        }
    }

    // The shared inputs of a cleared window (under loading): no description
    // or notes, active, and the code and Budget tabs empty.
    void Clear_Record_Inputs() {
        txtDescription->Text({});
        txtNotes->Text({});
        chkActive->Value(1);
        Clear_Budget_And_Codes();
    }

    // A new record takes the indicator and stop date the Budget tab shows.
    void Take_Shown_Stop() {
        record_->Budget_StopDate = Picker_Text();
        record_->BudgetStopIndicator = Selected_Indicator();
    }

    // The inputs of a new record: emptied, its stop taken from them, all
    // usable.
    void Clear_For_New() {
        m_Clear_Details();
        Take_Shown_Stop();
        Set_Date_Enabled_State();
        m_Set_Edit_State(true);
    }

    // The controls that the windows share beyond the frame's, each copying
    // its edits into the record: the active flag (every window), the
    // description box on tab 0 and the Notes tab (project, phase, task).
    void Make_Active(QWidget* page) {
        chkActive = maintenance::Make<ui::CheckBox>(page, "chkActive");
        On_Check_Edit(*chkActive, [this](const std::string& v) { record_->Active = v; });
    }
    void Make_Description() {
        QWidget* general = &tab_->Page(0);
        LblDescription = maintenance::Label(general, "LblDescription");
        txtDescription = maintenance::Make<ui::TextBox>(general, "txtDescription");
        txtDescription->MaxLength(254);
        On_Text_Edit(*txtDescription, [this](const std::string& t) { record_->Description = t; });
    }
    void Build_Notes_Tab() {
        QWidget* notes = &tab_->Page(1);
        lblNotes = maintenance::Label(notes, "lblNotes");
        txtNotes = maintenance::Make<ui::MultiLine_TextBox>(notes, "txtNotes");
        txtNotes->MaxLength(254);
        Lay_Out_Rows(1, {{lblNotes, txtNotes, nullptr}});
        Tab_Entries(1, {{lblNotes, "No&tes:"}, {txtNotes, {}, true}});
        On_Text_Edit(*txtNotes, [this](const std::string& t) { record_->Note = t; });
    }

    // A new record, active, as New makes it.
    void Make_New_Record() {
        record_ = std::make_shared<Record>();
        record_->Active.assign(1, '1');  // not = "1": GCC 12 warns of a false overlap
    }

    std::shared_ptr<Record> record_;
    ui::CheckBox* chkActive = nullptr;
    QLabel* LblDescription = nullptr;
    ui::TextBox* txtDescription = nullptr;
    QLabel* lblNotes = nullptr;
    ui::MultiLine_TextBox* txtNotes = nullptr;
};
