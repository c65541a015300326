// The window's session from the client session that the catalogue hands it.
#include "TS_Session.h"

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "ui/Form.h"

TS_Session TS_Session::From_Client(Client_Session& client) {
    TS_Session session;
    const Client_Services& services = client.Services();
    // The pointers are shared, so the session keeps these objects alive by itself. It is a
    // snapshot: a service or id the client changes later does not reach it.
    session.SystemManager = services.SystemManager;
    session.SystemOptions = services.SystemOptions;
    session.TSGridManager = services.TSGridManager;
    session.TSBudgetManager = services.TSBudgetManager;
    session.TSGeneralManager = services.TSGeneralManager;
    session.TimeSheetNew = services.TimeSheetNew;
    session.UserId = client.UserId();
    session.ResourceID = client.ResourceID();
    session.ResourceGroupID = client.ResourceGroupID();
    // Both callbacks and the pointer below refer to the client itself, so it must outlive the
    // session and every copy of it.
    session.Menu_Enabled = [&client](const QString& item, bool enabled) { client.Menu_Enabled(item, enabled); };
    session.Create_Window = [&client](const std::string& form_name) { return Window_Catalog::Create(form_name, client); };
    session.Client = &client;
    return session;
}
