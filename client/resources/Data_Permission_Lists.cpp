/*
 * Fills, orders and queries the check-box lists of clients and projects, and guards the combo
 * boxes that choose whose grants they show. A row is known by its key, which Key builds and Id_Of
 * takes apart. Fill_Clients and Fill_Projects replace the rows; the caller then ticks the granted
 * ones, and Reorder must come after that because it sorts by the ticks. No state is held here: the
 * shown index and the restoring flag belong to the caller.
 */
#include "Data_Permission_Lists.h"

#include <string>

#include <QGroupBox>
#include <QHBoxLayout>

#include "services/masterdata/colItems.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"
#include "ui/Update_Guard.h"
#include "vb/Convert.h"

namespace Data_Permission_Lists {

QString Key(char prefix, long id) { return QChar(prefix) + QString::number(id); }

long Id_Of(const ui::ListItem& row) { return row.Key().mid(1).toLong(); }

std::vector<long> Ids(const clsRVServices::Row_Array& rows, long count) {
    std::vector<long> ids;
    if (!rows || count < 1) return ids;
    // UBound2 is the index of the last row, so the loop includes it; the array takes the field
    // first and the row second.
    for (long row = 0; row <= rows->UBound2(); ++row) ids.push_back(vb::CLng((*rows)(0, row)));
    return ids;
}

void Fill_Clients(ui::ListView& list, const colItems& clients, const QString& glyph) {
    ui::ListItems& items = list.ListItems();
    ui::Update_Guard<ui::ListItems> guard(items);
    items.Clear();
    for (const auto& client : clients)
        items.Add(0, Key('C', vb::CLng(client->Key)), QString::fromStdString(vb::Text(client->Value)), glyph);
}

void Fill_Projects(ui::ListView& list, long client_id, const QString& glyph) {
    ui::ListItems& items = list.ListItems();
    ui::Update_Guard<ui::ListItems> guard(items);
    items.Clear();
    const std::shared_ptr<colItems> projects = clsRVServices().Projects_Get_By_ClientID(client_id);
    for (const auto& project : *projects)
        items.Add(0, Key('P', vb::CLng(project->Key)), QString::fromStdString(vb::Text(project->Value)), glyph);
}

QWidget* Permission_Lists(QWidget& window, ui::ListView*& clients, ui::ListView*& projects) {
    auto* frame = new QGroupBox(QStringLiteral("Permissions"), &window);
    frame->setObjectName(QStringLiteral("fraPermissions"));
    auto list = [frame](const char* name, const char* column) {
        auto* view = new ui::ListView(frame);
        view->setObjectName(QString::fromLatin1(name));
        view->Checkboxes(true);
        view->Add_Column(QString::fromLatin1(column), 3600);
        return view;
    };
    clients = list("lvwClients", "Clients");
    projects = list("lvwProjects", "Projects");
    auto* both = new QHBoxLayout(frame);
    both->addWidget(clients);
    both->addWidget(projects);
    return frame;
}

void Reorder(ui::ListView& list) {
    ui::ListItems& items = list.ListItems();
    list.setUpdatesEnabled(false);
    for (int i = 1; i <= items.Count(); ++i) {
        ui::ListItem& row = items.Item(i);
        // The prefix outranks the text: a ticked "Zeta" sorts as "0Zeta", before an unticked
        // "Alpha", which sorts as "1Alpha".
        row.Sort_Data(0, QString(row.Checked() ? QStringLiteral("0") : QStringLiteral("1")) + row.Text());
    }
    items.Sort_By(0, 0);
    items.Sorted(false);
    list.setUpdatesEnabled(true);
}

ui::ListItem* Reorder_Choose_First(ui::ListView& clients, ui::ListView& projects) {
    Reorder(clients);
    ui::ListItems& items = clients.ListItems();
    if (items.Count() == 0) {
        projects.ListItems().Clear();
        return nullptr;
    }
    clients.SelectedItem(&items.Item(1));
    return &items.Item(1);
}

ui::ListItem* Scroll_To_Chosen(ui::ListView& list) {
    ui::ListItem* row = list.SelectedItem();
    // Index counts from 1 and the model's rows from 0, so item 5 is model row 4.
    if (row) list.scrollTo(list.ListItems().index(row->Index() - 1, 0));
    return row;
}

bool Any_Checked(const ui::ListView& list) {
    const ui::ListItems& items = list.ListItems();
    for (int i = 1; i <= items.Count(); ++i)
        if (items.Item(i).Checked()) return true;
    return false;
}

bool Choose_Entry(ui::ComboBox& combo, long id) {
    for (int i = 0; i < combo.ListCount(); ++i)
        if (combo.ItemData(i) == id) {
            combo.ListIndex(i);
            return true;
        }
    return false;
}

bool Ask_Before_Change(ui::ComboBox& combo, int& shown_index, bool& restoring, const std::function<bool()>& ask_save) {
    if (restoring || combo.ListIndex() == shown_index) return false;
    // The question runs while shown_index still names the old entry, so a save made from it can
    // tell whose grants are on the screen. shown_index moves on only after a true answer.
    if (!ask_save()) {
        // Setting ListIndex raises Click again; with the flag up, that nested call returns false
        // at the first test instead of asking a second time.
        restoring = true;
        combo.ListIndex(shown_index);
        restoring = false;
        return false;
    }
    shown_index = combo.ListIndex();
    return true;
}

}  // namespace Data_Permission_Lists
