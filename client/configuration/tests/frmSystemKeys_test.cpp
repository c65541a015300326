// The system keys window on both engines: values are saved trimmed and
// copied into the instant-report catalogue, read-only users edit nothing,
// and a failed save at the closing question keeps the window open.
#include <QPushButton>

#include "Configuration_Fixture.h"
#include "frmSystemKeys.h"

namespace configuration_test {
namespace {

using ui::test::Click;
using ui::test::Control;

// Edits system keys through the window's grid and reads the key table and the report catalogue
// back by SQL. SetUp stores four keys out of name order, one with a null value; the grid then
// shows them sorted below a header row, with the name in column 0 and the value in column 1. Tests
// find a row by its key, type into the value cell and save with Apply, OK or Yes at the closing
// question. The window must be open before any helper is used, and it is closed before the base
// fixture is torn down.
class SystemKeys_Window : public Configuration_Test {
protected:
    void SetUp() override {
        Configuration_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Key("ZZ_LAST", "z");
        Key("CFPR_01_NAME", "Area");
        Key("CFRG_01_NAME", "Grade");
        // A null value is kept among the keys so that a test can tell null from an empty text.
        Key("AA_FIRST", vb::Null);
    }
    void TearDown() override {
        Close(window_);
        Configuration_Test::TearDown();
    }
    ui::FlexGrid& Grid() { return Control<ui::FlexGrid>(*window_, "vflxKeys"); }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }
    int Row_Of(const QString& key) {
        // Row 0 holds the headings, so the search starts at 1. A key that is not in the grid gives
        // -1.
        for (int row = 1; row < Grid().Rows(); ++row)
            if (Grid().TextMatrix(row, 0) == key) return row;
        return -1;
    }
    // The catalogue holds one description per table and field; the table is bound as a parameter
    // while the field is fixed to UDF1.
    std::string Catalogue(const char* table) {
        return Rows("SELECT Description FROM tblQRFields WHERE TableName = ? AND FieldName = 'UDF1'",
                    {Text_Param(table)});
    }

    std::unique_ptr<frmSystemKeys> window_;
};

TEST_P(SystemKeys_Window, AFieldCaptionIsStoredTrimmedAndNamesTheCatalogueField) {
    // Read before the save, because the untouched CFRG_01_NAME key must not be copied: the
    // description has to stay as it was although the key says "Grade".
    const std::string group_field = Catalogue("tblResourceGroups");
    window_ = Open_Window<frmSystemKeys>();
    EXPECT_EQ(window_->Caption(), "Hourvane System Keys");
    EXPECT_EQ(Grid().TextMatrix(0, 0), " Key");
    // Name order.
    EXPECT_EQ(Grid().TextMatrix(1, 0), "AA_FIRST");
    EXPECT_EQ(Grid().TextMatrix(4, 0), "ZZ_LAST");
    ASSERT_TRUE(Type_Cell(Grid(), Row_Of("CFPR_01_NAME"), 1, "  Region  "));
    // The null value typed back as empty is no change.
    ASSERT_TRUE(Type_Cell(Grid(), Row_Of("AA_FIRST"), 1, ""));
    EXPECT_TRUE(Button("cmdApply").isEnabled());
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_EQ(Rows("SELECT KeyName, KeyValue FROM tblSystemKeys ORDER BY KeyName"),
              "AA_FIRST/;CFPR_01_NAME/Region;CFRG_01_NAME/Grade;ZZ_LAST/z;");
    // Null and empty text look the same in the row text above, so a separate count proves that the
    // null was not overwritten with an empty value.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblSystemKeys WHERE KeyValue IS NULL"), "1;");
    EXPECT_EQ(Catalogue("tblProjects"), "Region;");
    EXPECT_EQ(Catalogue("tblResourceGroups"), group_field);
}

TEST_P(SystemKeys_Window, AReaderSeesTheKeysButCannotEditThem) {
    Act_As(kReader, "reader");
    window_ = Open_Window<frmSystemKeys>();
    EXPECT_EQ(window_->Caption(), "Hourvane System Keys (Read Only)");
    // Row 2 is a key and column 1 its value, the cell that a user with write access could edit.
    Grid().Events().Mouse_Click(2, 1);
    EXPECT_FALSE(Grid().Events().Editing());
    // One header row and the four keys.
    EXPECT_EQ(Grid().Rows(), 5);
}

TEST_P(SystemKeys_Window, AFailedSaveAtTheClosingQuestionKeepsTheWindowAndTheChange) {
    window_ = Open_Window<frmSystemKeys>();
    // A value of 300 characters makes the save fail, so no injected fault is needed.
    ASSERT_TRUE(Type_Cell(Grid(), Row_Of("ZZ_LAST"), 1, QString(300, QLatin1Char('x'))));
    // Yes asks for a save before closing. As that save fails, closing has to be called off or the
    // typed value would be lost.
    boxes_.Queue(vb::vbYes);
    Click(Button("cmdCancel"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(".frmSystemKeys.m_Save_Changes"), std::string::npos) << Errors()[0];
    EXPECT_TRUE(window_->Loaded());
    EXPECT_TRUE(Button("cmdApply").isEnabled());
    EXPECT_EQ(Rows("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = 'ZZ_LAST'"), "z;");
    // Corrected, the retry saves it.
    ASSERT_TRUE(Type_Cell(Grid(), Row_Of("ZZ_LAST"), 1, "y"));
    Click(Button("cmdApply"));
    EXPECT_EQ(Rows("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = 'ZZ_LAST'"), "y;");
    // Apply is enabled only while something is unsaved, so it goes off once the corrected value is
    // stored.
    EXPECT_FALSE(Button("cmdApply").isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, SystemKeys_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test
