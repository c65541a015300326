// The key patch: a database made before names and codes folded by ICU
// keeps its older keys.  A file database's tables still compare by SQLite's
// ASCII-only NOCASE: each is rebuilt from the schema's current description
// with its current keys, its rows copied.  A server's case-blind columns
// still carry the default collation and its keys fold under it (or are
// missing, as list items' codes' was): the columns take the ICU collation
// and the keys that differ are made again.  Either runs in one transaction;
// rows that would be one key under the new rules stop the patch first,
// named, with nothing changed.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "database/Keys.h"
#include "database/Schema.h"
#include "modDBUpdates.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace modDBUpdates {

namespace {

constexpr long kClash_Error = 0x80040E14;  // what the unique key itself would have said

std::string Quoted(const std::string& text) { return "'" + vb::Fix_Quotes(text) + "'"; }

// A table's statements as the schema renders them now: its CREATE TABLE
// first, then its indexes.
std::vector<std::string> Current_Statements(const hvdb::Table& table, Engine engine) {
    std::vector<std::string> catalogue = hvdb::Render_DDL(hvdb::Schema(), Kind_Of(engine));
    if (&table == &hvdb::Stored_Query_Catalog()) return catalogue;
    hvdb::Schema one;
    one.Add_Table(table);
    std::vector<std::string> all = hvdb::Render_DDL(one, Kind_Of(engine));
    return {all.begin() + static_cast<long>(catalogue.size()), all.end()};
}

struct Stored {
    std::string table_sql;
    std::map<std::string, std::string> indexes;  // name to its statement, those the table's DDL made
};

std::optional<Stored> Stored_Table(ado::Connection& cn, const std::string& table) {
    ado::Recordset rs = cn.Execute("SELECT type, name, sql FROM sqlite_master WHERE lower(tbl_name) = lower(" +
                                   Quoted(table) + ") AND type IN ('table', 'index')");
    Stored stored;
    bool found = false;
    for (; !rs.EOF_(); rs.MoveNext()) {
        const std::string type = vb::Text(rs.Fields(0).Value());
        const vb::Variant sql = rs.Fields(2).Value();
        if (type == "table") {
            stored.table_sql = vb::Text(sql);
            found = true;
        } else if (!sql.IsNull()) {  // an automatic index has no statement
            stored.indexes[vb::Text(rs.Fields(1).Value())] = vb::Text(sql);
        }
    }
    if (!found) return std::nullopt;
    return stored;
}

// "tblClients: 'Élan', 'ÉLAN'" for each group of stored rows that one
// unique key of the new rules would hold.
std::vector<std::string> Clashes(ado::Connection& cn, Engine engine, const hvdb::Table& table,
                                 const std::vector<hvdb::Key_Rule>& keys) {
    const ado::Dialect dialect(Kind_Of(engine));
    std::vector<std::string> found;
    for (const hvdb::Key_Rule& key : keys) {
        if (!key.unique) continue;
        // Each row shown by its stored values, grouped as the key folds them.
        std::string shown, group;
        for (const std::string& column : key.columns)
            shown += (shown.empty() ? "" : " || ' / ' || ") + dialect.Quoted_Value(column);
        for (const std::string& part : key.parts) group += (group.empty() ? "" : ", ") + part;
        ado::Recordset rs = cn.Execute("SELECT " + dialect.Joined_Group(shown, "', '") + " FROM " +
                                       hvdb::Identifier(table.name) + " GROUP BY " + group + " HAVING COUNT(*) > 1");
        for (; !rs.EOF_(); rs.MoveNext()) found.push_back(table.name + ": " + vb::Text(rs.Fields(0).Value()));
    }
    return found;
}

Patch_Outcome Clash_Outcome(const std::vector<std::string>& clashes) {
    std::string rows;
    for (const std::string& c : clashes) rows += "\r\n" + c;
    Patch_Outcome outcome;
    outcome.result = Patch_Result::Failed;
    outcome.number = kClash_Error;
    outcome.source = "modDBUpdates.Apply_Key_Patch";
    outcome.description =
        "The database cannot take the new keys: names and codes now compare without regard to case in "
        "every script, and these stored rows would be one key (or a column would be lost):" + rows +
        "\r\nRename or remove all but one row of each, then run the update again. Nothing was changed.";
    return outcome;
}

std::vector<std::string> Stored_Columns(ado::Connection& cn, const std::string& table) {
    std::vector<std::string> names;
    ado::Recordset rs = cn.Execute("SELECT name FROM pragma_table_info(" + Quoted(table) + ")");
    for (; !rs.EOF_(); rs.MoveNext()) names.push_back(vb::Text(rs.Fields(0).Value()));
    return names;
}

bool On_Stored_Columns(const hvdb::Key_Rule& key, const std::vector<std::string>& stored) {
    return std::ranges::all_of(key.columns, [&](const std::string& column) {
        return std::ranges::any_of(stored,
                                   [&](const std::string& s) { return hvdb::Same_Name(hvdb::Identifier(s), column); });
    });
}

// The file database's tables still under NOCASE: the statements that
// rebuild each, and what stops it.
void Plan_File(ado::Connection& cn, const std::vector<const hvdb::Table*>& tables, std::vector<std::string>& steps,
               std::vector<std::string>& clashes) {
    for (const hvdb::Table* table : tables) {
        const std::optional<Stored> stored = Stored_Table(cn, table->name);
        if (!stored) continue;
        // SQLite's own NOCASE was the case-blind columns' collation
        // before; a table without it keeps its keys as they are.
        if (vb::InStr(1, stored->table_sql, "COLLATE NOCASE", vb::vbTextCompare) == 0) continue;
        const std::vector<std::string> columns = Stored_Columns(cn, table->name);
        for (const std::string& c : columns)
            if (!table->Find_Column(c))
                clashes.push_back(table->name + ": the column " + c + " is no longer described");
        // A key on a column the table gains holds its one default in every
        // row: its index says so when it is made.
        std::vector<hvdb::Key_Rule> keys;
        for (hvdb::Key_Rule& key : hvdb::Key_Rules(*table, ado::dbAccess))
            if (On_Stored_Columns(key, columns)) keys.push_back(std::move(key));
        for (const std::string& clash : Clashes(cn, Engine::File, *table, keys)) clashes.push_back(clash);

        // The old indexes go first: their names are the new ones'.
        for (const auto& [name, sql] : stored->indexes) steps.push_back("DROP INDEX " + name);
        const std::string old = table->name + "_old_keys";
        std::string list;
        for (const std::string& c : columns) list += (list.empty() ? "" : ", ") + c;
        steps.push_back("ALTER TABLE " + table->name + " RENAME TO " + old);
        const std::vector<std::string> current = Current_Statements(*table, Engine::File);
        steps.insert(steps.end(), current.begin(), current.end());
        steps.push_back("INSERT INTO " + table->name + " (" + list + ") SELECT " + list + " FROM " + old);
        steps.push_back("DROP TABLE " + old);
    }
}

// What a server table lacks of its current keys: the case-blind columns
// still under another collation, the indexes missing or keyed otherwise.
struct Server_Work {
    std::vector<std::string> columns;  // "Name TYPE character varying(50) COLLATE ..." for ALTER COLUMN
    std::vector<hvdb::Key_Rule> indexes;
    std::vector<std::string> stored_indexes;  // of those, the ones standing, to drop first
    bool Empty() const { return columns.empty() && indexes.empty(); }
};

std::string Server_Case_Blind() { return std::string(ado::Dialect::kServer_Case_Blind_Collation); }

// Nothing for a table not there.
Server_Work Server_Table(ado::Connection& cn, const hvdb::Table& table) {
    const std::string regclass = "to_regclass(" + Quoted(hvdb::Identifier(table.name)) + ")";
    Server_Work work;
    ado::Recordset rs = cn.Execute(
        "SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod), "
        "coalesce(quote_ident(c.collname), '') FROM pg_catalog.pg_attribute a "
        "LEFT JOIN pg_catalog.pg_collation c ON c.oid = a.attcollation "
        "WHERE a.attrelid = " + regclass + " AND a.attnum > 0 AND NOT a.attisdropped");
    size_t described = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
        const hvdb::Column* column = table.Find_Column(vb::Text(rs.Fields(0).Value()));
        if (!column) continue;
        const std::string collation = vb::Text(rs.Fields(2).Value());
        const bool text = column->type == hvdb::ColumnType::Text || column->type == hvdb::ColumnType::Memo;
        // A table of an older product's, with columns of other types or
        // without some of this schema's, is the versioned lists' to bring
        // up, not this patch's: its keys would not fit it.
        if (text == collation.empty()) return {};
        ++described;
        // A text column of an older type keeps it; only its collation changes.
        if (!column->nocase || collation == Server_Case_Blind()) continue;
        work.columns.push_back(hvdb::Identifier(column->name) + " TYPE " + vb::Text(rs.Fields(1).Value()) +
                               " COLLATE " + Server_Case_Blind());
    }

