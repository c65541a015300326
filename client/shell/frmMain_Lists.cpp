// The main window's List Maintenance items: one per custom field whose
// values come from a lookup list, for the first three such fields, each
// opening the lookup-list window on its field.  Built at login and again
// after System Keys maintenance, where the fields are defined.
#include <QAction>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "Window_Catalog.h"
#include "colLookupLists.h"
#include "colUDFields.h"
#include "frmMain.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "vb/MsgBox.h"

namespace {

const char* const kUDF_Items[] = {"mnuUDF_1", "mnuUDF_2", "mnuUDF_3"};

std::string Entity_Name(long entity) {
    if (entity < 0 || entity >= static_cast<long>(gstrEntityNames.size())) return {};
    return gstrEntityNames[static_cast<std::size_t>(entity)];
}

}  // namespace

void frmMain::m_Setup_UDF_Menu() {
    colUDFields fields;
    fields.LoadDB();
    Menus().Item(QStringLiteral("mnuUDF_2")).setVisible(false);
    Menus().Item(QStringLiteral("mnuUDF_3")).setVisible(false);
    int counter = 0;
    for (const auto& field : fields) {
        if (!field->Is_List()) continue;
        ++counter;
        if (counter > 3) continue;  // counted, but offered no item
        QAction& item = Menus().Item(QString::fromLatin1(kUDF_Items[counter - 1]));
        item.setData(QString::fromStdString(field->ID));
        item.setText(QString::fromStdString(Entity_Name(field->Entity) + " - " + field->Caption + "..."));
        item.setVisible(true);
    }
    QAction& submenu = Menus().Item(QStringLiteral("mnuUDF"));
    QAction& bar = Menus().Item(QStringLiteral("mnuUDFBar1"));
    if (counter > 0) {
        submenu.setVisible(true);
        submenu.setEnabled(true);
        bar.setVisible(true);
    } else {
        submenu.setVisible(false);
        bar.setVisible(false);
    }
}

void frmMain::m_List_Maintenance(const std::string& field_id) {
    colUDFields fields;
    fields.LoadDB();
    if (!fields.Exists(field_id)) {
        // Another desktop removed the field since the items were built.
        vb::MsgBox("This list field no longer exists.", vb::vbExclamation);
        m_Setup_UDF_Menu();
        return;
    }
    const std::shared_ptr<clsUDField> field = fields.Item(field_id);
    Properties properties;
    if (field->ControlType == 3) properties.emplace_back("HideCodeCol", true);
    properties.emplace_back("ListID", QString::fromStdString(field_id));
    Show_Window("frmLookups", QStringLiteral("List Maintenance"), properties);
    // The window edits the global list in place; the reload drops whatever
    // it left unsaved.
    try {
        gcolLookupLists.LoadDB();
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".frmMain.m_List_Maintenance");
    }
}

void frmMain::mnuUDF_Click(const QString& item) {
    m_List_Maintenance(Menus().Item(item).data().toString().toStdString());
}
