// The window's session from the client's globals and main window.
#include "TS_Session.h"

#include "Client_Globals.h"
#include "frmMain.h"
#include "ui/Menus.h"

TS_Session TS_Session::From_Client() {
    TS_Session session;
    session.SystemManager = gobjSystemManager;
    session.SystemOptions = gobjSystemOptions;
    session.TSGridManager = gobjTSGridManager;
    session.TSBudgetManager = gobjTSBudgetManager;
    session.TSGeneralManager = gobjTSGeneralManager;
    session.TimeSheetNew = gobjTimeSheetNew;
    if (frmMain* main = frmMain::Instance()) {
        session.UserId = main->UserId();
        session.ResourceID = main->ResourceID();
        session.ResourceGroupID = main->ResourceGroupID();
        session.Menu_Enabled = [](const QString& item, bool enabled) {
            if (frmMain* frame = frmMain::Instance(); frame && frame->Menus().Has(item))
                frame->Menus().Item(item).setEnabled(enabled);
        };
    }
    return session;
}
