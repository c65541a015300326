// The search window on the offscreen platform, on both engines, opened
// through the finders and driven as a user would: the tree of a project
// search and its node clicks, global phases picked in the tree and in the
// list, the choice kept across searches and dropped by Cancel and the
// close box, the auto-search store, an empty search and the heading
// sort, the layout's clamps, the lazy tree, and the faults mended (a failed
// search puts the window back, the handlers report instead of ending the
// program, a row chosen with no node uses its own ids).
#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <QApplication>

#include "Search_Window_Fixture.h"
#include "modFind.h"
#include "services/core/clsUser.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsResourceGroup.h"
#include "services/masterdata/clsTask.h"
#include "ui/Animation.h"
#include "ui/Menus.h"
#include "ui/Screen.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "vb/Convert.h"

namespace {

using search_test::Long_Param;
using search_test::Search_Window_Test;
using Strings = QStringList;

// Each case follows one pattern: On_Search is given what to do with the window, then a modFind
// finder is called, and the callback runs inside that call. Locals captured by reference therefore
// get their values during the finder call and may be checked only after it. The callback must be
// set first, because the finder returns only when the window is done.
class SearchWindow : public Search_Window_Test {
protected:
    // Moving a table away makes the statements that name it fail, which is how the failure cases
    // below provoke an error. The table has to be renamed back inside the same callback before a
    // later step needs it.
    void Rename(const std::string& from, const std::string& to) {
        Cn().Execute("ALTER TABLE " + from + " RENAME TO " + to);
    }
    static void Click_Heading(frmSearch& w, int column) {
        // Columns count from 1 as in the list control, while the header's sections count from 0,
        // so column 6 is section 5. The point is the middle of the section, away from the edges
        // where a press would start resizing. With a section starting at 200 and 100 wide, x is
        // 250. The click goes to the viewport because that is the widget of a header view that
        // receives the mouse.
        QHeaderView& header = *w.lvwResults().header();
        const int x = header.sectionViewportPosition(column - 1) + header.sectionSize(column - 1) / 2;
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(x, header.height() / 2));
    }
    std::string Stored(const char* column, int search_type) {
        // A placeholder can carry a value but not a column name, so the column is joined into the
        // text and only the two ids are bound. The cases below use search type 0 for clients and 9
        // for users.
        return Value("SELECT " + std::string(column) + " FROM tblSearchData WHERE ResourceId = ? AND SearchType = ?",
                     {Long_Param(kResource), Long_Param(search_type)});
    }
};

// ---- the tree of a project search -------------------------------------------------------

TEST_P(SearchWindow, AProjectSearchWithoutAClientShowsTheTreeAndAClientNodeListsItsProjects) {
    // Starts at the value the check rejects, so the case also fails if the callback never runs.
    bool tree_shown = false;
    Strings roots, after_search, after_click;
    QString status;
    On_Search([&](frmSearch& w) {
        tree_shown = w.TreeMode() && w.picPanelLeft().isVisible() && w.Toolbar().Value("ViewTree");
        Search_For(w, "A*");
        // The tree and list are read before the node click, since the click fills the list and
        // would hide whether the search had done so.
        roots = Roots(w);
        after_search = Rows(w);
        Click_Node(w, Node(w, "Acme"));
        after_click = Rows(w);
        status = Status(w);
        ui::test::Click(w.cmdCancel());
    });
    // Client 0 means no client is given, which is what opens the window with the tree. Cancel
    // makes the finder return null.
    EXPECT_EQ(modFind::Find_Project(session_, 0, false, false, ptResource, kResource), nullptr);
    EXPECT_TRUE(tree_shown);
    EXPECT_EQ(roots, Strings({"Acme"}));
    EXPECT_TRUE(after_search.isEmpty()) << "a search fills only the tree";
    EXPECT_EQ(after_click, Strings({"Alpha", "Apex"}));
    EXPECT_EQ(status, "2 record(s) found matching the criteria");
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list of errors.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Search clicked with the mouse leaves Enter searching: the focus does not
// pass to OK while the button is switched off, and nothing is chosen.
TEST_P(SearchWindow, EnterAfterAClickedSearchSearchesAgain) {
    bool on_ok = true, still_open = false;
    QString status;
    On_Search([&](frmSearch& w) {
        w.cmdSearch().setFocus();
        ui::test::Click(w.cmdSearch());
        QWidget* focus = QApplication::focusWidget();
        // Either button would end the search on Enter, so both count as the wrong place for the
        // focus. The key press below goes to whichever widget really holds the focus, not to a
        // named one.
        on_ok = focus == &w.cmdOK() || focus == &w.cmdCancel();
        w.lvwResults().ListItems().Clear();  // what the next search lists
        ui::test::Press(*QApplication::focusWidget(), Qt::Key_Return);
        still_open = w.isVisible();
        status = Status(w);
        ui::test::Click(w.cmdCancel());
    });
    EXPECT_EQ(modFind::Find_Project(session_, 1, false, false, ptResource, kResource), nullptr);
    EXPECT_FALSE(on_ok);
    EXPECT_TRUE(still_open);
    EXPECT_EQ(status, "2 record(s) found matching the criteria");
}

TEST_P(SearchWindow, AProjectSearchWithinAClientShowsTheListOnlyAndListsThatClientsProjects) {
    // Starts true because false is expected here, the reverse of the case with the tree.
    bool tree_shown = true;
    Strings rows, roots;
    QString tag;
    On_Search([&](frmSearch& w) {
        tree_shown = w.TreeMode() || w.picPanelLeft().isVisible();
        Search_For(w, "*");
        rows = Rows(w);
        roots = Roots(w);  // filled even while hidden
        tag = Row(w, "Apex").Tag();
        Click_Row(w, "Apex");
        ui::test::Click(w.cmdOK());
    });
    auto project = modFind::Find_Project(session_, 1, false, false, ptResource, kResource);
    EXPECT_FALSE(tree_shown);
    EXPECT_EQ(rows, Strings({"Alpha", "Apex"}));
    EXPECT_EQ(roots, Strings({"Acme"}));
    // A tag is a run of KEY[value] pairs, each with a space before it. Here it carries project 11,
    // its client 1 and the kind of record, and the ProjectID checked below is the same 11.
    EXPECT_EQ(tag, " PROJECTID[11] CLIENTID[1] NODETYPE[PROJECT]");
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->ProjectID, 11);
    EXPECT_EQ(project->ClientName, "Acme");
}

