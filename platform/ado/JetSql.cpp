// Rewriting Jet SQL for SQLite, token by token; literals, names and
// comments pass through untouched.
#include "JetSql.h"

#include <vector>

#include "Provider.h"
#include "SqlScan.h"
#include "../vb/Date.h"

namespace ado::jet {

namespace {

using sql::Token;
using sql::Token_Kind;
using sql::Same_Text;

// The token's kind counts as well as its spelling, so a text literal reading top is never taken
// for the keyword.
bool Is_Word(const Token& t, std::string_view w) { return t.kind == Token_Kind::Word && Same_Text(t.text, w); }
bool Is_Symbol(const Token& t, std::string_view s) { return t.kind == Token_Kind::Symbol && t.text == s; }
// Spaces and comments stay in the token list because they are copied to the output; only the
// look-ahead steps over them.
bool Significant(const Token& t) { return t.kind != Token_Kind::Space && t.kind != Token_Kind::Comment; }

// The message quotes the literal as written, its # marks included.
[[noreturn]] void Bad_Date(std::string_view literal) {
    throw ProviderFailure{{ProviderError{adErrStatementFailed,
                                         "Syntax error in date in query expression '" + std::string(literal) + "'.",
                                         "22007", 0}}};
}

std::string Iso_Literal(vb::Date d) { return "'" + vb::To_Iso_Text(d) + "'"; }

// Reads the whole statement into tokens first, since TOP, INTO and day offsets all need
// look-ahead. The tokens are views into the caller's text, which must outlive the rewriter.
class Rewriter {
public:
    explicit Rewriter(std::string_view text) {
        sql::Lexer lexer(text, true);
        Token t;
        while (lexer.Next(t)) tokens_.push_back(t);
    }

    Rewritten Run() {
        Rewritten out;
        // Must come before the loop, which leaves out the tokens marked here.
        Find_Into(out);
        std::vector<Pending_Limit> limits;
        int depth = 0;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (skip_.size() > i && skip_[i]) continue;
            const Token& t = tokens_[i];
            if (Is_Symbol(t, "(")) ++depth;
            if (Is_Symbol(t, ")")) {
                // Closed before the ")" is written and before depth drops, so a subquery's LIMIT
                // lands inside its own parentheses: (SELECT TOP 5 x FROM t) ends in "LIMIT 5)".
                Close_Limits(limits, depth, out.sql);
                --depth;
            }
            if (t.kind == Token_Kind::Date) {
                vb::Date d;
                // Month first whatever the locale: #3/4/2024# is 4 March.
                if (!vb::Try_Parse_Date(t.text.substr(1, t.text.size() - 2), d, vb::Date_Order::Month_First)) Bad_Date(t.text);
                double days = 0;
                const size_t after = Day_Offset(i + 1, days);
                if (after != 0) {
                    // The offset is worked out here because SQLite's + would turn the ISO text
                    // into its leading number: '2024-03-04' + 7 gives 2031. So #3/4/2024# + 7
                    // becomes the literal for 11 March.
                    d = vb::DateAdd("d", days, d);
                    i = after - 1;
                }
                out.sql += Iso_Literal(d);
                continue;
            }
            if (Is_Word(t, "DISTINCTROW")) {
                out.sql += "DISTINCT";
                continue;
            }
            if (Is_Word(t, "DateValue")) {
                const size_t open = Next_Significant(i + 1);
                if (open < tokens_.size() && Is_Symbol(tokens_[open], "(")) {
                    const size_t close = Matching(open);
                    double days = 0;
                    const size_t after = close < tokens_.size() ? Day_Offset(close + 1, days) : 0;
                    if (after != 0) {
                        // DateValue(x) + n: dates are text here, so add the days as dates.
                        out.sql += "DateAdd('d', " + Number_Text(days) + ", ";
                        // The call is rewritten by itself, so date literals within its argument
                        // are converted too. The span ends at the closing parenthesis, so the
                        // inner run finds no offset after it and does not recurse on the same
                        // call. DateValue(x) - 1 becomes DateAdd('d', -1, DateValue(x)).
                        Rewriter inner(Span(i, close + 1));
                        out.sql += inner.Run().sql;
                        out.sql += ")";
                        i = after - 1;
                        continue;
                    }
                }
            }
            if (Is_Word(t, "SELECT")) {
                out.sql += t.text;
                size_t k = Next_Significant(i + 1);
                if (k < tokens_.size() && (Is_Word(tokens_[k], "DISTINCT") || Is_Word(tokens_[k], "ALL") ||
                                           Is_Word(tokens_[k], "DISTINCTROW")))
                    k = Next_Significant(k + 1);
                if (k < tokens_.size() && Is_Word(tokens_[k], "TOP")) {
                    const size_t num = Next_Significant(k + 1);
                    if (num < tokens_.size() && tokens_[num].kind == Token_Kind::Number) {
                        const size_t pct = Next_Significant(num + 1);
                        // LIMIT takes no percentage, so TOP n PERCENT passes through as written.
                        if (!(pct < tokens_.size() && Is_Word(tokens_[pct], "PERCENT"))) {
                            // TOP stands at the front but LIMIT must follow ORDER BY, so the count
                            // waits until this SELECT's parenthesis or the statement ends.
                            limits.push_back(Pending_Limit{depth, std::string(tokens_[num].text)});
                            // Copy what stands between SELECT and TOP, drop "TOP n".
                            for (size_t j = i + 1; j < k; ++j) Emit(j, out.sql);
                            i = num;
                            continue;
                        }
                    }
                }
                continue;
            }
            out.sql += t.text;
        }
        // Closes whatever is still pending, at any depth.
        Close_Limits(limits, 0, out.sql, true);
        return out;
    }

private:
    // The depth is that of the SELECT itself, so the parentheses of a function call in its column
    // list, one level deeper, do not close it.
    struct Pending_Limit {
        int depth;
        std::string count;
    };

