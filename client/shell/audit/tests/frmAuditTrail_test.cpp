// The audit trail viewer on both engines: the counts it reports, the values
// of a row, ordering by the stored date rather than the shown text, the
// read-only state, events whose user row is gone, reloading, the way into
// the archive dialog and back, and the entry points of the main window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

#include "Audit_Fixture.h"
#include "Audit_Windows.h"
#include "Window_Catalog.h"
#include "frmAuditArchive.h"
#include "frmAuditMaint.h"
#include "frmAuditTrail.h"
#include "ui/DTPicker.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"

namespace {

using audit_test::Audit_Window_Test;

// Seeds audit events, opens the viewer on them and checks what its controls show, once for each
// engine. A test adds rows first and then calls Open, because the window reads the table while
// loading and later rows appear only after a reload. Keys and Status turn the list and the status
// bar into plain text for comparison. Expectations rest on the viewer taking 5 March 2024, the day
// Today builds, as its starting day, so earlier events stay out until the from-date is moved back.
class AuditTrail : public Audit_Window_Test {
protected:
    // The catalog is static and outlives the fixture, so what one test registers must be cleared
    // before the next one starts.
    void TearDown() override {
        Window_Catalog::Clear();
        Audit_Window_Test::TearDown();
    }

    // Load is called directly, without showing the window, so the test keeps control and can
    // inspect the controls. The caller owns the window.
    std::unique_ptr<frmAuditTrail> Open(long user = kAdmin) {
        auto window = std::make_unique<frmAuditTrail>(user);
        window->Load();
        return window;
    }

    static vb::Date Today(int hour, int minute, int second = 0) {
        return vb::DateTime(2024, 3, 5, hour, minute, second);
    }

    // The keys of the rows, top to bottom.
    static std::string Keys(frmAuditTrail& window) {
        std::string keys;
        ui::ListItems& items = window.lvwEvents().ListItems();
        // Items count from 1 and a key is "A" plus the event's id, so events 8, 7 and 9 give "A8
        // A7 A9". An empty list gives an empty string.
        for (int i = 1; i <= items.Count(); ++i) keys += (i > 1 ? " " : "") + items.Item(i).Key().toStdString();
        return keys;
    }

    static QString Status(frmAuditTrail& window) { return window.stbAudit().Panel_Text(1); }

