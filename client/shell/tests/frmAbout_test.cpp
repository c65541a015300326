// The about box: caption and version, and the system information button:
// a program named in the machine settings is started; without one the box
// tells what the machine reports; a program that will not start gives the
// "unavailable" message.
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Shell_Fixture.h"
#include "frmAbout.h"
#include "registry/Registry.h"
#include "ui/Desktop.h"

namespace {

// Swaps the desktop's start handler for one that notes the program and launches nothing, then
// drives the about box against private settings. Each test on the system information writes the
// setting it needs, or none, presses the button or calls StartSysInfo, and looks at started_ and
// at the message boxes recorded by the base fixture. The handler outlives a single window, so the
// destructor puts the former one back. The last test reads settings through GetKeyValue without a
// window.
class About : public shell_test::Window_Test {
protected:
    About() {
        // The call returns the handler it replaces, kept for the destructor. The new one captures
        // this fixture, so it must not stay installed after the fixture is gone.
        previous_ = ui::Desktop::Set_Start_Handler([this](const QString& program, const QStringList&) {
            started_.push_back(program);
            // The result plays the outcome of the start: false for this one path, which the test
            // of a failing program uses, and true for others.
            return program != "/nowhere/msinfo";
        });
    }
    ~About() override { ui::Desktop::Set_Start_Handler(previous_); }

    ui::Desktop::Start_Handler previous_;
    QStringList started_;
};

TEST_F(About, ShowsTheTitleAndVersion) {
    ui::App::Version(2, 0, 0);
    frmAbout about(session_);
    EXPECT_EQ(about.Caption(), "About Hourvane");
    EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(), "Version 2.0.0");
    EXPECT_EQ(about.findChild<QPushButton*>("cmdSysInfo")->toolTip(), "Workstation System Information");
    // The version belongs to the application, not to the window, and would carry over into later
    // tests.
    ui::App::Version(1, 0, 0);
}

TEST_F(About, WithoutAProgramItShowsWhatTheMachineTells) {
    frmAbout about(session_);
    about.findChild<QPushButton*>("cmdSysInfo")->click();
    // No program is named in this test's settings, so the handler must not have been called.
    EXPECT_TRUE(started_.isEmpty());
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().title, "System Information");
    EXPECT_NE(boxes_.Last().prompt.find("Operating system: "), std::string::npos);
}

TEST_F(About, AProgramNamedInTheSettingsIsStarted) {
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                        "/usr/bin/hardinfo");
    frmAbout about(session_);
    about.StartSysInfo();
    // The path must arrive exactly as it stands in the settings, and just once.
    EXPECT_EQ(started_, QStringList{"/usr/bin/hardinfo"});
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_F(About, AProgramThatWillNotStartIsUnavailable) {
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                        "/nowhere/msinfo");
    frmAbout about(session_);
    about.StartSysInfo();
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "System Information Is Unavailable At This Time");
    // The space at the end is part of the title and is compared too.
    EXPECT_EQ(boxes_.Last().title, "Error ");
}

TEST_F(About, AFolderWithoutTheProgramIsUnavailable) {
    // This setting, under another key, names a folder and not a program. The test pins the message
    // and leaves open whether a start was tried.
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO",
                        "/nowhere");
    frmAbout about(session_);
    about.StartSysInfo();
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "System Information Is Unavailable At This Time");
}

TEST(AboutKeys, GetKeyValueReadsTextsAndNumbers) {
    hv::test::Settings_Scope settings;
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\X", "Text", "abc");
    Registry::Set_DWord(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\X", "Number", 5);
    // Starts with a text so that the checks show it is replaced, not added to.
    std::string text = "left over";
    EXPECT_TRUE(frmAbout::GetKeyValue(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\X", "Text", text));
    EXPECT_EQ(text, "abc");
    EXPECT_TRUE(frmAbout::GetKeyValue(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\X", "Number", text));
    // A number comes back as its decimal text.
    EXPECT_EQ(text, "5");
    // A missing value must also clear the text, which still holds "5" from the read before.
    EXPECT_FALSE(frmAbout::GetKeyValue(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\X", "None", text));
    EXPECT_EQ(text, "");
}

}  // namespace
