// The field lists: keys by id, the moves by insert-before, and the
// catalogue as seeded — every row names a column its table has, on both
// engines, so no field a user picks fails the run.
#include <gtest/gtest.h>

#include <map>

#include "QR_Fixture.h"
#include "colQRFields.h"
#include "services/Schema.h"
#include "testkit/Raised_Error.h"

namespace {

std::vector<long> Ids(const colQRFields& fields) {
    std::vector<long> ids;
    for (const auto& field : fields) ids.push_back(field->FieldID);
    return ids;
}

colQRFields Four() {
    colQRFields fields;
    for (int id : {11, 12, 13, 14}) fields.Add(0, id, "tblClients", "ClientName", "F" + std::to_string(id));
    return fields;
}

TEST(QRFields_List, ADuplicateIdIsRefusedAndTheListKept) {
    colQRFields fields = Four();
    EXPECT_FALSE(fields.Add(5, 12, "tblProjects", "ProjectName", "Again"));
    EXPECT_EQ(Ids(fields), (std::vector<long>{11, 12, 13, 14}));
    EXPECT_EQ(fields.Item(12)->SQLTableName, "tblClients");
    // By id, wherever it stands; a missing id raises.
    EXPECT_EQ(fields.Item(14)->DescriptiveFieldName, "F14");
    EXPECT_EQ(hv::test::Raised_Error([&] { fields.Item(2); }).number, vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(hv::test::Raised_Error([&] { fields.Remove(2); }).number, vb::vbErrInvalidProcedureCall);
    fields.Remove(11);
    EXPECT_EQ(Ids(fields), (std::vector<long>{12, 13, 14}));
}

TEST(QRFields_List, MovesInsertBeforeTheFieldThenAtTheTargetOrAppend) {
    struct Case {
        std::int16_t from, to;
        bool moved;
        std::vector<long> order;
    };
    for (const Case& c : std::vector<Case>{
             {4, 1, true, {14, 11, 12, 13}},   // the last to the top
             {1, 9, true, {12, 13, 14, 11}},   // past the end: last
             {2, 1, true, {12, 11, 13, 14}},   // one up
             {2, 3, true, {11, 13, 12, 14}},   // one down: in front of what is then third
             {0, 1, false, {11, 12, 13, 14}},  // from outside the list: nothing changes
             {5, 1, false, {11, 12, 13, 14}},
         }) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        colQRFields fields = Four();
        EXPECT_EQ(fields.Move(c.from, c.to), c.moved);
        EXPECT_EQ(Ids(fields), c.order);
        EXPECT_TRUE(fields.Exists(c.order.front()));  // still reachable by key
    }
}

class QRFields_Catalogue : public qr_test::QR_Test {};

TEST_P(QRFields_Catalogue, EverySeededFieldNamesAColumnOfItsTable) {
    ado::Recordset rs = Cn().Execute("SELECT FieldID, TableName, FieldName, IsMandatory FROM tblQRFields");
    std::map<std::string, int> mandatory;
    long rows = 0;
    for (; !rs.EOF_(); rs.MoveNext(), ++rows) {
        const std::string table = vb::Text(rs[1]);
        const std::string field = vb::Text(rs[2]);
        SCOPED_TRACE(table + "." + field);
        EXPECT_EQ(hv::test::Raised_Error([&] { Cn().Execute("SELECT " + table + "." + field + " FROM " + table); })
                      .number,
                  0);
        if (vb::CLng(rs[3]) != 0) ++mandatory[table];
    }
    EXPECT_GT(rows, 100);
    for (const char* table : {"tblClients", "tblProjects", "tblPhases", "tblTasks", "tblResourceGroups",
                              "tblResources", "tblExpenseGroups", "tblExpenseCategory"})
        EXPECT_EQ(mandatory[table], 1) << table;
    EXPECT_EQ(Count("tblQRFields WHERE FieldName LIKE '%Password%' OR FieldName LIKE '%Lock%'"), 0);
    // The custom-field rows wait for a name before they are offered.
    EXPECT_EQ(Count("tblQRFields WHERE TableName = 'tblClients' AND FieldName LIKE 'UDF%' AND Description IS NULL"),
              10);
}

TEST_P(QRFields_Catalogue, LoadingOffersNamedFieldsAndAReportsOwnInOrder) {
    Cn().Execute("DELETE FROM tblQRFields");
    Insert("tblQRFields", {{"FieldID", 1L}, {"TableName", "tblClients"}, {"FieldName", "ClientName"},
                           {"Description", "Client Name"}, {"IsQXDate", 0L}});
    Insert("tblQRFields", {{"FieldID", 2L}, {"TableName", "tblClients"}, {"FieldName", "UDF1"},
                           {"Description", vb::Null}, {"IsQXDate", 0L}});
    Insert("tblQRFields", {{"FieldID", 3L}, {"TableName", "tblTasks"}, {"FieldName", "TaskCompleteDate"},
                           {"Description", ""}, {"IsQXDate", 1L}});
    colQRFields all;
    EXPECT_TRUE(all.LoadAllFieldsDB());
    EXPECT_EQ(Ids(all), (std::vector<long>{1, 3}));
    EXPECT_TRUE(all.Item(3)->IsQXDate);
    EXPECT_EQ(all.Item(3)->DescriptiveFieldName, "");
    EXPECT_EQ(all.Item(1)->ReportID, 0);

    colQRFields none;
    EXPECT_FALSE(none.LoadDB(5));
    EXPECT_EQ(none.Count(), 0);

    for (auto [seq, field] : {std::pair{1L, 3L}, std::pair{2L, 1L}})
        Insert("tblQRReportFields", {{"ReportID", 5L}, {"FieldID", field}, {"Seq", seq}});
    colQRFields report;
    EXPECT_TRUE(report.LoadDB(5));
    EXPECT_EQ(Ids(report), (std::vector<long>{3, 1}));
    EXPECT_EQ(report.Item(1)->ReportID, 5);
    // A load appends: a field already there is an error for the caller.
    EXPECT_NE(hv::test::Raised_Error([&] { report.LoadDB(5); }).number, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, QRFields_Catalogue, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
