// Maintenance > Resources > Time Configuration, on both engines: once the
// configuration windows are registered, the main window's command opens
// the resource time settings window instead of saying it is not there.
#include <gtest/gtest.h>

#include "Configuration_Windows.h"
#include "Main_Window_Fixture.h"

namespace {

using shell_test::Main_Window_Test;

class Time_Configuration_Command : public Main_Window_Test {};

TEST_P(Time_Configuration_Command, OpensTheResourceTimeSettingsWindow) {
    Grant(7, "frmResourceTimeConfig", 2);
    Configuration_Windows::Register();
    ASSERT_TRUE(Start());
    driver_.Clear();
    main_->Menus().Click("mnuMaintenanceResourceTimeConfig");
    EXPECT_EQ(driver_.Shown(), QStringList{"frmResourceTimeConfig"});
    EXPECT_EQ(ui::Loaded_Form::Find("frmResourceTimeConfig"), nullptr) << "released when it closed";
    for (const std::string& prompt : shell_test::Prompts(boxes_))
        EXPECT_EQ(prompt.find("not available"), std::string::npos) << prompt;
    EXPECT_TRUE(errors_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Time_Configuration_Command, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
