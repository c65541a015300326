// The result tree: clients at the root, their projects and the projects'
// phases loaded the first time a node is expanded (a placeholder child,
// NODETYPE DUMMY, gives a node its expand button until then), the two root
// nodes of global records in maintenance mode, the switch that shows and
// hides the tree, and the node click that lists the records below a node.
#include <QApplication>
#include <QPushButton>

#include "Client_Trap.h"
#include "frmSearch.h"
#include "services/masterdata/colItems.h"
#include "services/search/clsFindComponent.h"
#include "ui/Animation.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/StatusBar.h"
#include "ui/ToolBar.h"
#include "ui/TreeView.h"
#include "ui/Update_Guard.h"
#include "vb/Convert.h"

namespace {

// The size is passed along with the pointer, because a string_view need not end in a null
// character.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
// A text value is shown as it is, without a copy of its text between.
QString Q(const vb::Variant& value) {
    if (value.IsString()) return QString::fromStdString(value.String());
    return QString::fromStdString(vb::Text(value));
}
// A flag may come as text or as a number: the text "1" is compared directly, and a value of
// another type is first turned into text. Only exactly "1" counts as active, so "0" or an empty
// text gives the inactive image.
bool Active(const vb::Variant& flag) { return flag.IsString() ? flag.String() == "1" : vb::Text(flag) == "1"; }

}  // namespace

// ---- loaders ------------------------------------------------------------------------------

void frmSearch::m_Load_Clients() {
    // Fills the root level with the clients the finder returns for the kind of record searched. It
    // only adds nodes, so the caller has to clear the tree first, as m_Switch_Tree does.
    Client_Trap(".frmSearch.m_Load_Clients", [&] {
        ui::Hourglass hourglass;
        ui::Nodes& nodes = treResults_->Nodes();
        // m_Switch_Tree already holds a guard on the same nodes when it calls this, so guards have
        // to nest.
        const ui::Update_Guard<ui::Nodes> fill(nodes);
        clsFindComponent::Owned_Level level;
        long scope = 0;
        // The scope is the id of the parent one level above the records searched: a client for
        // projects, a project for phases, a phase for tasks. m_Switch_Tree sets all three to 0
        // before it calls here, so from there the scope is 0.
        switch (SearchType()) {
            case stProjects:
                level = clsFindComponent::Owned_Level::Projects;
                scope = ClientId();
                break;
            case stPhases:
                level = clsFindComponent::Owned_Level::Phases;
                scope = ProjectID();
                break;
            case stTasks:
                level = clsFindComponent::Owned_Level::Tasks;
                scope = PhaseId();
                break;
            // The other search types have no tree. Leaving here also means that level is never
            // read without a value.
            default: return;
        }
        // In a project search the client is the lowest node: a click on it lists its projects, so
        // it gets no placeholder and nothing to expand.
        const bool with_children = SearchType() == stPhases || SearchType() == stTasks;
        const QString image = QStringLiteral("Client");
        Finder().Visit_Clients_Owning(
            level, scope, ID(), Search_Text(), FilterByPermissions(), ActiveOnly(),
            static_cast<::PermissionType>(PermissionType()), [&](const clsFindComponent::Item_Row& client) {
                ui::Node& node = nodes.Add({}, ui::tvwLast, {}, Q(client.Value), image);
                // The tag is where the expand and click handlers find a node's kind and ids again.
                // They look for these same prefixes, so a prefix changed here must change there
                // too.
                node.Tag(Tag_Of({{"CLIENTID[", client.Key}, {"NODETYPE[", "CLIENT"}}));
                if (!client.Active) node.Image(QStringLiteral("InactiveClient"));
                if (with_children) m_Add_Dummy_Node(node);
            });
    });
}

// The placeholder must be the node's only child and carry the kind DUMMY, since treResults_Expand
// tests for both before it loads anything.
void frmSearch::m_Add_Dummy_Node(ui::Node& node) {
    ui::Node& placeholder = treResults_->Nodes().Add(node, ui::tvwChild);
    placeholder.Tag(Tag_Of({{"NODETYPE[", "DUMMY"}}));
}