// The list shows its rows in its own order (case-blind, an accented
// letter after the plain ones), whatever order the engine reads them in.
TEST_P(SearchWindow, AClientsProjectsAreListedInTheListsOwnOrder) {
    long id = 500;
    // The ids run from 501, because id is raised before use, and so stay clear of projects 10, 11
    // and 20. The accented letter is written as its two UTF-8 bytes. The escape ends there only
    // because m is not a hexadecimal digit; a name going on with a to f or a digit would be read
    // as part of it.
    for (const char* name : {"zeta", "Delta", "\xc3\x89mile", "beta", "ALPINE"}) Add_Project(++id, 1, name, "1", "");
    Strings rows;
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        rows = Rows(w);
        ui::test::Click(w.cmdCancel());
    });
    modFind::Find_Project(session_, 1, false, false, ptResource, kResource);
    // Ignoring case, Alpha comes before ALPINE because h precedes i at the fourth letter.
    // Comparing bytes would put ALPINE first and Delta before beta, so this order shows that the
    // list compares letters and not bytes.
    EXPECT_EQ(rows, Strings({"Alpha", "ALPINE", "Apex", "beta", "Delta", "zeta", QString::fromUtf8("\xc3\x89mile")}));
}

TEST_P(SearchWindow, ProjectsFollowTheCurrentUsersPermissionsWithPermissionTypeZero) {
    // The permission is for kUser, so the search below asks with ptUser and that id, unlike the
    // cases that ask for a resource.
    Insert("tblUserProjClientPermissions", {{"UserId", kUser}, {"ClientID", 2L}, {"ProjectId", 20L}});
    Strings rows;
    // The callback ends without OK or Cancel, which is enough when only the rows matter; the
    // finder's result is not used.
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        rows = Rows(w);
    });
    modFind::Find_Project(session_, 2, false, false, ptUser, kUser);
    EXPECT_EQ(rows, Strings({"Bridge"}));
}

// ---- global phases, in the tree and in the list ------------------------------------------

TEST_P(SearchWindow, AGlobalPhaseChosenUnderAProjectComesBackAsThatProjectsAndFromTheListAsItIs) {
    Strings children, under_alpha;
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        // A client's projects are loaded when its node is expanded, so its children can be read,
        // and a path such as Acme\Alpha found, only after this step.
        Expand(w, Node(w, "Acme"));
        children = Texts(Node(w, "Acme").Child_Nodes());
        Click_Node(w, Node(w, "Acme\\Alpha"));
        under_alpha = Rows(w);
        Click_Row(w, "Admin");
        ui::test::Click(w.cmdOK());
    });
    // Project 0 opens the tree. Admin is global phase 900 and belongs to no project, so the
    // project and client returned are those of the node it was chosen under: project 10 and client
    // 1.
    auto in_tree = modFind::Find_Phase(session_, 0, false, false, false, ptResource, kResource, false);
    EXPECT_EQ(children, Strings({"Alpha", "Apex"})) << "projects with a matching phase, or with none";
    EXPECT_EQ(under_alpha, Strings({"Admin", "Build", "Design"}));
    ASSERT_NE(in_tree, nullptr);
    EXPECT_EQ(in_tree->PhaseID, 900);
    EXPECT_EQ(in_tree->ProjectID, 10);
    EXPECT_EQ(in_tree->ClientID, 1);
    EXPECT_EQ(in_tree->ProjectName, "Alpha");
    EXPECT_EQ(in_tree->ClientName, "Acme");

    Strings listed;
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        listed = Rows(w);
        Click_Row(w, "Admin");
        ui::test::Click(w.cmdOK());
    });
    // The same phase 900, but searched within project 10, which lists without a node being chosen.
    // The record then keeps its own ids, 0 for both project and client, and empty names, even
    // though project 10 was passed to the finder.
    auto in_list = modFind::Find_Phase(session_, 10, false, false, false, ptResource, kResource, false);
    EXPECT_EQ(listed, Strings({"Admin", "Build", "Design"}));
    ASSERT_NE(in_list, nullptr);
    EXPECT_EQ(in_list->PhaseID, 900);
    EXPECT_EQ(in_list->ProjectID, 0);
    EXPECT_EQ(in_list->ClientID, 0);
    EXPECT_EQ(in_list->ProjectName, "");
    EXPECT_EQ(in_list->ClientName, "");
}

