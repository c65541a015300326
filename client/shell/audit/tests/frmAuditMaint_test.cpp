// The audit options window on both engines: which forms and options the
// tree shows, how a check on a form or an option moves the switches, that
// what the window shows is what it stores, the save prompt on closing, the
// read-only state and a save that fails.
#include <gtest/gtest.h>

#include <QPushButton>

#include "Audit_Fixture.h"
#include "frmAuditMaint.h"
#include "services/core/clsFormAudit.h"
#include "services/core/colAuditForms.h"
#include "ui/StatusBar.h"
#include "ui/TreeView.h"

namespace {

using audit_test::Audit_Window_Test;

// The options window is opened over three seeded forms, and each click is followed through three
// views of the same switches: Tree reads the check boxes, Held the form objects the window keeps,
// and Stored the database row. A click moves the first two together; the row follows only on
// Apply, OK or a Yes to the save prompt. Switches read enable/new/amend/delete/view, with Y for
// on, N for off and X for an option the form lacks, which gets no node and stays X. The view
// switch has no node either and moves only with its form's own check box.
class AuditOptions : public Audit_Window_Test {
protected:
    void SetUp() override {
        Audit_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The schema brings forms of its own, which would otherwise appear in the tree and in
        // every expected string.
        Cn().Execute("DELETE FROM tblForms");
        // enable, new, amend, delete, view
        Add_Form("frmA", "Form A", "Y", "X", "Y", "N", "Y");
        Add_Form("frmB", "Form B", "N", "N", "N", "N", "N");
        // X in the enable switch keeps the whole form out of the tree, although its other switches
        // are on.
        Add_Form("frmNever", "Never audited", "X", "Y", "Y", "Y", "Y");
    }

    std::unique_ptr<frmAuditMaint> Open(long user = kAdmin) {
        auto window = std::make_unique<frmAuditMaint>(user);
        window->Load();
        return window;
    }

    // A click on a node's check box, as the user makes it.
    static void Click(frmAuditMaint& window, const QString& key, bool checked) {
        // The change goes through the model's setData with the check-state role, the route an item
        // view takes for a real click, so the window reacts as it would to a user. A failed ASSERT
        // leaves only this helper, not the calling test.
        ui::Nodes& nodes = window.treAuditControl().Nodes();
        ASSERT_TRUE(nodes.Exists(key)) << key.toStdString();
        ASSERT_TRUE(nodes.setData(nodes.Index_For(nodes.Item(key)), checked ? Qt::Checked : Qt::Unchecked,
                                  Qt::CheckStateRole));
    }

    // The tree as "frmA+[AM_frmA+ DE_frmA-] frmB-[...]".
    static std::string Tree(frmAuditMaint& window) {
        std::string all;
        for (const ui::Node* form : window.treAuditControl().Nodes().Roots()) {
            all += (all.empty() ? "" : " ") + form->Key().toStdString() + (form->Checked() ? "+" : "-") + "[";
            for (std::size_t i = 0; i < form->Child_Nodes().size(); ++i) {
                const ui::Node* option = form->Child_Nodes()[i];
                all += (i ? " " : "") + option->Key().toStdString() + (option->Checked() ? "+" : "-");
            }
            all += "]";
        }
        return all;
    }

    // The stored switches: enable/new/amend/delete/view.
    std::string Stored(const std::string& form) {
        ado::Recordset rs = Cn().Execute(
            "SELECT AuditEnable, AuditNew, AuditAmend, AuditDelete, AuditView FROM tblForms WHERE FormName = ?",
            {General::Text_Param(form)});
        // Tells a missing form apart from one whose switches are all empty.
        if (rs.EOF_()) return "<no row>";
        std::string all;
        for (int i = 0; i < 5; ++i) all += (i ? "/" : "") + vb::Text(rs[i]);
        return all;
    }

    // Uses the same layout as Stored, so the values before and after a save can be compared
    // directly.
    static std::string Held(const frmAuditMaint& window, const std::string& form) {
        const auto& f = window.Audit_Forms()->Item(form);
        return f->AuditEnabled + "/" + f->AuditNewRecord + "/" + f->AuditAmendRecord + "/" + f->AuditDeleteRecord +
               "/" + f->AuditViewRecord;
    }

