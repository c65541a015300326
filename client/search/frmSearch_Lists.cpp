// The result list loaders: one per kind of record, each fetching from the
// search service with the window's filters and the text of the search box,
// adding one row per record with its tag, and sorting the list once by its
// first column.  Each fills inside one model reset, so tens of thousands of
// rows arrive as one change and one sort.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "frmSearch.h"
#include "modGeneral.h"
#include "services/core/colUSers.h"
#include "services/masterdata/clsRVServices.h"
#include "services/masterdata/colClients.h"
#include "services/masterdata/colItems.h"
#include "services/masterdata/colPhases.h"
#include "services/masterdata/colProjects.h"
#include "services/masterdata/colResources.h"
#include "services/masterdata/colTasks.h"
#include "services/search/clsFindComponent.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/Update_Guard.h"
#include "vb/Convert.h"

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
QString Q(const std::string& text) { return Q(std::string_view(text)); }
// A text value is shown as it is, without a copy of its text between.
QString Q(const vb::Variant& value) {
    if (value.IsString()) return QString::fromStdString(value.String());
    return QString::fromStdString(vb::Text(value));
}
std::string Id(long id) { return std::to_string(id); }

// Budgets as plain numbers, as many decimals as they have.  Whole ones
// (nearly every budget, most of them 0) are written straight into `text`,
// as Number_To_Text writes them; the caller keeps `text`, so a list's fill
// makes no string a row.
std::string_view Number_Utf8(double value, std::string& text) {
    if (value == 0) return "0";
    if (std::fabs(value) < 1e15 && std::trunc(value) == value) {
        char digits[24];
        const char* const end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        text.assign(digits, static_cast<size_t>(end - digits));
    } else {
        text = vb::Number_To_Text(value);
    }
    return text;
}

// The tags of one fill's rows, which differ only in their first id: the
// rest of the tag is made once, and each row's tag is written into one
// string the fill keeps.  `head` is the first key with its leading blank
// (" PROJECTID["), `tail` what Tag_Of makes of the other items; a row's tag
// is then the one Tag_Of makes of all of them, since no later key can
// stand inside a key and a number.
class Id_Tags {
public:
    Id_Tags(std::string head, std::string_view tail) : head_(std::move(head)), tail_(tail) {}
    std::string_view Of(long id) {
        char digits[24];
        const char* const end = std::to_chars(digits, digits + sizeof digits, id).ptr;
        tag_.assign(head_).append(digits, static_cast<size_t>(end - digits)).append(1, ']').append(tail_);
        return tag_;
    }

private:
    std::string head_;
    std::string tail_;
    std::string tag_;
};

using Fill = ui::Update_Guard<ui::ListItems>;

// One row: its text and icon, its sub-items in column order, its tag, and
// the inactive icon when the record's Active is not "1".
void Add_Row(ui::ListItems& items, const QString& text, const QString& icon, std::initializer_list<QString> sub_items,
             const QString& tag, bool active, const char* inactive_icon) {
    ui::ListItem& row = items.Add(0, {}, text, icon);
    row.SubItems(sub_items);
    row.Tag(tag);
    if (!active) row.SmallIcon(QString::fromLatin1(inactive_icon));
}

// The same row from UTF-8 texts, kept in the list's store.
void Add_Row(ui::ListItems& items, std::string_view text, const QString& icon,
             std::initializer_list<std::string_view> sub_items, std::string_view tag, bool active,
             const char* inactive_icon) {
    ui::ListItem& row = items.Add(0, {}, {}, active ? icon : QString::fromLatin1(inactive_icon));
    row.Texts_Utf8(text, sub_items, tag);
}

// The budgets of one row, written into rooms the fill keeps.
struct Budget_Texts {
    std::string charge, cost;
};

bool Active(const std::string& flag) { return flag == "1"; }

// A global phase's or task's row: its name, description, budget time and
// budgets, and its tag.
template <class Record>
void Add_Global_Row(ui::ListItems& items, const QString& icon, const std::string& name, const Record& record,
                    std::string_view tag, Budget_Texts& budget) {
    Add_Row(items, name, icon,
            {record.Description, record.BudgetTime, Number_Utf8(record.BudgetCharge, budget.charge),
             Number_Utf8(record.BudgetCost, budget.cost)},
            tag, Active(record.Active), "GlobalInactive");
}
bool Active(const vb::Variant& flag) { return flag.IsString() ? flag.String() == "1" : vb::Text(flag) == "1"; }

}  // namespace

// Every loader's frame: the hourglass, one model reset, the list emptied
// first when asked, the rows `fill` adds, and the sort by the first
// column.  A fill that returns false found no collection and is not sorted.
template <class Fill_Rows>
void frmSearch::m_Fill_List(bool clear, Fill_Rows&& fill) {
    ui::Hourglass hourglass;
    ui::ListItems& items = lvwResults_->ListItems();
    const Fill reset(items);
    if (clear) items.Clear();
    if (fill(items)) m_Sort_Fresh_List();
}