TEST_P(SearchWindow, WithTheTreeShownAndNoNodeChosenARowKeepsItsOwnIds) {
    Strings rows;
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        // The tree switched on over the list: the list stays, no node is chosen.
        ui::test::Click(*w.Toolbar().widgetForAction(&w.Toolbar().Button("ViewTree")));
        rows = Rows(w);
        // This pair of checks fixes the state the case depends on: the tree is showing, yet it has
        // no selected node to take a project from. Admin must then come back with project 0 and
        // not with the 10 the search was limited to.
        EXPECT_TRUE(w.TreeMode());
        EXPECT_EQ(w.treResults().SelectedItem(), nullptr);
        Click_Row(w, "Admin");
        ui::test::Click(w.cmdOK());
    });
    auto phase = modFind::Find_Phase(session_, 10, false, false, false, ptResource, kResource, false);
    EXPECT_EQ(rows, Strings({"Admin", "Build", "Design"}));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    ASSERT_NE(phase, nullptr);
    EXPECT_EQ(phase->PhaseID, 900);
    EXPECT_EQ(phase->ProjectID, 0);
    EXPECT_EQ(phase->ProjectName, "");
}

// ---- the lazy tree --------------------------------------------------------------------------

TEST_P(SearchWindow, ATaskSearchLoadsEachLevelOnceOnExpansionWithTheGlobalPhasesUnderEveryProject) {
    Strings roots, before, projects, phases, again;
    std::string global_tag;
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        roots = Roots(w);
        // Has to be read before the first expansion, while the client still holds the single child
        // with empty text that makes it expandable. Loading replaces that child: afterwards the
        // children are Alpha and Apex, with no blank one among them.
        before = Texts(Node(w, "Acme").Child_Nodes());
        Expand(w, Node(w, "Acme"));
        projects = Texts(Node(w, "Acme").Child_Nodes());
        Expand(w, Node(w, "Acme\\Alpha"));
        phases = Texts(Node(w, "Acme\\Alpha").Child_Nodes());
        // The global phase has the number 900 under each project, so its tag also carries the
        // branch it stands in, here client 1 and project 10. That is how a choice made under it
        // can be given a project.
        global_tag = Node(w, "Acme\\Alpha\\Admin").Tag().toStdString();
        // Closing and opening the node again must not load it twice. A second load would give
        // Alpha, Apex, Alpha, Apex in the next reading.
        w.treResults().collapse(w.treResults().Nodes().Index_For(Node(w, "Acme")));
        Expand(w, Node(w, "Acme"));
        again = Texts(Node(w, "Acme").Child_Nodes());
        Click_Node(w, Node(w, "Acme\\Alpha\\Design"));
        EXPECT_EQ(Rows(w), Strings({"Draw", "Holiday"})) << "the phase's tasks and the global ones";
        EXPECT_FALSE(w.cmdOK().isEnabled()) << "a node click waits for a row";
    });
    modFind::Find_Task(session_, 0, false, false, ptResource, kResource, false);
    EXPECT_EQ(roots, Strings({"Acme", "Beta"}));
    EXPECT_EQ(before, Strings({""})) << "one placeholder until expanded";
    EXPECT_EQ(projects, Strings({"Alpha", "Apex"}));
    // The tree keeps the order in which nodes are added, so Admin follows Build and Design. The
    // list sorts its rows itself and shows the same three as Admin, Build, Design.
    EXPECT_EQ(phases, Strings({"Build", "Design", "Admin"})) << "the project's own by name, then the global ones";
    EXPECT_EQ(global_tag, " CLIENTID[1] PROJECTID[10] PHASEID[900] NODETYPE[PHASE]");
    EXPECT_EQ(again, Strings({"Alpha", "Apex"}));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_P(SearchWindow, InMaintenanceModeTheGlobalRecordsStandUnderTheirOwnRootNodes) {
    Strings task_roots, phase_roots, globals;
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        task_roots = Roots(w);
        Click_Node(w, Node(w, "Global Tasks"));
        globals = Rows(w);
    });
    // The last argument turns maintenance mode on. With false, the task search above has just Acme
    // and Beta as roots and puts Holiday under a phase; with true, Holiday is reached through a
    // root node of its own.
    modFind::Find_Task(session_, 0, false, false, ptResource, kResource, true);
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        phase_roots = Roots(w);
    });
    modFind::Find_Phase(session_, 0, false, false, true, ptResource, kResource, true);
    // The place of the global root depends on the kind: before the clients for tasks, after them
    // for phases.
    EXPECT_EQ(task_roots, Strings({"Global Tasks", "Acme", "Beta"}));
    EXPECT_EQ(globals, Strings({"Holiday"}));
    EXPECT_EQ(phase_roots, Strings({"Acme", "Beta", "Global Phases"}));
}

// ---- choosing and finishing ---------------------------------------------------------------