    // The original text of tokens from up to but not including to, gaps included. It works only
    // because the tokens point into one buffer; the range must not be empty.
    std::string_view Span(size_t from, size_t to) const {
        const char* begin = tokens_[from].text.data();
        const char* end = tokens_[to - 1].text.data() + tokens_[to - 1].text.size();
        return std::string_view(begin, static_cast<size_t>(end - begin));
    }

    // For tokens the main loop jumps over: DISTINCTROW before TOP still has to be converted.
    void Emit(size_t i, std::string& out) const {
        if (tokens_[i].kind == Token_Kind::Word && Same_Text(tokens_[i].text, "DISTINCTROW")) out += "DISTINCT";
        else out += tokens_[i].text;
    }

    size_t Next_Significant(size_t i) const {
        while (i < tokens_.size() && !Significant(tokens_[i])) ++i;
        return i;
    }

    // The opening parenthesis itself is counted, so the ")" that brings depth back to 0 is its
    // partner. Gives the token count when there is none.
    size_t Matching(size_t open) const {
        int depth = 0;
        for (size_t i = open; i < tokens_.size(); ++i) {
            if (Is_Symbol(tokens_[i], "(")) ++depth;
            else if (Is_Symbol(tokens_[i], ")") && --depth == 0) return i;
        }
        return tokens_.size();
    }

    // After a date: "+ n" or "- n" (n a number not followed by * or /).
    // Returns the index after n, or 0 when there is none.
    size_t Day_Offset(size_t i, double& days) const {
        const size_t sign = Next_Significant(i);
        if (sign >= tokens_.size() || !(Is_Symbol(tokens_[sign], "+") || Is_Symbol(tokens_[sign], "-"))) return 0;
        const size_t num = Next_Significant(sign + 1);
        if (num >= tokens_.size() || tokens_[num].kind != Token_Kind::Number) return 0;
        const size_t next = Next_Significant(num + 1);
        // In "+ 2 * 3" the product binds first, so taking the 2 alone would change the value.
        if (next < tokens_.size() && (Is_Symbol(tokens_[next], "*") || Is_Symbol(tokens_[next], "/"))) return 0;
        const std::string text(tokens_[num].text);
        char* stop = nullptr;
        const double value = std::strtod(text.c_str(), &stop);
        if (*stop) return 0;
        days = Is_Symbol(tokens_[sign], "-") ? -value : value;
        // At least 2 whenever an offset is found, so 0 is free to mean none.
        return num + 1;
    }

    // Whole values lose their decimals: 7.0 gives "7", 1.5 gives "1.500000".
    static std::string Number_Text(double d) {
        const long long whole = static_cast<long long>(d);
        if (static_cast<double>(whole) == d) return std::to_string(whole);
        return std::to_string(d);
    }

    void Close_Limits(std::vector<Pending_Limit>& limits, int depth, std::string& out, bool at_end = false) const {
        // The innermost SELECT was pushed last, so limits close from the back.
        while (!limits.empty() && (at_end || limits.back().depth >= depth)) {
            if (at_end) {
                // Before a closing ";" of the statement, if any.
                size_t end = out.size();
                // Only looks past trailing blanks for the ";" and removes nothing: "SELECT a FROM
                // t; " gets its LIMIT just before the semicolon.
                while (end > 0 && (out[end - 1] == ' ' || out[end - 1] == '\n' || out[end - 1] == '\r' ||
                                   out[end - 1] == '\t'))
                    --end;
                if (end > 0 && out[end - 1] == ';') {
                    out.insert(end - 1, " LIMIT " + limits.back().count);
                    limits.pop_back();
                    continue;
                }
            }
            out += " LIMIT " + limits.back().count;
            limits.pop_back();
        }
    }

    // SELECT ... INTO t FROM ...: at the outer level, INTO before FROM.
    void Find_Into(Rewritten& out) {
        // Only a statement that starts with SELECT qualifies, so INSERT INTO keeps its INTO.
        const size_t first = Next_Significant(0);
        if (first >= tokens_.size() || !Is_Word(tokens_[first], "SELECT")) return;
        int depth = 0;
        for (size_t i = first + 1; i < tokens_.size(); ++i) {
            const Token& t = tokens_[i];
            if (Is_Symbol(t, "(")) ++depth;
            else if (Is_Symbol(t, ")")) --depth;
            if (depth != 0) continue;
            if (Is_Word(t, "FROM")) return;
            if (Is_Word(t, "INTO")) {
                const size_t name = Next_Significant(i + 1);
                if (name >= tokens_.size() ||
                    (tokens_[name].kind != Token_Kind::Word && tokens_[name].kind != Token_Kind::Name))
                    return;
                out.into_table = std::string(tokens_[name].text);
                skip_.assign(tokens_.size(), false);
                // Drops INTO, the name and what lies between: SELECT a INTO t FROM b leaves SELECT
                // a FROM b, with t in into_table.
                for (size_t j = i; j <= name; ++j) skip_[j] = true;
                return;
            }
        }
    }

    std::vector<Token> tokens_;
    // Stays empty unless INTO was found, hence the size test in Run.
    std::vector<bool> skip_;
};

}  // namespace

// The result owns its strings, so the caller's text need only last for this call.
Rewritten Rewrite(std::string_view jet_sql) { return Rewriter(jet_sql).Run(); }

}  // namespace ado::jet
