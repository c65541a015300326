// The code window's lower half: the overrides of the selected code per
// resource and resource group, their editor, Add and Remove, and the
// override part of the save (inside the save's one transaction).
#include <QPushButton>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "frmCostSetup.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsChargeGen.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "vb/Array2D.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

// The override grid is padded with blank rows up to this total, header included: three overrides
// take 4 rows with the header, and six blank ones follow.
constexpr int kMin_Rows = 10;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Val reads the leading number and Format gives it three decimals, so "1.5" becomes "1.500" and
// empty text "0.000". Loading, editing and saving all use it, which gives the audit's old and new
// values the same form.
std::string Rate_Text(const vb::Variant& value) { return vb::Format(vb::Variant(vb::Val(vb::Text(value))), "0.000"); }

// The listing services give one empty element when a code has none.
bool Is_Empty(const vb::Array2D& rows) {
    // The first index is the column and the second the row. The size tests come first so that the
    // element at (0, 0) is read only when it exists.
    return rows.Columns() <= 1 || rows.Rows() < 1 || vb::Text(rows(0, 0)).empty();
}

}  // namespace

// Reloads the lower grid for the code on the upper grid's current row. Whatever the lower grid
// held is dropped, edits not yet saved included, and the per-row records are rebuilt in step with
// the grid rows.
void frmCostSetup::m_Refresh_Resources() {
    ui::Hourglass hourglass;
    txtResourceEntry_->hide();
    // The tag stays set while code rebuilds the grid and is emptied before either way out.
    flxgrdResource_->Tag(QStringLiteral("Highlight"));
    flxgrdResource_->Clear_Rows();
    const std::string code = Code_At(flxgrdCharges_->Row()).trimmed().toStdString();
    // Entry 0 stands for the header row, so each push_back in the fill lands on the index of the
    // grid row just added.
    row_states_.assign(1, 0);
    owner_kinds_.assign(1, 0);
    owner_ids_.assign(1, 0);
    loaded_values_.assign(1, {});
    ResourceGridRows(1);
    resource_row_ = 0;
    resource_col_ = 0;
    auto fill = [&](const vb::Array2D& rows, long kind, const char* type) {
        if (code.empty() || Is_Empty(rows)) return;
        for (long r = 0; r < rows.Rows(); ++r) {
            // The count before growing is the index of the new last row: with the header alone the
            // count is 1, it grows to 2, and the override goes into row 1.
            const int grid_row = ResourceGridRows();
            ResourceGridRows(grid_row + 1);
            const std::string value = Rate_Text(rows(2, r));
            flxgrdResource_->TextMatrix(grid_row, 0, QString::fromLatin1(type));
            flxgrdResource_->TextMatrix(grid_row, 1, Q(vb::Text(rows(3, r))));
            flxgrdResource_->TextMatrix(grid_row, 2, Q(value));
            row_states_.push_back(crsUnchanged);
            owner_kinds_.push_back(kind);
            owner_ids_.push_back(vb::CLng(rows(1, r)));
            // The formatted text is kept as the old value that the audit event of a later change
            // reports.
            loaded_values_.push_back(value);
        }
    };
    if (!code.empty()) {
        fill(code_type_ == 2 ? gobjSystemManager->Get_Resource_Charges(code) : gobjSystemManager->Get_Resource_Costs(code),
             roResource, "Resource");
        fill(code_type_ == 2 ? gobjSystemManager->Get_Resource_Group_Charges(code)
                             : gobjSystemManager->Get_Resource_Group_Costs(code),
             roResourceGroup, "Resource Group");
    }
    // Read before the padding, since afterwards the row count no longer tells whether an override
    // was loaded.
    const bool loaded = ResourceGridRows() > 1;
    if (ResourceGridRows() < kMin_Rows) ResourceGridRows(kMin_Rows);
    flxgrdResource_->Tag({});
    if (!loaded) {
        cmdRemoveOveride_->setEnabled(false);
        return;
    }
    flxgrdResource_->Tag(QStringLiteral("Highlight"));
    flxgrdResource_->Row(1);
    flxgrdResource_->Col(0);
    flxgrdResource_->Tag({});
    resource_row_ = 1;
    cmdRemoveOveride_->setEnabled(!read_only_);
    m_Grey_Current_Row(*flxgrdResource_);
}

