// The favourites window.  The list's rows carry their favourite beside
// them, so after a save drops the deleted favourites each row's tag follows
// its favourite's new position while the rows and their ticks stay.
//
// A save that fails writes nothing (one transaction), is reported, and
// leaves the window open with its changes pending.
#include "frmFavourites.h"

#include <cmath>

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVariant>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "Window_Catalog.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"

namespace {

// Used twice: to place the list in Build_Controls and to share out the column widths in m_Refresh,
// so the two stay in step.
constexpr int kList_Width = 8895;  // twips

const char* const kInactive_Message =
    "You cannot use the selected task as an element or elements of this task have\r\n"
    "been made inactive and cannot have any further time allocated against it.\r\n\r\n"
    "Please contact your Hourvane adminsitator for further assistance.";

// Display option 1 adds the Project Description column. With no options object loaded the standard
// columns are used.
bool Extended_Display() { return gobjSystemOptions && gobjSystemOptions->DisplayOption == 1; }

// The six glyphs, drawn here: a globe, a task and a greyed task, the
// inactive mark and the two sort arrows.
QIcon Glyph(const char* key) {
    // A new QPixmap has undefined contents, so it is filled with transparency before anything is
    // drawn on it.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QString k = QLatin1String(key);
    if (k == QLatin1String("Global")) {
        p.setPen(QPen(QColor(0, 70, 160), 1.2));
        p.setBrush(QColor(120, 180, 240));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        p.drawEllipse(QRectF(5, 1.5, 6, 13));
    } else if (k == QLatin1String("Task") || k == QLatin1String("Task_Inactive")) {
        // Both task glyphs share one outline; the inactive one is grey with a red stroke across
        // it.
        const bool live = k == QLatin1String("Task");
        p.setPen(live ? QColor(30, 110, 30) : QColor(128, 128, 128));
        p.setBrush(live ? QColor(170, 220, 150) : QColor(210, 210, 210));
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.drawLine(QPointF(5, 6), QPointF(11, 6));
        p.drawLine(QPointF(5, 9), QPointF(11, 9));
        if (!live) {
            p.setPen(QPen(QColor(200, 0, 0), 1.6));
            p.drawLine(QPointF(3, 13), QPointF(13, 3));
        }
    } else if (k == QLatin1String("Inactive")) {
        p.setPen(QPen(QColor(190, 0, 0), 2));
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
    } else {
        // Any key not matched above ends here: "Down" gives the descending arrow and every other
        // text the ascending one. A misspelt key therefore shows as an arrow rather than failing.
        return ui::ListView::Sort_Icon(k == QLatin1String("Down") ? ui::lvwDescending : ui::lvwAscending);
    }
    return QIcon(pixmap);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Reverses the cast m_Refresh makes when it stores a favourite's address in its row. The row does
// not own the favourite, so the pointer is good only while favourites_ still holds it.
const clsFavouriteTask* Favourite_Of(const ui::ListItem& item) {
    return reinterpret_cast<const clsFavouriteTask*>(item.Item_Data().value<quintptr>());
}

}  // namespace

// The creator may be left empty; Add New Task then reports that the selection window is not
// available.
frmFavourites::frmFavourites(Window_Creator creator, QWidget* parent) : ui::Form(parent), creator_(std::move(creator)) {
    setObjectName(QStringLiteral("frmFavourites"));
    Caption(QStringLiteral("Favourite Tasks"));
    Build_Controls();
}

frmFavourites::~frmFavourites() = default;

void frmFavourites::Build_Controls() {
    // These keys are used again by name in m_Refresh, Item_Checked and lvwTasks_ColumnClick, so a
    // renamed key has to change in all of them.
    for (const char* key : {"Global", "Task", "Task_Inactive", "Inactive", "Down", "Up"})
        ilsGlyphs_.Add(QLatin1String(key), Glyph(key));
    lvwTasks_ = new ui::ListView(this);
    lvwTasks_->setObjectName(QStringLiteral("lvwTasks"));
    lvwTasks_->Checkboxes(true);
    lvwTasks_->Set_Images(&ilsGlyphs_);
    lvwTasks_->ColumnHeaderIcons(&ilsGlyphs_);
    cmdNew_ = Button(this, "cmdNew", QStringLiteral("Add New Task"));
    cmdRemove_ = Button(this, "cmdRemove", QStringLiteral("Remove Task"));
    // Remove needs a selected row, and the list starts empty.
    cmdRemove_->setEnabled(false);
    cmdOK_ = Button(this, "cmdOK", QStringLiteral("OK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdApply_ = Button(this, "cmdApply", QStringLiteral("Apply"));
    cmdApply_->setEnabled(false);
    Cancel_Button(cmdCancel_);
    Picture1_ = new QLabel(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setPixmap(ilsGlyphs_.Item(QStringLiteral("Global")).pixmap(16, 16));
    lblGlobalLegend_ = new QLabel(QStringLiteral("Global Phase / Task"), this);
    lblGlobalLegend_->setObjectName(QStringLiteral("lblGlobalLegend"));
    Picture2_ = new QLabel(this);
    Picture2_->setObjectName(QStringLiteral("Picture2"));
    Picture2_->setPixmap(ilsGlyphs_.Item(QStringLiteral("Inactive")).pixmap(16, 16));
    lblInactiveLegend_ = new QLabel(QStringLiteral("Inactive"), this);
    lblInactiveLegend_->setObjectName(QStringLiteral("lblInactiveLegend"));

    Move(0, 0, 9135, 5235);
    ui::Place(*lvwTasks_, 120, 120, kList_Width, 4095);
    ui::Place(*Picture1_, 120, 4350, 240, 240);
    ui::Place(*lblGlobalLegend_, 420, 4350, 1800, 240);
    ui::Place(*Picture2_, 2280, 4350, 240, 240);
    ui::Place(*lblInactiveLegend_, 2580, 4350, 1200, 240);
    ui::Place(*cmdNew_, 120, 4740, 1335, 375);
    ui::Place(*cmdRemove_, 1560, 4740, 1335, 375);
    ui::Place(*cmdOK_, 5400, 4740, 1095, 375);
    ui::Place(*cmdCancel_, 6600, 4740, 1095, 375);
    ui::Place(*cmdApply_, 7800, 4740, 1095, 375);

    connect(cmdNew_, &QPushButton::clicked, this, &frmFavourites::cmdNew_Click);
    connect(cmdRemove_, &QPushButton::clicked, this, &frmFavourites::cmdRemove_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmFavourites::cmdApply_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmFavourites::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmFavourites::cmdCancel_Click);
    connect(lvwTasks_, &ui::ListView::ColumnClick, this, &frmFavourites::lvwTasks_ColumnClick);
    connect(lvwTasks_, &ui::ListView::ItemClick, this, [this](ui::ListItem&) { cmdRemove_->setEnabled(true); });
    // Covers selection changes that come without a click, including the selection being lost,
    // which the click handler above would miss.
    connect(&lvwTasks_->ListItems(), &ui::ListItems::Selection_Changed, this,
            [this] { cmdRemove_->setEnabled(lvwTasks_->SelectedItem() != nullptr); });
    connect(lvwTasks_, &ui::ListView::ItemCheck, this, &frmFavourites::Item_Checked);
}

// The Apply button's enabled state is the pending flag itself; there is no separate field.
// Disabling the button for another reason would make OK hide the window without saving.
bool frmFavourites::ChangesPending() const { return cmdApply_->isEnabled(); }
void frmFavourites::ChangesPending(bool pending) { cmdApply_->setEnabled(pending); }

// The index is the favourite's place in the collection, counted from 1, as held in a row's tag; it
// is not the row number. SetParams must have run first. The result is shared, so the caller can
// keep it after the window is gone.
std::shared_ptr<clsFavouriteTask> frmFavourites::GetFavTask(long plngIndex) const {
    return favourites_->Item(plngIndex);
}

// The order counts: load the favourites, fetch what the resource may book, drop what is no longer
// permitted, then fill the list.
void frmFavourites::SetParams(long plngResourceID, long plngResourceGroupID) {
    Client_Trap(".frmFavourites.SetParams", [&] {
        resource_id_ = plngResourceID;
        ui::Hourglass hourglass;
        // Replacing the collection leaves any rows of an earlier call with addresses of the old
        // favourites, until m_Refresh at the end rebuilds them.
        favourites_ = std::make_unique<colFavouriteTasks>(gobjSystemManager->DatabaseConnection());
        services_ = std::make_unique<clsRVServices>();
        favourites_->LoadDB(plngResourceID);
        services_->Resource_Get_Permitted(plngResourceID, plngResourceGroupID, permitted_clients_, permitted_projects_);
        m_Check_Permissions();
        m_Refresh();
    });
}

// A favourite stays only if its client and its project are both permitted. A permission set that
// is null counts as permitting nothing, so all favourites would be marked. The table is written
// only if at least one was marked.
void frmFavourites::m_Check_Permissions() {
    bool marked = false;
    for (const auto& f : *favourites_) {
        // The sets are keyed by the id as decimal text, so id 42 is looked up as "42".
        const bool client = permitted_clients_ && permitted_clients_->Exists(std::to_string(f->ClientId()));
        const bool project = permitted_projects_ && permitted_projects_->Exists(std::to_string(f->ProjectID()));
        if (!client || !project) {
            f->ChangeState = clsFavouriteTask::kDeleted;
            marked = true;
        }
    }
    // The lost favourites leave the table before the list first shows.
    if (marked) favourites_->SaveDB();
}

// Throws away the rows and builds them again from the collection, including favourites not yet
// saved. Ticks and the selection are lost, so callers that need a selection must set it
// afterwards.
void frmFavourites::m_Refresh() {
    Client_Trap(".frmFavourites.m_Refresh", [&] {
        ui::Hourglass hourglass;
        // The window counts as cancelled until cmdOK_Click says otherwise, so closing it in
        // another way needs no extra step.
        user_canceled_ = true;
        ui::ListItems& items = lvwTasks_->ListItems();
        items.Clear();
        items.Clear_Columns();
        // The list's width less 120 twips is shared equally: 8775 / 5 gives 1755 in the extended
        // display, and 8775 / 4 = 2193.75 gives 2194 in the standard one.
        const bool extended = Extended_Display();
        // Halves round to even, as the desktop's whole-number division did.
        const int w = static_cast<int>(std::nearbyint((kList_Width - 120) / (extended ? 5.0 : 4.0)));
        for (const char* heading : {"Client Name", "Project Name", "Project Description", "Phase Name", "Task Name"})
            if (extended || QLatin1String(heading) != QLatin1String("Project Description"))
                lvwTasks_->Add_Column(QLatin1String(heading), w);
        // The first column gets 30 twips more, 1785 or 2224. The columns then total 8805 or 8806,
        // which still fits the list's 8895.
        lvwTasks_->Column_Width(1, w + 30);
        // Client Name is the row's own text, so sub-items start at 1 with the project. Without the
        // description column, phase and task each move one place left; description_col is used
        // only in the extended display.
        const int project_col = 1, description_col = 2, phase_col = extended ? 3 : 2, task_col = extended ? 4 : 3;

        items.Begin_Update();
        // The collection counts from 1. Before SetParams there is none, and the list gets its
        // headings but no rows.
        for (long i = 1; favourites_ && i <= favourites_->Count(); ++i) {
            const clsFavouriteTask& f = *favourites_->Item(i);
            // A removed favourite stays in the collection until the save, so it still takes up a
            // position here.
            if (f.ChangeState == clsFavouriteTask::kDeleted) continue;
            ui::ListItem& row = items.Add(0, {}, f.ClientName(), QStringLiteral("Task"));
            // The tag is the position in the collection. With favourite 2 of 3 removed, rows 1 and
            // 2 carry tags 1 and 3.
            row.Tag(QString::number(i));
            // The address identifies the favourite even after a save has changed its position;
            // m_Save_Changes relies on it to renew the tags.
            row.Item_Data(QVariant::fromValue(reinterpret_cast<quintptr>(&f)));
            row.SubItems(project_col, f.ProjectName());
            if (extended) row.SubItems(description_col, f.ProjectDescription());
            row.SubItems(phase_col, f.PhaseName());
            row.SubItems(task_col, f.TaskName());
            // The global marks go on before the inactive checks, so an element that is both global
            // and inactive gets its inactive mark last.
            if (f.PhaseIsGlobal()) row.SubItem_Icon(phase_col, QStringLiteral("Global"));
            if (f.TaskIsGlobal()) row.SubItem_Icon(task_col, QStringLiteral("Global"));
            const QString inactive = QStringLiteral("Inactive");
            // One inactive element is enough to change the row's icon, and Item_Checked reads that
            // icon to refuse a tick. The client has no sub-item to mark, so the icon is its only
            // sign.
            if (!f.IsActive_Client()) row.SmallIcon(QStringLiteral("Task_Inactive"));
            if (!f.IsActive_Project()) {
                row.SubItem_Icon(project_col, inactive);
                if (extended) row.SubItem_Icon(description_col, inactive);
                row.SmallIcon(QStringLiteral("Task_Inactive"));
            }
            if (!f.IsActive_Phase()) {
                row.SubItem_Icon(phase_col, inactive);
                row.SmallIcon(QStringLiteral("Task_Inactive"));
            }
            if (!f.IsActive_Task()) {
                row.SubItem_Icon(task_col, inactive);
                row.SmallIcon(QStringLiteral("Task_Inactive"));
            }
        }
        items.End_Update();
        // The rebuild may have left nothing selected, so the Remove button is set afresh.
        cmdRemove_->setEnabled(lvwTasks_->SelectedItem() != nullptr);
    });
}

// An inactive favourite can never stay ticked.
void frmFavourites::Item_Checked(ui::ListItem& item) {
    // The "Task" icon is the sign that all four elements are active. Unticking is let through, as
    // is the change this method makes itself.
    if (unticking_ || !item.Checked() || item.SmallIcon() == QLatin1String("Task")) return;
    vb::MsgBox(kInactive_Message, vb::vbExclamation, Caption().toStdString());
    // Clearing the tick can raise ItemCheck again; the flag makes that nested call return at once
    // instead of repeating the message.
    unticking_ = true;
    item.Checked(false);
    unticking_ = false;
}

bool frmFavourites::m_Save_Changes() {
    const bool saved = Client_Trap(".frmFavourites.m_Save_Changes", [&] {
        favourites_->SaveDB();
        // Comes after SaveDB so that an error thrown there leaves Apply enabled and the changes
        // still pending.
        ChangesPending(false);
        // Each row's tag follows its favourite's new place.
        ui::ListItems& items = lvwTasks_->ListItems();
        // Matches by address, since neither the row order nor the old tag gives the new position.
        // If favourite 2 of 3 was dropped, the row tagged 3 now finds its favourite at 2 and is
        // retagged.
        for (int r = 1; r <= items.Count(); ++r) {
            const clsFavouriteTask* f = Favourite_Of(items.Item(r));
            for (long i = 1; i <= favourites_->Count(); ++i)
                if (favourites_->Item(i).get() == f) items.Item(r).Tag(QString::number(i));
        }
    });
    return saved;
}

// ---- the buttons ----

void frmFavourites::cmdNew_Click() {
    Client_Trap(".frmFavourites.cmdNew_Click", [&] {
        std::unique_ptr<ui::Form> dialog = creator_ ? creator_("frmTaskSelection") : nullptr;
        if (!dialog) {
            Window_Catalog::Not_Available(QStringLiteral("Task Selection"));
            return;
        }
        // The dialog is told it is being unloaded, so it goes rather than hides.
        struct Unload_Dialog {
            // The destructor runs on each way out of the block, also after an error. Being
            // declared after the dialog's pointer, it runs before the dialog is destroyed.
            ui::Form& form;
            ~Unload_Dialog() {
                form.setProperty("UnloadForm", true);
                form.Unload();
            }
        } unload{*dialog};
        Window_Catalog::Set_Property(*dialog, "Load_Mode", 2);
        // Switched on for the time the dialog is open, and off again before its answers are read.
        Window_Catalog::Set_Property(*dialog, "CancelAddToTimesheet", true);
        dialog->Show_Modal();
        Window_Catalog::Set_Property(*dialog, "CancelAddToTimesheet", false);
        // Qt reads a property that does not exist as false. A dialog without All_Elements_Defined
        // thus adds nothing.
        if (!dialog->property("UserCanceled").toBool() && dialog->property("All_Elements_Defined").toBool()) {
            auto read_id = [&](const char* name) { return static_cast<long>(dialog->property(name).toLongLong()); };
            auto read_text = [&](const char* name) { return dialog->property(name).toString(); };
            const long client = read_id("ClientId"), project = read_id("ProjectID"), phase = read_id("PhaseId"),
                       task = read_id("TaskID");
            // Either lookup may come back null. The favourite is then added with an empty
            // description, or with its task not marked as global.
            const auto project_record = gobjSystemManager->Project_Get(project);
            const auto task_record = gobjSystemManager->Task_Get(task);
            const bool phase_global = gobjSystemManager->Is_Phase_Global(phase);
            auto f =
                favourites_->Add(client, project, phase, task, read_text("ClientName"), read_text("ProjectName"),
                                 QString::fromStdString(project_record ? project_record->Description : std::string()),
                                 read_text("PhaseName"), read_text("TaskName"),
                                 task_record && task_record->GlobalTask == "1", phase_global);
            // The favourite exists only in memory for now; it is stored when the pending changes
            // are saved.
            f->ChangeState = clsFavouriteTask::kNew;
            // The four elements are taken as active without a lookup, so the new row gets the
            // normal icon and can be ticked at once.
            f->IsActive_Client(true);
            f->IsActive_Project(true);
            f->IsActive_Phase(true);
            f->IsActive_Task(true);
            ChangesPending(true);
        }
    });
    // Stands outside the trapped block, so the list is rebuilt also when the dialog was cancelled
    // or could not be made. Ticks set before are cleared.
    m_Refresh();
}

void frmFavourites::cmdRemove_Click() {
    Client_Trap(".frmFavourites.cmdRemove_Click", [&] {
        ui::ListItem* selected = lvwTasks_->SelectedItem();
        if (!selected) return;
        // Noted now because m_Refresh destroys the selected row.
        const int k = selected->Index();
        // Finds the favourite through the tag, as row numbers differ from positions once the list
        // is sorted or has deletions pending. The favourite is only marked; the next save removes
        // it.
        favourites_->Item(selected->Tag().toLong())->ChangeState = clsFavouriteTask::kDeleted;
        ChangesPending(true);
        m_Refresh();
        ui::ListItems& items = lvwTasks_->ListItems();
        if (items.Count() > 0) {
            // Selects the row now at the same place, or the last one. Removing row 5 of 5 gives
            // min(5, 4) = 4.
            lvwTasks_->SelectedItem(&items.Item(std::min(k, items.Count())));
            lvwTasks_->setFocus();
        }
        cmdRemove_->setEnabled(items.Count() > 0);
    });
}

void frmFavourites::cmdApply_Click() { m_Save_Changes(); }

// A failed save returns early and keeps the window open. Otherwise it is hidden, not unloaded, so
// the caller can still read the ticked rows and their favourites.
void frmFavourites::cmdOK_Click() {
    if (ChangesPending() && !m_Save_Changes()) return;
    user_canceled_ = false;
    Hide();
}

// Answering Yes saves the changes, but the window still counts as cancelled, because
// user_canceled_ is not touched here. Any answer other than Yes or No keeps the window open.
void frmFavourites::cmdCancel_Click() {
    if (ChangesPending()) {
        switch (modGeneral::Ask_Save_Changes(false)) {
            case vb::vbYes:
                if (!m_Save_Changes()) return;
                break;
            case vb::vbNo:
                break;
            default:
                return;
        }
    }
    // Clears the flag so that a later close does not ask about the same changes again.
    ChangesPending(false);
    Hide();
}

void frmFavourites::lvwTasks_ColumnClick(int column) {
    ui::Hourglass hourglass;
    ui::ListItems& items = lvwTasks_->ListItems();
    for (int c = 1; c <= items.Columns_Count(); ++c) lvwTasks_->Column_Icon(c, {});
    // The direction flips at each click, whichever column was clicked last.
    const int order = items.SortOrder() == ui::lvwAscending ? ui::lvwDescending : ui::lvwAscending;
    // Columns count from 1 but the sort key from 0, where 0 is the row's own text: a click on
    // column 2 sorts by sub-item 1, the project name.
    items.Sort_By(column - 1, order);
    lvwTasks_->Column_Icon(column, order == ui::lvwDescending ? QStringLiteral("Down") : QStringLiteral("Up"));
}

// Asks only when the user closes the window from its control menu; unloading by code passes
// without a question. Setting Cancel to 1 keeps the window open, here after a failed save or an
// answer other than Yes or No.
void frmFavourites::Form_QueryUnload(int& Cancel, int UnloadMode) {
    if (UnloadMode != ui::vbFormControlMenu || !ChangesPending()) return;
    switch (modGeneral::Ask_Save_Changes(false)) {
        case vb::vbYes:
            if (!m_Save_Changes()) Cancel = 1;
            break;
        case vb::vbNo:
            ChangesPending(false);
            break;
        default:
            Cancel = 1;
    }
}

// Lets go of the service and the permission sets only. The favourites are not released here, since
// rows still refer to them by address.
void frmFavourites::Form_Unload(int& /*Cancel*/) {
    services_.reset();
    permitted_clients_.reset();
    permitted_projects_.reset();
}