    static QString Status(frmAuditMaint& window) { return window.stbAudit().Panel_Text(1); }
};

TEST_P(AuditOptions, TheTreeListsAuditableFormsWithANodePerOptionTheyHave) {
    auto window = Open();
    EXPECT_EQ(window->Caption(), "Audit Maintenance");
    // frmA has no NW_ node because its new-record switch is X, and its view switch, though on,
    // shows no node.
    EXPECT_EQ(Tree(*window), "frmA+[AM_frmA+ DE_frmA-] frmB-[AM_frmB- DE_frmB- NW_frmB-]");
    ui::Nodes& nodes = window->treAuditControl().Nodes();
    EXPECT_EQ(nodes.Item("frmA").Text(), "Form A");
    EXPECT_EQ(nodes.Item("AM_frmB").Text(), "Audit Record Amendment");
    EXPECT_EQ(nodes.Item("DE_frmB").Text(), "Audit Record Deletion");
    EXPECT_EQ(nodes.Item("NW_frmB").Text(), "Audit Record Creation");
    // Compares addresses, so it must be that very node and not just one with the same text.
    EXPECT_EQ(nodes.SelectedItem(), &nodes.Item("frmA"));
    EXPECT_EQ(Status(*window), "All audit options loaded.");
    EXPECT_FALSE(window->cmdApply().isEnabled());
    EXPECT_FALSE(window->ChangesPending());
}

TEST_P(AuditOptions, AFormNodeSwitchesTheFormAndEveryOptionItHas) {
    auto window = Open();
    Click(*window, "frmA", false);
    EXPECT_EQ(Tree(*window), "frmA-[AM_frmA- DE_frmA-] frmB-[AM_frmB- DE_frmB- NW_frmB-]");
    EXPECT_EQ(Held(*window, "frmA"), "N/X/N/N/N");  // the view switch too; "X" never changes
    EXPECT_TRUE(window->Audit_Forms()->Item("frmA")->Changed);
    EXPECT_TRUE(window->ChangesPending());
    EXPECT_EQ(Status(*window), "Changes pending.");
    EXPECT_TRUE(window->cmdApply().isEnabled());

    // Checking the form again does not restore what was there before: delete started as N and is
    // now Y, because the form node turns on every option it has.
    Click(*window, "frmA", true);
    EXPECT_EQ(Tree(*window), "frmA+[AM_frmA+ DE_frmA+] frmB-[AM_frmB- DE_frmB- NW_frmB-]");
    EXPECT_EQ(Held(*window, "frmA"), "Y/X/Y/Y/Y");

    // Apply saves and leaves the window open, with its button disabled again until the next
    // change.
    window->cmdApply().click();
    EXPECT_EQ(Stored("frmA"), "Y/X/Y/Y/Y");
    EXPECT_EQ(Status(*window), "All changes saved.");
    EXPECT_FALSE(window->cmdApply().isEnabled());
    EXPECT_FALSE(window->ChangesPending());
}

TEST_P(AuditOptions, OptionNodesTurnTheFormOnWithTheFirstAndOffWithTheLast) {
    auto window = Open();
    // The first option switches its form on as well: N/N/N/N/N becomes Y/Y/N/N/N, and the
    // remaining options stay off.
    Click(*window, "NW_frmB", true);
    EXPECT_EQ(Tree(*window), "frmA+[AM_frmA+ DE_frmA-] frmB+[AM_frmB- DE_frmB- NW_frmB+]");
    EXPECT_EQ(Held(*window, "frmB"), "Y/Y/N/N/N");
    // Deletion goes on before creation goes off, so the form is never without an option in between
    // and has to stay enabled.
    Click(*window, "DE_frmB", true);
    Click(*window, "NW_frmB", false);
    EXPECT_EQ(Held(*window, "frmB"), "Y/N/N/Y/N");  // one option still on
    Click(*window, "DE_frmB", false);
    EXPECT_EQ(Tree(*window), "frmA+[AM_frmA+ DE_frmA-] frmB-[AM_frmB- DE_frmB- NW_frmB-]");
    EXPECT_EQ(Held(*window, "frmB"), "N/N/N/N/N");

    // frmA's only checked option: the form goes off with it, its view
    // switch (no node) untouched.
    Click(*window, "AM_frmA", false);
    EXPECT_EQ(Held(*window, "frmA"), "N/X/N/N/Y");
    EXPECT_FALSE(window->treAuditControl().Nodes().Item("frmA").Checked());
}

TEST_P(AuditOptions, OkStoresTheSwitchesTheWindowShows) {
    auto window = Open();
    Click(*window, "frmA", false);
    Click(*window, "DE_frmB", true);
    // Taken before OK unloads the window, then compared with a new window that reads the stored
    // rows.
    const std::string shown = Tree(*window);
    window->cmdOK().click();
    EXPECT_FALSE(window->Loaded());
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(Stored("frmA"), "N/X/N/N/N");
    EXPECT_EQ(Stored("frmB"), "Y/N/N/Y/N");
    // The form missing from the tree passes through the save unchanged.
    EXPECT_EQ(Stored("frmNever"), "X/Y/Y/Y/Y");

    auto again = Open();
    EXPECT_EQ(Tree(*again), shown);
}

TEST_P(AuditOptions, ClosingWithChangesPendingAsksToSaveThem) {
    struct Case {
        int answer;
        bool saved;
        bool closed;
    };
    for (const Case& c : {Case{vb::vbYes, true, true}, Case{vb::vbNo, false, true}, Case{vb::vbCancel, false, false}}) {
        SCOPED_TRACE(c.answer);
        // The Yes case stores its change, so the row is reset each time; otherwise the click in
        // the next case would find the option already on.
        Cn().Execute("UPDATE tblForms SET AuditEnable = 'N', AuditNew = 'N' WHERE FormName = 'frmB'");
        boxes_.Clear();
        auto window = Open();
        Click(*window, "NW_frmB", true);
        // The answer has to be queued first, because the box is shown and answered within the
        // click.
        boxes_.Queue(c.answer);
        window->cmdCancel().click();
        EXPECT_EQ(Prompts(), std::vector<std::string>{"Do you wish to save the changes you have made?"});
        EXPECT_EQ(boxes_.Last().buttons, vb::vbYesNoCancel | vb::vbExclamation);
        // Only Yes writes Y/Y/N/N/N. No and Cancel both leave the row alone and differ only in
        // whether the window closes.
        EXPECT_EQ(Stored("frmB"), c.saved ? "Y/Y/N/N/N" : "N/N/N/N/N");
        EXPECT_EQ(window->Loaded(), !c.closed);
    }
    // Without changes nothing is asked.
    boxes_.Clear();
    auto quiet = Open();
    quiet->cmdCancel().click();
    EXPECT_FALSE(quiet->Loaded());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_P(AuditOptions, AReadOnlyUserCanLookButNotChange) {
    auto window = Open(kReader);
    EXPECT_TRUE(window->Read_Only());
    EXPECT_EQ(window->Caption(), "Audit Maintenance (Read Only)");
    EXPECT_FALSE(window->treAuditControl().isEnabled());
    EXPECT_FALSE(window->cmdApply().isEnabled());
    EXPECT_FALSE(window->cmdCancel().isEnabled());
    // With Cancel disabled, OK is the button left for closing the window; having no changes, it
    // closes without a question.
    EXPECT_TRUE(window->cmdOK().isEnabled());
    EXPECT_EQ(Tree(*window), "frmA+[AM_frmA+ DE_frmA-] frmB-[AM_frmB- DE_frmB- NW_frmB-]");
    window->cmdOK().click();
    EXPECT_FALSE(window->Loaded());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_P(AuditOptions, AFailedSaveIsReportedAndKeepsTheWindowAndItsChanges) {
    auto window = Open();
    Click(*window, "frmB", true);
    // Dropped once the window has loaded, so only the save can fail.
    Cn().Execute("DROP TABLE tblForms");
    window->cmdOK().click();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].source.find(".frmAuditMaint.m_Apply_Changes"), std::string::npos) << errors_[0].source;
    // OK closes the window only after a successful save, so the user's changes are still there to
    // be tried again.
    EXPECT_TRUE(window->Loaded());
    EXPECT_TRUE(window->ChangesPending());
    EXPECT_TRUE(window->cmdApply().isEnabled());
}

TEST_P(AuditOptions, AFormNamedWithoutTheUsualPrefixCanBeSwitchedToo) {
    Add_Form("Reports.Addin", "Report add-in", "N", "N", "N", "N", "N");
    auto window = Open();
    Click(*window, "Reports.Addin", true);
    window->cmdOK().click();
    // None of its switches is X, so the form's check box turns on all five.
    EXPECT_EQ(Stored("Reports.Addin"), "Y/Y/Y/Y/Y");
}

TEST_P(AuditOptions, WithNoAuditableFormTheTreeStaysEmpty) {
    // With X in every enable switch no form can be listed, yet the window still has to load,
    // report and close normally.
    Cn().Execute("UPDATE tblForms SET AuditEnable = 'X'");
    auto window = Open();
    EXPECT_EQ(window->treAuditControl().Nodes().Count(), 0);
    EXPECT_EQ(Status(*window), "All audit options loaded.");
    EXPECT_TRUE(errors_.empty());
    window->cmdOK().click();
    EXPECT_FALSE(window->Loaded());
}

INSTANTIATE_TEST_SUITE_P(Engines, AuditOptions, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