// Runs from treResults_Expand once the placeholder is gone. The search type picks the query, and
// the search text goes with it, so the projects shown depend on the phases or tasks looked for.
void frmSearch::m_Load_Client_Projects(ui::Node& node) {
    Client_Trap(".frmSearch.m_Load_Client_Projects", [&] {
        ui::Hourglass hourglass;
        const std::string client_id = Tag_Text(node.Tag(), "CLIENTID[");
        const long client = static_cast<long>(vb::Val(client_id));
        const auto permission = static_cast<::PermissionType>(PermissionType());
        std::shared_ptr<colItems> projects;
        if (SearchType() == stPhases)
            projects = Finder().Get_Projects_By_ClientID_PhaseName(ID(), client, ProjectID(), Search_Text(), ActiveOnly(),
                                                                   FilterByPermissions(), permission);
        else if (SearchType() == stTasks)
            projects = Finder().Get_Projects_By_ClientID_TaskName(ID(), client, PhaseId(), Search_Text(), ActiveOnly(),
                                                                  FilterByPermissions(), permission);
        // No collection means no children. As the placeholder has been removed, the node is not
        // asked for again until the tree is rebuilt.
        if (!projects) return;
        for (const auto& project : *projects) {
            ui::Node& child = treResults_->Nodes().Add(node, ui::tvwChild, {}, Q(project->Value), QStringLiteral("Project"));
            // The client's id is copied into each project's tag, so that the next level can pass
            // it on without walking back up the tree.
            child.Tag(Tag_Of({{"CLIENTID[", std::to_string(client)},
                              {"PROJECTID[", vb::Text(project->Key)},
                              {"NODETYPE[", "PROJECT"}}));
            if (!Active(project->Active)) child.Image(QStringLiteral("InactiveProject"));
            // Only a task search goes one level deeper. In a phase search the project is the
            // lowest node, and a click on it lists its phases.
            if (SearchType() == stTasks) m_Add_Dummy_Node(child);
        }
    });
}

// Reached only in a task search, for a project expanded for the first time. Two queries supply the
// children: the project's own phases, narrowed by the search text, and the global phases.
void frmSearch::m_Load_Project_Phases(ui::Node& node) {
    Client_Trap(".frmSearch.m_Load_Project_Phases", [&] {
        ui::Hourglass hourglass;
        const long project = Tag_Id(node.Tag(), "PROJECTID[");
        // Kept as text because it is only copied into the children's tags, whereas the project's
        // id is also needed as a number for the query.
        const std::string client_id = Tag_Text(node.Tag(), "CLIENTID[");
        auto phases = Finder().Get_Phases_By_ProjectID_TaskName(project, PhaseId(), Search_Text(), ActiveOnly());
        // Outside maintenance mode every global phase stands under every
        // project, whatever the search text.
        std::shared_ptr<colItems> globals;
        // In maintenance mode globals stays null and add skips it; the global tasks are then
        // reached through the root node of M_Load_Global_Task_Node.
        if (!MaintenanceMode()) globals = Finder().Get_Phases_Global("*", ActiveOnly());
        // Both collections get the same tag, so a global phase answers a click like any other
        // phase. Under project 10 of client 1, phase 100 and global phase 900 both carry CLIENTID
        // 1 and PROJECTID 10 and differ only in PHASEID.
        const auto add = [&](const std::shared_ptr<colItems>& items, const QString& image) {
            if (!items) return;
            for (const auto& phase : *items) {
                ui::Node& child = treResults_->Nodes().Add(node, ui::tvwChild, {}, Q(phase->Value), image);
                child.Tag(Tag_Of({{"CLIENTID[", client_id},
                                  {"PROJECTID[", std::to_string(project)},
                                  {"PHASEID[", vb::Text(phase->Key)},
                                  {"NODETYPE[", "PHASE"}}));
                // This replaces either image, so an inactive global phase looks like an inactive
                // phase of the project.
                if (!Active(phase->Active)) child.Image(QStringLiteral("InactivePhase"));
            }
        };
        // The order of the two calls is the order on screen: the project's own phases first, the
        // global ones after them.
        add(phases, QStringLiteral("Phase"));
        add(globals, QStringLiteral("Global"));
    });
}

void frmSearch::M_Load_Global_Phase_Node() {
    Client_Trap(".frmSearch.M_Load_Global_Phase_Node", [&] {
        if (!MaintenanceMode()) return;
        // This node gets no placeholder, so it never expands. A click on it fills the list
        // instead, which treResults_NodeClick decides by the kind in its tag.
        ui::Node& node = treResults_->Nodes().Add({}, ui::tvwLast, QStringLiteral("GLOBALPHASE"),
                                                  QStringLiteral("Global Phases"), QStringLiteral("Global"));
        node.Tag(Tag_Of({{"NODETYPE[", "GLOBALPARENTPHASE"}}));
    });
}

// No trap of its own: its failure ends the caller's step.
void frmSearch::M_Load_Global_Task_Node() {
    if (!MaintenanceMode()) return;
    ui::Node& node = treResults_->Nodes().Add({}, ui::tvwLast, QStringLiteral("GLOBALTASK"),
                                              QStringLiteral("Global Tasks"), QStringLiteral("Global"));
    node.Tag(Tag_Of({{"NODETYPE[", "GLOBALPARENTTASK"}}));
}