// Puts a new override with a zero rate into the first blank row and opens the editor on its rate.
// Nothing goes to the service here; the row is marked new and Save_Overrides sends it.
void frmCostSetup::Add_Override(long owner_kind, long owner_id, const std::string& name) {
    int row = 0;
    for (int r = 1; r < ResourceGridRows() && !row; ++r) {
        if (flxgrdResource_->TextMatrix(r, 0).trimmed().isEmpty()) {
            row = r;
            break;
        }
        // Padding rows may have no records yet, hence the size test. A row with the same owner
        // kind and id ends the call: it is highlighted, the user is told, and nothing is added.
        if (r < static_cast<int>(owner_kinds_.size()) && owner_kinds_[r] == owner_kind && owner_ids_[r] == owner_id) {
            flxgrdResource_->Row(r);
            m_HighLight_Row(*flxgrdResource_, r, resource_row_, resource_col_, false);
            vb::MsgBox(std::string("A default overide already exists for ") +
                           (owner_kind == roResource ? "resource '" : "resource group '") + name + "'.",
                       vb::vbExclamation, Caption().toStdString());
            return;
        }
    }
    // Row 0 is the header, so 0 can mean that no blank row was found. The grid then grows by one.
    if (!row) {
        ResourceGridRows(ResourceGridRows() + 1);
        row = ResourceGridRows() - 1;
    }
    if (!read_only_) cmdRemoveOveride_->setEnabled(true);
    flxgrdResource_->Tag(QStringLiteral("Highlight"));
    flxgrdResource_->TextMatrix(row, 0, owner_kind == roResource ? QStringLiteral("Resource") : QStringLiteral("Resource Group"));
    flxgrdResource_->TextMatrix(row, 1, Q(name));
    flxgrdResource_->Row(row);
    flxgrdResource_->Tag({});
    m_HighLight_Row(*flxgrdResource_, row, resource_row_, resource_col_, false);
    flxgrdResource_->Tag(QStringLiteral("Highlight"));
    flxgrdResource_->Col(2);
    flxgrdResource_->Tag({});
    // m_Update_From_Resource_Text writes to the cell in resource_row_ and resource_col_, so the
    // column must point at the rate before the editor opens.
    resource_col_ = 2;
    flxgrdResource_->TextMatrix(row, 2, QStringLiteral("0.000"));
    ChangesPending(true);
    // The records must reach this row before they are written by index: with three overrides
    // loaded they hold 4 entries, and a new row 4 makes them 5.
    Hold_Row(row);
    row_states_[row] = crsNew;
    owner_kinds_[row] = owner_kind;
    owner_ids_[row] = owner_id;
    m_Move_TextBox_To_Cell(*flxgrdResource_);
}

// Makes room in the per-row records for an override row.
void frmCostSetup::Hold_Row(int row) {
    // Only ever grows the four vectors, and resizes them together, so the size of one stands for
    // all. Entries added on the way have state 0 and an empty loaded value.
    const auto size = static_cast<size_t>(row) + 1;
    if (row_states_.size() < size) {
        row_states_.resize(size, 0);
        owner_kinds_.resize(size, 0);
        owner_ids_.resize(size, 0);
        loaded_values_.resize(size);
    }
}

// Sends the removal to the service as soon as the user agrees, without waiting for the save, and
// then reloads the grid whatever the answer was.
void frmCostSetup::cmdRemoveOveride_Click() {
    Client_Trap(".cmdRemoveOveride_Click", [&] {
        if (!txtResourceEntry_->isVisible()) m_Grey_Both_Rows();
        const int row = flxgrdResource_->Row();
        // A blank padding row beyond the records has no owner to remove.
        if (row < 1 || row >= static_cast<int>(owner_ids_.size())) return;
        m_HighLight_Row(*flxgrdResource_, row, resource_row_, resource_col_, true);
        const std::string code = Code_At(charge_row_).trimmed().toStdString();
        // The kind is read back from the first column, so this word must stay the same as the one
        // m_Refresh_Resources and Add_Override write there.
        const auto kind = flxgrdResource_->TextMatrix(row, 0) == QStringLiteral("Resource") ? roResource : roResourceGroup;
        if (vb::MsgBox("Are you sure you want to remove the override?", vb::vbYesNo | vb::vbExclamation,
                       Caption().toStdString()) == vb::vbYes) {
            if (code_type_ == 1)
                gobjSystemManager->Costs_Overide_Remove(code, owner_ids_[row], kind);
            else
                gobjSystemManager->Charges_Overide_Remove(code, owner_ids_[row], kind);
            cmdApply_->setEnabled(!read_only_);
        }
        m_Refresh_Resources();
    });
}

