// The list mechanics both data permission windows share: rows keyed "C" or
// "P" and the id, the ids of a permission read, the client and project
// rows, and the reorder that puts checked rows first, each part by text.
#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "services/masterdata/clsRVServices.h"

class colItems;

namespace ui {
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

}  // namespace Data_Permission_Lists
