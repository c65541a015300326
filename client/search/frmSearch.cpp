// The search window's set-up, auto-search, search, choice and finish.
// Every handler that Qt calls runs under the client's trap, so a failing
// service reports in the error window instead of ending the program; the
// set-up at load does not, so its failures reach the finder's caller.
#include "frmSearch.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "Search_Icons.h"
#include "Splitter_Handle.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsResourceGroup.h"
#include "services/masterdata/clsTask.h"
#include "services/search/clsFindComponent.h"
#include "ui/Animation.h"
#include "ui/ListView.h"
#include "ui/Menus.h"
#include "ui/Screen.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/ToolBar.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"
#include "ui/Update_Guard.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

constexpr const char* kForm_Name = "frmSearch";
// Design sizes are in twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel, so 9600
// by 7500 comes to 640 by 500 pixels.
constexpr int kDesign_Width = 9600;
constexpr int kDesign_Height = 7500;
constexpr int kStatus_Height = 270;

// What each search type looks like: captions, whether it has a tree, and
// the list's columns (heading, width in twips).
struct Column_Setup {
    const char* heading;
    int width;
};
struct Type_Setup {
    const char* caption;
    const char* label;
    bool tree;
    std::vector<Column_Setup> columns;
};

// The six columns that projects, phases and tasks share. The list is built once, on the first
// call, and handed out by const reference; a type that needs more takes a copy through With.
const std::vector<Column_Setup>& Hierarchy_Columns() {
    static const std::vector<Column_Setup> columns = {{"Name", 2000},       {"Description", 2000}, {"Total Time", 1000},
                                                      {"Total Charge", 1000}, {"Total Cost", 1000}, {"Client", 1000}};
    return columns;
}

// Takes the list by value, so the shared columns stay as they are while the copy grows. Nested for
// tasks, it adds Project and then Phase to the six, giving eight columns.
std::vector<Column_Setup> With(std::vector<Column_Setup> columns, Column_Setup more) {
    columns.push_back(more);
    return columns;
}

// Picks the set-up for a search type. The tables are static, so the pointer stays good for the
// rest of the run; it is null for a type without a set-up, which the caller has to test for. Two
// pairs of types share one set-up each.
const Type_Setup* Setup_Of(int search_type) {
    static const Type_Setup clients{"Client Search", "&Client Name:", false,
                                    {{"Name", 2000}, {"Address", 2000}, {"Postcode", 1000}, {"Telephone", 1000},
                                     {"Fax", 1000}, {"Email", 5000}}};
    static const Type_Setup projects{"Project Search", "&Project Name:", true, Hierarchy_Columns()};
    static const Type_Setup phases{"Phase Search", "&Phase Name:", true, With(Hierarchy_Columns(), {"Project", 1000})};
    static const Type_Setup resources{"Resource Search", "&Resource Name:", false,
                                      {{"ResourceName", 2000}, {"Id", 800}, {"Surname", 1000}, {"Forename", 1000},
                                       {"Title", 1000}, {"JobTitle", 1000}, {"TelNoHome", 1000},
                                       {"TelNoInternal", 1000}, {"Email", 5000}}};
    static const Type_Setup groups{"Resource Group Search", "&Group Name:", false,
                                   {{"Name", 2000}, {"Description", 6000}}};
    static const Type_Setup tasks{"Task Search", "&Task Name:", true,
                                  With(With(Hierarchy_Columns(), {"Project", 1000}), {"Phase", 1000})};
    static const Type_Setup users{"User Search", "&User Name:", false,
                                  {{"UserName", 2000}, {"Surname", 2000}, {"Forename", 2000}, {"Title", 1000},
                                   {"TelNoHome", 1000}, {"Email", 5000}}};
    switch (search_type) {
        case stClients: return &clients;
        case stProjects: return &projects;
        case stPhases: return &phases;
        case stResources:
        case stUserResources: return &resources;
        case stResourceGroups: return &groups;
        case stTasks: return &tasks;
        case stUsers:
        case stUsersWithEmail: return &users;
        default: return nullptr;  // 3, 8 and the rest: no set-up
    }
}

}  // namespace

