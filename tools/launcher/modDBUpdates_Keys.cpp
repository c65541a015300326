// The key patch: a file database made before names and codes folded by ICU
// keeps SQLite's ASCII-only NOCASE columns and the keys built on them.  Each
// such table is rebuilt from the schema's current description with its
// current keys, its rows copied, in one transaction; rows that would be one
// key under the new rules stop the patch first, named, with nothing
// changed.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "database/Schema.h"
#include "modDBUpdates.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace modDBUpdates {

namespace {

constexpr long kClash_Error = 0x80040E14;  // what the unique key itself would have said

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// A table's statements as the schema renders them now: its CREATE TABLE
// first, then its indexes.
std::vector<std::string> Current_Statements(const hvdb::Table& table) {
    const size_t catalogue = hvdb::Render_DDL(hvdb::Schema(), ado::dbAccess).size();
    hvdb::Schema one;
    one.Add_Table(table);
    std::vector<std::string> all = hvdb::Render_DDL(one, ado::dbAccess);
    return {all.begin() + static_cast<long>(catalogue), all.end()};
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

// The key parts of a unique index or primary key, each with the collation
// the current description gives it, so that they group the old rows as the
// new key will.
std::vector<std::string> Parts_Under_New_Rules(const hvdb::Table& table, const std::string& list) {
    std::vector<std::string> parts;
    for (std::string part : vb::Split(list, ", ")) {
        part = vb::Trim(part);
        const hvdb::Column* column = table.Find_Column(part);
        if (column && (column->type == hvdb::ColumnType::Text || column->type == hvdb::ColumnType::Memo))
            part += " COLLATE " + std::string(column->nocase ? ado::Dialect::kFile_Case_Blind_Collation : "BINARY");
        parts.push_back(part);
    }
    return parts;
}

// The unique keys of the current description, each as its key parts.
std::vector<std::vector<std::string>> Unique_Keys(const hvdb::Table& table, const std::vector<std::string>& current) {
    std::vector<std::vector<std::string>> keys;
    if (!table.primary_key.empty()) {
        std::string list;
        for (const std::string& c : table.primary_key) list += (list.empty() ? "" : ", ") + c;
        keys.push_back(Parts_Under_New_Rules(table, list));
    }
    for (size_t i = 1; i < current.size(); ++i) {
        if (current[i].rfind("CREATE UNIQUE INDEX ", 0) != 0) continue;
        const size_t open = current[i].find(" (");
        keys.push_back(Parts_Under_New_Rules(table, current[i].substr(open + 2, current[i].size() - open - 3)));
    }
    return keys;
}

// "tblClients: 'Élan', 'ÉLAN'" for each group of stored rows that one key
// of the new rules would hold.
std::vector<std::string> Clashes(ado::Connection& cn, const hvdb::Table& table, const std::vector<std::string>& current) {
    std::vector<std::string> found;
    for (const std::vector<std::string>& key : Unique_Keys(table, current)) {
        std::string shown, group;
        for (const std::string& part : key) {
            const std::string plain = part.substr(0, part.find(" COLLATE "));
            shown += (shown.empty() ? "" : " || ' / ' || ") + std::string("quote(") + plain + ")";
            group += (group.empty() ? "" : ", ") + part;
        }
        ado::Recordset rs = cn.Execute("SELECT group_concat(" + shown + ", ', ') FROM " + table.name + " GROUP BY " +
                                       group + " HAVING COUNT(*) > 1");
        for (; !rs.EOF_(); rs.MoveNext()) found.push_back(table.name + ": " + vb::Text(rs.Fields(0).Value()));
    }
    return found;
}

std::vector<std::string> Stored_Columns(ado::Connection& cn, const std::string& table) {
    std::vector<std::string> names;
    ado::Recordset rs = cn.Execute("SELECT name FROM pragma_table_info(" + Quoted(table) + ")");
    for (; !rs.EOF_(); rs.MoveNext()) names.push_back(vb::Text(rs.Fields(0).Value()));
    return names;
}

}  // namespace

Patch_Outcome Apply_Key_Patch(ado::Connection& cn, Engine engine, const hvdb::Schema& schema) {
    Patch_Outcome outcome;
    if (engine != Engine::File) return outcome;
    const std::string* running = nullptr;
    std::string statement;
    try {
        cn.BeginTrans();  // the write lock: no desktop writes between the check and the rebuild
        struct Work {
            const hvdb::Table* table;
            std::vector<std::string> current;
            Stored stored;
            std::vector<std::string> columns;  // as stored, copied across
        };
        std::vector<Work> work;
        std::vector<std::string> clashes;
        for (const hvdb::Table& table : schema.Tables()) {
            const std::optional<Stored> stored = Stored_Table(cn, table.name);
            if (!stored) continue;
            // SQLite's own NOCASE was the case-blind columns' collation
            // before; a table without it keeps its keys as they are.
            if (vb::InStr(1, stored->table_sql, "COLLATE NOCASE", vb::vbTextCompare) == 0) continue;
            std::vector<std::string> current = Current_Statements(table);
            std::vector<std::string> columns = Stored_Columns(cn, table.name);
            for (const std::string& c : columns)
                if (!table.Find_Column(c)) clashes.push_back(table.name + ": the column " + c + " is no longer described");
            for (const std::string& clash : Clashes(cn, table, current)) clashes.push_back(clash);
            work.push_back({&table, std::move(current), *stored, std::move(columns)});
        }
        if (!clashes.empty()) {
            cn.RollbackTrans();
            std::string rows;
            for (const std::string& c : clashes) rows += "\r\n" + c;
            outcome.result = Patch_Result::Failed;
            outcome.number = kClash_Error;
            outcome.source = "modDBUpdates.Apply_Key_Patch";
            outcome.description =
                "The database cannot take the new keys: names and codes now compare without regard to case in "
                "every script, and these stored rows would be one key (or a column would be lost):" + rows +
                "\r\nRename or remove all but one row of each, then run the update again. Nothing was changed.";
            return outcome;
        }
        for (const Work& w : work) {
            std::vector<std::string> steps;
            // The old indexes go first: their names are the new ones'.
            for (const auto& [name, sql] : w.stored.indexes) steps.push_back("DROP INDEX " + name);
            const std::string old = w.table->name + "_old_keys";
            std::string columns;
            for (const std::string& c : w.columns) columns += (columns.empty() ? "" : ", ") + c;
            steps.push_back("ALTER TABLE " + w.table->name + " RENAME TO " + old);
            steps.insert(steps.end(), w.current.begin(), w.current.end());
            steps.push_back("INSERT INTO " + w.table->name + " (" + columns + ") SELECT " + columns + " FROM " + old);
            steps.push_back("DROP TABLE " + old);
            for (const std::string& step : steps) {
                statement = step;
                running = &statement;
                cn.Execute(step);
                ++outcome.statements_run;
            }
            running = nullptr;
        }
        cn.CommitTrans();
        if (outcome.statements_run > 0) outcome.result = Patch_Result::Applied;
        return outcome;
    } catch (const vb::Error& e) {
        Record_Failure(cn, e, running, outcome);
        return outcome;
    }
}

}  // namespace modDBUpdates
