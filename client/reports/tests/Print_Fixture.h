// The print window's tests: the timesheet tests' database (Ann's week of
// Monday 4 March 2024 and its entries), a client session for Ann, the
// search service, the progress of every run answered, and the printer pointed at a PDF file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <QPushButton>
#include <QTemporaryDir>

#include "Client_Session.h"
#include "TS_Fixture.h"
#include "frmTimesheetPrint.h"
#include "modGeneral.h"
#include "reports/Printer_Scope.h"
#include "reports/Progress_Responder.h"
#include "services/search/clsFindComponent.h"
#include "ui/ComboBox.h"
#include "ui/CommonDialog.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"

namespace print_test {

class Print_Test : public ts_test::Timesheet_Test {
protected:
    void SetUp() override {
        Timesheet_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gobjTSGeneralManager = session_.TSGeneralManager;
        gobjFindComponent = std::make_shared<clsFindComponent>();
        client_.User(kUser, "ann");
    }
    void TearDown() override {
        if (window_ && window_->Loaded()) window_->Unload();
        window_.reset();
        gobjTSGeneralManager.reset();
        gobjFindComponent.reset();
        Timesheet_Test::TearDown();
    }

    // The window, loaded, with Ann chosen and her weeks listed.
    frmTimesheetPrint& Open_For_Ann() {
        window_ = std::make_unique<frmTimesheetPrint>(client_);
        window_->Finder([this](frmTimesheetPrint&) { return gobjSystemManager->Resource_Get(kResource); });
        window_->Load();
        window_->cmdSearch().click();
        return *window_;
    }
    void Select_Week(long timesheet_id) {
        ui::ListItems& items = window_->lvwTimesheets().ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i).Key().toStdString() == modGeneral::Make_List_Key(std::to_string(timesheet_id)))
                window_->lvwTimesheets().SelectedItem(&items.Item(i));
    }
    long Report_Rows() { return Count("tblReportTimeSheetData WHERE ID = 1 AND UserID = 1"); }
    std::string File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }

    Client_Session client_;
    QTemporaryDir dir_;
    reports::Progress_Responder progress_;
    reports::Printer_Scope printer_{QString::fromStdString(File("printer.pdf"))};
    std::unique_ptr<frmTimesheetPrint> window_;
};

}  // namespace print_test