// Builds the controls but asks no service for anything: the caller still has to set the search
// type and ids, which Form_Load reads. The icons are filled first because the toolbar and the
// views take theirs while they are built.
frmSearch::frmSearch(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("Search"));
    Search_Icons::Fill(ilsIcons_);
    Build_Menus();
    Build_Controls();
    resize(ui::Twips_To_Pixels(kDesign_Width), ui::Twips_To_Pixels(kDesign_Height));
}

frmSearch::~frmSearch() = default;

// Each entry names its parent first, and an empty parent puts it on the menu bar itself, so a menu
// has to be added before its items. One signal serves them all, and Menu_Click tells them apart by
// name.
void frmSearch::Build_Menus() {
    menus_ = new ui::Menus(Menu_Bar());
    using Kind = ui::Menus::Kind;
    menus_->Add({{}, "mnuFile", "&File", Kind::Menu});
    menus_->Add({"mnuFile", "mnuFileClose", "E&xit"});
    menus_->Add({{}, "mnuView", "&View", Kind::Menu});
    menus_->Add({"mnuView", "mnuViewTree", "&Tree"});
    menus_->Add({"mnuView", "mnuViewToolbar", "T&oolbar"});
    menus_->Add({"mnuView", "mnuViewStatusBar", "Status &Bar"});
    menus_->Add({{}, "mnuOptions", "&Options", Kind::Menu});
    menus_->Add({"mnuOptions", "mnuOptionsAutoSearch", "Auto Search"});
    // A checked item flips its mark as it is chosen: that flip is the
    // inversion each of these commands begins with.
    for (const char* name : {"mnuViewTree", "mnuViewToolbar", "mnuViewStatusBar", "mnuOptionsAutoSearch"})
        menus_->Item(QString::fromLatin1(name)).setCheckable(true);
    // The two bars begin marked as showing. The tree and Auto Search items begin unmarked, and
    // their marks are settled once the window loads.
    menus_->Item(QStringLiteral("mnuViewToolbar")).setChecked(true);
    menus_->Item(QStringLiteral("mnuViewStatusBar")).setChecked(true);
    connect(menus_, &ui::Menus::Clicked, this, &frmSearch::Menu_Click);
}

