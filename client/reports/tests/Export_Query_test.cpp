// The export wizard's query texts without an engine: the filter
// conditions in their fixed order with their connectors, the date forms of
// each kind, the one-row field query and the table query that names its
// columns.
#include <gtest/gtest.h>

#include "Export_Query.h"
#include "services/core/clsExportProfile.h"

namespace {

// Checks the SQL text that Export_Query builds from an export profile, comparing plain strings, so
// no database is opened. Time_Profile supplies the same select, from and column names each time
// and varies the where part; the tests pass it to Profile_Query, Add_Filter_SQL and Field_Source,
// and Field_Source's text goes on to One_Row. The profile sets no project column, which one filter
// case depends on. Blanks and line breaks are part of the expected texts, so a change in spacing
// fails a test.
clsExportProfile Time_Profile(const std::string& where) {
    clsExportProfile p;
    p.SQL_SELECT = "T.TimesheetId, T.WorkDate AS qxdt_WorkDate";
    p.SQL_FROM = "tblTimesheetData T";
    p.SQL_WHERE = where;
    p.Resouce_Field = "T.ResourceID";
    p.Client_Field = "T.ClientID";
    p.Task_Field = "T.TaskID";
    p.Date_Field = "T.WorkDate";
    return p;
}

TEST(ExportQuery, FilterConditionsFollowTheWherePartInTheirFixedOrder) {
    struct Case {
        const char* where;
        Export_Query::Filters filters;
        const char* tail;
    };
    Export_Query::Filters client12;
    client12.client = 12;
    // The task is set before the resource, yet the expected text tests the resource first: the
    // order comes from the builder, not from the caller.
    Export_Query::Filters task_and_resource;
    task_and_resource.task = 7;
    task_and_resource.resource = 3;
    Export_Query::Filters project_only;
    project_only.project = 5;  // the profile names no project column
    // With an empty where part the first filter brings WHERE itself and the next one AND; with a
    // where part the client condition already starts with AND. The project filter adds nothing, so
    // that text ends at the FROM line.
    const Case cases[] = {
        {"T.ResourceID = 4", client12, "\r\n WHERE T.ResourceID = 4\r\n AND T.ClientID = 12"},
        {"", client12, "\r\n WHERE T.ClientID = 12"},
        {"", task_and_resource, " WHERE T.ResourceID = 3 AND T.TaskID = 7"},
        {"", project_only, "FROM tblTimesheetData T\r\n"},
    };
    for (const Case& c : cases) {
        const std::string sql = Export_Query::Profile_Query(Time_Profile(c.where), c.filters, false, 2);
        // The length is tested first because the subtraction is unsigned: a text shorter than its
        // tail would wrap to a huge position and compare would throw instead of failing the check.
        EXPECT_TRUE(sql.size() >= std::string(c.tail).size() &&
                    sql.compare(sql.size() - std::string(c.tail).size(), std::string::npos, c.tail) == 0)
            << sql;
        // A search by rfind from position 0 can match at the start alone, so this is a prefix
        // test.
        EXPECT_EQ(sql.rfind("SELECT T.TimesheetId, T.WorkDate AS qxdt_WorkDate\r\n FROM tblTimesheetData T\r\n", 0), 0u)
            << sql;
    }
}

TEST(ExportQuery, DateRangeCoversWholeDaysInTheFormOfItsKind) {
    Export_Query::Filters january;
    january.use_dates = true;
    // The times of day must drop out: 15:30 on 1 January becomes midnight of that day, and 09:00
    // on 31 January becomes "before 1 February", which keeps the whole last day.
    january.from = vb::DateTime(2003, 1, 1, 15, 30, 0);
    january.to = vb::DateTime(2003, 1, 31, 9, 0, 0);
    struct Case {
        int kind;
        bool text;
        const char* tail;
    };
    // The # form puts the month first, so #02/01/03 is 1 February.
    const Case cases[] = {
        {2, false, " WHERE T.WorkDate >= #01/01/03 12:00:00 AM# AND  T.WorkDate < #02/01/03 12:00:00 AM#"},
        {1, false, " WHERE T.WorkDate >= '2003 01 01 00:00:00' AND  T.WorkDate < '2003 02 01 00:00:00'"},
        {0, false, " WHERE T.WorkDate >= '2003 01 01 00:00:00' AND  T.WorkDate < '2003 02 01 00:00:00'"},
        // A text column compares in the sortable form on every kind.
        {2, true, " WHERE T.WorkDate >= '2003 01 01 00:00:00' AND  T.WorkDate < '2003 02 01 00:00:00'"},
        {1, true, " WHERE T.WorkDate >= '2003 01 01 00:00:00' AND  T.WorkDate < '2003 02 01 00:00:00'"},
    };
    for (const Case& c : cases) {
        std::string sql = "SELECT x FROM y";
        Export_Query::Add_Filter_SQL(sql, false, Time_Profile(""), january, c.text, c.kind);
        EXPECT_EQ(sql, std::string("SELECT x FROM y") + c.tail) << c.kind << " " << c.text;
    }
}

TEST(ExportQuery, FieldQueryReadsOneRowByTheKindsLimit) {
    const std::string source = Export_Query::Field_Source(Time_Profile(""));
    EXPECT_EQ(source, "SELECT T.TimesheetId, T.WorkDate AS qxdt_WorkDate\r\nFROM tblTimesheetData T\r\n");
    // The source ends in a line break and the one-row text does not, so the trailing break has to
    // go before a limit is appended.
    EXPECT_EQ(Export_Query::One_Row(source, 2),
              "SELECT TOP 1 T.TimesheetId, T.WorkDate AS qxdt_WorkDate\r\nFROM tblTimesheetData T");
    EXPECT_EQ(Export_Query::One_Row(source, 1),
              "SELECT T.TimesheetId, T.WorkDate AS qxdt_WorkDate\r\nFROM tblTimesheetData T FETCH FIRST 1 ROWS ONLY");
    // A bare table name is no SELECT, so it is wrapped in one before the limit is added.
    EXPECT_EQ(Export_Query::One_Row("tblClients", 1), "SELECT * FROM tblClients FETCH FIRST 1 ROWS ONLY");
    EXPECT_EQ(Export_Query::Field_Source(Time_Profile("T.ResourceID = 4")),
              "SELECT T.TimesheetId, T.WorkDate AS qxdt_WorkDate\r\nFROM tblTimesheetData T\r\nWHERE T.ResourceID = 4\r\n");
}

TEST(ExportQuery, TablesAndSecretColumns) {
    // An assertion that stops the test, since front() and back() below are undefined on an empty
    // list.
    ASSERT_EQ(Export_Query::Tables().size(), 30u);
    EXPECT_STREQ(Export_Query::Tables().front().table, "tblAuditActions");
    EXPECT_STREQ(Export_Query::Tables().back().display, "Users");
    EXPECT_TRUE(Export_Query::Is_Secret_Column("tblUsers", "Password"));
    EXPECT_TRUE(Export_Query::Is_Secret_Column("TBLUSERS", "password"));  // PostgreSQL's folded names
    EXPECT_FALSE(Export_Query::Is_Secret_Column("tblUsers", "UserName"));
    EXPECT_EQ(Export_Query::Table_Query("tblUsers", {"UserId", "UserName"}), "SELECT UserId, UserName FROM tblUsers");
    EXPECT_EQ(Export_Query::Display_Name("qxdt_WorkDate"), "WorkDate");
    // Names folded by the engine get the source's own spelling back.
    EXPECT_EQ(Export_Query::Spelling("tblUsers", "username"), "UserName");
    // Spelling takes a whole select text as well as a table name; a name found in neither, such as
    // "other", comes back as given.
    const std::string select = "SELECT T.TimeInMins, T.WorkDate AS qxdt_WorkDate, T.TimeInMinsX\r\nFROM tblTimesheetData T";
    EXPECT_EQ(Export_Query::Spelling(select, "timeinmins"), "TimeInMins");
    EXPECT_EQ(Export_Query::Spelling(select, "qxdt_workdate"), "qxdt_WorkDate");
    EXPECT_EQ(Export_Query::Spelling(select, "other"), "other");
    // The table qualifier is dropped before the prefix is added, so both forms give the same
    // alias; Display_Name above takes that prefix off again.
    EXPECT_EQ(Export_Query::Date_Column("tblTimesheetData.WorkDate"), "qxdt_WorkDate");
    EXPECT_EQ(Export_Query::Date_Column("WorkDate"), "qxdt_WorkDate");
}

}  // namespace
