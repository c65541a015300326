// The prompt dialog on both engines: the rows and frames each profile asks
// for and where they sit, the picks and the ids they fill, OK writing only
// the prompted filters and those a pick filled, Clear refilling the name
// lists once, and Cancel writing nothing.
#include <gtest/gtest.h>

#include <QPushButton>

#include "QR_Window_Fixture.h"
#include "frmQuickReportPrompt.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsTask.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/Frame.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"

namespace {

// Each test builds a profile, sets the prompt flags it needs and hands it to PromptForParams, then
// works the dialog through its searches and buttons and compares either the layout or the profile.
// Positions are compared in twips, converted back from the widgets' pixels. The searches are
// replaced by stubs that share picks_ and note the id they were given, so one flag decides whether
// a search picks something. The profile is read only after OK or Cancel, because the dialog keeps
// its picks to itself until then.
int Top(const QWidget& w) { return ui::Pixels_To_Twips(w.y()); }
int Bottom(const QWidget& w) { return ui::Pixels_To_Twips(w.y() + w.height()); }

class Prompt_Dialog : public qr_test::QR_Window_Test {
protected:
    // Builds the dialog afresh for each test, after the base fixture has made the session it
    // needs.
    void SetUp() override {
        QR_Window_Test::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be looked at here before session_ is used.
        if (IsSkipped() || HasFatalFailure()) return;
        dialog_ = std::make_unique<frmQuickReportPrompt>(session_);
        // Held by reference, so the assignments below change the dialog's own search functions and
        // not a copy.
        auto& f = dialog_->Search();
        // picks_ is read when the search runs, not here, so a test can turn it off halfway. A null
        // result stands for a search that picked nothing.
        f.resource = [this] {
            auto r = std::make_shared<clsResource>();
            r->ResourceID = 7;
            r->ResourceName = vb::Variant(std::string("Ann Archer"));
            return picks_ ? r : nullptr;
        };
        f.client = [this] {
            auto c = std::make_shared<clsClient>();
            c->Id = vb::Variant(2L);
            c->ClientName = "B";
            return picks_ ? c : nullptr;
        };
        f.project = [this](long client) {
            asked_client_ = client;
            auto p = std::make_shared<clsProject>();
            p->ProjectID = 20;
            p->ProjectName = "p3";
            p->ClientID = 2;
            p->ClientName = "B";
            return picks_ ? p : nullptr;
        };
        // The task carries the ids of its phase, project and client too: 1100, 110, 11 and 1.
        f.task = [this](long phase) {
            asked_phase_ = phase;
            return picks_ ? Draw_Task() : nullptr;
        };
    }

    std::shared_ptr<clsQuickReport> Report() {
        auto r = std::make_shared<clsQuickReport>(kUser);
        r->ReportName = "Weekly";
        return r;
    }