TEST_P(SearchWindow, AChoiceStaysTheAnswerAcrossANewSearchUntilCancelled) {
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        EXPECT_EQ(Rows(w), Strings({"Acme", "Beta", "Closed"}));
        Click_Row(w, "Acme");
        EXPECT_TRUE(w.cmdOK().isDefault()) << "Enter now means OK";
        ui::test::Retype(w.txtSearch(), "B*");
        ui::test::Click(w.cmdSearch());
        // Acme is no longer in the list at this point, yet OK must still return it. The answer is
        // held apart from the rows, and a new search does not touch it; only another choice or
        // giving up changes it.
        EXPECT_EQ(Rows(w), Strings({"Beta"}));
        ui::test::Click(w.cmdOK());
    });
    auto kept = modFind::Find_Client(session_, false, false, ptUser, kUser);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(vb::Text(kept->Id), "1");
    EXPECT_EQ(kept->ClientName, "Acme");

    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        Click_Row(w, "Acme");
        ui::test::Click(w.cmdCancel());
    });
    EXPECT_EQ(modFind::Find_Client(session_, false, false, ptUser, kUser), nullptr);

    bool still_loaded = false;
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        Click_Row(w, "Beta");
        w.close();  // the close box
        // Checked inside the callback, before the finder has returned. The close box hides the
        // window but leaves it loaded, so the finder can still ask it for the answer, and the
        // chosen client has already been dropped by then.
        still_loaded = w.Loaded() && !w.isVisible() && !w.Found_Client();
    });
    EXPECT_EQ(modFind::Find_Client(session_, false, false, ptUser, kUser), nullptr);
    EXPECT_TRUE(still_loaded);
}

TEST_P(SearchWindow, RowsShowTheirColumnsAndTheEmptyFirstRowGivesAnEmptyRecord) {
    Strings headings, address, icons;
    On_Search([&](frmSearch& w) {
        EXPECT_EQ(w.Caption(), "Client Search");
        EXPECT_EQ(w.lblSearchCriteria().text(), "&Client Name:");
        EXPECT_EQ(w.txtSearch().Text(), "*");
        // Before any search the list holds one blank row. A search replaces it, as the later lists
        // without an empty name show.
        EXPECT_EQ(Rows(w), Strings({""}));
        headings << Headings(w);
        Search_For(w, "*");
        // SubItems leaves out the name, which is the row's own text, so index n belongs to heading
        // n + 1: 1 is Address, 2 is Postcode and 5 is Email.
        address << Row(w, "Beta").SubItems(1) << Row(w, "Beta").SubItems(2) << Row(w, "Beta").SubItems(5);
        icons << Row(w, "Acme").SmallIcon() << Row(w, "Closed").SmallIcon();
        EXPECT_EQ(Row(w, "Beta").Tag(), " CLIENTID[2] NODETYPE[CLIENT]");
    });
    modFind::Find_Client(session_, false, false, ptUser, kUser);
    EXPECT_EQ(headings, Strings({"Name:Ascending|Address|Postcode|Telephone|Fax|Email"}));
    EXPECT_EQ(address, Strings({"1 High St,Smallton,Shire", "B1 1AA", "b@beta.test"}));
    EXPECT_EQ(icons, Strings({"Client", "InactiveClient"}));

    On_Search([&](frmSearch& w) {
        // No search may run before this click, because it would remove the blank row. Choosing it
        // is an answer in its own right: the finder returns a record with an empty name, whereas
        // Cancel returns null.
        Click_Row(w, "");
        ui::test::Click(w.cmdOK());
    });
    auto empty = modFind::Find_Client(session_, false, false, ptUser, kUser);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->ClientName, "");
}

