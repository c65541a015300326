// The designer's tables and fields: the tables the summary allows, a
// table's catalogue fields, the report's fields (add, remove, order), the
// mandatory fields of the summary and subtotal tables, the summary-type
// lists and the subtotal choices.
#include <QPushButton>

#include "clsQuickReport.h"
#include "frmQuickReports.h"
#include "ui/ComboBox.h"
#include "ui/ListBox.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace {

// Keeps the designer's lists of tables, fields and subtotals in step with the profile in report_.
// The field list mirrors report_->QRFields() in the same order, each row carrying its field id, so
// a handler changes both or rebuilds the list from the collection. Chosen summary entities decide
// which subtotals are offered, the chosen subtotals are written to Subtotal_Levels, and both can
// bring a table's mandatory fields into the report. Catalogue rows are read by column: 0 id, 1 SQL
// table, 2 SQL field, 3 descriptive name, 5 mandatory mark.
constexpr const char* kCaption = "Instant Reports";

// The order in which the tables are offered (rows of m_varTables).
constexpr int kTable_Order[] = {0, 1, 2, 3, 5, 4, 9, 8, 10, 6, 7};

// The entity chain an entity belongs to starts here: Client, Resource Group, Expense Group.
int Chain_Start(int entity) { return entity <= 4 ? 1 : (entity <= 6 ? 5 : 7); }

// The lower-case form is the key for the available tables and the chosen subtotals, and the
// spelling stored in Subtotal_Levels, so lookups and writes both have to pass through here.
std::string Lower(const QString& text) { return text.toLower().toStdString(); }

// A catalogue cell as text; an empty one gives "".
std::string Str(const vb::Variant& v) { return v.IsNull() ? std::string() : vb::CStr(v); }

}  // namespace

QString frmQuickReports::m_Get_Table_Display_Name(const std::string& sql_table) const {
    // Rows with no SQL name are passed over first, since comparing a std::string with a null
    // pointer is undefined. An unknown table falls through to an empty name.
    for (const Table_Row& row : m_varTables)
        if (row.sql && sql_table == row.sql) return QString::fromLatin1(row.display);
    return {};
}

// Takes the table name back out of a "[Table].[Field]" label. For "[Task].[Name]" the first ']' is
// at 5, so four characters from position 1 give "Task"; a label without ']' gives an empty string.
QString frmQuickReports::Item_Table(const QString& item) {
    const qsizetype end = item.indexOf(QLatin1Char(']'));
    return end < 1 ? QString() : item.mid(1, end - 1);
}

int frmQuickReports::Count_Report_Items(const QString& table) const {
    // The brackets are part of the search text, so counting "Resource" does not also count rows
    // labelled "[Resource Group].[...]".
    const QString wanted = QLatin1Char('[') + table + QLatin1Char(']');
    int count = 0;
    for (int i = 0; i < lstReportFields_->ListCount(); ++i)
        if (lstReportFields_->List(i).contains(wanted)) ++count;
    return count;
}

// ---- the tables ---------------------------------------------------------------------

void frmQuickReports::Populate_Tables() {
    const vb::Dictionary<bool> available = report_->GetAvailableTables();
    // Read before the combo is cleared. It holds the row in m_varTables rather than the list
    // position, because positions shift when tables come and go; with nothing chosen it falls back
    // to row 0.
    const int remembered = cboTables_->ListIndex() >= 0 ? cboTables_->ItemData(cboTables_->ListIndex()) : 0;
    cboTables_->Clear();
    for (int row : kTable_Order) {
        const QString display = QString::fromLatin1(m_varTables[static_cast<size_t>(row)].display);
        if (!available.Exists(Lower(display))) continue;
        cboTables_->AddItem(display);
        // cboTables_Click uses this row number to find the table's SQL name, as the list position
        // does not match m_varTables.
        cboTables_->ItemData(cboTables_->NewIndex(), row);
    }

    // Fields of a table the summary no longer allows go, without a word.
    for (bool dropped = true; dropped;) {
        // Removing a row shifts those after it, so each removal ends the pass and the scan starts
        // again from the top. The loop stops after a full pass that drops nothing.
        dropped = false;
        for (int i = 0; i < lstReportFields_->ListCount(); ++i) {
            const QString item = lstReportFields_->List(i);
            const qsizetype end = item.indexOf(QStringLiteral("]."));
            const QString table = end < 1 ? QString() : item.mid(1, end - 1);
            if (available.Exists(Lower(table))) continue;
            // The profile's entry goes first, because its id is read from the very row that the
            // next line deletes.
            report_->QRFields().Remove(lstReportFields_->ItemData(i));
            lstReportFields_->RemoveItem(i);
            dropped = true;
            break;
        }
    }
    Update_Field_Buttons();

    // Picks the earlier table again by its row number. If that table is no longer offered, no
    // choice is made here.
    for (int i = 0; i < cboTables_->ListCount(); ++i)
        if (cboTables_->ItemData(i) == remembered) {
            cboTables_->ListIndex(i);
            break;
        }
}

