// The report windows' query rewrites and filter summaries, without a window
// or an engine: each kind's text to the character, the cut rules, the
// clean-ups and the summaries' CR LF lines.
#include <gtest/gtest.h>

#include <string>

#include "Report_Query.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace {

using namespace Report_Query;

// Pins the text of the report query rewrites for three families: time analysis, expenses and the
// maintenance lists. Each test fills a state with the user, the ids from Choose and sometimes a
// date range, passes it with a template query and an engine kind to the rewrite, and compares the
// whole result. The rewrites cut the template at its keywords and put conditions in; the kind
// decides date literals, quoting and name qualification. The summary tests take the same states
// without a query and check two parallel texts, names and values, line by line.
constexpr int kSqlServer = 0;
constexpr int kServer = 1;  // Oracle and PostgreSQL
constexpr int kAccess = 2;

const std::string CRLF = "\r\n";
// The user id 12 is written into this text, so a state compared against it must have user 12. The
// two blanks after OR are part of the match.
const std::string kPermission = "(tblUserProjClientPermissions.UserId=12 OR  tblUserProjClientPermissions.UserId is null)";

// Both days belong to the range; the conditions turn the last one into "before 1 April".
Date_Filter March_2003() { return {true, vb::DateSerial(2003, 3, 1), vb::DateSerial(2003, 3, 31)}; }

// The ids and names share one order: resource, client, project, phase, task. An id of 0 means
// nothing chosen at that level. The names are filled even then, so a summary that reads "Any"
// shows that the id decides and not the name.
Filter_Choice Choose(long resource, long client, long project, long phase, long task) {
    Filter_Choice f;
    f.id = {resource, client, project, phase, task};
    f.name = {"Ann Archer", "Acme", "Alpha", "Design", "Draw"};
    return f;
}

// ---- analysis ------------------------------------------------------------------------------

TEST(AnalysisQuery, PhaseAnalysisOnAccessByUser12WithClient3InMarch2003) {
    const std::string head = "SELECT tblTimesheetData.TimeInMins FROM tblTimesheetData ";
    // This condition is absent from the expected text: what follows the head is replaced by the
    // new conditions, not extended.
    const std::string query = head + "WHERE tblTimesheetData.TimeInMins <> 0";
    Analysis_State state;
    state.type = 3;
    state.user = 12;
    state.filters = Choose(0, 3, 0, 0, 0);
    state.dates = March_2003();
    // The client is the one id that is not 0, so it is the one level tested. The end date 31 March
    // turns into < #04/01/2003#, month first, and the closing blank and line break are there even
    // with nothing after the dates.
    const std::string expected = head + CRLF + "WHERE " + CRLF + kPermission + CRLF +
                                 " AND tblTimesheetData.ClientID = 3" +
                                 " AND tblTimesheetData.WorkDate >= #03/01/2003# AND  tblTimesheetData.WorkDate < "
                                 "#04/01/2003#" +
                                 " " + CRLF;
    const std::string first = Analysis_Query(query, state, kAccess);
    EXPECT_EQ(first, expected);
    // The second run reads back what the first wrote and cuts before its WHERE.
    EXPECT_EQ(Analysis_Query(first, state, kAccess), expected);
}

TEST(AnalysisQuery, ServersTakeSortDatesWithABlankBeforeTheClosingQuote) {
    Analysis_State state;
    state.user = 12;
    state.type = 4;
    state.filters = Choose(7, 3, 30, 300, 3000);
    // One day as both ends still gives a full day: from 31 March up to, but not including, 1
    // April, with the month rolling over.
    state.dates = {true, vb::DateSerial(2003, 3, 31), vb::DateSerial(2003, 3, 31)};
    for (int kind : {kSqlServer, kServer}) {
        SCOPED_TRACE(kind);
        // All five ids appear, from resource down to task. The extra blank sits in the upper bound
        // alone; the lower bound closes its quote directly after the time.
        EXPECT_EQ(Analysis_Conditions(state, kind),
                  "WHERE " + CRLF + kPermission + CRLF +
                      " AND tblTimesheetData.ResourceID = 7 AND tblTimesheetData.ClientID = 3"
                      " AND tblTimesheetData.ProjectID = 30 AND tblTimesheetData.PhaseID = 300"
                      " AND tblTimesheetData.TaskID = 3000"
                      " AND tblTimesheetData.WorkDate >= '2003 03 31 00:00:00' AND "
                      " tblTimesheetData.WorkDate < '2003 04 01 00:00:00 '");
    }
}

