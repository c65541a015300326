// Letter case on the file database: UCASE and LCASE, LIKE and the collation
// of case-blind columns all fold by ICU's full upper-case mapping ("ß"
// upper-cases to "SS", so "Straße" LIKE "STRASSE"), on a bare SQLite
// connection with the functions registered.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "ado/JetFunctions.h"

namespace {

using ado::jet::Like_Ignoring_Case;

struct Db_Close {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

class Jet_Case : public testing::Test {
protected:
    void SetUp() override {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
        db_.reset(raw);
        ado::jet::Register_Functions(db_.get());
    }

    // The first column of the first row as text ("NULL" for Null), or the
    // error message.
    std::string Value(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            return "error: " + std::string(sqlite3_errmsg(db_.get()));
        std::string out;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "NULL";
        } else if (rc != SQLITE_DONE) {
            out = "error: " + std::string(sqlite3_errmsg(db_.get()));
        }
        sqlite3_finalize(st);
        return out;
    }
    bool Run(const std::string& sql) {
        return sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    std::unique_ptr<sqlite3, Db_Close> db_;
};

TEST(Like_Ignoring_Case, MatchesWithoutRegardToCaseInEveryScript) {
    struct Case {
        const char* text;
        const char* pattern;
        bool escaped;  // ESCAPE '\'
        bool match;
    };
    const Case cases[] = {
        {"Travel", "trav%", false, true},
        {"Travel", "TRAVEL", false, true},
        {"Travel", "trav", false, false},  // no wildcard is added
        {"ÉTUDE", "étude", false, true},
        {"étude préalable", "%PRÉA%", false, true},
        {"Straße", "STRASSE", false, true},
        {"STRASSE", "straße", false, true},
        {"Straße", "stra_e", false, false},  // "ß" is two letters once upper-cased, as on PostgreSQL
        {"Straße", "stra__e", false, true},
        {"ΣΟΦΊΑ", "σοφία", false, true},
        {"σοφία", "ΣΟΦ%", false, true},
        {"é", "_", false, true},  // "_" is one character, not one byte
        {"ab", "_", false, false},
        {"", "%", false, true},
        {"", "_", false, false},
        {"abc", "%%c", false, true},
        {"abcabd", "%ab_", false, true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "%a%a%a%a%a%a%a%c", false, false},
        {"100% Pure", "100\\%%", true, true},
        {"100 Pure", "100\\%%", true, false},
        {"A_B", "A\\_B", true, true},
        {"AxB", "A\\_B", true, false},
        {"C:\\temp", "C:\\\\TEMP", true, true},  // a doubled backslash is one plain backslash
        {"C:\\temp", "C:\\temp", false, true},   // without ESCAPE a backslash is plain
        {"abc", "abc\\", true, false},            // an escape at the end matches nothing
        // Bytes that are no well-formed character (a surrogate's encoding,
        // a stray continuation byte) are one character each, as the run
        // time's UTF-8 reading has them.
        {"\xED\xA0\x80", "_", false, false},
        {"\xED\xA0\x80", "___", false, true},
        {"a\x80" "b", "a_b", false, true},
    };
    for (const Case& c : cases) {
        const std::optional<std::string_view> escape =
            c.escaped ? std::optional<std::string_view>("\\") : std::nullopt;
        EXPECT_EQ(Like_Ignoring_Case(c.text, c.pattern, escape), c.match) << c.text << " LIKE " << c.pattern;
    }
}

TEST_F(Jet_Case, UCaseAndLCaseMapEveryScript) {
    EXPECT_EQ(Value("SELECT UCASE('étude straße σοφία')"), "ÉTUDE STRASSE ΣΟΦΊΑ");
    EXPECT_EQ(Value("SELECT LCASE('ÉLAN ΣΟΦΊΑ')"), "élan σοφία");
    EXPECT_EQ(Value("SELECT UCASE(NULL)"), "NULL");
    EXPECT_EQ(Value("SELECT UCASE(12)"), "12");
}

TEST_F(Jet_Case, LikeInSqlFoldsBothSidesAndKeepsItsEscape) {
    EXPECT_EQ(Value("SELECT 'ÉTUDE' LIKE 'étude'"), "1");
    EXPECT_EQ(Value("SELECT 'Straße' LIKE 'strasse'"), "1");
    EXPECT_EQ(Value("SELECT 'A_B' LIKE 'a\\_b' ESCAPE '\\'"), "1");
    EXPECT_EQ(Value("SELECT 'AxB' LIKE 'a\\_b' ESCAPE '\\'"), "0");
    EXPECT_EQ(Value("SELECT 'ab' NOT LIKE 'A%'"), "0");
    EXPECT_EQ(Value("SELECT NULL LIKE 'a'"), "NULL");
    EXPECT_EQ(Value("SELECT 'a' LIKE 'a' ESCAPE 'xy'"), "error: ESCAPE expression must be a single character");
}

TEST_F(Jet_Case, CaseBlindColumnsCompareAndKeyByTheSameFolding) {
    ASSERT_TRUE(Run("CREATE TABLE t (ID INTEGER PRIMARY KEY, Name TEXT COLLATE UNICODE_NOCASE)"));
    ASSERT_TRUE(Run("CREATE UNIQUE INDEX t_Name ON t (TRIM(Name) COLLATE UNICODE_NOCASE)"));
    ASSERT_TRUE(Run("INSERT INTO t VALUES (1, 'Élan'), (2, 'Straße'), (3, 'σοφία'), (4, 'acme')"));
    EXPECT_EQ(Value("SELECT ID FROM t WHERE Name = 'élan'"), "1");
    EXPECT_EQ(Value("SELECT ID FROM t WHERE Name = 'STRASSE'"), "2");
    EXPECT_EQ(Value("SELECT ID FROM t WHERE Name = 'ΣΟΦΊΑ'"), "3");
    EXPECT_EQ(Value("SELECT ID FROM t WHERE Name = 'ACME'"), "4");
    for (const char* twin : {"ÉLAN", " élan ", "STRASSE", "ΣΟΦΊΑ", "Acme"})
        EXPECT_FALSE(Run(std::string("INSERT INTO t (Name) VALUES ('") + twin + "')")) << twin;
    EXPECT_TRUE(Run("INSERT INTO t (Name) VALUES ('Elan')"));  // an accent is no case
    EXPECT_EQ(Value("SELECT COUNT(*) FROM t"), "5");
    // Ordered by the upper-cased text, whatever the case stored.
    EXPECT_EQ(Value("SELECT group_concat(Name, ',') FROM (SELECT Name FROM t ORDER BY Name)"),
              "acme,Elan,Straße,Élan,σοφία");
}

}  // namespace
