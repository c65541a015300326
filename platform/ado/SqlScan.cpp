// The SQL lexer, statement splitter, stored-query call reader and date
// readers.  They never parse SQL; they only need to know where literals,
// names and comments begin and end.
#include "SqlScan.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "../vb/Date.h"

namespace ado::sql {

namespace {

// Bytes from 0x80 up count as letters, so a name with accented letters in UTF-8 stays one word
// instead of breaking into symbols byte by byte.
bool Is_Word_Start(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
// "$" may continue a word but not start one: "a$b" is a single word, while a leading "$" goes to
// the dollar branch of Lexer::Next.
bool Is_Word_Char(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }
bool Is_Digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Blanks and comments still come out of the lexer as tokens; callers that care only about content
// skip them with this test.
bool Significant(const Token& t) { return t.kind != Token_Kind::Space && t.kind != Token_Kind::Comment; }

}  // namespace

// Only a to z are folded, so accented letters match only when their bytes are equal. The length
// test comes first, which lets the loop index both views by one counter.
bool Same_Text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // ASCII folding by hand: this runs for every statement and field name.
    auto upper = [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
    };
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// The result is a view into the same buffer, empty when the text is all blanks, so it lives no
// longer than the text passed in.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Takes one token from pos_ and moves past it; false means the end of the text. Every token holds
// at least one character and none is skipped, so the tokens laid end to end give the text back,
// and a loop over Next must finish. Token texts are views into the SQL, which has to outlive them.
// The order of the branches matters: comments are tried before single symbols, or "--" would come
// out as two minus signs.
bool Lexer::Next(Token& token) {
    const size_t n = sql_.size();
    if (pos_ >= n) return false;
    const size_t start = pos_;
    const unsigned char c = static_cast<unsigned char>(sql_[pos_]);
    auto emit = [&](Token_Kind kind, size_t end) {
        pos_ = end > n ? n : end;
        token = Token{kind, sql_.substr(start, pos_ - start)};
        return true;
    };
    // Finds the end of a quoted run whose opening character is already behind `from`. In 'a''b'
    // the search starts at 1, meets the pair at 2 and 3, jumps to 4, and returns 6 after the quote
    // at 5. Without a closing character the token runs to the end of the text.
    auto closing = [&](size_t from, char close, bool doubled) {
        // Index after the closing character; a doubled one stands for itself.
        size_t i = from;
        while (i < n) {
            if (sql_[i] == close) {
                if (doubled && i + 1 < n && sql_[i + 1] == close) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return n;
    };

    if (std::isspace(c)) {
        size_t i = pos_;
        while (i < n && std::isspace(static_cast<unsigned char>(sql_[i]))) ++i;
        return emit(Token_Kind::Space, i);
    }
    if (c == '-' && pos_ + 1 < n && sql_[pos_ + 1] == '-') {
        // The line break is left out of the comment and begins the next Space token.
        const size_t eol = sql_.find('\n', pos_);
        return emit(Token_Kind::Comment, eol == std::string_view::npos ? n : eol);
    }
    if (c == '/' && pos_ + 1 < n && sql_[pos_ + 1] == '*') {
        const size_t end = sql_.find("*/", pos_ + 2);
        return emit(Token_Kind::Comment, end == std::string_view::npos ? n : end + 2);
    }
    if (c == '\'') return emit(Token_Kind::String, closing(pos_ + 1, '\'', true));
    if (c == '"') return emit(Token_Kind::Name, closing(pos_ + 1, '"', true));
    if (c == '`') return emit(Token_Kind::Name, closing(pos_ + 1, '`', true));
    // A bracketed name ends at the first "]"; unlike the quotes above, a doubled one has no
    // special meaning here.
    if (c == '[') return emit(Token_Kind::Name, closing(pos_ + 1, ']', false));
    // Digits right after the mark belong to it, so "?12" is one marker and not a marker followed
    // by a number.
    if (c == '?') {
        size_t i = pos_ + 1;
        while (i < n && Is_Digit(static_cast<unsigned char>(sql_[i]))) ++i;
        return emit(Token_Kind::Marker, i);
    }
    if (c == '$') {
        // PostgreSQL's dollar quoting: $tag$ ... $tag$.
        size_t i = pos_ + 1;
        while (i < n && (std::isalnum(static_cast<unsigned char>(sql_[i])) || sql_[i] == '_')) ++i;
        // A tag may be empty but must not begin with a digit, which keeps numbered parameters
        // apart from quoting: "$1" falls through and becomes a Word, while "$$" or "$body$" opens
        // a string.
        if (i < n && sql_[i] == '$' && (i == pos_ + 1 || !Is_Digit(static_cast<unsigned char>(sql_[pos_ + 1])))) {
            // The tag includes both dollar signs, and only the identical tag closes the string.
            // For "$$a$$" the tag is "$$", the search from 2 finds it at 3, and the token ends at
            // 5.
            const std::string_view tag = sql_.substr(pos_, i - pos_ + 1);
            const size_t end = sql_.find(tag, i + 1);
            return emit(Token_Kind::String, end == std::string_view::npos ? n : end + tag.size());
        }
        while (i < n && Is_Word_Char(static_cast<unsigned char>(sql_[i]))) ++i;
        return emit(Token_Kind::Word, i);
    }
    if (c == '#' && jet_) {
        // The closing "#" must come on the same line and within 64 characters. If it does not,
        // only the "#" itself is taken as a symbol and reading resumes right behind it, so a stray
        // "#" cannot swallow the rest of the statement.
        size_t i = pos_ + 1;
        while (i < n && sql_[i] != '#' && sql_[i] != '\n' && i - pos_ < 64) ++i;
        if (i < n && sql_[i] == '#') return emit(Token_Kind::Date, i + 1);
        return emit(Token_Kind::Symbol, pos_ + 1);
    }
    if (Is_Digit(c) || (c == '.' && pos_ + 1 < n && Is_Digit(static_cast<unsigned char>(sql_[pos_ + 1])))) {
        size_t i = pos_;
        // Letters are taken along with the digits, so "12abc" is one Number token; whoever
        // converts it must check that the whole text was used. A sign is taken only directly after
        // an e, which keeps "1.5e-3" together but splits "1-3" into three tokens.
        while (i < n && (std::isalnum(static_cast<unsigned char>(sql_[i])) || sql_[i] == '.')) {
            const char e = sql_[i];
            ++i;
            if ((e == 'e' || e == 'E') && i < n && (sql_[i] == '+' || sql_[i] == '-')) ++i;
        }
        return emit(Token_Kind::Number, i);
    }
    if (Is_Word_Start(c)) {
        size_t i = pos_ + 1;
        while (i < n && Is_Word_Char(static_cast<unsigned char>(sql_[i]))) ++i;
        return emit(Token_Kind::Word, i);
    }
    return emit(Token_Kind::Symbol, pos_ + 1);
}

// The statements are views into `sql`, in their original order, so the caller must keep that text
// alive while using them.
std::vector<Statement> Split_Statements(std::string_view sql) {
    std::vector<Statement> out;
    if (sql.find(';') == std::string_view::npos) {
        // One statement, the common case: no need to read it.  Its markers
        // are not counted; a lone statement takes every parameter.
        const std::string_view text = Trim(sql);
        if (!text.empty()) out.push_back(Statement{text, -1});
        return out;
    }
    Lexer lexer(sql, false);
    Token t;
    size_t start = 0;
    int markers = 0;
    bool content = false;
    // Inside CREATE TRIGGER the body's own ";" do not end the statement.
    int words = 0;
    bool create = false, trigger = false;
    int depth = 0;
    // Closes the statement that began at `start` and resets all per-statement state except
    // `start`, which the loop moves itself. `content` is set only by a significant token, so a
    // piece holding nothing but blanks or comments is dropped, while comments beside real SQL stay
    // in its text.
    auto finish = [&](size_t end) {
        const std::string_view text = Trim(sql.substr(start, end - start));
        if (content && !text.empty()) out.push_back(Statement{text, markers});
        markers = 0;
        content = false;
        words = 0;
        create = trigger = false;
        depth = 0;
    };
    while (lexer.Next(t)) {
        if (!Significant(t)) continue;
        if (t.kind == Token_Kind::Symbol && t.text == ";" && depth == 0) {
            // The lexer already stands behind the ";", hence the minus one. For "a; b" the offset
            // is 2: the first statement ends at 1, giving "a", and the next starts at 2.
            finish(lexer.Offset() - 1);
            start = lexer.Offset();
            continue;
        }
        content = true;
        if (t.kind == Token_Kind::Marker) ++markers;
        if (t.kind == Token_Kind::Word) {
            // CREATE must be the first word, but TRIGGER may be any later one, so "CREATE TEMP
            // TRIGGER" is recognised as well.
            if (words++ == 0) create = Same_Text(t.text, "CREATE");
            else if (create && !trigger && Same_Text(t.text, "TRIGGER")) trigger = true;
            if (trigger) {
                // CASE is counted because it also closes with END; otherwise the END of a CASE
                // would take the depth to 0 and the next ";" would cut the body. BEGIN gives 1,
                // CASE 2, its END 1, and the final END 0, after which a ";" ends the statement.
                if (Same_Text(t.text, "BEGIN") || Same_Text(t.text, "CASE")) ++depth;
                else if (Same_Text(t.text, "END") && depth > 0) --depth;
            }
        }
    }
    // The last statement needs no ";". After a trailing one `content` is still false, so nothing
    // is added.
    finish(sql.size());
    return out;
}

namespace {

// Words that begin an SQL statement of some engine; a statement that begins
// with any other word may be a stored-query call.
bool Begins_Statement(std::string_view word) {
    // EXEC and EXECUTE are absent on purpose of the call form: Parse_Stored_Call reads them as its
    // prefix, and listing them here would make it turn such calls away. A stored query that bears
    // one of these words as its name can still be called in brackets or after EXEC.
    static constexpr std::array<std::string_view, 58> kWords = {
        "SELECT", "INSERT", "UPDATE", "DELETE", "CREATE", "DROP", "ALTER", "WITH", "PRAGMA", "BEGIN",
        "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE", "LOCK", "SET", "VALUES", "EXPLAIN", "ANALYZE",
        "ANALYSE", "VACUUM", "REPLACE", "GRANT", "REVOKE", "TRUNCATE", "SHOW", "DECLARE", "COPY", "REINDEX",
        "ATTACH", "DETACH", "TABLE", "CALL", "DO", "MERGE", "START", "PREPARE", "DEALLOCATE", "LISTEN",
        "NOTIFY", "UNLISTEN", "DISCARD", "RESET", "COMMENT", "CLUSTER", "CHECKPOINT", "REFRESH", "ABORT",
        "FETCH", "MOVE", "CLOSE", "OPEN", "USE", "TRANSFORM", "PARAMETERS", "UPSERT", "SECURITY"};
    for (std::string_view k : kWords)
        if (Same_Text(word, k)) return true;
    return false;
}

// Takes off the outer quotes and halves each doubled one by copying the first and stepping over
// the second: 'it''s' becomes it's.
std::string Unquote_String(std::string_view literal) {
    std::string out;
    if (literal.size() < 2) return out;
    literal = literal.substr(1, literal.size() - 2);
    for (size_t i = 0; i < literal.size(); ++i) {
        out += literal[i];
        if (literal[i] == '\'' && i + 1 < literal.size() && literal[i + 1] == '\'') ++i;
    }
    return out;
}

std::string Unquote_Name(std::string_view name) {
    if (name.size() >= 2 && (name.front() == '[' || name.front() == '"' || name.front() == '`'))
        return std::string(name.substr(1, name.size() - 2));
    return std::string(name);
}

}  // namespace

// Returns nullopt for whatever is not a call, without raising an error, so a caller can try it on
// any statement. Two quick checks turn ordinary SQL away before the tokens are collected; after
// that the name, the optional wrapping and the argument list must account for every token. The
// name and values are copied, so the result does not depend on `statement` staying alive.
std::optional<Stored_Call> Parse_Stored_Call(std::string_view statement) {
    {
        // A statement that opens with a keyword's letters, the common case,
        // answers without the lexer.
        size_t i = 0;
        while (i < statement.size() && (statement[i] == ' ' || statement[i] == '\t' || statement[i] == '\r' ||
                                        statement[i] == '\n'))
            ++i;
        size_t end = i;
        while (end < statement.size() && std::isalpha(static_cast<unsigned char>(statement[end]))) ++end;
        // The letters must end at a blank, "(" or "*" to count as a keyword; otherwise a query
        // named "Update_Prices" would be taken for an UPDATE.
        const bool word_ends = end == statement.size() || statement[end] == ' ' || statement[end] == '\t' ||
                               statement[end] == '\r' || statement[end] == '\n' || statement[end] == '(' ||
                               statement[end] == '*';
        if (end > i && word_ends && Begins_Statement(statement.substr(i, end - i))) return std::nullopt;
    }
    {
        // Most statements begin with a keyword: answer those at once.
        Lexer first(statement, false);
        // Starting as Space makes an empty statement, like one of only comments, end the loop with
        // an insignificant token, which the tests below turn away.
        Token t{Token_Kind::Space, {}};
        while (first.Next(t) && !Significant(t)) {
        }
        if (t.kind == Token_Kind::Word && Begins_Statement(t.text)) return std::nullopt;
        if (t.kind != Token_Kind::Word && t.kind != Token_Kind::Name && !(t.kind == Token_Kind::Symbol && t.text == "{"))
            return std::nullopt;
    }
    std::vector<Token> tokens;
    {
        // This pass reads Jet dates, so that #03/10/2003# arrives as one argument; the check above
        // needed only the first token.
        Lexer lexer(statement, true);
        Token t;
        while (lexer.Next(t))
            if (Significant(t)) tokens.push_back(t);
    }
    size_t i = 0;
    // Gives null past the last token, so the tests below can look ahead without checking the count
    // first.
    auto at = [&](size_t k) -> const Token* { return k < tokens.size() ? &tokens[k] : nullptr; };
    auto is_symbol = [&](size_t k, std::string_view s) {
        return at(k) && at(k)->kind == Token_Kind::Symbol && at(k)->text == s;
    };
    bool odbc_escape = false;
    if (is_symbol(0, "{")) {
        if (!at(1) || at(1)->kind != Token_Kind::Word || !Same_Text(at(1)->text, "call")) return std::nullopt;
        odbc_escape = true;
        i = 2;
    } else if (at(0) && at(0)->kind == Token_Kind::Word &&
               (Same_Text(at(0)->text, "EXEC") || Same_Text(at(0)->text, "EXECUTE"))) {
        i = 1;
    }
    const Token* name = at(i);
    if (!name || (name->kind != Token_Kind::Word && name->kind != Token_Kind::Name)) return std::nullopt;
    if (i == 0 && name->kind == Token_Kind::Word && Begins_Statement(name->text)) return std::nullopt;
    Stored_Call call;
    call.name = Unquote_Name(name->text);
    ++i;

    size_t end = tokens.size();
    if (odbc_escape) {
        // From here `end` marks where the arguments stop. In "{call q(?, ?)}" there are 9 tokens:
        // the brace lowers `end` to 8, the parentheses narrow the range to 4 up to 7, and the loop
        // sees marker, comma, marker.
        if (!is_symbol(end - 1, "}")) return std::nullopt;
        --end;
    }
    if (i < end && is_symbol(i, "(")) {
        if (!is_symbol(end - 1, ")")) return std::nullopt;
        ++i;
        --end;
    }
    // Values and commas must alternate. Two values side by side, or two commas, mean that the text
    // is no call.
    bool expect_value = true;
    for (; i < end; ++i) {
        const Token& t = tokens[i];
        if (!expect_value) {
            if (t.kind != Token_Kind::Symbol || t.text != ",") return std::nullopt;
            expect_value = true;
            continue;
        }
        Call_Argument arg;
        bool negative = false;
        const Token* v = &t;
        // The lexer gives a sign as its own symbol, so it is joined to the number here and the
        // loop index moves past both. A sign before anything else reaches the default case and is
        // refused.
        if (v->kind == Token_Kind::Symbol && (v->text == "-" || v->text == "+") && i + 1 < end &&
            tokens[i + 1].kind == Token_Kind::Number) {
            negative = v->text == "-";
            v = &tokens[++i];
        }
        switch (v->kind) {
            case Token_Kind::Marker:
                arg.marker = true;
                break;
            case Token_Kind::Number: {
                const std::string text(v->text);
                char* stop = nullptr;
                // Without a point or exponent the number stays whole. The conversion must use up
                // the text: "12abc" stops at the "a" and is refused.
                if (text.find_first_of(".eE") == std::string::npos) {
                    const long long n = std::strtoll(text.c_str(), &stop, 10);
                    if (*stop) return std::nullopt;
                    arg.value = vb::Variant(negative ? -n : n);
                } else {
                    const double d = std::strtod(text.c_str(), &stop);
                    if (*stop) return std::nullopt;
                    arg.value = vb::Variant(negative ? -d : d);
                }
                break;
            }
            case Token_Kind::String:
                arg.value = vb::Variant(Unquote_String(v->text));
                break;
            // The "#" at each end is cut off before parsing, and the month is read first, so
            // #03/10/2003# means 10 March. A date that cannot be read makes the whole text no
            // call.
            case Token_Kind::Date: {
                vb::Date d;
                if (!vb::Try_Parse_Date(v->text.substr(1, v->text.size() - 2), d, vb::Date_Order::Month_First))
                    return std::nullopt;
                arg.value = vb::Variant(d);
                break;
            }
            // Only these three words are values; any other bare word shows that the text is not a
            // call.
            case Token_Kind::Word:
                if (Same_Text(v->text, "NULL")) arg.value = vb::Variant(vb::Null);
                else if (Same_Text(v->text, "TRUE")) arg.value = vb::Variant(true);
                else if (Same_Text(v->text, "FALSE")) arg.value = vb::Variant(false);
                else return std::nullopt;
                break;
            default:
                return std::nullopt;
        }
        call.arguments.push_back(std::move(arg));
        expect_value = false;
    }
    // With no arguments `expect_value` is still true, so the second condition is what lets
    // "qryName" and "qryName()" through.
    if (expect_value && !call.arguments.empty()) return std::nullopt;  // a trailing ","
    return call;
}

namespace {

// The month is tested before Days_In_Month is asked, so that function only gets months from 1 to
// 12.
bool Valid_Day(int y, int m, int d) {
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= vb::Days_In_Month(y, m);
}

}  // namespace

// The length is settled first, which keeps every fixed position read below inside the text. `out`
// is written only on success, so the caller's value survives a refusal.
bool Read_Iso_Date(std::string_view s, vb::Date& out, bool date_only) {
    if (s.size() != 19 && !(date_only && s.size() == 10)) return false;
    // Exactly `count` digits are required; a sign or blank is refused where a library conversion
    // might accept it.
    auto digits = [&](size_t at, size_t count, int& value) {
        value = 0;
        for (size_t k = at; k < at + count; ++k) {
            if (!Is_Digit(static_cast<unsigned char>(s[k]))) return false;
            value = value * 10 + (s[k] - '0');
        }
        return true;
    };
    int y, m, d, hh = 0, mm = 0, ss = 0;
    if (!digits(0, 4, y) || s[4] != '-' || !digits(5, 2, m) || s[7] != '-' || !digits(8, 2, d)) return false;
    if (s.size() == 19) {
        if (s[10] != ' ' || !digits(11, 2, hh) || s[13] != ':' || !digits(14, 2, mm) || s[16] != ':' ||
            !digits(17, 2, ss))
            return false;
    }
    // Hour 24 and second 60 are refused, so the time always stays below a full day.
    if (!Valid_Day(y, m, d) || hh > 23 || mm > 59 || ss > 59) return false;
    // Straight from the parts, not through DateSerial: this runs for every
    // date cell read.  Years before 100 keep DateSerial's reading.
    out = y >= 100 ? Date_Of_Parts(y, m, d, hh * 3600.0 + mm * 60.0 + ss) : vb::DateTime(y, m, d, hh, mm, ss);
    return true;
}

// Nothing is checked here: the caller passes a real calendar day and seconds from 0 to below
// 86400, since a larger value would run into a neighbouring day.
vb::Date Date_Of_Parts(int y, int m, int d, double seconds) {
    // The OLE date keeps the time, always positive, in the fraction:
    // -1.25 is 29 Dec 1899 06:00.
    const double day = static_cast<double>(vb::Day_Number(y, m, d));
    const double time = seconds / 86400.0;
    // Before day 0 the fraction is subtracted, to move away from zero: day -1 with 21600 seconds
    // is -1 - 0.25 = -1.25. Adding it would give -0.75, which has a whole part of 0 and so names
    // another day.
    return vb::Date(day < 0 ? day - time : day + time);
}

}  // namespace ado::sql