void frmSearch::M_Populate_List_With_Clients() {
    Client_Trap(".frmSearch.M_Populate_List_With_Clients", [&] {
        m_Fill_List(true, [&](ui::ListItems& items) {
            auto clients = Finder().Get_ClientsFull_By_Name(ID(), ActiveOnly(), FilterByPermissions(), Search_Text(),
                                                            static_cast<::PermissionType>(PermissionType()));
            if (!clients) return false;
            const QString icon = QStringLiteral("Client");
            std::string tag;
            for (const auto& client : *clients) {
                // An address held on several lines shows on one.
                const std::string address =
                    modGeneral::Replace_Char(modGeneral::Replace_Char(client->Address, '\r', ","), '\n', "");
                Add_Row(items, client->ClientName, icon, {address, client->Postcode, client->TelNo, client->FaxNo, client->Email},
                        Tag_Utf8({{"CLIENTID[", vb::Text(client->Id)}, {"NODETYPE[", "CLIENT"}}, tag),
                        Active(client->Active), "InactiveClient");
            }
            return true;
        });
    });
}

void frmSearch::M_Populate_List_With_Projects(long client_id) {
    Client_Trap(".frmSearch.M_Populate_List_With_Projects", [&] {
        m_Fill_List(TreeMode(), [&](ui::ListItems& items) {
            const QString icon = QStringLiteral("Project");
            // " PROJECTID[<id>] CLIENTID[<client>] NODETYPE[PROJECT]"
            std::string tail;
            Id_Tags tags(" PROJECTID[", Tag_Utf8({{"CLIENTID[", Id(client_id)}, {"NODETYPE[", "PROJECT"}}, tail));
            Budget_Texts budget;
            const auto add = [&](const clsFindComponent::Project_Row& project) {
                Add_Row(items, project.ProjectName, icon,
                        {project.Description, project.BudgetTime, Number_Utf8(project.BudgetCharge, budget.charge),
                         Number_Utf8(project.BudgetCost, budget.cost), project.ClientName},
                        tags.Of(project.ProjectID), project.Active, "InactiveProject");
            };
            // By the current user's permitted projects (active ones only),
            // or by the current resource's, read row by row.
            if (PermissionType() != 0) {
                Finder().Visit_ProjectsFull(session_.ResourceID(), client_id, Search_Text(), ActiveOnly(),
                                            FilterByPermissions(), add);
                return true;
            }
            clsRVServices services;
            auto projects = services.User_Get_Permitted_Projects_Full(session_.UserId(), Search_Text(), true, client_id);
            if (!projects) return false;
            for (const auto& project : *projects) add(clsFindComponent::Project_Row::Of(*project));
            return true;
        });
    });
}

void frmSearch::M_Populate_List_With_Phases(long project_id) {
    Client_Trap(".frmSearch.M_Populate_List_With_Phases", [&] {
        m_Fill_List(TreeMode(), [&](ui::ListItems& items) {
            // The global phases come first; the whole list sorts once.
            std::shared_ptr<colPhases> phases;
            if (project_id != 0) {
                phases = Finder().Get_PhasesFull_By_ProjectID_PhaseName(project_id, Search_Text(), ActiveOnly());
                if (!MaintenanceMode()) M_Populate_List_With_GlobalPhases();
            } else {
                phases = Finder().Get_PhasesFull_By_PhaseName(Search_Text(), ActiveOnly());
                M_Populate_List_With_GlobalPhases();
            }
            if (!phases) return false;
            const QString icon = QStringLiteral("Phase");
            std::string tag;
            Budget_Texts budget;
            for (const auto& phase : *phases) {
                Add_Row(items, phase->PhaseName, icon,
                        {phase->Description, phase->BudgetTime, Number_Utf8(phase->BudgetCharge, budget.charge),
                         Number_Utf8(phase->BudgetCost, budget.cost), phase->ClientName, phase->ProjectName},
                        Tag_Utf8({{"PHASEID[", Id(phase->PhaseID)},
                                  {"PROJECTID[", Id(phase->ProjectID)},
                                  {"CLIENTID[", Id(phase->ClientID)},
                                  {"NODETYPE[", "PHASE"}},
                                 tag),
                        Active(phase->Active), "InactivePhase");
            }
            return true;
        });
    });
}

// No trap of its own: its failure ends the caller's step.
void frmSearch::M_Populate_List_With_GlobalPhases() {
    m_Fill_List(TreeMode(), [&](ui::ListItems& items) {
        auto phases = Finder().Get_Global_PhasesFull_By_PhaseName(Search_Text(), ActiveOnly());
        if (!phases) return false;
        const QString icon = QStringLiteral("Global");
        std::string tag;
        Budget_Texts budget;
        for (const auto& phase : *phases) {
            Add_Global_Row(items, icon, phase->PhaseName, *phase,
                           Tag_Utf8({{"PHASEID[", Id(phase->PhaseID)},
                                     {"PROJECTID[", "0"},
                                     {"CLIENTID[", "0"},
                                     {"NODETYPE[", "GLOBALPHASE"}},
                                    tag),
                           budget);
        }
        return true;
    });
}