    if (described < table.columns.size()) return {};

    // Each stored index by name: unique or not, and which of its key parts
    // compare by the case-blind collation.
    struct Index_Seen {
        bool unique;
        std::string case_blind;  // one "1" or "0" a key part
    };
    std::map<std::string, Index_Seen> seen;
    rs = cn.Execute(
        "SELECT i.relname, x.indisunique::int, (SELECT string_agg(CASE WHEN quote_ident(c.collname) = " +
        Quoted(Server_Case_Blind()) + " THEN '1' ELSE '0' END, '' ORDER BY u.n) "
        "FROM unnest(x.indcollation::oid[]) WITH ORDINALITY AS u(oid, n) "
        "LEFT JOIN pg_catalog.pg_collation c ON c.oid = u.oid) "
        "FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid WHERE x.indrelid = " +
        regclass);
    for (; !rs.EOF_(); rs.MoveNext())
        seen[vb::LCase(vb::Text(rs.Fields(0).Value()))] = {vb::CLng(rs.Fields(1).Value()) != 0,
                                                           vb::Text(rs.Fields(2).Value())};
    for (const hvdb::Key_Rule& rule : hvdb::Key_Rules(table, ado::dbOracle)) {
        if (rule.name.empty()) continue;  // the primary key compares exactly under any collation
        std::string wanted;
        for (const std::string& c : rule.collations) wanted += c == Server_Case_Blind() ? "1" : "0";
        const auto stored = seen.find(vb::LCase(rule.name));
        if (stored != seen.end() && stored->second.unique == rule.unique && stored->second.case_blind == wanted)
            continue;
        work.indexes.push_back(rule);
        if (stored != seen.end()) work.stored_indexes.push_back(hvdb::Identifier(rule.name));
    }
    return work;
}

