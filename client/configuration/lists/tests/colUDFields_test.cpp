// The custom-field definitions read from the system keys, on both engines:
// one definition per group of keys, what each suffix sets, and the
// failures that end the load.
#include <gtest/gtest.h>

#include "colUDFields.h"
#include "services/testing/Services_Fixture.h"
#include "vb/Error.h"

namespace {

using services_test::Text_Param;

class UDFields : public services_test::Services_Test {
protected:
    void Key(const std::string& name, const std::string& value) {
        Cn().Execute("INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES (?, ?)", {Text_Param(name), Text_Param(value)});
    }
    static std::string Describe(const clsUDField& field) {
        return field.ID + "/" + std::to_string(field.Entity) + "/" + field.Caption + "/" +
               std::to_string(field.ControlType) + "/" + std::to_string(field.ControlWidth);
    }
};

TEST_P(UDFields, EachGroupOfKeysGivesOneDefinition) {
    Key("CFPR_01_NAME", "Region");
    Key("CFPR_01_TYPE", "2");
    Key("CFPR_01_WIDTH", "900");
    Key("CFCL_01_TYPE", "2x");      // no NAME: filed, but without id
    Key("CFCL_01_WIDTH", "-5");
    Key("CFCL_01_COLOUR", "red");   // joins its group, sets nothing
    Key("CFZZ_03_NAME", "Odd");     // unknown entity
    Key("CFZZ_03_TYPE", "");
    Key("CFRG_02_TYPE", "2.5");     // halves to even
    Key("CFRG_02_NAME", "Grade");
    Key("cfPR_09_NAME", "small cf");  // not a custom field
    Key("OTHER", "x");

    colUDFields fields;
    fields.LoadDB();
    std::vector<std::string> seen;
    for (const auto& field : fields) seen.push_back(Describe(*field));
    EXPECT_EQ(seen, (std::vector<std::string>{"/0//2/-5", "CFPR_01/2/Region/2/900", "CFRG_02/6/Grade/2/0",
                                              "CFZZ_03/0/Odd/0/0"}));
    EXPECT_EQ(fields.Item("CFPR_01")->Caption, "Region");
    EXPECT_TRUE(fields.Exists("CFCL_01"));

    // Loading again starts afresh.
    fields.LoadDB();
    EXPECT_EQ(fields.Count(), 4);
}

TEST_P(UDFields, AWidthThatIsNoSmallNumberFailsTheLoad) {
    for (const char* width : {"", "wide", "40000"}) {
        SCOPED_TRACE(width);
        Cn().Execute("DELETE FROM tblSystemKeys");
        Key("CFCL_01_NAME", "Colour");
        Key("CFPR_01_NAME", "Region");
        Key("CFPR_01_WIDTH", width);
        colUDFields fields;
        try {
            fields.LoadDB();
            ADD_FAILURE() << "loaded";
        } catch (const vb::Error& failure) {
            const std::string tail = "..colUDFields.LoadDB";
            ASSERT_GE(failure.source.size(), tail.size());
            EXPECT_EQ(failure.source.substr(failure.source.size() - tail.size()), tail);
        }
        // The group filed before the failure stays.
        EXPECT_EQ(fields.Count(), 1);
        EXPECT_EQ(fields.Item(1L)->ID, "CFCL_01");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, UDFields, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