// ---- navigation ---------------------------------------------------------------------------

void frmSearch::Toolbar_ButtonClick(const QString& key) {
    if (key == QLatin1String("AutoSearch")) {
        mnuOptionsAutoSearch_Click();
    } else if (key == QLatin1String("ViewTree")) {
        // m_Switch_Tree throws on after its clean-up, so the trap has to be set here around the
        // call.
        Client_Trap(".frmSearch.Toolbar_ButtonClick", [&] { m_Switch_Tree(); });
    }
}

// The button has already changed its state: pressed shows the tree, built
// afresh; released hides it and empties the list.  Either way the window
// lets go of the caller's client, project and phase.
void frmSearch::m_Switch_Tree() {
    try {
        // Both directions need an empty tree: a new fill must not add to old nodes, and a hidden
        // tree should keep none.
        treResults_->Nodes().Clear();
        Toolbar_->Refresh();
        ui::Screen::MousePointer(ui::vbHourglass);
        StatusBar_->Panel_Text(1, QStringLiteral("Working..."));
        StatusBar_->Refresh();
        Animation_->Play();
        // These must be 0 before m_Load_Clients runs, because it reads them as its scope.
        // Otherwise the tree would still be limited to the caller's client, project or phase.
        ClientId(0);
        ProjectID(0);
        PhaseId(0);
        if (Toolbar_->Value(QStringLiteral("ViewTree"))) {
            {
                // The inner block ends the guard before TreeMode shows the tree, so the fill is
                // complete by then.
                const ui::Update_Guard<ui::Nodes> fill(treResults_->Nodes());
                m_Load_Clients();
                // Added after the clients, so the global node stands below them at the root.
                if (SearchType() == stPhases) M_Load_Global_Phase_Node();
                if (SearchType() == stTasks) M_Load_Global_Task_Node();
            }
            TreeMode(true);
        } else {
            TreeMode(false);
            lvwResults_->ListItems().Clear();
        }
        m_Show_Record_Count();
    } catch (...) {
        // The pointer and the animation go back before the trap reports.
        Animation_->Stop();
        ui::Screen::MousePointer(ui::vbDefault);
        throw;
    }
    Animation_->Stop();
    ui::Screen::MousePointer(ui::vbDefault);
}

void frmSearch::treResults_Expand(ui::Node& node) {
    Client_Trap(".frmSearch.treResults_Expand", [&] {
        // Only a node whose one child is the placeholder loads; a node once
        // expanded keeps what it loaded.
        if (node.Children() != 1 || Tag_Text(node.Child()->Tag(), "NODETYPE[") != "DUMMY") return;
        // The placeholder goes before the load, so that afterwards the node holds nothing but real
        // children.
        treResults_->Nodes().Remove(node.Child()->Index());
        const std::string kind = Tag_Text(node.Tag(), "NODETYPE[");
        // A client opens into projects in both kinds of search, a project into phases only in a
        // task search.
        if ((SearchType() == stPhases || SearchType() == stTasks) && kind == "CLIENT") m_Load_Client_Projects(node);
        else if (SearchType() == stTasks && kind == "PROJECT") m_Load_Project_Phases(node);
    });
}

void frmSearch::treResults_NodeClick(ui::Node& node) {
    Client_Trap(".frmSearch.treResults_NodeClick", [&] {
        // The selection and the OK button are reset before the list changes, so OK cannot act on a
        // row chosen under the previous node.
        lvwResults_->SelectedItem(nullptr);
        cmdOK_->setEnabled(false);
        const std::string kind = Tag_Text(node.Tag(), "NODETYPE[");
        // The list is refilled only from the direct parent of the records searched. In a task
        // search a click on a client or project leaves the rows as they are. A project search
        // needs no test of the kind, since all its nodes are clients.
        switch (SearchType()) {
            case stProjects: M_Populate_List_With_Projects(Tag_Id(node.Tag(), "CLIENTID[")); break;
            case stPhases:
                if (kind == "PROJECT") M_Populate_List_With_Phases(Tag_Id(node.Tag(), "PROJECTID["));
                else if (kind == "GLOBALPARENTPHASE") M_Populate_List_With_GlobalPhases();
                break;
            case stTasks:
                if (kind == "PHASE") M_Populate_List_With_Tasks(Tag_Id(node.Tag(), "PHASEID["));
                else if (kind == "GLOBALPARENTTASK") M_Populate_List_With_GlobalTasks();
                break;
            default: break;
        }
        m_Show_Record_Count();
    });
}
