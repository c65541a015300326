// The unlock windows' list rules.  Sorting compares the texts as shown, as
// the windows always have: a click on a date column orders its
// "dd-Mmm-yy" texts alphabetically.
#include "frmUnlockTimesheet_List.h"

#include <QString>

#include "ui/ImageList.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"

namespace Unlock_List {

namespace {
constexpr int kStatus_Column = 3;
}

void Setup(ui::ListView& list, ui::ImageList& icons, int status_width) {
    ui::ListView::Add_Sort_Icons(icons);
    list.ColumnHeaderIcons(&icons);
    list.Add_Column(QStringLiteral("Timesheet Date"), 1700);
    list.Add_Column(QStringLiteral("Submit Date"), 1700);
    list.Add_Column(QStringLiteral("Status"), status_width);
    list.Column_Icon(1, QStringLiteral("Ascending"));
    list.ListItems().Sort_By(0, ui::lvwAscending);
}

void Column_Click(ui::ListView& list, Sort_Flags& flags, int column) {
    if (column < 1 || column > static_cast<int>(flags.size())) return;
    ui::ListItems& items = list.ListItems();
    list.Column_Icon(items.SortKey() + 1, QString());
    int& flag = flags[static_cast<size_t>(column - 1)];
    flag = flag == ui::lvwDescending ? ui::lvwAscending : ui::lvwDescending;
    items.Sort_By(column - 1, flag);
    list.Column_Icon(column, flag == ui::lvwAscending ? QStringLiteral("Ascending") : QStringLiteral("Descending"));
}

void Fit_Status_Column(ui::ListView& list, int rows_for_scroll_bar, int narrow, int wide) {
    list.Column_Width(kStatus_Column, list.ListItems().Count() >= rows_for_scroll_bar ? narrow : wide);
}

}  // namespace Unlock_List