// Each finder's search type, filters and result, in one table.
TEST_P(SearchWindow, EachFinderListsItsKindAndReturnsTheRecordChosen) {
    // The finder is held as a function so that the loop can set the callback before calling it.
    // Each one turns its result into text and gives an empty string for null, so a missing record
    // shows up as a failed comparison and not as a crash.
    struct Case {
        const char* what;
        std::function<std::string()> find;
        const char* caption;
        Strings rows;
        const char* pick;
        const char* found;
    };
    // Inactive records tell the filters apart. Find_Resource with false lists Cy Gone, while
    // Find_User_Resource with true leaves that row out. The last case passes phase 100 and gets
    // that phase's Draw together with the global Holiday.
    const Case cases[] = {
        {"resources", [&] { auto r = modFind::Find_Resource(session_, false); return r ? vb::Text(r->ResourceName) : ""; },
         "Resource Search", {"Ann Archer", "Bob Baker", "Cy Gone"}, "Cy Gone", "Cy Gone"},
        {"active resources of the user",
         [&] { auto r = modFind::Find_User_Resource(session_, true, kUser); return r ? vb::Text(r->ResourceName) : ""; },
         "Resource Search", {"Ann Archer", "Bob Baker"}, "Bob Baker", "Bob Baker"},
        {"resource groups, inactive too",
         [&] { auto g = modFind::Find_Resource_Group(session_); return g ? vb::Text(g->GroupName) : ""; },
         "Resource Group Search", {"Builders", "Retired"}, "Retired", "Retired"},
        {"users", [&] { auto u = modFind::Find_User(session_, false); return u ? u->UserName : ""; }, "User Search",
         {"ann", "bob"}, "bob", "bob"},
        {"users with an address", [&] { auto u = modFind::Find_User_With_Email(session_, false); return u ? u->Email : ""; },
         "User Search", {"ann"}, "ann", "ann@firm.test"},
        {"tasks of a phase and the global ones",
         [&] {
             auto t = modFind::Find_Task(session_, 100, true, false, ptResource, kResource, false);
             return t ? t->TaskName : "";
         },
         "Task Search", {"Draw", "Holiday"}, "Draw", "Draw"},
    };
    for (const Case& c : cases) {
        QString caption;
        Strings rows, icons;
        // Set anew on each pass, since it refers to the locals of that pass; the matching find has
        // to be called before the pass ends.
        On_Search([&](frmSearch& w) {
            caption = w.Caption();
            Search_For(w, "*");
            rows = Rows(w);
            Click_Row(w, c.pick);
            ui::test::Click(w.cmdOK());
        });
        EXPECT_EQ(c.find(), c.found) << c.what;
        EXPECT_EQ(caption, c.caption) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// ---- auto-search -----------------------------------------------------------------------------

TEST_P(SearchWindow, TheSearchTextIsStoredAtUnloadEvenAfterCancelAndAutoSearchListsAtOnce) {
    On_Search([&](frmSearch& w) {
        ui::test::Retype(w.txtSearch(), "Be*");
        ui::test::Click(w.cmdCancel());
    });
    modFind::Find_Client(session_, false, false, ptUser, kUser);
    // Be* was typed but never searched for, and the window was cancelled. It is stored all the
    // same, because storing depends on the window unloading and not on a search or a choice.
    EXPECT_EQ(Stored("SearchString", 0), "Be*");
    EXPECT_EQ(Stored("AutoSearch", 0), "0");

    // Nothing stored for users: switching it on lists every user at once.
    Strings turned_on;
    QString box;
    On_Search([&](frmSearch& w) {
        EXPECT_FALSE(w.Menus().Item("mnuOptionsAutoSearch").isChecked());
        // Text that would match neither user, so the two rows listed below can only come from the
        // box having been set to * when auto-search was switched on.
        ui::test::Retype(w.txtSearch(), "zz");
        ui::test::Click(*w.Toolbar().widgetForAction(&w.Toolbar().Button("AutoSearch")));
        box = w.txtSearch().Text();
        turned_on = Rows(w);
        EXPECT_TRUE(w.Menus().Item("mnuOptionsAutoSearch").isChecked());
    });
    modFind::Find_User(session_, false);
    EXPECT_EQ(box, "*");
    EXPECT_EQ(turned_on, Strings({"ann", "bob"}));

    // Opened again, the stored search runs before the user does anything.
    Strings at_open;
    // Needs the earlier Find_User to have finished, because the setting is written when that
    // window unloads and read when this one opens. The rows are taken as the first step, before
    // anything here could have started a search.
    On_Search([&](frmSearch& w) {
        at_open = Rows(w);
        EXPECT_TRUE(w.Toolbar().Value("AutoSearch"));
        // Switched off from the menu: nothing else changes.
        w.Menus().Click("mnuOptionsAutoSearch");
        EXPECT_FALSE(w.Toolbar().Value("AutoSearch"));
        EXPECT_EQ(Rows(w), at_open);
    });
    modFind::Find_User(session_, false);
    EXPECT_EQ(at_open, Strings({"ann", "bob"}));
    // Switching off is stored in the same way at unload, so it can be checked only after the
    // finder has returned.
    EXPECT_EQ(Stored("AutoSearch", 9), "0");
}

// ---- an empty result and the heading sort ----------------------------------------------------

TEST_P(SearchWindow, AnEmptySearchCountsNoneAndEveryHeadingClickFlipsTheOneOrder) {
    On_Search([&](frmSearch& w) {
        Search_For(w, "Nothing*");
        EXPECT_EQ(Status(w), "0 record(s) found matching the criteria");
        EXPECT_EQ(Headings(w), "Name:Ascending|Address|Postcode|Telephone|Fax|Email");
        EXPECT_TRUE(Rows(w).isEmpty());

        Search_For(w, "*");
        EXPECT_EQ(Rows(w), Strings({"Acme", "Beta", "Closed"}));
        // One sort order is shared by all headings and flips at each click, whichever heading is
        // hit. The order starts ascending, so this click gives descending, the second on Name
        // ascending, and the first on Email descending.
        Click_Heading(w, 1);
        EXPECT_EQ(Rows(w), Strings({"Closed", "Beta", "Acme"}));
        EXPECT_EQ(Headings(w), "Name:Descending|Address|Postcode|Telephone|Fax|Email");
        Click_Heading(w, 1);
        EXPECT_EQ(Rows(w), Strings({"Acme", "Beta", "Closed"}));
        EXPECT_EQ(Headings(w), "Name:Ascending|Address|Postcode|Telephone|Fax|Email");
        Click_Heading(w, 6);
        EXPECT_EQ(Rows(w).first(), "Beta") << "after an ascending sort, another heading sorts descending";
        EXPECT_EQ(Headings(w), "Name|Address|Postcode|Telephone|Fax|Email:Descending");
        // The stand-in list shows the same headings when the list loses the focus.
        w.txtSearch().setFocus();
        // Column_Icon counts from 1, so 6 is Email and 1 is Name. The second check shows that the
        // earlier mark on Name has been removed as well as the new one set.
        EXPECT_EQ(w.lvwTemp().Column_Icon(6), "Descending");
        EXPECT_EQ(w.lvwTemp().Column_Icon(1), "");
    });
    modFind::Find_Client(session_, false, false, ptUser, kUser);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// ---- the layout ------------------------------------------------------------------------------

TEST_P(SearchWindow, TheLayoutKeepsItsClampsWhenNarrowedDraggedOrSwitched) {
    On_Search([&](frmSearch& w) {
        // A reference, so each later reading shows the layout as it then stands. The positions are
        // in twips, whereas Qt's own resize and mouse points are in pixels.
        const auto& box = w.Layout();
        EXPECT_EQ(box.picPanelLeft.Width, 2000) << "at load";
        EXPECT_EQ(box.picPanelTopRight.Left, 2070);
        // Both buttons hang from the right edge. In a window 9000 wide, Cancel stands at 7590 and
        // OK at 6270.
        EXPECT_EQ(box.cmdCancel.Left, w.Width() - 1410);
        EXPECT_EQ(box.cmdOK.Left, box.cmdCancel.Left - 1320);
        EXPECT_EQ(box.Animation.Top, box.picHeader.Top - 230);

        // Too small springs back.
        w.resize(100, 100);
        // The correction happens while events are handled, so the loop must run before the size is
        // read. The same holds after each change of width below.
        QTest::qWait(20);
        EXPECT_GE(w.Width(), 4000);
        // The window is a whole number of pixels wide and 4000 twips need not be, so up to one
        // pixel more is accepted.
        EXPECT_LT(w.Width(), 4000 + ui::Twips_Per_Pixel);
        EXPECT_EQ(w.Height(), 7005);
        w.Width(9000);
        QTest::qWait(20);

        // The drag bar stays 2000 from either edge; the panel takes where it stops.
        QWidget& handle = w.imgSplitter();
        // Mouse points are relative to the handle. The moves of 1000 pixels either way go far
        // beyond the window, so the bar's two limits are what is measured.
        QTest::mousePress(&handle, Qt::LeftButton, {}, QPoint(2, 10));
        EXPECT_TRUE(w.picSplitter().isVisible());
        QTest::mouseMove(&handle, QPoint(-1000, 10));
        EXPECT_EQ(box.picSplitter.Left, 2000);
        QTest::mouseMove(&handle, QPoint(1000, 10));
        EXPECT_EQ(box.picSplitter.Left, w.Width() - 2000);
        QTest::mouseMove(&handle, QPoint(100, 10));
        // The handle's own position plus the pointer's 100 pixels, converted to twips. It is
        // worked out while the button is still down, and the panel's width is then compared with
        // it after the release.
        const int dropped = box.imgSplitter.Left + ui::Pixels_To_Twips(100);
        EXPECT_EQ(box.picSplitter.Left, dropped);
        QTest::mouseRelease(&handle, Qt::LeftButton, {}, QPoint(100, 10));
        EXPECT_FALSE(w.picSplitter().isVisible());
        EXPECT_EQ(box.picPanelLeft.Width, dropped);
        EXPECT_EQ(box.picPanelTopRight.Left, dropped + 70);
        // A gap of 70 separates the panels and 180 remains at the right edge. With a window of
        // 9000 and a left panel of 3500, the right panel starts at 3570 and is 5250 wide, ending
        // at 8820.
        EXPECT_EQ(box.picPanelTopRight.Width, w.Width() - dropped - 250);

        // Narrowed, the panel keeps 1500 clear of the right edge; asked
        // for less than 1500, it takes 1500.
        w.Width(5000);
        QTest::qWait(20);
        EXPECT_EQ(box.picPanelLeft.Width, w.Width() - 1500);
        // A variable is needed because the call writes the width really used back into it: 200
        // goes in and 1500 comes out.
        int asked = 200;
        w.ResizeWidth(asked);
        EXPECT_EQ(asked, 1500);
        EXPECT_EQ(box.picPanelLeft.Width, 1500);
        w.Width(9000);
        QTest::qWait(20);
        // A width well inside the limits of 1500 and 7500 at this window size, so the 3000
        // expected after hiding and showing the tree is the remembered width and not a limit.
        w.ResizeWidth(3000);

        // Hidden and shown again, the tree comes back as wide as it was.
        w.Menus().Click("mnuViewTree");
        EXPECT_FALSE(w.TreeMode());
        EXPECT_FALSE(w.picPanelLeft().isVisible());
        EXPECT_EQ(box.picPanelTopRight.Left, 20);
        EXPECT_EQ(box.picPanelTopRight.Width, w.Width() - 150);
        w.Menus().Click("mnuViewTree");
        EXPECT_TRUE(w.TreeMode());
        EXPECT_EQ(box.picPanelLeft.Width, 3000);

        // Without the toolbar the header moves up to 100 and the panels
        // grow by the toolbar's height; without the status bar by 270.
        const int toolbar = ui::Pixels_To_Twips(w.Toolbar().sizeHint().height());
        // Both heights are taken while the toolbar and status bar still show. The gains add up
        // from this one base: first the toolbar's height, then 270 more.
        const int height = box.picPanelLeft.Height;
        w.Menus().Click("mnuViewToolbar");
        EXPECT_EQ(box.picHeader.Top, 100);
        EXPECT_EQ(box.picPanelLeft.Height, height + toolbar);
        w.Menus().Click("mnuViewStatusBar");
        EXPECT_EQ(box.picPanelLeft.Height, height + toolbar + 270);
        EXPECT_EQ(box.cmdOK.Top, box.picPanelTopRight.Top + box.picPanelTopRight.Height + 50);
    });
    modFind::Find_Project(session_, 0, false, false, ptResource, kResource);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// ---- faults mended -----------------------------------------------------------------------------

TEST_P(SearchWindow, AFailedSearchPutsTheWindowBackBeforeReportingAndTheNextSearchWorks) {
    On_Search([&](frmSearch& w) {
        // Done after the window has opened, so the search itself is what fails. The checks that
        // follow cover what a running search may leave changed: the button, the frozen list and
        // tree, the substitute list, the animation and the mouse pointer.
        Rename("tblTasks", "tblTasksAway");
        Search_For(w, "*");
        EXPECT_TRUE(w.cmdSearch().isEnabled());
        EXPECT_FALSE(w.ListFrozen());
        EXPECT_FALSE(w.TreeFrozen());
        EXPECT_TRUE(w.lvwResults().isVisible());
        EXPECT_FALSE(w.lvwTemp().isVisible());
        EXPECT_FALSE(w.Animation().Playing());
        EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
        Rename("tblTasksAway", "tblTasks");
        Search_For(w, "*");
        EXPECT_EQ(Rows(w), Strings({"Draw", "Holiday"}));
        EXPECT_EQ(Status(w), "2 record(s) found matching the criteria");
    });
    modFind::Find_Task(session_, 100, false, false, ptResource, kResource, false);
    // Stops the case here if nothing was reported, since back() on an empty list is undefined.
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find(".frmSearch.cmdSearch_Click"), std::string::npos) << Errors().back();
}

TEST_P(SearchWindow, AFailingChoiceOrNodeClickIsReportedAndTheWindowGoesOn) {
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        // The search has already filled the rows, so only the click fails: choosing a row reads
        // its record from the table. Beta can be chosen once the table is back, with no new
        // search.
        Rename("tblClients", "tblClientsAway");
        Click_Row(w, "Acme");
        Rename("tblClientsAway", "tblClients");
        EXPECT_EQ(w.Found_Client(), nullptr);
        Click_Row(w, "Beta");
        ui::test::Click(w.cmdOK());
    });
    auto chosen = modFind::Find_Client(session_, false, false, ptUser, kUser);
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().front().find(".frmSearch.lvwResults_MouseUp"), std::string::npos) << Errors().front();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->ClientName, "Beta");

    // Empties the errors of the first half, so the checks at the end see only what the node click
    // reports.
    error_log_.shown.clear();
    On_Search([&](frmSearch& w) {
        Search_For(w, "*");
        // Both levels are opened while the tables are all in place, which leaves the click on
        // Design as the one step that meets the missing table.
        Expand(w, Node(w, "Acme"));
        Expand(w, Node(w, "Acme\\Alpha"));
        Rename("tblTasks", "tblTasksAway");
        Click_Node(w, Node(w, "Acme\\Alpha\\Design"));
        Rename("tblTasksAway", "tblTasks");
    });
    modFind::Find_Task(session_, 0, false, false, ptResource, kResource, false);
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find(".frmSearch.treResults_NodeClick"), std::string::npos) << Errors().back();
}

