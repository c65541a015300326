// The shared filter rows.  A choice at one level fills the boxes of its
// owners from the chosen record and empties the levels below it, so the
// ids never describe a task under another phase than the one shown.
#include "Report_Filter_Rows.h"

#include <QLabel>
#include <QPushButton>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "modFind.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsTask.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"

namespace {

using Report_Query::Filter_Level;

// Goes with the logged-in user's id to the modFind searches for clients, projects, phases and
// tasks. The resource search takes no permission type.
constexpr int kPermission_Type_User = 0;

struct Level_Text {
    const char* name;     // the controls' suffix
    const char* caption;  // the label
    const char* tip;      // the button's tooltip
};
// The entries stand in the order of the Filter_Level values. The constructor uses one index for
// the text, the row and the level, so a swapped entry would put one level's caption on another
// level's search.
constexpr Level_Text kLevels[Report_Query::kFilter_Levels] = {
    {"Resource", "R&esource:", "Resource Search"}, {"Client", "Cl&ient:", "Client Search"},
    {"Project", "&Project:", "Project Search"},    {"Phase", "P&hase:", "Phase Search"},
    {"Task", "&Task:", "Task Search"},
};

size_t At(Filter_Level level) { return static_cast<size_t>(level); }

}  // namespace

// The frame is the Qt parent of this object and of every control made here, so deleting the frame
// deletes them all.
Report_Filter_Rows::Report_Filter_Rows(Client_Session& session, QWidget& frame, Settings settings)
    : QObject(&frame), session_(session), settings_(std::move(settings)) {
    for (int i = 0; i < Report_Query::kFilter_Levels; ++i) {
        // A level that isn't shown keeps null pointers in its Row, which Place, Hide_Row and Set
        // test for. Its id is still kept in choice_: choosing a task fills the client's id even
        // when there is no client row.
        if (!settings_.shown[static_cast<size_t>(i)]) continue;
        const Level_Text& t = kLevels[i];
        Row& row = rows_[static_cast<size_t>(i)];
        row.label = new QLabel(QString::fromLatin1(t.caption), &frame);
        row.label->setObjectName(QStringLiteral("lbl") + QLatin1String(t.name));
        row.box = new ui::TextBox(&frame);
        row.box->setObjectName(QStringLiteral("txt") + QLatin1String(t.name));
        row.box->Locked(true);
        row.box->setFocusPolicy(Qt::NoFocus);  // only the code fills it
        row.button = new QPushButton(QStringLiteral("..."), &frame);
        row.button->setObjectName(QStringLiteral("cmdSearch") + QLatin1String(t.name));
        row.button->setToolTip(QString::fromLatin1(t.tip));
        row.label->setBuddy(row.button);  // the label's access key runs the row's search
        const auto level = static_cast<Filter_Level>(i);
        // The level is captured by value, so each button keeps its own after the loop has moved
        // on. With this object as the context, the connection ends when the object is destroyed.
        connect(row.button, &QPushButton::clicked, this, [this, level] { Search(level); });
    }
}

Report_Filter_Rows::~Report_Filter_Rows() = default;

// Only rows with controls use up vertical space. With top 100, spacing 400 and no client row, the
// resource row lands at 100 and the project row at 500. A row hidden by Hide_Row still has its
// controls and so keeps its place.
void Report_Filter_Rows::Place(int left, int top, int spacing, int box_left, int box_width) {
    int y = top;
    for (const Row& row : rows_) {
        if (!row.label) continue;
        // The label sits 45 twips below the row's top and ends 15 short of the box. With left 120
        // and box_left 1200 it is 1065 wide.
        ui::Place(*row.label, left, y + 45, box_left - left - 15, 255);
        ui::Place(*row.box, box_left, y, box_width, 315);
        ui::Place(*row.button, box_left + box_width + 60, y, 375, 315);
        y += spacing;
    }
}

// Hiding leaves the level's id and name in choice_ as they are, so Choice() still reports them.
void Report_Filter_Rows::Hide_Row(Level level) {
    const Row& row = rows_[At(level)];
    if (!row.label) return;
    // Kept as a flag because Row_Visible must answer before the window is on screen, when Qt
    // reports each child widget as not visible.
    hidden_[At(level)] = true;
    for (QWidget* w : {static_cast<QWidget*>(row.label), static_cast<QWidget*>(row.box),
                       static_cast<QWidget*>(row.button)}) {
        w->setVisible(false);
        w->setFocusPolicy(Qt::NoFocus);
    }
}

// Id and name are stored even when the level has no box, so Choice() is complete for the query
// builders. No signal goes out from here, since one search may set several levels.
void Report_Filter_Rows::Set(Level level, long id, const std::string& name) {
    choice_.id[At(level)] = id;
    choice_.name[At(level)] = name;
    if (ui::TextBox* box = rows_[At(level)].box) box->Text(QString::fromStdString(name));
}

// The given level is included: Empty_From(lvlPhase) resets phase and task and leaves resource,
// client and project alone.
void Report_Filter_Rows::Empty_From(Level level) {
    for (int i = level; i < Report_Query::kFilter_Levels; ++i) Set(static_cast<Filter_Level>(i), 0, {});
}

