// The instant-report windows' fixture: the instant reports' database
// fixture with a client session for the logged-in user, the system options
// (a 450-minute day), and the sample of the result window: clients A
// (projects p1 and p2) and B (project p3) with 60, 30 and 45 minutes.
#pragma once

#include <cstdlib>
#include <memory>

#include <QApplication>

#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "Client_Session.h"
#include "QR_Fixture.h"
#include "clsQuickReport.h"
#include "frmQuickReportPrompt.h"
#include "services/core/clsSystemOptions.h"
#include "services/masterdata/clsTask.h"
#include "ui/DTPicker.h"

namespace qr_test {

class QR_Window_Test : public QR_Test {
protected:
    void SetUp() override {
        QR_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gobjSystemOptions = std::make_shared<clsSystemOptions>();
        gobjSystemOptions->BudgetStandardHours = 450;
        session_.User(kUser, "ann");
    }

    void TearDown() override {
        gobjSystemOptions.reset();
        QR_Test::TearDown();
    }

    void Seed_Sample() {
        Add_Resource(1, "Ann Archer");
        Add_Client(1, "A");
        Add_Client(2, "B");
        Add_Project(10, 1, "p1");
        Add_Project(11, 1, "p2");
        Add_Project(20, 2, "p3");
        Add_Phase(100, 10, "Design");
        Add_Phase(110, 11, "Design");
        Add_Phase(200, 20, "Review");
        Add_Task(1000, 100, "Draw");
        Add_Task(1100, 110, "Draw");
        Add_Task(2000, 200, "Check");
        for (auto [client, project] : {std::pair{1L, 10L}, std::pair{1L, 11L}, std::pair{2L, 20L}})
            Insert("tblUserProjClientPermissions", {{"UserId", kUser}, {"ClientID", client}, {"ProjectId", project}});
        Add_Week(1, 1, vb::DateSerial(2026, 3, 2), 5);
        Time(vb::DateSerial(2026, 3, 2), 1, 10, 100, 1000, 60, 1);
        Time(vb::DateSerial(2026, 3, 3), 1, 11, 110, 1100, 30, 2);
        Time(vb::DateSerial(2026, 3, 4), 2, 20, 200, 2000, 45, 3);
    }

    void Time(vb::Date day, long client, long project, long phase, long task, long minutes, long line) {
        using services_test::Date_Param;
        using services_test::Double_Param;
        using services_test::Long_Param;
        Cn().Execute(
            "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID,"
            " TimeInMins, CurrentCharge, CurrentCost, LineNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {Long_Param(1), Date_Param(day), Long_Param(1), Long_Param(client), Long_Param(project),
             Long_Param(phase), Long_Param(task), Long_Param(minutes), Double_Param(minutes * 1.5),
             Double_Param(minutes * 0.5), Long_Param(line)});
    }

    // Client and project names, summarised and subtotalled by both.
    static std::shared_ptr<clsQuickReport> Client_Project_Report(int time_format) {
        std::shared_ptr<clsQuickReport> r = By_Client_And_Project();
        r->ReportName = "Hours by project";
        r->TimeFormat = time_format;
        return r;
    }

    // The sample's task "Draw" of phase "Design" in project p2 of client A,
    // as a task search returns it.
    static std::shared_ptr<clsTask> Draw_Task() {
        auto t = std::make_shared<clsTask>();
        t->TaskID = 1100;
        t->TaskName = "Draw";
        t->PhaseID = 110;
        t->PhaseName = "Design";
        t->ProjectID = 11;
        t->ProjectName = "p2";
        t->ClientID = 1;
        t->ClientName = "A";
        return t;
    }

    // Shows the window and, when HV_SCREENSHOTS names a folder
    // (docs/screenshots/ in the project), saves it there as `file`, once,
    // on the file database.
    void Save_Picture(QWidget& window, const char* file) {
        window.show();
        QApplication::processEvents();
        const char* folder = std::getenv("HV_SCREENSHOTS");
        if (folder && *folder && GetParam() == "file") {
            EXPECT_TRUE(window.grab().save(QString::fromUtf8(folder) + "/" + file));
        }
        window.hide();
    }

    // Answers the report's prompt: cancelled, or March 2026 confirmed.
    static void Answer_Prompt(frmQuickReportPrompt& p, bool cancel) {
        if (cancel) {
            p.cmdCancel().click();
            return;
        }
        p.dtpDateFrom().Value(vb::Variant(vb::DateSerial(2026, 3, 1)));
        p.dtpDateTo().Value(vb::Variant(vb::DateSerial(2026, 3, 31)));
        p.cmdOK().click();
    }

    // The pages of a PDF as pdftotext reads them.
    static QStringList Pdf_Pages(const QString& file) {
        QProcess run;
        run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        if (!run.waitForFinished(20000)) return {};
        QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    Client_Session session_;
};

}  // namespace qr_test