// ---- the code finders ------------------------------------------------------------------------

// A stand-in for the code search window: its declared properties and its
// code box, answering as a user who picks a code or cancels.
class frmCodeSearch_Stand_In : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(int SearchType MEMBER search_type)
    Q_PROPERTY(bool UserCanceled MEMBER user_canceled)
    Q_PROPERTY(QString Code MEMBER code)
    Q_PROPERTY(QString Description MEMBER description)

public:
    // The class is local to this file, so the finders can reach it only by name: through the
    // declared properties and through the object names set here. Changing either name or property
    // breaks that link without a compile error.
    frmCodeSearch_Stand_In() {
        setObjectName("frmCodeSearch");
        txtCode = new ui::TextBox(this);
        txtCode->setObjectName("txtCode");
    }
    int search_type = 0;
    // True from the start, so a window hidden without an answer counts as cancelled.
    bool user_canceled = true;
    QString code, description;
    ui::TextBox* txtCode;
};

TEST_P(SearchWindow, TheCodeFindersSayTheWindowIsNotAvailableUntilItIsRegistered) {
    std::string code = "C1", description = "kept";
    EXPECT_FALSE(modFind::Find_Charge_Code(session_, code, description));
    EXPECT_EQ(code, "C1");
    EXPECT_EQ(description, "kept");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].prompt, "The Code Search window is not available yet.");

    // Must come after the checks above, which need the name to be unregistered. From here on the
    // finders get a real window to open.
    Window_Catalog::Register("frmCodeSearch", [](Client_Session&) { return std::make_unique<frmCodeSearch_Stand_In>(); });
    int type_seen = 0;
    QString box_seen;
    // Set once and used by both finder calls below. The text in the box decides the answer: C1
    // leaves the window cancelled, K9 picks K10. Hiding the window hands control back to the
    // finder while the properties can still be read.
    driver_.On("frmCodeSearch", [&](ui::Form& f) {
        auto& w = static_cast<frmCodeSearch_Stand_In&>(f);
        type_seen = w.search_type;
        box_seen = w.txtCode->Text();
        if (box_seen == "K9") {
            w.user_canceled = false;
            w.code = "K10";
            w.description = "Senior cost";
        }
        w.Hide();
    });
    EXPECT_FALSE(modFind::Find_Charge_Code(session_, code, description)) << "cancelled";
    EXPECT_EQ(type_seen, 1);
    EXPECT_EQ(box_seen, "C1");
    EXPECT_EQ(code, "C1");
    // The same variable serves as input and output: K9 is shown in the box, and K10 replaces it
    // when the finder returns true. A cancelled call leaves it as it was. The search type tells
    // the two finders apart, 1 for charge codes and 2 for cost codes.
    code = "K9";
    EXPECT_TRUE(modFind::Find_Cost_Code(session_, code, description));
    EXPECT_EQ(type_seen, 2);
    EXPECT_EQ(code, "K10");
    EXPECT_EQ(description, "Senior cost");
}