TEST(AnalysisQuery, HeadEndsAtTheFirstBraceElseBeforeTheFirstWhere) {
    // With a brace the head runs through the closing brace and drops the blank after it; a cut at
    // WHERE keeps the blank before it. The second query has two WHEREs, and cutting at the inner
    // one would leave the old condition in the head.
    const struct {
        const char* query;
        const char* head;
    } cases[] = {
        {"SELECT a FROM {oj t LEFT OUTER JOIN u ON t.x = u.x} WHERE b = 1", "SELECT a FROM {oj t LEFT OUTER JOIN u ON t.x = u.x}"},
        {"SELECT a FROM t WHERE b = 1 AND c IN (SELECT c FROM u WHERE d = 2)", "SELECT a FROM t "},
        {"SELECT a FROM t", "SELECT a FROM t"},
        {"SELECT a FROM t where b = 1", "SELECT a FROM t where b = 1"},  // the search keeps the letter case
    };
    for (const auto& c : cases) EXPECT_EQ(Analysis_Head(c.query), c.head) << c.query;
}

TEST(AnalysisQuery, AHeadFarBeyond32767CharactersIsCutWithoutOverflow) {
    // The blanks put WHERE at position 40015 (8 + 40000 + 7), past what a signed 16-bit position
    // can hold.
    const std::string head = "SELECT a" + std::string(40000, ' ') + "FROM t ";
    Analysis_State state;
    state.user = 12;
    const std::string text = Analysis_Query(head + "WHERE x = 1", state, kSqlServer);
    EXPECT_EQ(text.substr(0, head.size()), head);
    // With no ids and no dates the conditions still carry the permission, so a query without
    // filters stays limited to the user's projects.
    EXPECT_EQ(text.substr(head.size()), CRLF + "WHERE " + CRLF + kPermission + CRLF + " " + CRLF);
}

TEST(AnalysisQuery, AccessLosesBackquotesAndTheServerQualificationOthersKeepThem) {
    // The qualification stands once inside backquotes and once bare. Access must lose it in both
    // places, or the names would not match its tables; SQL Server keeps both as they are,
    // backquotes included.
    const std::string query = "SELECT `Vanestore.dbo.tblTimesheetData`.TimeInMins FROM Vanestore.dbo.tblTimesheetData WHERE 1 = 1";
    Analysis_State state;
    state.user = 12;
    const std::string tail = CRLF + "WHERE " + CRLF + kPermission + CRLF + " " + CRLF;
    EXPECT_EQ(Analysis_Query(query, state, kAccess), "SELECT tblTimesheetData.TimeInMins FROM tblTimesheetData " + tail);
    EXPECT_EQ(Analysis_Query(query, state, kSqlServer),
              "SELECT `Vanestore.dbo.tblTimesheetData`.TimeInMins FROM Vanestore.dbo.tblTimesheetData " + tail);
}