// Creates the controls as children of the form or of a panel, which gives Qt their ownership. Only
// the three controls of the search header get their places here; the panels, buttons and splitter
// wait for the layout that ResizeWidth does.
void frmSearch::Build_Controls() {
    Toolbar_ = new ui::ToolBar(this);
    Toolbar_->setObjectName(QStringLiteral("Toolbar"));
    Toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar_->Add_Check_Button(QStringLiteral("ViewTree"), {}, QStringLiteral("View Tree"), Search_Icons::View_Tree());
    Toolbar_->Add_Check_Button(QStringLiteral("AutoSearch"), {}, QStringLiteral("Auto Search"),
                               Search_Icons::Auto_Search());
    connect(Toolbar_, &ui::ToolBar::ButtonClick, this, &frmSearch::Toolbar_ButtonClick);

    picHeader_ = new QWidget(this);
    picHeader_->setObjectName(QStringLiteral("picHeader"));
    lblSearchCriteria_ = new QLabel(picHeader_);
    lblSearchCriteria_->setObjectName(QStringLiteral("lblSearchCriteria"));
    txtSearch_ = new ui::TextBox(picHeader_);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    // The pattern a window starts with. It stands unless auto-search is on, when the stored
    // criteria replace it before the first search.
    txtSearch_->Text(QStringLiteral("*"));
    // The ampersand in the label then works as a shortcut to the box: with "&Client Name:", Alt+C
    // puts the cursor in it.
    lblSearchCriteria_->setBuddy(txtSearch_);
    cmdSearch_ = new QPushButton(QStringLiteral("&Search"), picHeader_);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    // Enter searches for as long as no row is chosen; m_Choose_Record hands the default over to
    // OK.
    cmdSearch_->setDefault(true);
    ui::Place(*lblSearchCriteria_, 60, 75, 1300, 255);
    ui::Place(*txtSearch_, 1380, 30, 2460, 330);
    ui::Place(*cmdSearch_, 3960, 0, 1215, 375);

    picPanelLeft_ = new QWidget(this);
    picPanelLeft_->setObjectName(QStringLiteral("picPanelLeft"));
    treResults_ = new ui::TreeView(picPanelLeft_);
    treResults_->setObjectName(QStringLiteral("treResults"));
    treTemp_ = new ui::TreeView(picPanelLeft_);
    treTemp_->setObjectName(QStringLiteral("treTemp"));
    treTemp_->hide();
    picPanelTopRight_ = new QWidget(this);
    picPanelTopRight_->setObjectName(QStringLiteral("picPanelTopRight"));
    lvwResults_ = new ui::ListView(picPanelTopRight_);
    lvwResults_->setObjectName(QStringLiteral("lvwResults"));
    lvwTemp_ = new ui::ListView(picPanelTopRight_);
    lvwTemp_->setObjectName(QStringLiteral("lvwTemp"));
    lvwTemp_->hide();
    for (ui::TreeView* tree : {treResults_, treTemp_}) {
        tree->Set_Images(&ilsIcons_);
        tree->LineStyle(ui::tvwTreeLines);  // the design's; most search types add root lines
    }
    for (ui::ListView* list : {lvwResults_, lvwTemp_}) {
        list->Set_Images(&ilsIcons_);
        list->ColumnHeaderIcons(&ilsIcons_);
        // The sorted column is marked by an icon from the image list, so Qt's own arrow would be a
        // second mark beside it.
        list->header()->setSortIndicatorShown(false);
    }

    auto* handle = new Splitter_Handle(this);
    handle->setObjectName(QStringLiteral("imgSplitter"));
    handle->MouseDown = [this](int x, int y) { imgSplitter_MouseDown(x, y); };
    handle->MouseMove = [this](int x, int y) { imgSplitter_MouseMove(x, y); };
    handle->MouseUp = [this](int x, int y) { imgSplitter_MouseUp(x, y); };
    imgSplitter_ = handle;
    picSplitter_ = new QWidget(this);
    picSplitter_->setObjectName(QStringLiteral("picSplitter"));
    // The drag bar only shows where the splitter will go; it takes no clicks.
    picSplitter_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picSplitter_->setAutoFillBackground(true);
    QPalette bar = picSplitter_->palette();
    bar.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picSplitter_->setPalette(bar);
    picSplitter_->hide();

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    Cancel_Button(cmdCancel_);

    StatusBar_ = new ui::StatusBar(this);
    StatusBar_->setObjectName(QStringLiteral("StatusBar"));
    StatusBar_->setSizeGripEnabled(false);
    StatusBar_->Add_Panel();

    Animation_ = new ui::Animation(this);
    Animation_->setObjectName(QStringLiteral("Animation"));

    // Connected last, when every control a handler may touch exists.
    connect(cmdSearch_, &QPushButton::clicked, this, &frmSearch::cmdSearch_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmSearch::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSearch::cmdCancel_Click);
    connect(txtSearch_, &ui::TextBox::GotFocus, this, [this] {
        Client_Trap(".frmSearch.txtSearch_GotFocus", [&] { modGeneral::Select_Text(txtSearch_); });
    });
    connect(lvwResults_, &ui::ListView::ColumnClick, this, &frmSearch::lvwResults_ColumnClick);
    connect(lvwResults_, &ui::ListView::MouseUp, this, &frmSearch::lvwResults_MouseUp);
    connect(lvwResults_, &ui::ListView::GotFocus, this, &frmSearch::lvwResults_GotFocus);
    connect(lvwResults_, &ui::ListView::KeyUp, this,
            [this](std::int16_t& KeyCode, std::int16_t Shift) { lvwResults_KeyUp(KeyCode, Shift); });
    connect(lvwResults_, &ui::ListView::LostFocus, this, &frmSearch::lvwResults_LostFocus);
    // Closes the window as OK does. It fetches nothing itself, so what the caller gets is the
    // record m_Choose_Record last stored.
    connect(lvwResults_, &ui::ListView::DblClick, this,
            [this] { Client_Trap(".frmSearch.lvwResults_DblClick", [&] { cmdOK_Click(); }); });
    connect(treResults_, &ui::TreeView::Expand, this, &frmSearch::treResults_Expand);
    connect(treResults_, &ui::TreeView::NodeClick, this, &frmSearch::treResults_NodeClick);
}

QString frmSearch::Animation_File() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/FindFile.gif");
}

