// Maintenance > Resources > Time Configuration and Tools > System Options,
// on both engines: once the configuration windows are registered, the main
// window's commands open their windows instead of saying they are not there.
#include <gtest/gtest.h>

#include "Configuration_Windows.h"
#include "Main_Window_Fixture.h"

namespace {

using shell_test::Main_Window_Test;

class Time_Configuration_Command : public Main_Window_Test {};

TEST_P(Time_Configuration_Command, OpensTheResourceTimeSettingsAndSystemOptionsWindows) {
    const struct {
        const char* item;
        const char* form;
    } commands[] = {{"mnuMaintenanceResourceTimeConfig", "frmResourceTimeConfig"}, {"mnuToolsOptions", "frmOptions"}};
    for (const auto& c : commands) Grant(7, c.form, 2);
    Configuration_Windows::Register();
    ASSERT_TRUE(Start());
    for (const auto& c : commands) {
        SCOPED_TRACE(c.item);
        driver_.Clear();
        main_->Menus().Click(c.item);
        EXPECT_EQ(driver_.Shown(), QStringList{c.form});
        EXPECT_EQ(ui::Loaded_Form::Find(c.form), nullptr) << "released when it closed";
    }
    for (const std::string& prompt : shell_test::Prompts(boxes_))
        EXPECT_EQ(prompt.find("not available"), std::string::npos) << prompt;
    EXPECT_TRUE(errors_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Time_Configuration_Command, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