TEST(AnalysisSummary, RowsFollowTheTypeAndEveryLineEndsInCrLf) {
    Analysis_State cleared;
    // Type 4 lists all five levels. With no display text and no dates set, the values fall back to
    // "Time Analysis" and "On any date".
    cleared.type = 4;
    Filter_Lines lines = Analysis_Filter_Text(cleared);
    EXPECT_EQ(lines.names, "Resource:\r\nClient:\r\nProject:\r\nPhase:\r\nTask:\r\nDisplay Type:\r\nDate Range:\r\n");
    EXPECT_EQ(lines.values, "Any\r\nAny\r\nAny\r\nAny\r\nAny\r\nTime Analysis\r\nOn any date\r\n");

    Analysis_State client;
    // Type 1 stops at the client, so project, phase and task get no line. The names and values
    // must keep the same number of lines, since each value is read against the name on its row.
    client.type = 1;
    client.filters = Choose(0, 3, 0, 0, 0);
    client.display_text = "Cost Analysis";
    client.dates = March_2003();
    lines = Analysis_Filter_Text(client);
    EXPECT_EQ(lines.names, "Resource:\r\nClient:\r\nDisplay Type:\r\nDate Range:\r\n");
    EXPECT_EQ(lines.values, "Any\r\nAcme\r\nCost Analysis\r\n01 March 2003 to 31 March 2003\r\n");
}

// ---- expenses ------------------------------------------------------------------------------

const std::string kExpense_Permission =
    "WHERE ((tblUserProjClientPermissions.UserId =12 And tblUserResources.UserId = 12) "
    "Or (tblUserProjClientPermissions.UserId = 12 And tblUserResources.UserId Is Null) Or "
    "(tblUserProjClientPermissions.UserId Is Null And tblUserResources.UserId = 12)) ";

TEST(ExpenseQuery, NothingChosenGivesThePermissionConditionAndTheDateOrder) {
    Expense_State state;
    state.user = 12;
    for (int kind : {kSqlServer, kServer, kAccess}) {
        // The second statement after the semicolon is cut off, and the backquotes go on all three
        // kinds, unlike the analysis queries, which keep them on SQL Server. With no sort chosen
        // the order is by date.
        EXPECT_EQ(Expense_Query("SELECT `ExpDate` FROM tblExpenses; SELECT 2", state, kind),
                  "SELECT ExpDate FROM tblExpenses" + CRLF + kExpense_Permission + CRLF + " ORDER BY ExpDate")
            << kind;
    }
}

