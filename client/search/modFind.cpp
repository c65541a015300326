// The finders.  The entity finders share one sequence (a new window, its
// search type and properties, pending events, the modal show, the result
// of the kind, the unload); the code finders reach their window only
// through the catalogue, by its declared properties and its code box.
#include "modFind.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QVariant>

#include "Client_Globals.h"
#include "Window_Catalog.h"
#include "frmSearch.h"
#include "services/search/Search_Types.h"
#include "ui/Form.h"
#include "ui/TextBox.h"
#include "vb/Error.h"

namespace modFind {

namespace {

// `set_up` sets the finder's properties in its order; `result` reads the
// found object of the kind before the window goes.
template <class Set_Up, class Result>
auto Find(Client_Session& session, int search_type, Set_Up&& set_up, Result&& result) {
    // The unique_ptr owns the window for this one call and frees it on every way out, including an
    // exception from one of the steps below.
    auto window = std::make_unique<frmSearch>(session);
    // The kind is set before set_up runs, so each finder's own properties are applied to a window
    // that already has its search type.
    window->SearchType(search_type);
    set_up(*window);
    // The calling window finishes repainting before the modal one opens.
    QCoreApplication::processEvents();
    // The call comes back only when the window has closed, so what the user chose can be read
    // straight after it.
    window->Show_Modal();
    // A shared_ptr is copied out here, so the record lives on when the window is unloaded and
    // destroyed.
    auto found = result(*window);
    window->Unload();
    return found;
}

// Reads a property by name, since the code window is known here only as a general form.
QVariant Read_Property(const QObject& window, const char* name) {
    const QVariant value = window.property(name);
    // Qt answers an unknown name with an invalid QVariant, which converts to false and to empty
    // text. Without this test a missing UserCanceled would pass for a choice made, so the lack is
    // raised as an error.
    if (!value.isValid())
        vb::Raise(Window_Catalog::kErrNo_Such_Property, kClient_Name,
                  "Object doesn't support this property or method: " + window.objectName().toStdString() +
                      " has no property " + name + ".");
    return value;
}

// Puts the starting code into the child control named txtCode, whichever of two control types the
// window uses for it.
void Put_Code(QWidget& window, const std::string& code) {
    const QString text = QString::fromStdString(code);
    // findChild also searches nested containers and gives null when name and type do not both
    // match, so each type is tried in turn.
    if (auto* box = window.findChild<ui::TextBox*>(QStringLiteral("txtCode"))) {
        box->Text(text);
    } else if (auto* line = window.findChild<QLineEdit*>(QStringLiteral("txtCode"))) {
        line->setText(text);
    } else {
        vb::Raise(Window_Catalog::kErrNo_Such_Property, kClient_Name,
                  "Object doesn't support this property or method: " + window.objectName().toStdString() +
                      " has no control txtCode.");
    }
}

// The code goes both ways: on entry it fills the search box, and after a choice it holds the code
// found. The description is only written.
bool Find_Code(Client_Session& session, int code_type, std::string& code, std::string& description) {
    std::unique_ptr<ui::Form> window = Window_Catalog::Create("frmCodeSearch", session);
    // The catalogue gives no window when it has none under this name. The user is told, and the
    // caller gets the same answer as for a cancelled search.
    if (!window) {
        Window_Catalog::Not_Available(QStringLiteral("Code Search"));
        return false;
    }
    Window_Catalog::Set_Property(*window, "SearchType", code_type);
    // An empty code is not put in, so the box keeps whatever the window itself starts with.
    if (!code.empty()) Put_Code(*window, code);
    window->Show_Modal();
    bool chosen = false;
    // The arguments are written only inside this branch, so a cancelled search leaves the caller's
    // code and description alone.
    if (!Read_Property(*window, "UserCanceled").toBool()) {
        code = Read_Property(*window, "Code").toString().toStdString();
        description = Read_Property(*window, "Description").toString().toStdString();
        chosen = true;
    }
    // Unload comes last, because the answers are read from the window's properties and have to be
    // copied out before it goes.
    window->Unload();
    return chosen;
}

}  // namespace

// Sets no parent id, as clients are the top level. The lambda refers to the arguments directly,
// which is fine because Find runs it before this call returns.
std::shared_ptr<clsClient> Find_Client(Client_Session& session, bool p_blnActiveOnly, bool p_blnFilterByPermissions,
                                       int p_enumPermissionType, long p_lngID) {
    return Find(
        session, stClients,
        [&](frmSearch& w) {
            w.ActiveOnly(p_blnActiveOnly);
            w.FilterByPermissions(p_blnFilterByPermissions);
            w.PermissionType(p_enumPermissionType);
            w.ID(p_lngID);
        },
        [](frmSearch& w) { return w.Found_Client(); });
}

// The client id limits the search to one client's projects until the user turns on the tree, which
// sets that id to 0.
std::shared_ptr<clsProject> Find_Project(Client_Session& session, long p_lngClientID, bool p_blnActiveOnly,
                                         bool p_blnFilterByPermissions, int p_enumPermissionType, long p_lngID) {
    return Find(
        session, stProjects,
        [&](frmSearch& w) {
            w.ClientId(p_lngClientID);
            w.ActiveOnly(p_blnActiveOnly);
            w.FilterByPermissions(p_blnFilterByPermissions);
            w.PermissionType(p_enumPermissionType);
            w.ID(p_lngID);
        },
        [](frmSearch& w) { return w.Found_Project(); });
}

// Maintenance mode decides where global phases appear in the tree: with it on, a separate root
// node lists them.
std::shared_ptr<clsPhase> Find_Phase(Client_Session& session, long p_lngProjectID, bool p_blnActiveOnly,
                                     bool p_blnFilterByPermissions, bool p_blnShowGlobalPhases,
                                     int p_enumPermissionType, long p_lngID, bool p_blnMaintenanceMode) {
    return Find(
        session, stPhases,
        [&](frmSearch& w) {
            w.ActiveOnly(p_blnActiveOnly);
            w.FilterByPermissions(p_blnFilterByPermissions);
            w.ProjectID(p_lngProjectID);
            w.ShowGlobalPhases(p_blnShowGlobalPhases);
            w.PermissionType(p_enumPermissionType);
            w.MaintenanceMode(p_blnMaintenanceMode);
            w.ID(p_lngID);
        },
        [](frmSearch& w) { return w.Found_Phase(); });
}

// With maintenance mode off, global phases stand under each expanded project in the tree; with it
// on, a root node for global tasks takes their place.
std::shared_ptr<clsTask> Find_Task(Client_Session& session, long p_lngPhaseID, bool p_blnActiveOnly,
                                   bool p_blnFilterByPermissions, int p_enumPermissionType, long p_lngID,
                                   bool p_blnMaintenanceMode) {
    return Find(
        session, stTasks,
        [&](frmSearch& w) {
            w.ActiveOnly(p_blnActiveOnly);
            w.FilterByPermissions(p_blnFilterByPermissions);
            w.PhaseId(p_lngPhaseID);
            w.PermissionType(p_enumPermissionType);
            w.MaintenanceMode(p_blnMaintenanceMode);
            w.ID(p_lngID);
        },
        [](frmSearch& w) { return w.Found_Task(); });
}

std::shared_ptr<clsResource> Find_Resource(Client_Session& session, bool p_blnActiveOnly) {
    return Find(
        session, stResources, [&](frmSearch& w) { w.ActiveOnly(p_blnActiveOnly); },
        [](frmSearch& w) { return w.Found_Resource(); });
}

// Has its own search type and takes a user's id, yet reads its answer through the same
// Found_Resource as Find_Resource.
std::shared_ptr<clsResource> Find_User_Resource(Client_Session& session, bool p_blnActiveOnly, long p_lngUserID) {
    return Find(
        session, stUserResources,
        [&](frmSearch& w) {
            w.UserResourceSearchUserId(p_lngUserID);
            w.ActiveOnly(p_blnActiveOnly);
        },
        [](frmSearch& w) { return w.Found_Resource(); });
}

// The empty set_up leaves everything but the search type at the window's own defaults.
std::shared_ptr<clsResourceGroup> Find_Resource_Group(Client_Session& session) {
    return Find(
        session, stResourceGroups, [](frmSearch&) {}, [](frmSearch& w) { return w.Found_ResourceGroup(); });
}

std::shared_ptr<clsUser> Find_User(Client_Session& session, bool p_blnActiveOnly) {
    return Find(
        session, stUsers, [&](frmSearch& w) { w.ActiveOnly(p_blnActiveOnly); },
        [](frmSearch& w) { return w.Found_User(); });
}

// Differs from Find_User only in the search type; the answer comes from the same Found_User.
std::shared_ptr<clsUser> Find_User_With_Email(Client_Session& session, bool p_blnActiveOnly) {
    return Find(
        session, stUsersWithEmail, [&](frmSearch& w) { w.ActiveOnly(p_blnActiveOnly); },
        [](frmSearch& w) { return w.Found_User(); });
}

// The number 1 tells the shared code window to search charge codes; Find_Cost_Code passes 2 and is
// otherwise the same.
bool Find_Charge_Code(Client_Session& session, std::string& r_strCode, std::string& r_strDescription) {
    return Find_Code(session, 1, r_strCode, r_strDescription);
}

bool Find_Cost_Code(Client_Session& session, std::string& r_strCode, std::string& r_strDescription) {
    return Find_Code(session, 2, r_strCode, r_strDescription);
}

}  // namespace modFind