    static void Click_Header(frmAuditTrail& window, int column) {
        // Qt numbers header sections from 0 and the list numbers columns from 1, so column 1 is
        // section 0. Emitting the signal stands in for a mouse click.
        emit window.lvwEvents().header()->sectionClicked(column - 1);
    }
};

TEST_P(AuditTrail, TheStatusCountsTheEventsOfTheChosenDayOn) {
    Add_Event({.id = 1000, .when = vb::DateTime(2024, 3, 4, 23, 59, 59)});  // yesterday: never counted
    struct Case {
        int events;
        const char* status;
    };
    for (const Case& c : {Case{0, "No audit events currently recorded."}, Case{1, "1 audit event recorded."},
                          Case{12, "12 audit events recorded."}}) {
        SCOPED_TRACE(c.events);
        // Clears the previous case's events but keeps event 1000, which is one second too early
        // for the chosen day and so must stay uncounted in every case.
        Cn().Execute("DELETE FROM tblAuditTrail WHERE EventID < 1000");
        // The first event falls exactly on midnight, which shows that the start of the day is
        // included.
        for (int i = 0; i < c.events; ++i) Add_Event({.id = i + 1, .when = Today(0, i)});
        auto window = Open();
        EXPECT_EQ(Status(*window), c.status);
        EXPECT_EQ(window->lvwEvents().ListItems().Count(), c.events);
        // isHidden reports the control's own hidden state, so it works although the window is
        // never shown; isVisible would be false in every case here.
        EXPECT_EQ(window->txtNoEvents().isHidden(), c.events > 0);
        EXPECT_EQ(window->cmdArchiving().isEnabled(), c.events > 0);
    }
    Cn().Execute("DELETE FROM tblAuditTrail");
    auto window = Open();
    EXPECT_EQ(window->txtNoEvents().Text(), "There are currently no events in the audit trail");
    EXPECT_FALSE(window->txtNoEvents().isHidden());
}

TEST_P(AuditTrail, ARowShowsTheEventWithTheControlsDescriptionWhereThereIsOne) {
    Add_Control(900, "frmClientMaintenance", "txtOther", "   ");  // a blank description names nothing
    // The null old value must come out as an empty cell, and the seconds are there for the tag
    // check below.
    Add_Event({.id = 7, .when = Today(9, 30, 15), .old_value = nullptr, .new_value = "Acme", .action = 2,
               .detail = "New client"});
    // No description exists for this control, so the Field Name cell falls back to the control's
    // own name.
    Add_Event({.id = 8, .when = Today(10, 0), .control = "txtUnlisted", .old_value = "a", .new_value = "b"});
    Add_Event({.id = 9, .when = Today(8, 0), .control = "txtOther"});
    auto window = Open();
    EXPECT_EQ(window->Caption(), "Audit Trail");
    EXPECT_EQ(Keys(*window), "A8 A7 A9");  // newest first

    const ui::ListItem& row = window->lvwEvents().ListItems().Item("A7");
    EXPECT_EQ(row.Text(), "05/03/2024 09:30");
    // SubItems(1) is the second column, so these eight values cover columns 2 to 9. The fourth is
    // the null old value, and the last column stays blank.
    const QStringList expected = {"Admin", "Client Maintenance", "Client Name", "",
                                  "Acme",  "Created",            "New client",  ""};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(row.SubItems(i), expected[i - 1]) << "column " << i + 1;
    // The tag runs from year to second with fixed widths, so comparing tags as text gives time
    // order, which the day-first text of the cell cannot do.
    EXPECT_EQ(row.Tag(), "2024 03 05 09:30:15");
    EXPECT_EQ(window->lvwEvents().ListItems().Item("A8").SubItems(3), "txtUnlisted");
    EXPECT_EQ(window->lvwEvents().ListItems().Item("A9").SubItems(3), "txtOther");

    ui::ListItems& items = window->lvwEvents().ListItems();
    EXPECT_EQ(items.Column_At(1).key, "DateField");
    const QStringList captions = {"Date/Time",       "Username", "Form",    "Field Name", "Old Field Value",
                                  "New Field Value", "Action",   "Details", "DateTime(H)"};
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(items.Column_At(c).text, captions[c - 1]);
}

TEST_P(AuditTrail, TheDateColumnSortsByTheStoredTimeAndEveryClickFlipsTheDirection) {
    // Names are chosen so that user order (Admin, Mid, Zed) differs from date order; a sort on the
    // wrong column would then show.
    Add_User(3, "Zed", "pw");
    Add_User(4, "Mid", "pw");
    // As shown, "04/03/2024" sorts before "05/02/2024"; in time it is after.
    Add_Event({.id = 1, .when = vb::DateTime(2024, 2, 5, 10, 0), .user = 3});
    Add_Event({.id = 2, .when = vb::DateTime(2024, 3, 4, 10, 0), .user = kAdmin});
    Add_Event({.id = 3, .when = vb::DateTime(2024, 1, 10, 10, 0), .user = 4});
    auto window = Open();
    window->dtpFromDate().Value(vb::Variant(vb::DateSerial(2024, 1, 1)));  // a pick reloads the list
    EXPECT_EQ(Keys(*window), "A2 A1 A3");
    Click_Header(*window, 1);
    // Sorting the shown text upwards would give "04/03", "05/02", "10/01", which is A2 A1 A3. Only
    // the stored time gives A3 A1 A2.
    EXPECT_EQ(Keys(*window), "A3 A1 A2");
    Click_Header(*window, 1);
    EXPECT_EQ(Keys(*window), "A2 A1 A3");
    Click_Header(*window, 2);  // the other way from the last sort: ascending
    EXPECT_EQ(Keys(*window), "A2 A3 A1");
    // The direction is one setting shared by the columns: it went down, up, down over the date
    // clicks, then up and down again on the user column.
    Click_Header(*window, 2);
    EXPECT_EQ(Keys(*window), "A1 A3 A2");
    // A reload keeps the column and direction.
    window->cmdRefresh().click();
    EXPECT_EQ(Keys(*window), "A1 A3 A2");
}

TEST_P(AuditTrail, AReadOnlyUserSeesTheListButNeverArchives) {
    Add_Event({.id = 1, .when = Today(9, 0)});
    auto window = Open(kReader);
    EXPECT_TRUE(window->Read_Only());
    EXPECT_EQ(window->Caption(), "Audit Trail (Read Only)");
    EXPECT_EQ(Status(*window), "1 audit event recorded.");
    EXPECT_FALSE(window->cmdArchiving().isEnabled());
    // A reload works out the button's state again with an event in the list, so the read-only rule
    // has to hold there too.
    window->cmdRefresh().click();
    EXPECT_FALSE(window->cmdArchiving().isEnabled());
}

TEST_P(AuditTrail, AnEventWhoseUserIsGoneDoesNotStopTheListing) {
    // Its control has a description, which the listing would put on a row
    // the listing never made.
    Add_Event({.id = 1, .when = Today(9, 0)});
    // User 99 has no row, so this event is expected to be left out while the listing carries on
    // with the other one.
    Add_Event({.id = 2, .when = Today(9, 5), .user = 99});
    auto window = Open();
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(Keys(*window), "A1");
    EXPECT_EQ(window->lvwEvents().ListItems().Item("A1").SubItems(3), "Client Name");
}

TEST_P(AuditTrail, RefreshAndAnotherDayReloadTheList) {
    Add_Event({.id = 1, .when = Today(9, 0)});
    auto window = Open();
    Add_Event({.id = 2, .when = Today(10, 0)});
    // Lies on the day before, so the refresh picks up event 2 but not this one until the date is
    // moved back.
    Add_Event({.id = 3, .when = vb::DateTime(2024, 3, 4, 10, 0)});
    EXPECT_EQ(Keys(*window), "A1");
    window->cmdRefresh().click();
    EXPECT_EQ(Keys(*window), "A2 A1");
    window->dtpFromDate().Value(vb::Variant(vb::DateTime(2024, 3, 4, 18, 0)));  // from the day's start
    EXPECT_EQ(Keys(*window), "A2 A1 A3");
}

TEST_P(AuditTrail, ArchivingOpensTheDialogAndComesBackToTodayNewestFirst) {
    hv::test::Temp_Folder folder("hv-audit");
    const std::string file = folder.File("trail.log").string();
    Add_Event({.id = 1, .when = Today(9, 0)});
    Add_Event({.id = 2, .when = Today(10, 0)});
    Add_Event({.id = 3, .when = vb::DateTime(2024, 3, 1, 10, 0)});
    auto window = Open();
    window->dtpFromDate().Value(vb::Variant(vb::DateSerial(2024, 3, 1)));
    Click_Header(*window, 1);  // oldest first
    EXPECT_EQ(Keys(*window), "A3 A1 A2");

    // The handler has to be in place before the click below, because it fills in and confirms the
    // dialog while that click is still being handled.
    driver_.On("frmAuditArchive", [&](ui::Form& form) {
        auto& archive = static_cast<frmAuditArchive&>(form);
        archive.txtArchiveFile().Text(QString::fromStdString(file));
        // Events 3 (1 March) and 1 (09:00) fall before this limit and are deleted by the export;
        // event 2 at 10:00 stays.
        archive.dtEndDate().Value(vb::Variant(vb::DateTime(2024, 3, 5, 9, 30)));
        archive.chkExportWithDelete().setChecked(true);
        archive.cmdOK().click();
    });
    window->cmdArchiving().click();
    EXPECT_TRUE(driver_.Shown().contains("frmAuditArchive"));
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Audit trail succesfully archived."});
    EXPECT_EQ(Event_Ids(), "2");
    // The date had been moved to 1 March and the order to oldest first, so both checks prove a
    // reset and not just a reload.
    EXPECT_EQ(vb::DateOnly(vb::CDate(window->dtpFromDate().Value())), vb::DateSerial(2024, 3, 5));
    EXPECT_EQ(Keys(*window), "A2");
    EXPECT_EQ(window->lvwEvents().SortOrder(), ui::lvwDescending);
}

TEST_P(AuditTrail, TheMainWindowOpensBothWindowsByName) {
    Audit_Windows::Register();
    Client_Session session;
    session.User(kAdmin, "Admin");
    auto trail = Window_Catalog::Create("frmAuditTrail", session);
    ASSERT_TRUE(trail);
    EXPECT_TRUE(dynamic_cast<frmAuditTrail*>(trail.get()));
    auto options = Window_Catalog::Create("frmAuditMaint", session);
    ASSERT_TRUE(options);
    EXPECT_TRUE(dynamic_cast<frmAuditMaint*>(options.get()));

    Add_Event({.id = 1, .when = Today(9, 0)});
    QString seen;
    // The text is copied out inside the handler, while the window is open, since the window is
    // gone once the Show call returns.
    driver_.On("frmAuditTrail",
               [&](ui::Form& form) { seen = static_cast<frmAuditTrail&>(form).stbAudit().Panel_Text(1); });
    Audit_Windows::Show_frmAuditTrail(session);
    EXPECT_EQ(seen, "1 audit event recorded.");
    driver_.On("frmAuditMaint", [&](ui::Form& form) { static_cast<frmAuditMaint&>(form).cmdOK().click(); });
    Audit_Windows::Show_frmAuditMaint(session);
    EXPECT_EQ(driver_.Shown(), (QStringList{"frmAuditTrail", "frmAuditMaint"}));
    // The two windows made through the catalog still exist here but were never loaded, so an empty
    // list means both shown windows were unloaded.
    EXPECT_TRUE(ui::Loaded_Form::All().empty());
}

// A new TEST_P on this fixture is picked up here and runs on every engine without further
// registration.
INSTANTIATE_TEST_SUITE_P(Engines, AuditTrail, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
