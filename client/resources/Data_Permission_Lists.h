// The list mechanics both data permission windows share: rows keyed "C" or
// "P" and the id, the ids of a permission read, the client and project
// rows, the reorder that puts checked rows first, each part by text, and
// the choice of the entry whose grants are shown.
#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "services/masterdata/clsRVServices.h"

class colItems;

namespace ui {
class ComboBox;
class ListItem;
class ListView;
}  // namespace ui

namespace Data_Permission_Lists {

QString Key(char prefix, long id);
// The row's id: its key without the prefix.
long Id_Of(const ui::ListItem& row);
// The ids in field 0 of a permission read's rows; none for a count below 1.
std::vector<long> Ids(const clsRVServices::Row_Array& rows, long count);

// One unchecked row per client, "C" and its id.
void Fill_Clients(ui::ListView& list, const colItems& clients, const QString& glyph);
// One unchecked row per active project of the client, "P" and its id.
void Fill_Projects(ui::ListView& list, long client_id, const QString& glyph);

// The frame "Permissions" with the two check-box lists side by side,
// lvwClients ("Clients") and lvwProjects ("Projects").
QWidget* Permission_Lists(QWidget& window, ui::ListView*& clients, ui::ListView*& projects);

// Checked rows first and unchecked after, each part in ascending order of
// text, without redrawing meanwhile; the list is left unsorted.
void Reorder(ui::ListView& list);
// The clients reordered and the first of them chosen, or the projects
// emptied when there is no client.  The row chosen, or none.
ui::ListItem* Reorder_Choose_First(ui::ListView& clients, ui::ListView& projects);
// The chosen row scrolled into view after a save; none when no row is chosen.
ui::ListItem* Scroll_To_Chosen(ui::ListView& list);
// True when a row of the list is checked.
bool Any_Checked(const ui::ListView& list);

// The entry whose ItemData is the id chosen; false when none has it.
bool Choose_Entry(ui::ComboBox& combo, long id);
// The question before another entry is shown: Cancel puts the entry whose
// grants are on the screen back, with its changes; Yes saves them first;
// No drops them.  True when the new entry may be shown.  restoring is set
// while the entry is put back, so the combo's Click can ignore it.
bool Ask_Before_Change(ui::ComboBox& combo, int& shown_index, bool& restoring, const std::function<bool()>& ask_save);

}  // namespace Data_Permission_Lists