void Plan_Server(ado::Connection& cn, const std::vector<const hvdb::Table*>& tables, std::vector<std::string>& steps,
                 std::vector<std::string>& clashes) {
    std::vector<const hvdb::Table*> changing;
    for (const hvdb::Table* table : tables)
        if (!Server_Table(cn, *table).Empty()) changing.push_back(table);
    if (changing.empty()) return;
    // Told why before any collation statement fails without a cause.
    hvdb::Require_Server_Collation(cn);
    // No desktop writes between the check and the change; then look again,
    // since another launcher may have patched the table meanwhile.
    const ado::Dialect server(ado::dbOracle);
    for (const hvdb::Table* table : changing) cn.Execute(server.Write_Lock_Statement(hvdb::Identifier(table->name)));
    for (const hvdb::Table* table : changing) {
        const Server_Work work = Server_Table(cn, *table);
        if (work.Empty()) continue;
        for (const std::string& clash : Clashes(cn, Engine::Server, *table, work.indexes)) clashes.push_back(clash);
        for (const std::string& index : work.stored_indexes) steps.push_back("DROP INDEX " + index);
        if (!work.columns.empty()) {
            std::string alter;
            for (const std::string& c : work.columns)
                alter += (alter.empty() ? " ALTER COLUMN " : ", ALTER COLUMN ") + c;
            steps.push_back("ALTER TABLE " + hvdb::Identifier(table->name) + alter);
        }
        const std::vector<std::string> current = Current_Statements(*table, Engine::Server);
        for (const hvdb::Key_Rule& rule : work.indexes) {
            const std::string name = " " + hvdb::Identifier(rule.name) + " ON ";
            for (const std::string& statement : current)
                if (statement.rfind("CREATE ", 0) == 0 && statement.find(name) != std::string::npos &&
                    statement.find(name) < statement.find(" ("))
                    steps.push_back(statement);
        }
    }
}

}  // namespace

int Kind_Of(Engine engine) { return engine == Engine::File ? ado::dbAccess : ado::dbOracle; }

Patch_Outcome Apply_Key_Patch(ado::Connection& cn, Engine engine, const hvdb::Schema& schema) {
    Patch_Outcome outcome;
    std::vector<const hvdb::Table*> tables = {&hvdb::Stored_Query_Catalog()};
    for (const hvdb::Table& table : schema.Tables()) tables.push_back(&table);
    const std::string* running = nullptr;
    std::string statement;
    try {
        cn.BeginTrans();  // the file database's write lock; the server's tables are locked by the plan
        std::vector<std::string> steps, clashes;
        if (engine == Engine::File)
            Plan_File(cn, tables, steps, clashes);
        else
            Plan_Server(cn, tables, steps, clashes);
        if (!clashes.empty()) {
            cn.RollbackTrans();
            return Clash_Outcome(clashes);
        }
        for (const std::string& step : steps) {
            statement = step;
            running = &statement;
            cn.Execute(step);
            ++outcome.statements_run;
        }
        running = nullptr;
        cn.CommitTrans();
        if (outcome.statements_run > 0) outcome.result = Patch_Result::Applied;
        return outcome;
    } catch (const vb::Error& e) {
        Record_Failure(cn, e, running, outcome);
        return outcome;
    }
}

}  // namespace modDBUpdates
