// The search window's tests' database, on each engine: three clients (one
// inactive, one with an address on three lines), their projects, phases
// and tasks, a global phase and a global task, three resources (one
// inactive, two with data permissions), a resource group, and users with
// and without an e-mail address; the service objects the window uses, a
// session for user 1 working on resource 1, a modal driver with the
// shell's record of the error window, and helpers that act on the window
// as a user would.
#pragma once

#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Shell_Fixture.h"
#include "Window_Catalog.h"
#include "frmSearch.h"
#include "services/core/clsSystemManager.h"
#include "services/search/clsFindComponent.h"
#include "services/testing/Services_Fixture.h"
#include "testkit/Settings_Scope.h"
#include "ui/App.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/Modal_Driver.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "ui/tests/Window_Test_Kit.h"
#include "vb/MsgBox.h"

namespace search_test {

using services_test::Long_Param;
using services_test::Text_Param;

// Base class for tests that drive a real search window over a small database. A test registers
// what the user will do with On_Search, then opens the window through a finder; the handler runs
// while the modal window is up. The static helpers read the window or send it key presses and
// mouse clicks.
class Search_Window_Test : public services_test::Services_Test {
protected:
    static constexpr long kUser = 1;
    static constexpr long kResource = 1;

    Search_Window_Test() { ui::App::Title("Hourvane"); }

