// modGeneral's window and list routines: placing windows, keeping their
// positions, the read-only switch, the save question, the rate-code check,
// selected counts, the indicator combo, state texts and budget captions.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Shell_Fixture.h"
#include "registry/Settings.h"
#include "ui/ImageCombo.h"
#include "ui/ListView.h"
#include "ui/MDIForm.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "utlBudgets.h"

namespace {

using namespace modGeneral;
using shell_test::Window_Test;

class WindowRoutines : public Window_Test {};

TEST_F(WindowRoutines, CentreFormPlacesAChildOverTheFrameNeverAboveIt) {
    ui::MDIForm frame;
    frame.Load();
    frame.resize(600, 500);
    frame.show();
    ui::Form child;
    child.setObjectName("frmChild");
    frame.Add_Child(child);
    child.resize(300, 200);
    Centre_Form(child, &frame);
    // Within a pixel: places are kept in pixels, 15 twips each.
    EXPECT_NEAR(child.Top(), std::max(0, (frame.Height() - child.Height()) / 2 - 400), 15);
    EXPECT_NEAR(child.Left(), (frame.Width() - child.Width()) / 2, 15);

    child.resize(300, 900);  // taller than the frame
    Centre_Form(child, &frame);
    // Here the sum would be negative, (7500 - 13500) / 2 - 400 = -3400, and is raised to exactly
    // 0, so no pixel of tolerance is needed.
    EXPECT_EQ(child.Top(), 0);
    frame.Unload();
}

TEST_F(WindowRoutines, CentreFormPutsOtherWindowsInTheMiddleOfTheScreen) {
    ui::Form window;
    window.resize(200, 100);
    Centre_Form(window, nullptr);
    // Without a frame the window is centred on the screen, and the lift of 400 twips does not
    // apply.
    EXPECT_NEAR(window.Top(), (ui::Screen::Height() - window.Height()) / 2, 15);
    EXPECT_NEAR(window.Left(), (ui::Screen::Width() - window.Width()) / 2, 15);
}

TEST_F(WindowRoutines, FormPositionsRoundTripAndAnUnsavedOneChangesNothing) {
    ui::Form window;
    window.setObjectName("frmClientMaintenance");
    window.Move(1500, 900, 6000, 4500);
    // The result is True even though nothing was stored, so it does not tell whether a position
    // was found.
    EXPECT_TRUE(Restore_Form_Position(window));
    EXPECT_EQ(window.Top(), 900) << "never saved: left where it is";
    EXPECT_TRUE(Save_Form_Position(window));
    // The settings section is "Form_" and the object name, so a window needs its name before its
    // position is saved. The values are kept in twips.
    EXPECT_EQ(vb::GetSetting("Hourvane", "Form_frmClientMaintenance", "Width"), "6000");
    // Moves the window away and shrinks it, so that the checks below can pass only if the restore
    // set all four values.
    window.Move(0, 0, 3000, 3000);
    Restore_Form_Position(window);
    EXPECT_EQ(window.Top(), 900);
    EXPECT_EQ(window.Left(), 1500);
    EXPECT_EQ(window.Width(), 6000);
    EXPECT_EQ(window.Height(), 4500);

    // Top is still stored, so the position counts as saved and the gap raises an error, where a
    // window never saved is simply left alone.
    vb::DeleteSetting("Hourvane", "Form_frmClientMaintenance", "Width");
    EXPECT_THROW(Restore_Form_Position(window), vb::Error) << "Top stored, Width missing";
}

TEST_F(WindowRoutines, ReadOnlySwitchTouchesOnlyTheContainersOwnControls) {
    ui::Form window;
    auto* name = new ui::TextBox(&window);
    auto* label = new QLabel("Name:", &window);
    auto* check = new QCheckBox(&window);
    auto* button = new QPushButton("Apply", &window);
    auto* combo = new ui::ImageCombo(&window);
    auto* frame = new QGroupBox(&window);
    // The group box is the parent here, so this box is not a direct child of the container being
    // switched.
    auto* inner = new ui::TextBox(frame);

    // The third argument false makes the controls read-only, and the fourth says whether labels
    // are switched as well.
    Set_Form_Read_Only(window, window, false, false);
    EXPECT_TRUE(name->Locked());
    EXPECT_TRUE(name->isEnabled()) << "a text box stays enabled";
    // A locked box takes the window's button colour as its background, which shows that it is
    // read-only although it stays enabled.
    EXPECT_EQ(name->palette().color(QPalette::Base), window.palette().color(QPalette::Button));
    EXPECT_TRUE(label->isEnabled()) << "labels only with the flag";
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(inner->Locked()) << "inside another frame: untouched";

    Set_Form_Read_Only(window, window, false, true);
    EXPECT_FALSE(label->isEnabled());

    // The label flag is given again, so the label greyed by the call before is enabled along with
    // the rest.
    Set_Form_Read_Only(window, window, true, true);
    EXPECT_FALSE(name->Locked());
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(label->isEnabled());
}

TEST_F(WindowRoutines, AskSaveChangesOffersCancelUnlessTold) {
    // The answers are queued before the questions are asked and used in order, Cancel for the
    // first and No for the second.
    boxes_.Queue(vb::vbCancel);
    boxes_.Queue(vb::vbNo);
    EXPECT_EQ(Ask_Save_Changes(false), vb::vbCancel);
    // The lowest three bits hold the set of buttons; the mask leaves out the icon and the default
    // button.
    EXPECT_EQ(boxes_.Last().buttons & 7, vb::vbYesNoCancel);
    EXPECT_EQ(Ask_Save_Changes(true), vb::vbNo);
    EXPECT_EQ(boxes_.Last().buttons & 7, vb::vbYesNo);
    EXPECT_EQ(boxes_.Last().prompt, "Do you wish to save the changes you have made?");
    EXPECT_EQ(boxes_.Last().title, "Hourvane");
}

TEST_F(WindowRoutines, ValidateCodeFieldsReportsTheFirstInvalidBoxOnly) {
    ui::Form window;
    window.Caption("Client Maintenance");
    for (const char* name : {"txtStdCostCode", "txtOvtCostCode", "txtStdChargeCode", "txtOvtChargeCode"}) {
        auto* box = new ui::TextBox(&window);
        box->setObjectName(name);
    }
    auto box = [&](const char* name) { return window.findChild<ui::TextBox*>(name); };
    EXPECT_TRUE(Validate_Code_Fields(window)) << "all blank";

    box("txtStdCostCode")->Text("STD");
    box("txtOvtChargeCode")->Text("OVT");
    // Two boxes hold codes that are not confirmed, but one message appears, for the cost code. The
    // charge code is reported only once the first is put right.
    EXPECT_FALSE(Validate_Code_Fields(window));
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt,
              "The 'Standard Cost Code' is invalid.\r\rThis field must either be left blank or a valid cost code "
              "entered.");
    EXPECT_EQ(boxes_.Last().title, "Client Maintenance");