// Raises the Visual Basic style "object not set" error when the session has no find service,
// instead of following an empty pointer. In a trapped handler that becomes a report; during the
// load it goes on to the finder's caller.
clsFindComponent& frmSearch::Finder() const {
    const auto& finder = session_.Services().FindComponent;
    if (!finder) vb::Raise(vb::vbErrObjectNotSet, kClient_Name, "Object variable or With block variable not set");
    return *finder;
}

clsSystemManager& frmSearch::System_Manager() const { return session_.System_Manager(); }

// ---- loading ---------------------------------------------------------------------------------

void frmSearch::Form_Load() {
    {
        // The hourglass covers the set-up only. The block ends before auto-search starts because a
        // search sets the pointer itself and puts it back to the default when it is done.
        ui::Hourglass hourglass;
        modGeneral::Centre_Form(*this, session_.Main_Window());
        StatusBar_->setFixedHeight(ui::Twips_To_Pixels(kStatus_Height));
        // Needed before the first search, which auto-search may start during this load: building
        // or reading a tag without it raises an error. Form_Unload lets it go.
        m_objTagTools = std::make_unique<TagTools>();
        Animation_->raise();
        try {
            Animation_->Open(Animation_File());
        } catch (...) {
            // The window works without its animation.
        }
        m_Setup_Search_Type();
        // The left panel's first width, in twips. The layout may clamp it, and the overload for
        // temporaries drops the adjusted value that other callers get back.
        ResizeWidth(2000);
    }
    update();
    m_Setup_AutoSearch();
}

// Fits the window to the search type, so the type and the parent ids have to be set before the
// load. A type without a set-up leaves early: its caption stays "Search", its lists get no columns
// and TreeMode is not touched.
void frmSearch::m_Setup_Search_Type() {
    const int type = SearchType();
    if (type != stProjects) {
        treResults_->LineStyle(ui::tvwRootLines);
        treResults_->Indentation(0);
    }
    const Type_Setup* setup = Setup_Of(type);
    if (setup && !setup->tree) {
        // The toolbar button and the menu item run the same command, so both are cleared and
        // disabled; with only one of them off, the tree could still be switched on through the
        // other.
        Toolbar_->Value(QStringLiteral("ViewTree"), false);
        Toolbar_->Button(QStringLiteral("ViewTree")).setEnabled(false);
        QAction& tree_item = menus_->Item(QStringLiteral("mnuViewTree"));
        tree_item.setChecked(false);
        tree_item.setEnabled(false);
    }
    lvwResults_->ListItems().Add();
    lvwTemp_->ListItems().Add();
    if (!setup) return;

    Caption(QString::fromUtf8(setup->caption));
    lblSearchCriteria_->setText(QString::fromUtf8(setup->label));
    switch (type) {
        // The tree opens when the caller gave no parent to search under. With ClientId 0 the user
        // finds the client in the tree; with ClientId 12 the tree stays away and the search lists
        // that client's projects directly. Phases go by ProjectID and tasks by PhaseId in the same
        // way.
        case stProjects: TreeMode(ClientId() == 0); break;
        case stPhases: TreeMode(ProjectID() == 0); break;
        case stTasks: TreeMode(PhaseId() == 0); break;
        case stUsers:
        case stUsersWithEmail: break;  // TreeMode keeps its first False
        default: TreeMode(false); break;
    }
    for (ui::ListView* list : {lvwResults_, lvwTemp_})
        for (const Column_Setup& column : setup->columns) list->Add_Column(QString::fromUtf8(column.heading), column.width);
    // Columns count from 1 here, so this marks the first one, the name, as sorted ascending in
    // both lists.
    for (ui::ListView* list : {lvwResults_, lvwTemp_}) list->Column_Icon(1, QStringLiteral("Ascending"));
    m_Update_Temporary_Listview();
}

// ---- auto-search -------------------------------------------------------------------------------

void frmSearch::m_Setup_AutoSearch() {
    // The flag is stored per resource and search type. If it is on, the mark is first set off, the
    // command flips it on, and the stored criteria are searched for while the window is still
    // loading. If it is off, the command only clears the toolbar button.
    const bool on = Finder().Resource_Using_AutoSearch(session_.ResourceID(), static_cast<::SearchType>(SearchType()));
    // The command flips the mark, so it ends equal to the stored flag.
    menus_->Item(QStringLiteral("mnuOptionsAutoSearch")).setChecked(!on);
    mnuOptionsAutoSearch_Click();
}