    // What the error window showed, each time: "source: description".
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& shown : error_log_.shown)
            out.push_back(shown.source.toStdString() + ": " + shown.description.toStdString());
        return out;
    }

    void SetUp() override {
        Services_Test::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it is checked here
        // before any row is written.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Client(1, "Acme");
        Add_Client(2, "Beta");
        Add_Client(3, "Closed", "0");
        // The address is bound as a parameter and holds two line breaks, which make its three
        // lines: street, town and county.
        Cn().Execute("UPDATE tblClients SET ClientAddress = ?, PostCode = 'B1 1AA', TelNo = '0121', Email = 'b@beta.test' "
                     "WHERE ClientID = 2",
                     {Text_Param("1 High St\r\nSmallton\r\nShire")});
        Add_Project(10, 1, "Alpha", "1", "About alpha");
        Add_Project(11, 1, "Apex");
        Add_Project(20, 2, "Bridge");
        Add_Project(30, 3, "Old", "0");
        Add_Phase(100, 10, "Design");
        Add_Phase(101, 10, "Build");
        Add_Phase(200, 20, "Survey");
        // The global phase belongs to no project, hence the project id 0; the global task below
        // has phase id 0 in the same way.
        Add_Phase(900, 0, "Admin", "1", "1");
        Add_Task(1000, 100, "Draw");
        Add_Task(1001, 101, "Pour");
        Add_Task(2000, 200, "Measure");
        Add_Task(9000, 0, "Holiday", "1", "1");
        Add_Group(1, "Builders");
        Add_Group(2, "Retired", "0");
        Add_Resource(1, "Ann Archer", 1);
        Add_Resource(2, "Bob Baker");
        Add_Resource(3, "Cy Gone", 0, "0");
        Add_User(kUser, "ann", "Ann", "Archer");
        Add_User(2, "bob", "Bob", "Baker");
        Cn().Execute("UPDATE tblUsers SET Email = 'ann@firm.test' WHERE UserId = 1");
        // User 1 is assigned all three resources, the inactive one included, so a search for
        // active ones has something to leave out.
        for (long resource : {1, 2, 3}) Insert("tblUserResources", {{"UserId", kUser}, {"ResourceId", resource}});
        // Resource 1 may see Acme and its two projects; resource 2 only Beta.
        Grant("tblResourceClientPermissions", 1, 1);
        Grant("tblResourceProjectPermissions", 1, 10);
        Grant("tblResourceProjectPermissions", 1, 11);
        Grant("tblResourceClientPermissions", 2, 2);
        Grant("tblResourceProjectPermissions", 2, 20);
        Log_In(kUser);

        // The window reaches its services through these globals, so they must exist before a test
        // opens one.
        gobjSystemManager = std::make_shared<clsSystemManager>();
        gobjFindComponent = std::make_shared<clsFindComponent>();
        session_.User(kUser, "ann");
        session_.Resource(kResource, nullptr);
    }

    void TearDown() override {
        // The catalogue and the service objects are let go before the base class takes down the
        // database they work on.
        Window_Catalog::Clear();
        gobjFindComponent.reset();
        gobjSystemManager.reset();
        Services_Test::TearDown();
    }

    // The handler of the next search window: runs while it is shown.
    void On_Search(std::function<void(frmSearch&)> handler) {
        // The handler is captured by value, because it runs later, when the window is shown, and
        // On_Search has returned by then.
        driver_.On("frmSearch", [handler](ui::Form& f) {
            auto& window = static_cast<frmSearch&>(f);
            // The mouse helpers work from positions on screen, so the handler waits until the
            // window is really visible.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
            handler(window);
        });
    }

    // ---- what the user sees ----
    static QStringList Rows(frmSearch& w, int column = 0) {
        QStringList out;
        const ui::ListItems& items = w.lvwResults().ListItems();
        // List items count from 1, while column 0 here stands for the row's own text.
        for (int i = 1; i <= items.Count(); ++i) out << items.Item(i).Column_Text(column);
        return out;
    }
    static QStringList Texts(const std::vector<ui::Node*>& nodes) {
        QStringList out;
        for (const ui::Node* node : nodes) out << node->Text();
        return out;
    }
    static QStringList Roots(frmSearch& w) { return Texts(w.treResults().Nodes().Roots()); }
    static QString Status(frmSearch& w) { return w.StatusBar().Panel_Text(1); }
    // Joins the column headings with bars and adds an icon's name after a colon where there is
    // one. Two columns, Name with icon Up and Town without, give "Name:Up|Town".
    static QString Headings(frmSearch& w) {
        QString out;
        const ui::ListItems& items = w.lvwResults().ListItems();
        for (int c = 1; c <= items.Columns_Count(); ++c)
            out += (c > 1 ? "|" : "") + items.Column_At(c).text + (items.Column_At(c).icon.isEmpty() ? "" : ":" + items.Column_At(c).icon);
        return out;
    }

    // ---- acting as the user ----
    static void Search_For(frmSearch& w, const QString& pattern) {
        // The text is typed and then sent with Return, so the window's own key handling starts the
        // search.
        ui::test::Retype(w.txtSearch(), pattern);
        ui::test::Press(w.txtSearch(), Qt::Key_Return);
    }
    static ui::ListItem& Row(frmSearch& w, const QString& text) {
        ui::ListItems& items = w.lvwResults().ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i).Text() == text) return items.Item(i);
        // An unknown text marks the test as failed and lists the rows that are there; the first
        // item is returned only because a reference needs a target.
        ADD_FAILURE() << "no row " << text.toStdString() << " in " << Rows(w).join(",").toStdString();
        return items.Item(1);
    }
    static void Click_Row(frmSearch& w, const QString& text) {
        ui::ListView& list = w.lvwResults();
        // Index() counts from 1 and the model from 0, so the third row becomes model row 2.
        const QModelIndex at = list.ListItems().index(Row(w, text).Index() - 1, 0);
        // The row is scrolled into view first, since a click outside the visible part of the list
        // would miss it.
        list.scrollTo(at);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(at).center());
    }
    // Finds a node by its full path, since the same text may stand under several parents. Only
    // loaded nodes can be found, so a parent has to be expanded first.
    static ui::Node& Node(frmSearch& w, const QString& path) {
        ui::Nodes& nodes = w.treResults().Nodes();
        for (int i = 1; i <= nodes.Count(); ++i)
            if (nodes.Item(i).FullPath() == path) return nodes.Item(i);
        ADD_FAILURE() << "no node " << path.toStdString();
        return nodes.Item(1);
    }
    static void Click_Node(frmSearch& w, ui::Node& node) {
        ui::TreeView& tree = w.treResults();
        const QModelIndex at = tree.Nodes().Index_For(node);
        tree.scrollTo(at);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(at).center());
    }
    // Expands through the view itself, as a user would, so that the window's expand handler does
    // the loading.
    static void Expand(frmSearch& w, ui::Node& node) { w.treResults().expand(w.treResults().Nodes().Index_For(node)); }

    hv::test::Settings_Scope settings_;
    ui::Modal_Driver driver_;
    // Built from driver_, so it must stay declared after it: members are constructed in the order
    // of their declaration.
    shell_test::Error_Log error_log_{driver_};
    vb::MsgBox_Responder boxes_;
    Client_Session session_;
};

}  // namespace search_test