// No trap of its own: its failure ends the caller's step.
void frmSearch::M_Populate_List_With_Tasks(long phase_id) {
    m_Fill_List(TreeMode(), [&](ui::ListItems& items) {
        std::string tag;
        Budget_Texts budget;
        const auto add = [&](const std::shared_ptr<colTasks>& tasks, const QString& icon) {
            if (!tasks) return;
            for (const auto& task : *tasks) {
                Add_Row(items, task->TaskName, icon,
                        {task->Description, task->BudgetTime, Number_Utf8(task->BudgetCharge, budget.charge),
                         Number_Utf8(task->BudgetCost, budget.cost), task->ClientName, task->ProjectName,
                         task->PhaseName},
                        Tag_Utf8({{"TASKID[", Id(task->TaskID)},
                                  {"PROJECTID[", Id(task->ProjectID)},
                                  {"PHASEID[", Id(task->PhaseID)},
                                  {"NODETYPE[", "TASK"}},
                                 tag),
                        Active(task->Active), "InactiveTask");
            }
        };
        // The phase's own tasks, then the global ones.
        if (phase_id > 0)
            add(Finder().Get_TasksFull_By_PhaseID_TaskName(phase_id, Search_Text(), ActiveOnly()), QStringLiteral("Task"));
        if (!MaintenanceMode())
            add(Finder().Get_TasksFull_By_TaskName(Search_Text(), ActiveOnly(), true), QStringLiteral("Global"));
        return true;
    });
}

void frmSearch::M_Populate_List_With_GlobalTasks() {
    Client_Trap(".frmSearch.M_Populate_List_With_GlobalTasks", [&] {
        m_Fill_List(TreeMode(), [&](ui::ListItems& items) {
            auto tasks = Finder().Get_Global_TasksFull_By_TaskName(Search_Text(), ActiveOnly());
            if (!tasks) return false;
            const QString icon = QStringLiteral("Global");
            std::string tag;
            Budget_Texts budget;
            for (const auto& task : *tasks) {
                Add_Global_Row(items, icon, task->TaskName, *task,
                               Tag_Utf8({{"TASKID[", Id(task->TaskID)},
                                         {"PROJECTID[", "0"},
                                         {"PHASEID[", "0"},
                                         {"NODETYPE[", "GLOBALTASK"}},
                                        tag),
                               budget);
            }
            return true;
        });
    });
}

// The resource, group and user loaders never empty the list: only the
// search button calls them, and it has.
void frmSearch::M_Populate_List_With_Resources() {
    Client_Trap(".frmSearch.M_Populate_List_With_Resources", [&] {
        m_Fill_List(false, [&](ui::ListItems& items) {
            auto resources = SearchType() == stUserResources
                                 ? Finder().Get_UserResources(ActiveOnly(), UserResourceSearchUserId(), Search_Text())
                                 : Finder().Get_Resources(ActiveOnly(), Search_Text());
            if (!resources) return false;
            for (const auto& resource : *resources) {
                Add_Row(items, Q(resource->ResourceName), QStringLiteral("Resource"),
                        {Q(resource->Id), Q(resource->Surname), Q(resource->ForeName), Q(resource->Title),
                         Q(resource->JobTitle), Q(resource->TelNoHome), Q(resource->TelNoInternal), Q(resource->Email)},
                        Tag_Of({{"RESOURCEID[", Id(resource->ResourceID)}, {"NODETYPE[", "RESOURCE"}}),
                        Active(resource->Active), "InactiveResource");
            }
            return true;
        });
    });
}

void frmSearch::M_Populate_List_With_ResourceGroups() {
    Client_Trap(".frmSearch.M_Populate_List_With_ResourceGroups", [&] {
        if (SearchType() != stResourceGroups) return;
        m_Fill_List(false, [&](ui::ListItems& items) {
            auto groups = Finder().Get_ResourceGroups(ActiveOnly(), Search_Text());
            if (!groups) return false;
            for (const auto& group : *groups) {
                Add_Row(items, Q(group->Value), QStringLiteral("ResourceGroups"), {Q(group->Description)},
                        Tag_Of({{"RESOURCEGROUPID[", vb::Text(group->Key)}, {"NODETYPE[", "RESOURCEGRP"}}),
                        Active(group->Active), "InactiveResourceGroups");
            }
            return true;
        });
    });
}

void frmSearch::M_Populate_List_With_Users() {
    Client_Trap(".frmSearch.M_Populate_List_With_Users", [&] {
        m_Fill_List(false, [&](ui::ListItems& items) {
            auto users = SearchType() == stUsersWithEmail ? Finder().Get_Users_With_No_Email(Search_Text(), ActiveOnly())
                                                          : Finder().Get_Users(Search_Text(), ActiveOnly(), false);
            if (!users) return false;
            for (const auto& user : *users) {
                Add_Row(items, Q(user->UserName), QStringLiteral("User"),
                        {Q(user->Surname), Q(user->ForeName), Q(user->Title), Q(user->TelNoHome), Q(user->Email)},
                        Tag_Of({{"USERID[", Id(user->UserID)}, {"NODETYPE[", "USER"}}), Active(user->Active),
                        "InactiveUser");
            }
            return true;
        });
    });
}