// For callers that are not the menu item itself: it flips the mark in code and then does what the
// command does.
void frmSearch::mnuOptionsAutoSearch_Click() {
    QAction& item = menus_->Item(QStringLiteral("mnuOptionsAutoSearch"));
    item.setChecked(!item.isChecked());
    m_Apply_AutoSearch();
}

// What the command does once the mark is flipped (the menu item's own
// click flips it itself).
void frmSearch::m_Apply_AutoSearch() {
    Client_Trap(".frmSearch.mnuOptionsAutoSearch_Click", [&] {
        // Reads the mark as it stands after the flip. Switched on, the stored criteria overwrite
        // whatever is in the search box and a search runs at once; switched off, only the toolbar
        // button follows, and the text and the results stay.
        if (menus_->Item(QStringLiteral("mnuOptionsAutoSearch")).isChecked()) {
            Toolbar_->Value(QStringLiteral("AutoSearch"), true);
            txtSearch_->Text(QString::fromStdString(
                Finder().AutoSearch_Criteria_Get(session_.ResourceID(), static_cast<::SearchType>(SearchType()))));
            cmdSearch_Click();
        } else {
            Toolbar_->Value(QStringLiteral("AutoSearch"), false);
        }
    });
}

void frmSearch::Menu_Click(const QString& name) {
    if (name == QLatin1String("mnuFileClose")) {
        Client_Trap(".frmSearch.mnuFileClose_Click", [&] { cmdCancel_Click(); });
    } else if (name == QLatin1String("mnuViewTree")) {
        Client_Trap(".frmSearch.mnuViewTree_Click", [&] {
            // Flips the toolbar button as a click on it would and then runs the button's handler,
            // so that menu and toolbar share one path.
            Toolbar_->Value(QStringLiteral("ViewTree"), !Toolbar_->Value(QStringLiteral("ViewTree")));
            Toolbar_ButtonClick(QStringLiteral("ViewTree"));
        });
    } else if (name == QLatin1String("mnuViewToolbar")) {
        mnuViewToolbar_Click();
    } else if (name == QLatin1String("mnuViewStatusBar")) {
        mnuViewStatusBar_Click();
    } else if (name == QLatin1String("mnuOptionsAutoSearch")) {
        // The mark has already been flipped by Qt at this point. Going through
        // mnuOptionsAutoSearch_Click would flip it back and do the opposite of what was chosen.
        m_Apply_AutoSearch();
    }
}

// ---- searching -------------------------------------------------------------------------------

void frmSearch::cmdSearch_Click() {
    try {
        m_Search();
    } catch (...) {
        // Put the window back in working order before saying what failed:
        // a search that stopped half-way must not leave the Search button
        // off, the hourglass up or the empty stand-in views in front.
        vb::Error failure = As_Vb_Error(std::current_exception());
        m_Restore_After_Search();
        Report_Error(std::move(failure), ".frmSearch.cmdSearch_Click");
    }
}

