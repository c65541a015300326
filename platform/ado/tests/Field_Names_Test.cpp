// Field names on both engines come back as the schema writes its columns
// and as the statement writes its aliases, through the Recordset and the
// Reader alike; PostgreSQL alone folds them on the wire.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/Field_Names.h"
#include "testkit/Database_Fixture.h"

namespace {

class Field_Names : public hv::test::Database_Test {
protected:
    void SetUp() override {
        Database_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cn_ = Connection();
        cn_->Execute("CREATE TABLE tblSpelled (SpelledID INTEGER PRIMARY KEY, ClientName VARCHAR(50))");
        cn_->Execute("INSERT INTO tblSpelled (SpelledID, ClientName) VALUES (1, 'Acme')");
        // What a schema description makes known.
        for (const char* name : {"tblSpelled", "SpelledID", "ClientName"}) ado::Know_Name(name);
    }
    std::string Recordset_Names(const std::string& sql) {
        ado::Recordset rs = cn_->Execute(sql);
        std::string names;
        for (int i = 0; i < rs.FieldCount(); ++i) names += (i ? "," : "") + rs.Fields(i).Name();
        return names;
    }
    std::string Reader_Names(const std::string& sql) {
        ado::Reader reader = cn_->Read(sql);
        std::string names;
        for (int i = 0; i < reader.FieldCount(); ++i) names += (i ? "," : "") + reader.Name(i);
        return names;
    }
    std::shared_ptr<ado::Connection> cn_;
};

TEST_P(Field_Names, ComeBackAsTheSchemaOrTheStatementSpellsThem) {
    const struct {
        const char* sql;
        const char* names;
    } cases[] = {
        {"SELECT SpelledID, ClientName FROM tblSpelled", "SpelledID,ClientName"},
        {"SELECT s.ClientName AS ShownName, COUNT(*) AS RowTotal FROM tblSpelled s GROUP BY s.ClientName",
         "ShownName,RowTotal"},
        {"SELECT * FROM tblSpelled", "SpelledID,ClientName"},
        {"SELECT clientname FROM tblSpelled", "ClientName"},  // a column as the schema writes it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Recordset_Names(c.sql), c.names) << c.sql;
        EXPECT_EQ(Reader_Names(c.sql), c.names) << c.sql;
    }
}

TEST(Field_Names_Spelling, OnlyAFoldedNameTakesAWrittenSpelling) {
    const struct {
        const char* returned;
        const char* sql;
        const char* spelled;
    } cases[] = {
        {"clientid", "SELECT tblClients.ClientID FROM tblClients", "ClientID"},
        {"shown", "SELECT \"Shown\" FROM t", "Shown"},
        {"ClientID", "SELECT clientid FROM t", "ClientID"},  // a capital: the server kept it
        {"clientid", "SELECT 'ClientID' AS x FROM t", "clientid"},  // a text is no name
        {"nowhere_known", "SELECT * FROM t", "nowhere_known"},
    };
    for (const auto& c : cases) EXPECT_EQ(ado::Spelled_Field_Name(c.returned, c.sql), c.spelled) << c.sql;
}

INSTANTIATE_TEST_SUITE_P(Engines, Field_Names, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
