// The resource time settings window with a resource's rules for three
// years, the latest shown.  With HV_SCREENSHOTS naming a folder, the
// picture is saved there (docs/screenshots/ in the project).
#include <QCoreApplication>

#include <cstdlib>

#include "Periods_Fixture.h"
#include "frmResourceTimeConfig.h"
#include "services/masterdata/clsResource.h"

namespace configuration_test {
namespace {

class Resource_Time_Picture : public Periods_Test {};

TEST_P(Resource_Time_Picture, ResourceTimeSettings) {
    Add_Resource(7, "Alice Morgan");
    Add_Period({1, vb::DateSerial(2024, 1, 1), vb::DateSerial(2024, 12, 31), 450, 2250, "1", "0"}, 7);
    Add_Period({2, vb::DateSerial(2025, 1, 1), vb::DateSerial(2025, 12, 31), 420, 2100, "1", "1"}, 7);
    Add_Period({3, vb::DateSerial(2026, 1, 1), vb::DateSerial(2026, 12, 31), 480, 2400, "0", "1"}, 7);
    auto window = Open_Window<frmResourceTimeConfig>();
    window->Set_Finder([](bool, long) {
        auto alice = std::make_shared<clsResource>();
        alice->ResourceID = 7;
        alice->ResourceName = "Alice Morgan";
        return alice;
    });
    ui::test::Click(ui::test::Control<QPushButton>(*window, "cmdSearch"));
    window->Editor().Show_Row(2);
    EXPECT_EQ(window->Editor().lvwTimeSettings().ListItems().Count(), 3);
    QCoreApplication::processEvents();
    const char* folder = std::getenv("HV_SCREENSHOTS");
    if (folder && *folder && GetParam() == "file") {
        EXPECT_TRUE(window->grab().save(QString::fromUtf8(folder) + "/resource-time-settings.png"));
    }
    boxes_.Queue(vb::vbNo);
    window->Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, Resource_Time_Picture, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test
