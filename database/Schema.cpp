// The schema description itself: the lists each subsystem adds its tables,
// seed rows and stored queries to, and the stored-query catalog table that
// every database carries.
#include "database/Schema.h"

#include "ado/Field_Names.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace hvdb {

bool Same_Name(std::string_view a, std::string_view b) { return vb::StrComp(a, b, vb::vbTextCompare) == 0; }

void Schema::Add_Table(Table table) {
    if (Find_Table(table.name) || Same_Name(table.name, kStored_Query_Table))
        vb::Raise(vb::vbErrDuplicateKey, "hvdb.Schema.Add_Table", "The table " + table.name + " is described twice");
    // A server that folds names gives them back in these spellings.
    ado::Know_Name(table.name);
    for (const Column& column : table.columns) ado::Know_Name(column.name);
    tables_.push_back(std::move(table));
}

void Schema::Add_Seed(Seed_Row row) { seeds_.push_back(std::move(row)); }

void Schema::Add_Query(Stored_Query query) {
    for (const Stored_Query& q : queries_)
        if (Same_Name(q.name, query.name))
            vb::Raise(vb::vbErrDuplicateKey, "hvdb.Schema.Add_Query",
                      "The stored query " + query.name + " is described twice");
    queries_.push_back(std::move(query));
}

const Table* Schema::Find_Table(std::string_view name) const {
    for (const Table& t : tables_)
        if (Same_Name(t.name, name)) return &t;
    return nullptr;
}

const Column* Table::Find_Column(std::string_view column) const {
    for (const Column& c : columns)
        if (Same_Name(c.name, column)) return &c;
    return nullptr;
}

const Table& Stored_Query_Catalog() {
    static const Table catalog{
        .name = std::string(kStored_Query_Table),
        .columns =
            {
                {.name = "Name", .type = ColumnType::Text, .not_null = true, .nocase = true},
                {.name = "SQLText", .type = ColumnType::Memo},
            },
        .primary_key = {"Name"},
        .indexes = {},
    };
    return catalog;
}

}  // namespace hvdb
