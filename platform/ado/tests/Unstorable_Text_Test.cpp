// Text that one engine cannot keep as given (a NUL character, bytes that
// are not UTF-8): PostgreSQL cut "nul\0byte" to "nul" and turned stray
// bytes into U+FFFD while reporting success, where the file database kept
// them.  Both engines now refuse such text alike, before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ado/Command.h"
#include "ado/Connection.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Raised_Error.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

using ado::CreateParameter;
using hv::test::Raised_Error;

class Unstorable_Text : public hv::test::Database_Test {
protected:
    void SetUp() override {
        Database_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cn_ = Connection();
        cn_->Execute(std::string("CREATE TABLE tblNotes (NoteID INTEGER PRIMARY KEY, Body ") +
                     (Kind() == 2 ? "TEXT" : "VARCHAR(255)") + ")");
    }

    void Insert(long id, const std::string& body, ado::DataTypeEnum type = ado::adVarChar) {
        cn_->Execute("INSERT INTO tblNotes (NoteID, Body) VALUES (?, ?)",
                     {CreateParameter("ID", ado::adInteger, vb::Variant(id)),
                      CreateParameter("Body", type, vb::Variant(body))});
    }

    long Count() { return vb::CLng(cn_->Execute("SELECT COUNT(*) FROM tblNotes")[0]); }

    std::shared_ptr<ado::Connection> cn_;
};

struct Bad_Text {
    const char* name;
    std::string text;
    const char* says;
};

const std::vector<Bad_Text>& Bad_Texts() {
    static const std::vector<Bad_Text> cases{
        {"NUL inside", std::string("nul\0byte", 8), "NUL character"},
        {"NUL alone", std::string(1, '\0'), "NUL character"},
        {"stray bytes", "bad\x80\xFF", "not UTF-8"},
        {"cut sequence", "caf\xC3", "not UTF-8"},
        {"overlong slash", "a\xC0\xAF" "b", "not UTF-8"},
        {"surrogate", "\xED\xA0\x80", "not UTF-8"},
        {"beyond Unicode", "\xF4\x90\x80\x80", "not UTF-8"},
    };
    return cases;
}

TEST_P(Unstorable_Text, ABoundValueThatCannotBeStoredIsRefusedAndNothingIsSaved) {
    for (const Bad_Text& c : Bad_Texts()) {
        for (ado::DataTypeEnum type : {ado::adVarChar, ado::adVarWChar, ado::adLongVarChar, ado::adVariant}) {
            SCOPED_TRACE(std::string(c.name) + " as type " + std::to_string(type));
            const vb::Error e = Raised_Error([&] { Insert(1, c.text, type); });
            EXPECT_EQ(e.number, ado::adErrCantConvertValue);
            EXPECT_EQ(e.description, std::string("The value of parameter 2 holds ") +
                                         (std::string(c.says) == "NUL character" ? "a NUL character"
                                                                                  : "bytes that are not UTF-8 text") +
                                         ", which the database cannot store.");
            ASSERT_FALSE(cn_->Errors().empty());
            EXPECT_EQ(cn_->Errors().front().SQLState, "22021");
            EXPECT_EQ(Count(), 0);
        }
    }
}

TEST_P(Unstorable_Text, CommandTextThatCannotBeStoredIsRefusedToo) {
    const vb::Error e = Raised_Error([&] { cn_->Execute("INSERT INTO tblNotes (NoteID, Body) VALUES (1, 'bad\x80')"); });
    EXPECT_EQ(e.number, ado::adErrCantConvertValue);
    EXPECT_NE(e.description.find("The command text holds bytes that are not UTF-8"), std::string::npos);
    static const char with_nul[] = "INSERT INTO tblNotes (NoteID, Body) VALUES (1, 'a\0b')";
    const vb::Error nul = Raised_Error([&] { cn_->Execute(std::string(with_nul, sizeof with_nul - 1)); });
    EXPECT_EQ(nul.number, ado::adErrCantConvertValue);
    EXPECT_EQ(Count(), 0);
}

TEST_P(Unstorable_Text, ARefusalInsideASaveLeavesTheDatabaseAsItWas) {
    Insert(1, "kept");
    cn_->BeginTrans();
    Insert(2, "first of the save");
    // The second statement of a two-statement text is refused before the
    // first runs.
    const vb::Error e = Raised_Error([&] {
        cn_->Execute("UPDATE tblNotes SET Body = ? WHERE NoteID = 1; UPDATE tblNotes SET Body = ? WHERE NoteID = 2",
                     {CreateParameter("", ado::adVarChar, vb::Variant("changed")),
                      CreateParameter("", ado::adVarChar, vb::Variant(std::string("x\0y", 3)))});
    });
    EXPECT_EQ(e.number, ado::adErrCantConvertValue);
    EXPECT_EQ(vb::CStr(cn_->Execute("SELECT Body FROM tblNotes WHERE NoteID = 1")[0]), "kept");
    cn_->RollbackTrans();
    EXPECT_EQ(Count(), 1);
}

TEST_P(Unstorable_Text, WellFormedTextRoundTripsOnBothEngines) {
    const std::vector<std::string> texts{"plain", "", "Zo\xC3\xAB \xE2\x80\x93 \xE6\x9D\xB1\xE4\xBA\xAC",
                                         "\xF0\x9F\x98\x80 four bytes", "tab\tand\nnewline", "\xEF\xBF\xBD kept"};
    for (size_t i = 0; i < texts.size(); ++i) Insert(static_cast<long>(i + 1), texts[i]);
    ado::Recordset rs = cn_->Execute("SELECT Body FROM tblNotes ORDER BY NoteID");
    for (size_t i = 0; i < texts.size(); ++i, rs.MoveNext()) {
        ASSERT_FALSE(rs.EOF_());
        EXPECT_EQ(vb::Text(rs[0]), texts[i]) << i;
    }
}

TEST_P(Unstorable_Text, ACommandsStoredQueryNameIsCheckedAsWell) {
    ado::Command cmd;
    cmd.ActiveConnection = cn_;
    cmd.CommandType = ado::adCmdStoredProc;
    cmd.CommandText = std::string("qry\0Notes", 9);
    EXPECT_EQ(Raised_Error([&] { cmd.Execute(); }).number, ado::adErrCantConvertValue);
}

INSTANTIATE_TEST_SUITE_P(Engines, Unstorable_Text, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