// Runs one search from start to end: freeze the views, clear and refill them in one go, let the
// events through, unfreeze and show the count. Any step may throw; cmdSearch_Click then undoes the
// busy state, so whatever is switched here has to be put back in m_Restore_After_Search too.
void frmSearch::m_Search() {
    ui::Screen::MousePointer(ui::vbHourglass);
    // A Search clicked with the mouse holds the focus, and switched off it
    // would hand it on to OK: Enter would then close the window with
    // nothing chosen.  The search box takes it, where Enter searches again.
    if (cmdSearch_->hasFocus()) txtSearch_->setFocus();
    // Off during the load and the first processEvents below, so that a click waiting in the queue
    // cannot start a second search inside this one.
    cmdSearch_->setEnabled(false);
    StatusBar_->Panel_Text(1, QStringLiteral("Searching..."));
    StatusBar_->Refresh();
    Animation_->Play();
    TreeFrozen(true);
    ListFrozen(true);
    {
        // One model reset for each view, whatever the loaders add.
        const ui::Update_Guard<ui::Nodes> tree(treResults_->Nodes());
        // Both guards end with this block, before the views are unfrozen. If a loader throws, they
        // end as the stack unwinds, so m_Restore_After_Search also finds the views out of their
        // update.
        const ui::Update_Guard<ui::ListItems> list(lvwResults_->ListItems());
        treResults_->Nodes().Clear();
        lvwResults_->ListItems().Clear();
        switch (SearchType()) {
            case stClients: M_Populate_List_With_Clients(); break;
            case stProjects:
                m_Load_Clients();
                // The clients are loaded into the tree either way, but the list is filled only
                // when the tree is hidden. With the tree shown the list leaves this search empty.
                // Phases and tasks follow the same rule.
                if (!TreeMode()) M_Populate_List_With_Projects(ClientId());
                break;
            case stPhases:
                m_Load_Clients();
                if (ShowGlobalPhases()) M_Load_Global_Phase_Node();
                if (!TreeMode()) M_Populate_List_With_Phases(ProjectID());
                break;
            case stResources:
            case stUserResources: M_Populate_List_With_Resources(); break;
            case stResourceGroups: M_Populate_List_With_ResourceGroups(); break;
            case stTasks:
                // Added for every task search, while the global phase node depends on
                // ShowGlobalPhases. It also goes in before the clients, where the phase node goes
                // in after them.
                M_Load_Global_Task_Node();
                m_Load_Clients();
                if (!TreeMode()) M_Populate_List_With_Tasks(PhaseId());
                break;
            case stUsers:
            case stUsersWithEmail: M_Populate_List_With_Users(); break;
            default: break;
        }
    }
    QCoreApplication::processEvents();
    Animation_->Stop();
    cmdSearch_->setEnabled(true);
    TreeFrozen(false);
    ListFrozen(false);
    // The real views lay out their rows and scroll bars in the event loop
    // and are painted there once.  Painted first by the status line's
    // refresh, a long list would lay itself out inside that paint, and its
    // scroll bar would come in after it: a second paint of every row.
    QCoreApplication::processEvents();
    m_Show_Record_Count();
    // No row counts as chosen after a search. If the list then gets the focus, m_Choose_Record
    // finds no item and returns, so a record is not picked merely by tabbing into the list.
    lvwResults_->SelectedItem(nullptr);
    ui::Screen::MousePointer(ui::vbDefault);
}

// Mirrors the end of m_Search. A step that throws skips those after it, and the exception is
// swallowed so that it cannot hide the search's own failure; the pointer is reset outside the try
// and so comes back regardless.
void frmSearch::m_Restore_After_Search() {
    try {
        Animation_->Stop();
        cmdSearch_->setEnabled(true);
        TreeFrozen(false);
        ListFrozen(false);
    } catch (...) {
        // Whatever can be put back is; the failure itself is reported next.
    }
    ui::Screen::MousePointer(ui::vbDefault);
}

// ---- choosing a record -------------------------------------------------------------------------

void frmSearch::lvwResults_MouseUp(std::int16_t, std::int16_t, int, int) {
    // Mouse, focus and key events all lead to the same choice, which reads the current row and
    // ignores how it was reached. Moving down the list by arrow key therefore fetches a record at
    // each key release.
    Client_Trap(".frmSearch.lvwResults_MouseUp", [&] { m_Choose_Record(); });
}

void frmSearch::lvwResults_GotFocus() {
    Client_Trap(".frmSearch.lvwResults_GotFocus", [&] { m_Choose_Record(); });
}

void frmSearch::lvwResults_KeyUp(std::int16_t, std::int16_t) {
    Client_Trap(".frmSearch.lvwResults_KeyUp", [&] { m_Choose_Record(); });
}