TEST(ExpenseQuery, IdsStatusAndRangeFollowThePermissionInOrder) {
    // The status text decides whether a status is tested, not the number: "Open" with 0 gives
    // StatusID=0, while "Any" with the same 0 gives no condition. So 0 is a real status and cannot
    // stand for "none".
    const struct {
        const char* status_text;
        int status;
        int kind;
        const char* tail;
    } cases[] = {
        {"Approved", 5, kAccess,
         " AND tblExpenses.ResourceID = 7 AND tblExpenses.TaskID = 3000 AND tblExpenses.StatusID=5"
         " AND tblExpenses.ExpDate >= #01/31/2003# AND  tblExpenses.ExpDate < #02/01/2003#"},
        {"Open", 0, kSqlServer,
         " AND tblExpenses.ResourceID = 7 AND tblExpenses.TaskID = 3000 AND tblExpenses.StatusID=0"
         " AND tblExpenses.ExpDate >= '2003 01 31 00:00:00' AND  tblExpenses.ExpDate < '2003 02 01 00:00:00 '"},
        {"Any", 0, kServer,
         " AND tblExpenses.ResourceID = 7 AND tblExpenses.TaskID = 3000"
         " AND tblExpenses.ExpDate >= '2003 01 31 00:00:00' AND  tblExpenses.ExpDate < '2003 02 01 00:00:00 '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status_text);
        Expense_State state;
        state.user = 12;
        // Client, project and phase are 0 and leave no condition, so the task follows the resource
        // directly.
        state.filters = Choose(7, 0, 0, 0, 3000);
        state.status_text = c.status_text;
        state.status = c.status;
        // 31 January as both ends makes the upper bound 1 February, in the # form on Access and in
        // the sortable form on the other two.
        state.dates = {true, vb::DateSerial(2003, 1, 31), vb::DateSerial(2003, 1, 31)};
        EXPECT_EQ(Expense_Conditions(state, c.kind), kExpense_Permission + c.tail);
    }
}

TEST(ExpenseQuery, SortClausesByTheSortItemsText) {
    // The match is on the item's text, so renaming a sort item also changes its clause. An item
    // without a clause, here "Amount", gives an empty text and the query stays unordered.
    const std::pair<const char*, const char*> cases[] = {
        {"Date", " ORDER BY ExpDate"},         {"Resource", " ORDER BY ResourceName"},
        {"Client", " ORDER BY ClientName"},    {"Project", " ORDER BY ProjectName"},
        {"Phase", " ORDER BY PhaseName"},      {"Task", " ORDER BY TaskName"},
        {"Amount", ""},
    };
    for (const auto& [item, clause] : cases) EXPECT_EQ(Expense_Sort_Clause(item), clause) << item;
    // Without a semicolon there is nothing to cut and the text comes back whole.
    EXPECT_EQ(Expense_Base("SELECT 1"), "SELECT 1");
}

TEST(ExpenseSummary, NothingChosenReadsAnyAndEveryLineEndsInCrLf) {
    // A default state has to read as a complete summary, including "Date" as its sort, which
    // agrees with the ORDER BY ExpDate the query gets when nothing is chosen.
    const Filter_Lines lines = Expense_Filter_Text(Expense_State{});
    EXPECT_EQ(lines.names, "Resource:\r\nClient:\r\nProject:\r\nPhase:\r\nTask:\r\nStatus:\r\nDate Range:\r\nSorted By:\r\n");
    EXPECT_EQ(lines.values, "Any\r\nAny\r\nAny\r\nAny\r\nAny\r\nAny\r\nOn any date\r\nDate\r\n");
}

// ---- maintenance lists ---------------------------------------------------------------------

const std::string kClients = "SELECT ClientName FROM Vanestore.dbo.tblClients WHERE (1 = 1) ORDER BY ClientName";

// The type picks the list: 1 clients, 2 projects, 3 phases, 4 tasks. User 12 is fixed here so that
// the permission text matches kPermission.
Maintenance_State List(int type) {
    Maintenance_State state;
    state.type = type;
    state.user = 12;
    return state;
}

TEST(MaintenanceQuery, ClientsWithNothingChosenGetALineBreakBeforeTheirOrder) {
    // The clients list keeps the template's own condition and gets no permission condition. The
    // break goes in just before ORDER BY, after the blank already there, and the qualified table
    // name stays on both kinds.
    for (int kind : {kSqlServer, kServer})
        EXPECT_EQ(Maintenance_Query(kClients, List(1), kind),
                  "SELECT ClientName FROM Vanestore.dbo.tblClients WHERE (1 = 1) " + CRLF + "ORDER BY ClientName");
}

TEST(MaintenanceQuery, ClientPiecesQuoteTheirColumnsOnSqlServerOnly) {
    Maintenance_State state = List(1);
    state.state_text = "Active Only";
    state.filters = Choose(0, 3, 0, 0, 0);
    const std::string head = "SELECT ClientName FROM Vanestore.dbo.tblClients WHERE (1 = 1) ";
    // The added text starts with a blank and follows the template's own, hence two blanks before
    // AND. "Active Only" turns into '1', and the state comes before the client id.
    EXPECT_EQ(Maintenance_Query(kClients, state, kSqlServer),
              head + " AND tblClients.\"Active\" = '1' AND tblClients.\"ClientID\" = 3" + CRLF + "ORDER BY ClientName");
    // On Oracle and PostgreSQL a quoted mixed-case name matches only a column created with exactly
    // that case, so the bare form matters here.
    EXPECT_EQ(Maintenance_Query(kClients, state, kServer),
              head + " AND tblClients.Active = '1' AND tblClients.ClientID = 3" + CRLF + "ORDER BY ClientName");
    // Access: bare names, and no qualification in any of its forms.
    const std::string quoted = "SELECT `ClientName` FROM \"Vanestore\".\"dbo\".tblClients, Vanestore.dbo.tblX WHERE (1 = 1) ORDER BY ClientName";
    EXPECT_EQ(Maintenance_Query(quoted, state, kAccess),
              "SELECT ClientName FROM tblClients, tblX WHERE (1 = 1)  AND tblClients.Active = '1' AND tblClients.ClientID = 3" +
                  CRLF + "ORDER BY ClientName");
}

TEST(MaintenanceQuery, ProjectsAlwaysCarryThePermission) {
    // This template has no WHERE, so the rewrite brings its own and puts the permission first;
    // whatever is chosen can then follow with AND.
    const std::string query = "SELECT ProjectName FROM tblProjects ORDER BY ProjectName";
    EXPECT_EQ(Maintenance_Query(query, List(2), kSqlServer),
              "SELECT ProjectName FROM tblProjects  WHERE " + kPermission + CRLF + "ORDER BY ProjectName");
    Maintenance_State state = List(2);
    state.state_text = "Inactive Only";
    // Client and project are both tested here, each on its own table, whereas the phases and tasks
    // lists test the deepest chosen level alone.
    state.filters = Choose(0, 3, 30, 0, 0);
    EXPECT_EQ(Maintenance_Query(query, state, kSqlServer),
              "SELECT ProjectName FROM tblProjects  WHERE " + kPermission +
                  " AND tblProjects.\"Active\" = '0' AND tblClients.\"ClientID\" = 3 AND tblProjects.\"ProjectID\" = 30" +
                  CRLF + "ORDER BY ProjectName");
}

const std::string kPhases = "SELECT PhaseName FROM tblPhases WHERE tblPhases.PhaseID > 0 ORDER BY PhaseName";
const std::string kTasks = "SELECT TaskName FROM tblTasks WHERE tblTasks.TaskID > 0 ORDER BY TaskName";

TEST(MaintenanceQuery, PhasesAndTasksWithNothingChosenStillTestThePermission) {
    // The template's own condition goes; the permission stays, so records of
    // projects granted only to others never list.
    EXPECT_EQ(Maintenance_Query(kPhases, List(3), kSqlServer),
              "SELECT PhaseName FROM tblPhases WHERE " + CRLF + " " + kPermission + CRLF + CRLF + "ORDER BY PhaseName");
    EXPECT_EQ(Maintenance_Query(kTasks, List(4), kServer),
              "SELECT TaskName FROM tblTasks WHERE " + CRLF + " " + kPermission + CRLF + CRLF + "ORDER BY TaskName");
}

TEST(MaintenanceQuery, TheMostSpecificLevelCarriesThePermissionInItsParentheses) {
    // Only the deepest chosen level is tested: ids 3, 30, 300 and 0 give PhaseID = 300 and nothing
    // for client or project. The state comes before that level and the globals after it. "Show"
    // adds no condition, "Hide" gives <> '1' and "Globals Only" gives = '1'.
    const struct {
        int type;
        Filter_Choice filters;
        std::string state_text, globals;
        int kind;
        std::string conditions;
    } cases[] = {
        {4, Choose(0, 3, 30, 300, 3000), "Any", "Show", kSqlServer,
         " ( tblTasks.\"TaskID\" = 3000 AND " + kPermission + ")"},
        {4, Choose(0, 3, 30, 300, 0), "Active Only", "Hide", kSqlServer,
         " tblTasks.\"Active\" = '1' AND  ( tblPhases.\"PhaseID\" = 300 AND " + kPermission +
             ") AND  tblTasks.\"Global\" <> '1' "},
        {3, Choose(0, 3, 0, 0, 0), "Inactive Only", "Globals Only", kServer,
         " tblPhases.Active = '0' AND  ( tblClients.ClientID = 3 AND " + kPermission + ") AND  tblPhases.Global = '1' "},
        {3, Choose(0, 3, 30, 0, 9000), "Any", "Show", kAccess,  // a task id means nothing to the phases list
         " ( tblProjects.ProjectID = 30 AND " + kPermission + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conditions);
        Maintenance_State state = List(c.type);
        state.filters = c.filters;
        state.state_text = c.state_text;
        (c.type == 3 ? state.phase_globals : state.task_globals) = c.globals;
        const std::string& query = c.type == 3 ? kPhases : kTasks;
        // The expected text is cut from the same template, so it follows a change to kPhases or
        // kTasks as long as both keywords remain.
        const std::string head = query.substr(0, query.find("WHERE"));
        EXPECT_EQ(Maintenance_Query(query, state, c.kind),
                  head + "WHERE " + CRLF + c.conditions + CRLF + CRLF + query.substr(query.find("ORDER BY")));
    }
}

TEST(MaintenanceQuery, KeywordsFarBeyond32767CharactersAreFoundWithoutOverflow) {
    // The blanks stand before FROM and again before ORDER BY, which puts WHERE at 40029 and ORDER
    // BY at 80040. The first run belongs to the head and stays; the second goes with the replaced
    // condition.
    const std::string padding(40000, ' ');
    const std::string query = "SELECT TaskName" + padding + "FROM tblTasks WHERE 1 = 1" + padding + "ORDER BY TaskName";
    EXPECT_EQ(Maintenance_Query(query, List(4), kSqlServer),
              "SELECT TaskName" + padding + "FROM tblTasks WHERE " + CRLF + " " + kPermission + CRLF + CRLF +
                  "ORDER BY TaskName");
}

TEST(MaintenanceQuery, AQueryWithoutItsKeywordsIsAnError) {
    // Clients and projects fail here for want of ORDER BY. The phases query has its ORDER BY but
    // no WHERE, and the tasks query the reverse, so those two lists need both keywords.
    const struct {
        int type;
        const char* query;
    } cases[] = {{1, "SELECT 1 FROM tblClients"}, {2, "SELECT 1 FROM tblProjects"},
                 {3, "SELECT 1 FROM tblPhases ORDER BY 1"}, {4, "SELECT 1 FROM tblTasks WHERE 1 = 1"}};
    for (const auto& c : cases) {
        try {
            Maintenance_Query(c.query, List(c.type), kSqlServer);
            // Reached when no error was thrown; without it a rewrite that quietly returned some
            // text would pass.
            ADD_FAILURE() << c.query;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number, vb::vbErrInvalidProcedureCall) << c.query;
        }
    }
}