    std::unique_ptr<frmQuickReportPrompt> dialog_;
    bool picks_ = true;
    // -1 means not asked yet. 0 would not do, since that is what a search gets when no level above
    // is chosen.
    long asked_client_ = -1;
    long asked_phase_ = -1;
};

TEST_P(Prompt_Dialog, AResourcePromptShowsOnlyItsRowWithTheButtonsBelowTheFilters) {
    auto r = Report();
    r->Prompt_Resource = true;
    dialog_->PromptForParams(r);
    frmQuickReportPrompt& d = *dialog_;
    EXPECT_EQ(d.Caption(), QStringLiteral("Weekly - Filter Options"));
    // isHidden() reads the widget's own state, so these checks do not need the dialog on the
    // screen; isVisible() would also depend on the parents.
    EXPECT_FALSE(d.fraFilters_Entities().isHidden());
    EXPECT_FALSE(d.txtResource().isHidden());
    for (ui::TextBox* hidden : {&d.txtClient(), &d.txtProject(), &d.txtPhase(), &d.txtTask()})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_TRUE(d.fraFilters_Names().isHidden());
    EXPECT_TRUE(d.fraFilters_Dates().isHidden());
    // The first row below the frame's title and line.
    EXPECT_EQ(Top(d.txtResource()), 270);
    // The one row starts at 270 and is 315 high, with 120 left below it: 705 in all. A hidden row
    // that still took up space would make the frame higher.
    EXPECT_EQ(ui::Pixels_To_Twips(d.fraFilters_Entities().height()), 270 + 315 + 120);
    EXPECT_EQ(Top(d.cmdOK()), Bottom(d.fraFilters_Entities()) + 120);
    EXPECT_EQ(Top(d.cmdClear()), Top(d.cmdOK()));
    EXPECT_EQ(d.Height(), Bottom(d.cmdOK()) + 480);
}

TEST_P(Prompt_Dialog, ADatePromptAloneSetsTheDatesFrameAtTheTopAndToday) {
    // The time of 10:30 shows that the picker gets the bare date: the check below expects 9 April
    // with no time part.
    vb::Set_Clock([] { return vb::DateTime(2026, 4, 9, 10, 30); });
    auto r = Report();
    r->Filter_Date_Type = 1;
    dialog_->PromptForParams(r);
    // The clock is taken away before the checks, so that a failure cannot leave it set for later
    // tests.
    vb::Set_Clock({});
    frmQuickReportPrompt& d = *dialog_;
    EXPECT_TRUE(d.fraFilters_Entities().isHidden());
    EXPECT_TRUE(d.fraFilters_Names().isHidden());
    EXPECT_FALSE(d.fraFilters_Dates().isHidden());
    // With both other frames hidden the dates frame moves up to the top margin instead of keeping
    // a place below them.
    EXPECT_EQ(Top(d.fraFilters_Dates()), 120);
    EXPECT_EQ(vb::CDate(d.dtpDateFrom().Value()), vb::DateSerial(2026, 4, 9));
    EXPECT_EQ(Top(d.cmdOK()), Bottom(d.fraFilters_Dates()) + 120);
}

TEST_P(Prompt_Dialog, ATaskNameListAloneSitsAtTheTopOfItsFrame) {
    Seed_Sample();
    auto r = Report();
    r->Prompt_Group_Task_Name = true;
    dialog_->PromptForParams(r);
    frmQuickReportPrompt& d = *dialog_;
    EXPECT_TRUE(d.cboDistinctPhases().isHidden());
    EXPECT_FALSE(d.cboDisitinctTask().isHidden());
    // The same 270 as a first row, although the phase list normally stands in this frame too: the
    // hidden list leaves no gap.
    EXPECT_EQ(Top(d.cboDisitinctTask()), 270);
    EXPECT_EQ(Top(d.fraFilters_Names()), 120);
    EXPECT_EQ(d.cboDisitinctTask().ListCount(), 2);  // Draw and Check
    // The sample has phase names as well, but a list that is not prompted is not filled.
    EXPECT_EQ(d.cboDistinctPhases().ListCount(), 0);
}

TEST_P(Prompt_Dialog, ATaskPickFillsFourIdsAndAClientPickEmptiesTheLevelsBelow) {
    auto r = Report();
    r->Prompt_Client = r->Prompt_Project = r->Prompt_Phase = r->Prompt_Task = true;
    dialog_->PromptForParams(r);
    frmQuickReportPrompt& d = *dialog_;
    d.cmdSearchTask_Click();
    // No phase is chosen yet, so the task search is asked with 0, meaning no limit to a phase.
    EXPECT_EQ(asked_phase_, 0);
    EXPECT_EQ(d.m_lngTaskID(), 1100);
    EXPECT_EQ(d.m_lngPhaseID(), 110);
    EXPECT_EQ(d.m_lngProjectID(), 11);
    EXPECT_EQ(d.m_lngClientID(), 1);
    EXPECT_EQ(d.txtTask().text(), QStringLiteral("Draw"));
    EXPECT_EQ(d.txtPhase().text(), QStringLiteral("Design"));
    EXPECT_EQ(d.txtProject().text(), QStringLiteral("p2"));
    EXPECT_EQ(d.txtClient().text(), QStringLiteral("A"));

    // Client 2 replaces client 1, so project 11, phase 110 and task 1100 no longer belong to it
    // and go back to 0.
    d.cmdSearchClient_Click();
    EXPECT_EQ(d.m_lngClientID(), 2);
    EXPECT_EQ(d.m_lngProjectID(), 0);
    EXPECT_EQ(d.m_lngPhaseID(), 0);
    EXPECT_EQ(d.m_lngTaskID(), 0);
    EXPECT_TRUE(d.txtProject().text().isEmpty());
    EXPECT_TRUE(d.txtTask().text().isEmpty());
    // The project search looks within the chosen client.
    d.cmdSearchProject_Click();
    EXPECT_EQ(asked_client_, 2);

    // A search that picks nothing changes nothing.
    picks_ = false;
    d.cmdSearchTask_Click();
    // Project 20 and its name come from the search above; the null task must not empty them.
    EXPECT_EQ(d.m_lngProjectID(), 20);
    EXPECT_EQ(d.txtProject().text(), QStringLiteral("p3"));
}

TEST_P(Prompt_Dialog, OkWritesThePromptedAndPickedFiltersAndKeepsTheFixedOnes) {
    struct Case {
        const char* name;
        bool prompt_client, prompt_task;
        bool pick_task;
        long client, project, phase, task;  // the filters after OK
    };
    // The profile holds a fixed client 5 and project 50 before the dialog.
    const Case cases[] = {
        {"a prompted date keeps the fixed client", false, false, false, 5, 50, 0, 0},
        {"a prompted client left empty is written as 0", true, false, false, 0, 50, 0, 0},
        {"a task pick fills its phase, project and client", false, true, true, 1, 11, 110, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Report();
        // The dates are prompted in each case, so the first one still has something to ask.
        r->Filter_Date_Type = 1;
        r->Filter_ClientID = 5;
        r->Filter_ProjectID = 50;
        r->Prompt_Client = c.prompt_client;
        r->Prompt_Task = c.prompt_task;
        // A new dialog for each case, so no pick carries over. Its task search has to be copied
        // from the fixture's dialog, which is the one with the stubs.
        frmQuickReportPrompt d(session_);
        d.Search().task = dialog_->Search().task;
        d.PromptForParams(r);
        // Set after PromptForParams, which puts its own dates in the pickers.
        d.dtpDateFrom().Value(vb::Variant(vb::DateSerial(2026, 3, 9)));
        d.dtpDateTo().Value(vb::Variant(vb::DateSerial(2026, 3, 1)));  // no check that the range runs forward
        if (c.pick_task) d.cmdSearchTask_Click();
        d.cmdOK().click();
        EXPECT_FALSE(d.UserCanceled());
        EXPECT_EQ(r->Filter_ClientID, c.client);
        // Only a prompt or a pick may replace the fixed 50. In the last case the project is not
        // prompted, yet the task pick brings 11 with it.
        EXPECT_EQ(r->Filter_ProjectID, c.project);
        EXPECT_EQ(r->Filter_PhaseID, c.phase);
        EXPECT_EQ(r->Filter_TaskID, c.task);
        EXPECT_EQ(r->Filter_ResourceID, 0);
        EXPECT_EQ(r->Filter_Date_From, vb::DateSerial(2026, 3, 9));
        EXPECT_EQ(r->Filter_Date_To, vb::DateSerial(2026, 3, 1));
    }
}

TEST_P(Prompt_Dialog, CancelAfterAPickChangesNothing) {
    auto r = Report();
    r->Prompt_Client = r->Prompt_Group_Phase_Name = true;
    r->Filter_ClientID = 5;
    r->Group_Phase_Name = "Old";
    dialog_->PromptForParams(r);
    // The dialog now holds client 2, while the profile must still say 5 after Cancel.
    dialog_->cmdSearchClient_Click();
    dialog_->cmdCancel().click();
    EXPECT_TRUE(dialog_->UserCanceled());
    EXPECT_EQ(r->Filter_ClientID, 5);
    EXPECT_EQ(r->Group_Phase_Name, "Old");
}

TEST_P(Prompt_Dialog, ClearTwiceLeavesEachNameOnceAndTheChosenNameIsWritten) {
    Seed_Sample();
    auto r = Report();
    r->Prompt_Resource = r->Prompt_Group_Phase_Name = r->Prompt_Group_Task_Name = true;
    r->Group_Task_Name = "Kept";
    dialog_->PromptForParams(r);
    frmQuickReportPrompt& d = *dialog_;
    d.cmdSearchResource_Click();
    EXPECT_EQ(d.txtResource().text(), QStringLiteral("Ann Archer"));
    d.cmdClear().click();
    // A refill that did not empty the lists first would show four names here instead of two.
    d.cmdClear().click();
    EXPECT_EQ(d.m_lngResourceID(), 0);
    EXPECT_TRUE(d.txtResource().text().isEmpty());
    EXPECT_EQ(d.cboDistinctPhases().ListCount(), 2);  // Design and Review
    EXPECT_EQ(d.cboDisitinctTask().ListCount(), 2);
    EXPECT_EQ(d.cboDistinctPhases().ListIndex(), -1);
    d.cboDistinctPhases().ListIndex(0);
    // The chosen name is read back from the list, so the test does not depend on the order of the
    // names.
    const std::string chosen = d.cboDistinctPhases().Text().toStdString();
    d.cmdOK_Click();
    EXPECT_EQ(r->Group_Phase_Name, chosen);
    // The task name was prompted but none was chosen, and the old one stays. This differs from a
    // prompted client left empty, which is written as 0.
    EXPECT_EQ(r->Group_Task_Name, "Kept");
}

INSTANTIATE_TEST_SUITE_P(Engines, Prompt_Dialog, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