// Stores the editor's text in the cell it was opened on. The editor is hidden first, so it is gone
// on each of the early returns too.
void frmCostSetup::m_Update_From_Resource_Text() {
    txtResourceEntry_->hide();
    const int row = resource_row_, col = resource_col_;
    if (row < 1 || row >= ResourceGridRows()) return;
    QString text = txtResourceEntry_->Text();
    // Text equal to what the editing started with leaves the row's state alone, so the save does
    // not pick the row up for it.
    if (text == resource_start_text_) return;
    if (col == 2) text = Q(Rate_Text(vb::Variant(text.toStdString())));
    flxgrdResource_->TextMatrix(row, col, text);
    Hold_Row(row);
    // A new row stays new after its rate is edited, so it is still sent and audited as an
    // addition.
    if (row_states_[row] != crsNew) row_states_[row] = crsChanged;
}

// Enter stores the edit, Escape closes the editor without storing it here, and other keys that can
// edit only mark the window as changed.
void frmCostSetup::Resource_Editor_Key_Up(int key) {
    if (Edits_Nothing(key)) return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_Update_From_Resource_Text();
        flxgrdResource_->setFocus();
    } else if (key == Qt::Key_Escape) {
        flxgrdResource_->setFocus();
        txtResourceEntry_->hide();
    } else {
        ChangesPending(true);
    }
}

// Opens the editor on the rate column whichever column the current cell is in. Blank rows are
// passed over, as they hold no override.
void frmCostSetup::Resource_Grid_Key_Up(int key) {
    if (key != 13 || txtResourceEntry_->isVisible()) return;
    if (flxgrdResource_->TextMatrix(flxgrdResource_->Row(), 0).trimmed().isEmpty()) return;
    flxgrdResource_->Col(2);
    m_Move_TextBox_To_Cell(*flxgrdResource_);
}

void frmCostSetup::Override_Row_Selected() {
    Client_Trap(".flxgrdResource_MouseDown", [&] {
        // The open edit must be stored before the highlight moves, because it is written to
        // resource_row_, which the highlight call takes by reference.
        if (txtResourceEntry_->isVisible()) m_Update_From_Resource_Text();
        const int row = flxgrdResource_->Row();
        m_HighLight_Row(*flxgrdResource_, row, resource_row_, resource_col_, false);
        if (row >= 1 && !flxgrdResource_->TextMatrix(row, 0).trimmed().isEmpty() && !read_only_)
            cmdRemoveOveride_->setEnabled(true);
    });
}

// The overrides of the code they were loaded for, with one event each; the
// caller's transaction holds them, and a batch that fails raises its error.
void frmCostSetup::Save_Overrides() {
    const std::string code = Code_At(charge_row_).trimmed().toStdString();
    const std::string word = Type_Word();
    std::vector<int> rows;
    // Rows that are unchanged, or have state 0 from Hold_Row, are left out of the batch.
    for (int r = 1; r < static_cast<int>(row_states_.size()); ++r)
        if (row_states_[r] == crsChanged || row_states_[r] == crsNew) rows.push_back(r);
    if (rows.empty() || code.empty()) return;
    // The batch is filled from index 1 in both directions, hence the extra column and row: if grid
    // rows 2 and 5 changed, they become batch rows 1 and 2.
    vb::Array2D batch(6, static_cast<long>(rows.size()) + 1);
    long i = 0;
    for (int r : rows) {
        ++i;
        const std::string value = Rate_Text(vb::Variant(flxgrdResource_->TextMatrix(r, 2).toStdString()));
        batch(1, i) = vb::Variant(row_states_[r]);
        batch(2, i) = vb::Variant(code);
        batch(3, i) = vb::Variant(owner_ids_[r]);
        batch(4, i) = vb::Variant(owner_kinds_[r]);
        batch(5, i) = vb::Variant(value);
        const std::string description = word + " Code:" + code + "," +
                                        (owner_kinds_[r] == roResource ? "Resource: " : "Resource Group: ") +
                                        flxgrdResource_->TextMatrix(r, 1).toStdString();
        // A changed row is audited with its loaded and new rates; a new row has no old value to
        // give.
        if (row_states_[r] == crsChanged)
            Add_Audit(1, description, word + "Res", loaded_values_[r], value);
        else
            Add_Audit(2, description, word + "Res", {}, value);
    }
    // The services' result says nothing; a batch that fails raises its error.
    if (code_type_ == 1) gobjSystemManager->Costs_Overide_Update(batch);
    else gobjSystemManager->Charges_Overide_Update(batch);
    // The rates just sent become the old values for the next audit event.
    for (int r : rows) loaded_values_[r] = Rate_Text(vb::Variant(flxgrdResource_->TextMatrix(r, 2).toStdString()));
}