    // A filled box passes once its Tag holds the code, so setting the Text alone leaves it
    // invalid.
    box("txtStdCostCode")->Tag("STD");
    EXPECT_FALSE(Validate_Code_Fields(window));
    EXPECT_EQ(boxes_.Last().prompt.substr(0, 37), "The 'Overtime Charge Code' is invalid");
    box("txtOvtChargeCode")->Tag("OVT");
    EXPECT_TRUE(Validate_Code_Fields(window));
}

TEST_F(WindowRoutines, SelectedCountsAgree) {
    ui::ListView list;
    // This has to come before the selecting: in a list that allows one selection, choosing item 4
    // would drop item 2.
    list.MultiSelect(true);
    for (int i = 1; i <= 5; ++i) list.ListItems().Add(0, QString("X%1").arg(i), QString::number(i));
    list.ListItems().Item(2).Selected(true);
    list.ListItems().Item(4).Selected(true);
    EXPECT_EQ(Number_Selected(list), 2);
    EXPECT_EQ(ListItems_Selected(list), 2);
}

TEST_F(WindowRoutines, IndicatorComboStateTextsAndBudgetCaptions) {
    ui::ImageCombo combo;
    Fill_Stop_Indicator_Combo(combo);
    ASSERT_EQ(combo.Count(), 3);
    EXPECT_EQ(combo.Item(3).Key, "Future");
    EXPECT_EQ(combo.Item(3).Text, "Stop Future Entries");
    // Filling the combo also selects an entry, so it is not left without a choice.
    EXPECT_EQ(combo.SelectedItem().Key, "Stop");

    // States 1 and 3 carry their number into the text, and a state outside the known range gives
    // "[ERROR]" instead of raising.
    const std::pair<long, const char*> states[] = {{0, "Open"},     {1, "With Signoff 1"}, {3, "With Signoff 3"},
                                                   {5, "Approved"}, {6, "Rejected"},       {7, "[ERROR]"}};
    for (const auto& [state, text] : states) EXPECT_EQ(Timesheet_Status_Text(state), text);

    utlBudgets budget;
    // With true the captions hold an & before the letter that serves as access key; with false
    // they are plain. The second call works on the same control.
    Label_Budget_OCX(budget, true);
    EXPECT_EQ(budget.Charge_Label(), "Char&ge:");
    EXPECT_EQ(budget.Hours_Label(), "&Hours:");
    Label_Budget_OCX(budget, false);
    EXPECT_EQ(budget.Cost_Label(), "Cost:");
    EXPECT_EQ(budget.Days_Label(), "Days:");
}

}  // namespace