TEST(MaintenanceSummary, EachListGetsItsOwnLines) {
    // Each list names its levels down to its own. The phases and tasks lists add a globals line,
    // which reads "Show" by default where the other values read "Any". The state line keeps the
    // label "Client State:" in all four lists, whatever they show.
    const struct {
        int type;
        const char* names;
        const char* values;
    } cases[] = {
        {1, "Client:\r\nClient State:\r\n", "Any\r\nAny\r\n"},
        {2, "Client:\r\nProject:\r\nClient State:\r\n", "Any\r\nAny\r\nAny\r\n"},
        {3, "Client:\r\nProject:\r\nPhase:\r\nGlobal Phases:\r\nClient State:\r\n", "Any\r\nAny\r\nAny\r\nShow\r\nAny\r\n"},
        {4, "Client:\r\nProject:\r\nPhase:\r\nTask:\r\nGlobal Tasks:\r\nClient State:\r\n",
         "Any\r\nAny\r\nAny\r\nAny\r\nShow\r\nAny\r\n"},
    };
    for (const auto& c : cases) {
        const Filter_Lines lines = Maintenance_Filter_Text(List(c.type));
        EXPECT_EQ(lines.names, c.names) << c.type;
        EXPECT_EQ(lines.values, c.values) << c.type;
    }
}

}  // namespace