void frmQuickReports::cboTables_Click() {
    Trap("cboTables_Click", [&] {
        lstTableFields_->Clear();
        const int index = cboTables_->ListIndex();
        if (index >= 0) {
            const std::string table = m_varTables.at(static_cast<size_t>(cboTables_->ItemData(index))).sql;
            For_Each_Catalogue_Row([&](long row) {
                if (Str(m_varFieldCatalogue(1, row)) != table) return;
                lstTableFields_->AddItem(QString::fromStdString(Str(m_varFieldCatalogue(3, row))));
                // The catalogue id travels with the row; cmdAddField_Click uses it to find the
                // full field in m_colAllFields.
                lstTableFields_->ItemData(lstTableFields_->NewIndex(), vb::CLng(m_varFieldCatalogue(0, row)));
            });
        }
        // Runs with no table chosen as well: the list is then empty and Add is switched off.
        cmdAddField_->setEnabled(lstTableFields_->ListCount() > 0);
    });
}

// ---- the report's fields ---------------------------------------------------------------

void frmQuickReports::lstTableFields_DblClick() {
    // The handler is called directly, so the button's disabled state would not stop it without
    // this test.
    if (cmdAddField_->isEnabled()) cmdAddField_Click();
}

void frmQuickReports::cmdAddField_Click() {
    Trap("cmdAddField_Click", [&] {
        if (cboTables_->ListIndex() >= 0 && lstTableFields_->ListIndex() >= 0) {
            const clsQRField& field = *m_colAllFields.Item(lstTableFields_->ItemData(lstTableFields_->ListIndex()));
            // A false result is taken to mean that the field is already in the report, and the
            // user is told so.
            if (!report_->QRFields().Add(report_->ReportID, field.FieldID, field.SQLTableName, field.SQLFieldName,
                                         field.DescriptiveFieldName))
                vb::MsgBox("The selected field has already been added to the report field list.", vb::vbExclamation,
                           kCaption);
        }
        Populate_Additional_Fields();
        ChangesPending(true);
    });
}

// Rebuilds the list from the collection, in collection order. Clearing it loses the selection, so
// a caller that wants a row selected must choose it again afterwards, as
// cmdRemoveReportField_Click does.
void frmQuickReports::Populate_Additional_Fields() {
    lstReportFields_->Clear();
    for (const auto& field : report_->QRFields()) {
        // The "[Table].[Field]" form is more than display: Item_Table, Count_Report_Items and
        // Populate_Tables all parse it, so a change of format has to be made there too.
        lstReportFields_->AddItem(QLatin1Char('[') + m_Get_Table_Display_Name(field->SQLTableName) +
                                  QStringLiteral("].[") + QString::fromStdString(field->DescriptiveFieldName) +
                                  QLatin1Char(']'));
        lstReportFields_->ItemData(lstReportFields_->NewIndex(), field->FieldID);
    }
    Update_Field_Buttons();
}

// Sets the buttons from the selected row. With three rows, row 0 allows only down, row 2 only up
// and row 1 both; with no selection (-1) all three buttons are off.
void frmQuickReports::Update_Field_Buttons() {
    const int i = lstReportFields_->ListIndex();
    cmdRemoveReportField_->setEnabled(i >= 0);
    cmdExpFieldUp_->setEnabled(i > 0);
    cmdExpFieldDown_->setEnabled(i >= 0 && i < lstReportFields_->ListCount() - 1);
}

void frmQuickReports::lstReportFields_Click() { Update_Field_Buttons(); }

