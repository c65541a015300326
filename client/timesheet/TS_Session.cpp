// The window's session from the client session that the catalogue hands it.
#include "TS_Session.h"

#include "Client_Session.h"

TS_Session TS_Session::From_Client(const Client_Session& client) {
    TS_Session session;
    const Client_Services& services = client.Services();
    session.SystemManager = services.SystemManager;
    session.SystemOptions = services.SystemOptions;
    session.TSGridManager = services.TSGridManager;
    session.TSBudgetManager = services.TSBudgetManager;
    session.TSGeneralManager = services.TSGeneralManager;
    session.TimeSheetNew = services.TimeSheetNew;
    session.UserId = client.UserId();
    session.ResourceID = client.ResourceID();
    session.ResourceGroupID = client.ResourceGroupID();
    session.Menu_Enabled = [&client](const QString& item, bool enabled) { client.Menu_Enabled(item, enabled); };
    return session;
}