// ---- the picture ------------------------------------------------------------------------------

// A project search on a firm's real-looking clients: the tree of clients
// with one expanded and chosen, its projects listed with their budgets.
// With HV_SCREENSHOTS naming a folder the window is saved there as
// search.png (docs/screenshots/ in the project).
TEST_P(SearchWindow, AProjectSearchShowsTheClientTreeAndTheChosenClientsProjects) {
    // Children go before their parents, tasks to phases to projects to clients, so no row is left
    // pointing at a deleted one.
    Cn().Execute("DELETE FROM tblTasks");
    Cn().Execute("DELETE FROM tblPhases");
    Cn().Execute("DELETE FROM tblProjects");
    Cn().Execute("DELETE FROM tblClients");
    const char* clients[] = {"Harbour Authority", "Northwind Foods", "Kestrel Engineering", "Mill Lane Surgery",
                             "St Anne's School", "Thornbury Council"};
    // Ids are the array index plus one, and the projects below refer to clients by them: 3 is
    // Kestrel Engineering. Index 3, Mill Lane Surgery, is made inactive and is still expected
    // among the roots.
    for (long c = 0; c < 6; ++c) Add_Client(c + 1, clients[c], c == 3 ? "0" : "1");
    struct Project {
        long client;
        const char* name;
        const char* description;
        long minutes;
        double charge, cost;
        const char* active;
    };
    const Project projects[] = {
        {3, "Bridge Inspection", "Annual inspection of the river crossings", 24000, 18500, 11200, "1"},
        {3, "Pump House Refit", "Mechanical and electrical refit", 54000, 42750.5, 30100, "1"},
        {3, "Quay Wall Survey", "Condition survey, north quay", 9600, 7200, 4100, "1"},
        {3, "Site Drainage", "Storm drains, phase two", 14400, 9800, 6250, "0"},
        {3, "Tender Support", "Bid documents and pricing", 4800, 3600, 2000, "1"},
        {1, "Dredging Study", "Feasibility of channel dredging", 12000, 9000, 5600, "1"},
        {4, "Practice Extension", "Two consulting rooms", 7200, 5400, 3300, "1"},
        {2, "Cold Store Extension", "Design and supervision", 36000, 27000, 16800, "1"},
        {5, "Science Block", "New laboratories", 42000, 31500, 19600, "1"},
        {6, "Library Refurbishment", "Fit-out and furniture", 18000, 13500, 8400, "1"},
    };
    long id = 100;
    for (const Project& p : projects) {
        Add_Project(++id, p.client, p.name, p.active, std::string(p.description));
        // Add_Project takes no budgets, so they are written in a second step, using the id just
        // given.
        Cn().Execute("UPDATE tblProjects SET BudgetTime = ?, BudgetCharge = ?, BudgetCost = ? WHERE ProjectID = ?",
                     {Long_Param(p.minutes), services_test::Double_Param(p.charge), services_test::Double_Param(p.cost),
                      Long_Param(id)});
    }
    Strings roots, rows;
    On_Search([&](frmSearch& w) {
        w.resize(ui::Twips_To_Pixels(11400), ui::Twips_To_Pixels(7005));
        Search_For(w, "*");
        roots = Roots(w);
        Click_Node(w, Node(w, "Kestrel Engineering"));
        rows = Rows(w);
        Click_Row(w, "Pump House Refit");
        // Lets pending painting finish, so that the picture shows the chosen row and the final
        // layout.
        QCoreApplication::processEvents();
        // The variable may be missing or empty, and both skip the picture. Only the run on the
        // file engine saves it, so the two runs do not write over the same file.
        if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder && GetParam() == "file") {
            EXPECT_TRUE(w.grab().save(QString::fromUtf8(folder) + "/search.png"));
        }
        ui::test::Click(w.cmdOK());
    });
    auto project = modFind::Find_Project(session_, 0, false, false, ptResource, kResource);
    EXPECT_EQ(roots, Strings({"Harbour Authority", "Kestrel Engineering", "Mill Lane Surgery", "Northwind Foods",
                              "St Anne's School", "Thornbury Council"}));
    EXPECT_EQ(rows, Strings({"Bridge Inspection", "Pump House Refit", "Quay Wall Survey", "Site Drainage", "Tender Support"}));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->ProjectName, "Pump House Refit");
    // An exact comparison is sound here because 42750.5 has an exact binary form.
    EXPECT_EQ(project->BudgetCharge, 42750.5);
}

// Runs each case above once per engine and names it after the engine; without this the cases would
// be compiled but not run.
INSTANTIATE_TEST_SUITE_P(Engines, SearchWindow, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

#include "frmSearch_test.moc"
