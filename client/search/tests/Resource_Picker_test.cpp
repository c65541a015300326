// The main window's "..." beside the resource, wired to the search window
// as the client's start-up wires it: on both engines, it lists the active
// resources assigned to the logged-on user and makes the one chosen the
// current resource.
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "Main_Window_Fixture.h"
#include "frmSearch.h"
#include "modFind.h"
#include "services/masterdata/clsResource.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"
#include "ui/tests/Window_Test_Kit.h"
#include "vb/Convert.h"

namespace {

// Adds nothing to the main window's fixture; it gives these tests a suite name of their own, which
// the instantiation below runs once for each engine.
class ResourcePicker : public shell_test::Main_Window_Test {};

TEST_P(ResourcePicker, TheButtonListsTheUsersActiveResourcesAndMakesTheChosenOneCurrent) {
    Add_Resource(1, "Ann Archer");
    Add_Resource(2, "Bob Baker");
    // Each of the last two resources fails one condition: this one is assigned but inactive, the
    // next is active but not assigned to user 7.
    Add_Resource(3, "Cy Gone", "0");
    Add_Resource(4, "Dee Other");
    for (long resource : {1, 2, 3}) Assign_Resource(7, resource);
    // The lambda reads main_ only when the button calls it, so it can be installed before Start.
    frmMain::Resource_Finder([this](bool active_only, long user_id) {
        return modFind::Find_User_Resource(main_->Session(), active_only, user_id);
    });
    ASSERT_TRUE(Start());

    QStringList listed;
    QString caption;
    // The handler must be registered before the button is clicked, because that click does not
    // return until the modal window has closed.
    driver_.On("frmSearch", [&](ui::Form& f) {
        auto& w = static_cast<frmSearch&>(f);
        caption = w.Caption();
        ui::test::Retype(w.txtSearch(), "*");
        ui::test::Press(w.txtSearch(), Qt::Key_Return);
        const ui::ListItems& items = w.lvwResults().ListItems();
        for (int i = 1; i <= items.Count(); ++i) listed << items.Item(i).Text();
        ui::ListView& list = w.lvwResults();
        // The model counts rows from 0, so row 1 is the second entry, Bob Baker, while Item above
        // counts from 1.
        const QModelIndex bob = items.index(1, 0);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(bob).center());
        ui::test::Click(w.cmdOK());
    });
    ui::test::Click(main_->cmdResourceSearch());

    EXPECT_EQ(caption, "Resource Search");
    // Comparing the whole list checks the order too, and that neither Cy Gone nor Dee Other
    // appears.
    EXPECT_EQ(listed, QStringList({"Ann Archer", "Bob Baker"}));
    EXPECT_EQ(main_->ResourceID(), 2);
    ASSERT_NE(main_->Resource(), nullptr);
    EXPECT_EQ(vb::Text(main_->Resource()->ResourceName), "Bob Baker");
    EXPECT_EQ(main_->txtResource().Text(), "Bob Baker");
    for (const auto& box : boxes_.Boxes())
        EXPECT_EQ(box.prompt.find("Resource Search window is not available"), std::string::npos) << box.prompt;
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(errors_.shown.empty()) << errors_.shown.front().source.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ResourcePicker, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