// Resource is the first level, so this resets all of them. Changed is not emitted, so a caller
// that shows something based on the choice must refresh it itself.
void Report_Filter_Rows::Clear() { Empty_From(Report_Query::lvlResource); }

void Report_Filter_Rows::Search(Level level) {
    // Indexed by level like kLevels. For a window named W, the task search gets the trap place
    // ".W.cmdSearchTask_Click".
    static constexpr const char* kProcedures[Report_Query::kFilter_Levels] = {
        "cmdSearchResource_Click", "cmdSearchClient_Click", "cmdSearchProject_Click", "cmdSearchPhase_Click",
        "cmdSearchTask_Click"};
    Client_Trap("." + settings_.window_name + "." + kProcedures[level], [&] { Run_Search(level); });
}

// Each case asks the caller's finder if one is set, else modFind. A null result returns at once,
// with the earlier choice untouched and no signal. Otherwise the owners are filled from the found
// record, the level itself is set and the levels below are emptied.
void Report_Filter_Rows::Run_Search(Level level) {
    const long user = session_.UserId();
    const bool active_only = settings_.active_only[At(level)];
    const bool filter = true;  // always by the user's own client and project permissions
    switch (level) {
        case Report_Query::lvlResource: {
            const auto found = finders_.resource ? finders_.resource(active_only, user)
                                                 : modFind::Find_User_Resource(session_, active_only, user);
            if (!found) return;
            // The resource stands outside the chain from client to task, so choosing one leaves
            // the other four levels as they are.
            Set(level, found->ResourceID, vb::Text(found->ResourceName));
            break;
        }
        case Report_Query::lvlClient: {
            const auto found = finders_.client ? finders_.client(active_only, user)
                                               : modFind::Find_Client(session_, active_only, filter,
                                                                      kPermission_Type_User, user);
            if (!found) return;
            Set(level, vb::CLng(found->Id), found->ClientName);
            // The levels below are emptied even when the same client is chosen again.
            Empty_From(Report_Query::lvlProject);
            break;
        }
        case Report_Query::lvlProject: {
            // This is 0 while no client is chosen. The phase and task searches read the id of the
            // level above them in the same way.
            const long client = Id(Report_Query::lvlClient);
            const auto found = finders_.project ? finders_.project(client, active_only, user)
                                                : modFind::Find_Project(session_, client, active_only, filter,
                                                                        kPermission_Type_User, user);
            if (!found) return;
            // The client comes from the project's own record, so a project found without a chosen
            // client still brings its client along.
            Set(Report_Query::lvlClient, found->ClientID, found->ClientName);
            Set(level, found->ProjectID, found->ProjectName);
            Empty_From(Report_Query::lvlPhase);
            break;
        }
        case Report_Query::lvlPhase: {
            const long project = Id(Report_Query::lvlProject);
            const bool globals = settings_.show_global_phases;
            const auto found = finders_.phase ? finders_.phase(project, active_only, globals, user)
                                              : modFind::Find_Phase(session_, project, active_only, filter, globals,
                                                                    kPermission_Type_User, user, false);
            if (!found) return;
            // Both conditions must hold. With take_globals off, a global phase goes through the
            // other branch and takes the client and project its record holds.
            if (settings_.take_globals && found->GlobalPhase == "1") {
                // With the owners at 0, the query builders add no client or project condition.
                // Phase 7 taken this way leaves only the resource's id and PhaseID 7.
                Set(Report_Query::lvlClient, 0, {});
                Set(Report_Query::lvlProject, 0, {});
                Set(level, found->PhaseID, found->PhaseName + " (Global)");
            } else {
                Set(Report_Query::lvlClient, found->ClientID, found->ClientName);
                Set(Report_Query::lvlProject, found->ProjectID, found->ProjectName);
                Set(level, found->PhaseID, found->PhaseName);
            }
            Empty_From(Report_Query::lvlTask);
            break;
        }
        case Report_Query::lvlTask: {
            const long phase = Id(Report_Query::lvlPhase);
            const auto found = finders_.task ? finders_.task(phase, active_only, user)
                                             : modFind::Find_Task(session_, phase, active_only, filter,
                                                                  kPermission_Type_User, user, false);
            if (!found) return;
            if (settings_.take_globals && found->GlobalTask == "1") {
                // All three owners are emptied here, so a global task 9 leaves only the resource's
                // id and TaskID 9.
                Set(Report_Query::lvlClient, 0, {});
                Set(Report_Query::lvlProject, 0, {});
                Set(Report_Query::lvlPhase, 0, {});
                Set(level, found->TaskID, found->TaskName + " (Global)");
            } else {
                Set(Report_Query::lvlClient, found->ClientID, found->ClientName);
                Set(Report_Query::lvlProject, found->ProjectID, found->ProjectName);
                Set(Report_Query::lvlPhase, found->PhaseID, found->PhaseName);
                Set(level, found->TaskID, found->TaskName);
            }
            break;
        }
    }
    // Emitted once, after the last Set, so a listener that reads Choice() sees owners, level and
    // emptied levels in agreement.
    emit Changed();
}