// Removes the selected field unless it is the last one from a table that a summary entity or a
// chosen subtotal depends on. The id and table are taken from the row before anything is rebuilt.
void frmQuickReports::cmdRemoveReportField_Click() {
    Trap("cmdRemoveReportField_Click", [&] {
        const int index = lstReportFields_->ListIndex();
        if (index < 0) return;
        const std::int32_t field_id = lstReportFields_->ItemData(index);
        const QString table = Item_Table(lstReportFields_->List(index));

        // A plain text search: a "resource group" subtotal protects the Resource table too.
        bool needed = !table.isEmpty() &&
                      QString::fromStdString(report_->Subtotal_Levels).contains(table, Qt::CaseInsensitive);
        for (ui::ComboBox* entity : cboSummaryEntities_)
            if (entity->ListCount() > 0 && entity->Text() == table) needed = true;
        // The count includes the selected field itself, so two fields from a needed table let one
        // go, while a single one is refused.
        if (needed && Count_Report_Items(table) < 2) {
            vb::MsgBox("The selected field cannot be removed as the report requires at least one field from "
                       "the table '" +
                           table.toStdString() +
                           "' to be able perform the requested summary.\r\n\r\n"
                           "Either add an additional field from this table or summarise on another entity.",
                       vb::vbExclamation, kCaption);
            return;
        }
        report_->QRFields().Remove(field_id);
        Populate_Additional_Fields();
        const int count = lstReportFields_->ListCount();
        // Keeps the selection at the same position, or on the new last row. Removing row 2 of
        // three leaves two rows, so row 1 is selected.
        if (count > 0) lstReportFields_->ListIndex(index < count ? index : count - 1);
        Update_Field_Buttons();
        ChangesPending(true);
    });
}

void frmQuickReports::cmdExpFieldUp_Click() {
    Trap("cmdExpFieldUp_Click", [&] {
        const int i = lstReportFields_->ListIndex();
        if (i < 0) return;
        if (i == 0) {
            cmdExpFieldUp_->setEnabled(false);
            return;
        }
        // Swaps text and id with the row above instead of rebuilding, so both must be saved before
        // they are overwritten. An id left behind would make a later removal hit the wrong field.
        const QString text = lstReportFields_->List(i);
        const std::int32_t data = lstReportFields_->ItemData(i);
        lstReportFields_->List(i, lstReportFields_->List(i - 1));
        lstReportFields_->ItemData(i, lstReportFields_->ItemData(i - 1));
        lstReportFields_->List(i - 1, text);
        lstReportFields_->ItemData(i - 1, data);
        lstReportFields_->ListIndex(i - 1);
        // List rows count from 0 but the collection from 1, so row i is position i + 1. Moving row
        // 2 up becomes Move(3, 2).
        report_->QRFields().Move(static_cast<std::int16_t>(i + 1), static_cast<std::int16_t>(i));
        ChangesPending(true);
    });
}

void frmQuickReports::cmdExpFieldDown_Click() {
    Trap("cmdExpFieldDown_Click", [&] {
        const int i = lstReportFields_->ListIndex();
        if (i < 0) return;
        if (i >= lstReportFields_->ListCount() - 1) {
            cmdExpFieldDown_->setEnabled(false);
            return;
        }
        const QString text = lstReportFields_->List(i);
        const std::int32_t data = lstReportFields_->ItemData(i);
        lstReportFields_->List(i, lstReportFields_->List(i + 1));
        lstReportFields_->ItemData(i, lstReportFields_->ItemData(i + 1));
        lstReportFields_->List(i + 1, text);
        lstReportFields_->ItemData(i + 1, data);
        lstReportFields_->ListIndex(i + 1);
        // The same shift to positions counted from 1: moving row 0 down becomes Move(1, 2).
        report_->QRFields().Move(static_cast<std::int16_t>(i + 1), static_cast<std::int16_t>(i + 2));
        ChangesPending(true);
    });
}

// ---- mandatory fields -----------------------------------------------------------------

void frmQuickReports::Add_Mandatory_Fields(const QString& table, bool& added) {
    // A table already represented by some field is left alone, even if that field is not a
    // mandatory one. The count reads the list on screen, so the list must match the collection
    // when this is called.
    if (Count_Report_Items(table) > 0) return;
    const std::string display = table.toStdString();
    // Turns the display name into the SQL name that the catalogue is matched on; a name not in the
    // dictionary adds nothing.
    const std::string* sql = m_dictTables.Find(display);
    if (!sql) return;
    For_Each_Catalogue_Row([&](long row) {
        const vb::Variant& mandatory = m_varFieldCatalogue(5, row);
        // An empty mandatory cell counts as no, and is tested before CBool so that a null is not
        // converted.
        if (Str(m_varFieldCatalogue(1, row)) != *sql || mandatory.IsNull() || !vb::CBool(mandatory)) return;
        report_->QRFields().Add(report_->ReportID, vb::CLng(m_varFieldCatalogue(0, row)),
                                Str(m_varFieldCatalogue(1, row)), Str(m_varFieldCatalogue(2, row)),
                                Str(m_varFieldCatalogue(3, row)));
        // Set to true but never back to false, so one flag can be shared over several tables.
        added = true;
    });
}

