// The default rows patch: what a new database is given as rows rather than
// tables.  An older database lacks the export profiles and the fixed
// instant reports; each is added under the next free id, so it never takes
// the id of a profile or report the database already holds, and only when
// no row of its name stands: a report's name compared as the instant-report
// window compares a new report's, blind to letter case and to blanks at
// either end.  The DEFAULTROWS key then records the set, so
// a profile an administrator removed later does not come back.  A fixed
// report's fields follow it under its new id.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "database/Schema.h"
#include "modDBUpdates.h"
#include "services/core/General.h"
#include "services/core/Schema_Core.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace modDBUpdates {

namespace {

// A value of a seed row by column name; Empty when the row has none.
vb::Variant Seed_Value(const hvdb::Seed_Row& row, const std::string& column) {
    for (const auto& [name, value] : row.values)
        if (hvdb::Same_Name(name, column)) return value;
    return {};
}

void Set_Seed_Value(hvdb::Seed_Row& row, const std::string& column, const vb::Variant& value) {
    for (auto& [name, v] : row.values)
        if (hvdb::Same_Name(name, column)) v = value;
}

void Insert(ado::Connection& cn, const hvdb::Schema& schema, const hvdb::Seed_Row& row, const std::string*& running,
            std::string& statement) {
    const hvdb::Seed_Insert insert = hvdb::Seed_Statement(schema, row);
    statement = insert.sql;
    running = &statement;
    cn.Execute(insert.sql, insert.params);
    running = nullptr;
}

long Next_Id(ado::Connection& cn, const std::string& table, const std::string& key) {
    ado::Recordset rs = cn.Execute("SELECT MAX(" + key + ") FROM " + table);
    const vb::Variant top = rs.EOF_() ? vb::Variant() : rs.Fields(0).Value();
    return top.IsNull() || top.IsEmpty() ? 1 : vb::CLng(top) + 1;
}

// How the windows that make a kind of row tell a name taken.
enum class Name_Match {
    Exact,
    // The instant-report window's: a new report's name, trimmed, against
    // every stored name trimmed, without regard to letter case.  A name
    // that differs only so is refused there, so it is the same report here.
    Trimmed_Case_Blind,
};

bool Has_Named_Row(ado::Connection& cn, const ado::Dialect& dialect, const std::string& table,
                   const std::string& column, const vb::Variant& name, Name_Match match) {
    ado::SqlText sql("SELECT COUNT(*) FROM " + table + " WHERE ");
    if (match == Name_Match::Trimmed_Case_Blind)
        sql << dialect.Equal_Ignoring_Case("TRIM(" + column + ")", vb::Trim(vb::Text(name)));
    else
        sql << column + " = " << General::Text_Param(vb::Text(name));
    ado::Recordset rs = cn.Execute(sql);
    return !rs.EOF_() && vb::CLng(rs.Fields(0).Value()) > 0;
}

// The seeds of one kind of row (a table keyed by `key`, named by `name`)
// added where missing; `children` are the seeds of a table whose `key`
// column follows the parent's new id.  The names added come back.
struct Row_Kind {
    const char* table;
    const char* key;
    const char* name;
    const char* child_table;  // nullptr for none
    Name_Match match;
};

std::vector<std::string> Add_Missing(ado::Connection& cn, Engine engine, const hvdb::Schema& schema,
                                     const Row_Kind& kind, const std::string*& running, std::string& statement) {
    const ado::Dialect dialect(Kind_Of(engine));
    std::vector<std::string> added;
    std::map<long, long> new_ids;  // seed id to the id given
    for (const hvdb::Seed_Row& seed : schema.Seeds()) {
        if (!hvdb::Same_Name(seed.table, kind.table)) continue;
        const vb::Variant name = Seed_Value(seed, kind.name);
        if (Has_Named_Row(cn, dialect, kind.table, kind.name, name, kind.match)) continue;
        hvdb::Seed_Row row = seed;
        const long id = Next_Id(cn, kind.table, kind.key);
        new_ids[vb::CLng(Seed_Value(seed, kind.key))] = id;
        Set_Seed_Value(row, kind.key, vb::Variant(id));
        Insert(cn, schema, row, running, statement);
        std::string& quoted = added.emplace_back(1, '\'');
        quoted += vb::Text(name);
        quoted += '\'';
    }
    if (!kind.child_table) return added;
    for (const hvdb::Seed_Row& seed : schema.Seeds()) {
        if (!hvdb::Same_Name(seed.table, kind.child_table)) continue;
        const auto parent = new_ids.find(vb::CLng(Seed_Value(seed, kind.key)));
        if (parent == new_ids.end()) continue;
        hvdb::Seed_Row row = seed;
        Set_Seed_Value(row, kind.key, vb::Variant(parent->second));
        Insert(cn, schema, row, running, statement);
    }
    return added;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

bool Tables_Stand(ado::Connection& cn, Engine engine, std::initializer_list<const char*> tables) {
    for (const char* table : tables)
        if (!Table_Exists(cn, engine, table)) return false;
    return true;
}

}  // namespace

Patch_Outcome Apply_Default_Rows_Patch(ado::Connection& cn, Engine engine, const hvdb::Schema& schema) {
    Patch_Outcome outcome;
    const std::string* running = nullptr;
    std::string statement;
    try {
        cn.BeginTrans();  // the file database's write lock
        // A database of another product's tables is the versioned lists' to
        // bring up; nothing here fits it.
        if (!Tables_Stand(cn, engine, {"tblSystemKeys", "tblSystemOptions"})) {
            cn.RollbackTrans();
            return outcome;
        }
        const auto old_day = [&] {
            return Column_Exists(cn, engine, "tblSystemOptions", "BudgetStandardHours") &&
                   Count(cn, "SELECT COUNT(*) FROM tblSystemOptions WHERE BudgetStandardHours = '37.5'") > 0;
        };
        const auto rows_missing = [&] {
            return Count(cn, "SELECT COUNT(*) FROM tblSystemKeys WHERE KeyName = '" + std::string(kDefault_Rows_Key) +
                                 "'") == 0 &&
                   Tables_Stand(cn, engine, {"tblExportProfiles", "tblQuickReportProfiles", "tblQRReportFields"});
        };
        // Every desktop's start looks; only a database with work to do is locked.
        if (!old_day() && !rows_missing()) {
            cn.RollbackTrans();
            return outcome;
        }
        if (engine == Engine::Server) {
            // Of two desktops patching at once, the second waits and then
            // finds the work done.  The rows added take new ids, so every
            // table's new-id lock comes first, as a desktop's save takes it,
            // and then the lock that holds off every other write.
            const ado::Dialect server(ado::dbOracle, cn.Server_Engine());
            const std::initializer_list<const char*> tables = {"tblSystemKeys", "tblSystemOptions",
                                                               "tblExportProfiles", "tblQuickReportProfiles",
                                                               "tblQRReportFields"};
            std::vector<const char*> standing;
            for (const char* table : tables)
                if (Table_Exists(cn, engine, table)) standing.push_back(table);
            for (const char* table : standing) cn.Execute(server.Lock_Statement(table));
            for (const char* table : standing) cn.Execute(server.Write_Lock_Statement(table));
        }

        if (old_day()) {
            statement = "UPDATE tblSystemOptions SET BudgetStandardHours = '450' WHERE BudgetStandardHours = '37.5'";
            running = &statement;
            cn.Execute(statement);
            running = nullptr;
            ++outcome.statements_run;
            outcome.notes.emplace_back(
                "The standard day was stored as 37.5, a budget day of 37.5 minutes: it is now 450 minutes (7:30).");
        }

        if (rows_missing()) {
            const std::vector<std::string> profiles =
                Add_Missing(cn, engine, schema,
                            {"tblExportProfiles", "ProfileID", "Description", nullptr, Name_Match::Exact}, running,
                            statement);
            const std::vector<std::string> reports =
                Add_Missing(cn, engine, schema,
                            {"tblQuickReportProfiles", "ReportID", "Report_Name", "tblQRReportFields",
                             Name_Match::Trimmed_Case_Blind},
                            running, statement);
            statement = "INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES ('" + std::string(kDefault_Rows_Key) +
                        "', '" + kDefault_Rows_Level + "')";
            running = &statement;
            cn.Execute(statement);
            running = nullptr;
            outcome.statements_run += static_cast<int>(profiles.size() + reports.size()) + 1;
            if (!profiles.empty()) outcome.notes.push_back("Export profiles added: " + Joined(profiles) + ".");
            if (!reports.empty()) outcome.notes.push_back("Fixed instant reports added: " + Joined(reports) + ".");
        }
        cn.CommitTrans();
        if (outcome.statements_run > 0) outcome.result = Patch_Result::Applied;
        return outcome;
    } catch (const vb::Error& e) {
        Record_Failure(cn, e, running, outcome);
        outcome.notes.clear();
        return outcome;
    }
}

}  // namespace modDBUpdates
