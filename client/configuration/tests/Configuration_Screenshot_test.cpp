// The list maintenance and system keys windows with realistic keys and
// items.  With HV_SCREENSHOTS naming a folder, each is saved there
// (docs/screenshots/ in the project).
#include <QCoreApplication>

#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "Configuration_Fixture.h"
#include "colLookupLists.h"
#include "frmLookups.h"
#include "Period_Editor.h"
#include "frmOptions.h"
#include "frmSystemKeys.h"
#include "ui/ListView.h"
#include "ui/SSTab.h"

namespace configuration_test {
namespace {

// Fills the database with custom-field keys, list items and time periods, then opens the
// maintenance, keys and options windows over them and grabs each as a picture. The row counts
// checked on the way follow from the rows seeded here.
class Configuration_Pictures : public Configuration_Test {
protected:
    void SetUp() override {
        Configuration_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The base SetUp has emptied tblSystemKeys, so these eight keys are all the table holds.
        for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
                 {"CFPR_01_NAME", "Region"}, {"CFPR_01_TYPE", "2"}, {"CFPR_01_WIDTH", "1800"},
                 {"CFCL_01_NAME", "Account Manager"}, {"CFCL_01_TYPE", "1"}, {"CFCL_01_WIDTH", "0"},
                 {"VERSION", "3.2"}, {"SMTP_PORT", "587"}})
            Key(name, value);
        // The items belong to the list CFPR_01, the same id as the Region field's keys. West is
        // the one inactive item.
        const std::vector<std::tuple<const char*, const char*, long>> items = {
            {"N", "North", 1}, {"S", "South", 1}, {"E", "East", 1}, {"W", "West", 0}, {"M", "Midlands", 1}};
        for (const auto& [code, text, active] : items)
            Insert("tblListItems", {{"ListID", std::string("CFPR_01")}, {"ItemKey", std::string(code)},
                                    {"ItemText", std::string(text)}, {"Active", active}});
        // The lists are held in a global collection, so it is loaded again once the rows are in;
        // before that it could not know these items.
        gcolLookupLists.LoadDB();
    }
    void Save(QWidget& window, const char* file) {
        QCoreApplication::processEvents();
        // Only the "file" engine saves, since both runs use the same file names; without a folder
        // the grab is left out.
        const char* folder = std::getenv("HV_SCREENSHOTS");
        if (folder && *folder && GetParam() == "file") {
            EXPECT_TRUE(window.grab().save(QString::fromUtf8(folder) + "/" + file));
        }
    }
};

TEST_P(Configuration_Pictures, ListMaintenanceAndSystemKeys) {
    auto lookups = std::make_unique<frmLookups>(session_);
    lookups->ListID(QStringLiteral("CFPR_01"));
    lookups->Load();
    lookups->Show_Modeless();
    // Five items and the heading row make 6, so the inactive West is listed too.
    EXPECT_EQ(ui::test::Control<ui::FlexGrid>(*lookups, "vflxLists").Rows(), 6);
    Save(*lookups, "list-maintenance.png");
    lookups->Unload();

    auto keys = Open_Window<frmSystemKeys>();
    // Eight keys and the heading row.
    EXPECT_EQ(ui::test::Control<ui::FlexGrid>(*keys, "vflxKeys").Rows(), 9);
    Save(*keys, "system-keys.png");
    keys->Unload();
}

TEST_P(Configuration_Pictures, SystemOptionsGeneralAndTimeSettingsTabs) {
    // This changes the options row a new database already has; on an empty table it would change
    // nothing and raise no error.
    Cn().Execute("UPDATE tblSystemOptions SET UseEmail = '1', ResourceIdsUnique = '1', AutoAddPerms = '1', "
                 "DisplayOption = 1, BudgetStandardHours = '450', UDF1 = 'Mileage', UDF2 = 'Parking'");
    // A shorter summer week and a four-day week after it.
    const char* const periods[] = {
        "2, ?, ?, 'Monday', '1', '1', 420, 420, 420, 420, 360, 0, 0, '0', 2040",
        "3, ?, ?, 'Monday', '0', '1', 480, 480, 480, 480, 0, 0, 0, '0', 1920"};
    // Row i fills the two date marks of periods[i], so both arrays must keep the same order. The
    // weekly totals there are the sums of their days in minutes: 4 x 420 + 360 = 2040 and 4 x 480
    // = 1920.
    const vb::Date dates[][2] = {{vb::DateSerial(2026, 6, 1), vb::DateSerial(2026, 8, 31)},
                                 {vb::DateSerial(2026, 9, 1), vb::DateSerial(2027, 8, 31)}};
    for (int i = 0; i < 2; ++i)
        Cn().Execute(std::string("INSERT INTO tblDefaultTimeSettings (Id, DateFrom, DateTo, StartDay, ValidationWeekly, "
                                 "ValidationDaily, MonMinMins, TueMinMins, WedMinMins, ThurMinMins, FriMinMins, "
                                 "SatMinMins, SunMinMins, SystemDefault, WeeklyTotal) VALUES (") +
                         periods[i] + ")",
                     {General::Date_Param(dates[i][0]), General::Date_Param(dates[i][1])});
    auto options = Open_Window<frmOptions>();
    auto& tabs = ui::test::Control<ui::SSTab>(*options, "tabOptions");
    EXPECT_EQ(tabs.Tab(), 0);
    Save(*options, "options-general.png");
    // Tabs count from 0, so this is the fourth.
    tabs.Tab(3);
    auto& editor = ui::test::Control<Period_Editor>(*options, "Period_Editor");
    editor.lvwTimeSettings().setFocus();
    editor.Show_Row(2);
    Save(*options, "options-time-settings.png");
    // Showing a period's row counts as an edit, so the window may ask about changes. Close queues
    // the answer No first, which a plain Unload would not.
    Close(options);
}

INSTANTIATE_TEST_SUITE_P(Engines, Configuration_Pictures, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test