// Turns the current row into a whole record: it reads the ids from the row's tag, fetches the
// record from the services and stores it in the member that belongs to the search type. The caller
// reads that member once the window is hidden.
void frmSearch::m_Choose_Record() {
    ui::ListItem* item = lvwResults_->SelectedItem();
    if (!item) return;
    // The row's tag holds its ids as text. From " CLIENTID[3] PROJECTID[12]" client_id becomes 3
    // and project_id 12, while the ids that are absent become 0. Only those the search type needs
    // are used below.
    const QString tag = item->Tag();
    long client_id = Tag_Id(tag, "CLIENTID[");
    long project_id = Tag_Id(tag, "PROJECTID[");
    long phase_id = Tag_Id(tag, "PHASEID[");
    const long task_id = Tag_Id(tag, "TASKID[");
    const long group_id = Tag_Id(tag, "RESOURCEGROUPID[");
    const long resource_id = Tag_Id(tag, "RESOURCEID[");
    const long user_id = Tag_Id(tag, "USERID[");

    // From here Enter accepts the chosen record instead of searching again.
    cmdSearch_->setDefault(false);
    cmdOK_->setDefault(true);

    // With the tree shown, a phase or task belongs where its node stands.
    // Without a chosen node (the tree switched on over an earlier list)
    // the row's own ids stand, as with the tree hidden.
    ui::Node* node = TreeMode() ? treResults_->SelectedItem() : nullptr;
    clsSystemManager& services = System_Manager();
    switch (SearchType()) {
        case stClients: m_objFound_Client = services.Client_Get(client_id); break;
        case stProjects: m_objFound_Project = services.Project_Get(project_id); break;
        case stPhases: {
            if (node) {
                client_id = Tag_Id(node->Tag(), "CLIENTID[");
                project_id = Tag_Id(node->Tag(), "PROJECTID[");
            }
            auto phase = services.Phase_Get(phase_id);
            // A global phase takes on the project under which it was picked. For phase 7 chosen at
            // a node tagged CLIENTID[3] PROJECTID[12], the record handed back has ProjectID 12,
            // ClientID 3 and both names looked up. Only the fetched object is filled in; nothing
            // is saved here. Without a node it keeps the values it was fetched with.
            if (node && phase->GlobalPhase == "1") {
                phase->ProjectID = project_id;
                phase->ClientID = client_id;
                phase->ProjectName = services.Get_ProjectName_From_ProjectID(project_id);
                phase->ClientName = services.Get_ClientName_From_ClientID(client_id);
            }
            // Stored only when it is complete: if a name lookup throws, the record chosen before
            // stays in place.
            m_objFound_Phase = std::move(phase);
            break;
        }
        case stResources:
        case stUserResources: m_objFound_Resource = services.Resource_Get(resource_id); break;
        case stResourceGroups: m_objFound_ResourceGroup = services.ResourceGroup_Get(group_id); break;
        case stTasks: {
            if (node) {
                client_id = Tag_Id(node->Tag(), "CLIENTID[");
                project_id = Tag_Id(node->Tag(), "PROJECTID[");
                phase_id = Tag_Id(node->Tag(), "PHASEID[");
            }
            auto task = services.Task_Get(task_id);
            // As for a global phase, but one level deeper: the task also takes the phase id and
            // phase name of the node it was picked under.
            if (node && task->GlobalTask == "1") {
                task->PhaseID = phase_id;
                task->ProjectID = project_id;
                task->ClientID = client_id;
                task->PhaseName = services.Get_PhaseName_By_PhaseId(phase_id);
                task->ProjectName = services.Get_ProjectName_From_ProjectID(project_id);
                task->ClientName = services.Get_ClientName_From_ClientID(client_id);
            }
            m_objFound_Task = std::move(task);
            break;
        }
        case stUsers:
        case stUsersWithEmail: m_objFound_User = services.User_Get(user_id); break;
        default: break;
    }
    // Reached only when the fetch went through, so a failing service does not enable OK.
    cmdOK_->setEnabled(true);
    QCoreApplication::processEvents();
}

// ---- finishing -------------------------------------------------------------------------------

void frmSearch::cmdOK_Click() { Hide(); }

// Differs from OK only in dropping the records, which is how the caller tells the two apart. File
// Exit and the close box come through here too.
void frmSearch::cmdCancel_Click() {
    Hide();
    m_Clear_Results();
}

// Clears every kind, whatever the search type. The pointers are shared, so a caller that has
// already copied one keeps its record.
void frmSearch::m_Clear_Results() {
    m_objFound_Client.reset();
    m_objFound_Project.reset();
    m_objFound_Phase.reset();
    m_objFound_Task.reset();
    m_objFound_Resource.reset();
    m_objFound_ResourceGroup.reset();
    m_objFound_User.reset();
}

