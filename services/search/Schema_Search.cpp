// tblSearchData: one row per resource and search type.  The key keeps a
// second row from appearing when two desktops save the same window at
// once; the text is unbounded, since it is whatever was left in a search box.
#include "services/search/Schema_Search.h"

#include "database/Columns.h"

void Describe_Search_Tables(hvdb::Schema& schema) {
    using namespace hvdb::col;
    schema.Add_Table(hvdb::Table{
        .name = "tblSearchData",
        .columns = {Key("ResourceId"), Key("SearchType"), Text("SearchString", 0), Long("AutoSearch", 0)},
        .primary_key = {"ResourceId", "SearchType"},
        .indexes = {},
    });
}