void frmQuickReports::Populate_Mandatory_Fields() {
    bool added = false;
    for (ui::ComboBox* entity : cboSummaryEntities_)
        if (entity->ListCount() > 0) Add_Mandatory_Fields(entity->Text(), added);
    for (int i = 0; i < lstSubTotalFields_->ListCount(); ++i)
        if (lstSubTotalFields_->Selected(i)) Add_Mandatory_Fields(lstSubTotalFields_->List(i), added);
    // Rebuilt once, after all tables are done, and only if something was added; otherwise the list
    // and its selection stay as they are.
    if (added) Populate_Additional_Fields();
}

// ---- summary types and subtotals ---------------------------------------------------------

void frmQuickReports::Populate_Summary_Levels(int level) {
    // Levels count from 0, and each leaves out the types chosen above it. With type 2 at the first
    // level and type 1 at the second, level 2 offers entry 0 and type 3.
    ui::ComboBox& combo = cboSummaryEntityType(level);
    combo.Clear();
    combo.AddItem(m_astrSummaryTypes[0]);
    combo.ItemData(combo.NewIndex(), 0);
    for (int type = 1; type <= 3; ++type) {
        if (level >= 1 && type == report_->Summary_Entity_Type_1) continue;
        if (level >= 2 && type == report_->Summary_Entity_Type_2) continue;
        combo.AddItem(m_astrSummaryTypes[static_cast<size_t>(type)]);
        // The type is stored with the row because, once a type is left out, list position and type
        // no longer agree.
        combo.ItemData(combo.NewIndex(), type);
    }
}

void frmQuickReports::Populate_SubTotals() {
    // Offers the parents of each summary entity in its chain, plus the entity itself when another
    // level follows. Entities 3, 6 and 0 give 1, 2 and 3 from the first level, then 5 from the
    // second.
    lstSubTotalFields_->Clear();
    const int entities[] = {report_->Summary_Entity_1, report_->Summary_Entity_2, report_->Summary_Entity_3};
    for (int n = 0; n < 3; ++n) {
        const int entity = entities[n];
        if (entity < 1 || entity > 8) continue;
        for (int parent = Chain_Start(entity); parent < entity; ++parent)
            lstSubTotalFields_->AddItem(m_astrSubtotalNames[static_cast<size_t>(parent)]);
        // Testing n < 2 first keeps the look at the next level inside the three-element array.
        if (n < 2 && entities[n + 1] >= 1) lstSubTotalFields_->AddItem(m_astrSubtotalNames[static_cast<size_t>(entity)]);
    }
    // Choosing from code runs the list's click (not while loading), which
    // rebuilds Subtotal_Levels; with nothing chosen it is rebuilt here, so
    // it never names a subtotal that is no longer offered.
    for (int i = 0; i < lstSubTotalFields_->ListCount(); ++i)
        if (m_dictSubtotals.Exists(Lower(lstSubTotalFields_->List(i)))) lstSubTotalFields_->Selected(i, true);
    // While loading, the profile's own Subtotal_Levels is left untouched.
    if (!m_blnLoading) Rebuild_Subtotal_Levels();
}

// Joins the chosen names in list order with a single backslash between them; nothing chosen gives
// an empty string. cmdRemoveReportField_Click searches this text for table names.
void frmQuickReports::Rebuild_Subtotal_Levels() {
    std::string levels;
    for (int i = 0; i < lstSubTotalFields_->ListCount(); ++i) {
        if (!lstSubTotalFields_->Selected(i)) continue;
        if (!levels.empty()) levels += "\\";
        levels += Lower(lstSubTotalFields_->List(i));
    }
    report_->Subtotal_Levels = levels;
}

void frmQuickReports::lstSubTotalFields_Click() {
    // Without this, selections made while the window fills would change m_dictSubtotals and mark
    // the report as changed.
    if (m_blnLoading) return;
    Trap("lstSubTotalFields_Click", [&] {
        // The item clicked is the one with the caret; a choice made from
        // code leaves the caret where it was.
        const int clicked = lstSubTotalFields_->ListIndex();
        if (clicked >= 0) {
            const std::string key = Lower(lstSubTotalFields_->List(clicked));
            // The dictionary remembers choices beyond the life of the list: a subtotal that drops
            // out of the offer keeps its key, and Populate_SubTotals selects it again when it
            // returns. Only unticking the row removes the key here.
            if (lstSubTotalFields_->Selected(clicked)) {
                if (!m_dictSubtotals.Exists(key)) m_dictSubtotals.Add(key, true);
            } else if (m_dictSubtotals.Exists(key)) {
                m_dictSubtotals.Remove(key);
            }
        }
        Rebuild_Subtotal_Levels();
        // A newly chosen subtotal may need a table that has no field in the report yet.
        Populate_Mandatory_Fields();
        ChangesPending(true);
    });
}