void frmSearch::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Only the caller unloads the window, after reading its result; any
    // other close (the close box) is a Cancel.
    if (UnloadMode == ui::vbFormCode) return;
    // Refuses the unload, so the window is only hidden and the caller can still read its empty
    // result before unloading it.
    Cancel = 1;
    Client_Trap(".frmSearch.Form_QueryUnload", [&] { cmdCancel_Click(); });
}

// Stores the pattern and the Auto Search mark for this resource and search type, to be read when
// the next such window loads. It happens after OK and Cancel alike, and the text is saved even
// with the mark off.
void frmSearch::Form_Unload(int&) {
    Finder().AutoSearch_Save(session_.ResourceID(), txtSearch_->Text().toStdString(),
                             static_cast<::SearchType>(SearchType()),
                             menus_->Item(QStringLiteral("mnuOptionsAutoSearch")).isChecked());
    m_objTagTools.reset();
}

// ---- tagged text -------------------------------------------------------------------------------

namespace {

// No byte of the text has its high bit set; read a word at a time.
bool Is_Ascii(std::string_view text) {
    // Collects the bits of all bytes by OR and tests them once at the end, so the loops need no
    // branch per byte. An empty text counts as ASCII.
    std::uint64_t high = 0;
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        // Copied, not read through a cast pointer, because the text may start at any address and
        // need not be aligned for a 64-bit read.
        std::memcpy(&word, text.data() + at, sizeof word);
        high |= word;
    }
    // The bytes left over after the whole words: for 11 bytes, one word and then three of these.
    // Each lands in the lowest byte, which the mask below covers as well.
    for (; at < text.size(); ++at) high |= static_cast<unsigned char>(text[at]);
    return (high & 0x8080808080808080ULL) == 0;
}

}  // namespace

// Builds the tag in the caller's string and returns a view of it, so the view holds only until
// that string is next changed. Keys carry their opening bracket: "CLIENTID[" with "3" and then
// "PROJECTID[" with "12" give " CLIENTID[3] PROJECTID[12]".
std::string_view frmSearch::Tag_Utf8(std::initializer_list<std::pair<const char*, std::string_view>> items,
                                     std::string& tag) const {
    if (!m_objTagTools) vb::Raise(vb::vbErrObjectNotSet, kClient_Name, "Object variable or With block variable not set");
    // A key not yet in the tag is added as Update_Text_Item adds it
    // (" KEY[value]"), in place: a list of 20,000 rows makes one tag each,
    // in the room the last one left.
    tag.clear();
    for (const auto& [key, value] : items) {
        // The short way is for a non-empty key whose text is not in the tag yet. A repeated key
        // goes to Update_Text_Item instead, and so does one that merely ends an earlier key, since
        // this is a plain substring search.
        if (*key && tag.find(key) == std::string::npos) {
            tag += ' ';
            tag += key;
            tag += value;
            tag += ']';
        } else {
            tag = m_objTagTools->Update_Text_Item(tag, key, value);
        }
    }
    return tag;
}

QString frmSearch::Tag_Of(std::initializer_list<std::pair<const char*, std::string_view>> items) const {
    // The buffer is shared by all calls, so its view must be copied out before the next tag is
    // built. Both returns below do that by making a QString of their own.
    const std::string_view tag = Tag_Utf8(items, m_Tag_Room);
    // Ids and node types, nearly every tag: each byte is its own
    // character, widened without decoding.
    if (Is_Ascii(tag)) return QString(QLatin1StringView(tag.data(), static_cast<qsizetype>(tag.size())));
    // Text with accents or other scripts comes this way; widened byte by byte, each such character
    // would turn into several wrong ones.
    return QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size()));
}

std::string frmSearch::Tag_Text(const QString& tag, const char* key) const {
    if (!m_objTagTools) vb::Raise(vb::vbErrObjectNotSet, kClient_Name, "Object variable or With block variable not set");
    return m_objTagTools->Get_Text_Item(tag.toStdString(), key);
}

long frmSearch::Tag_Id(const QString& tag, const char* key) const {
    // An absent item and a stored 0 both come back as 0, so a caller cannot tell them apart by the
    // result.
    return static_cast<long>(vb::Val(Tag_Text(tag, key)));
}

std::string frmSearch::Search_Text() const { return txtSearch_->Text().toStdString(); }
