// Parsing and evaluating the record selection.  A small recursive descent
// over the formula's text: Or binds loosest, then And, then Not.
#include "Selection_Formula.h"

#include <cctype>
#include <charconv>

#include "Report_Errors.h"
#include "Value_Compare.h"
#include "ado/SqlScan.h"

namespace reports {

// Turns the text into nodes with one method for each level of precedence; the _Expr methods return
// the index of the node for what they read. Indexes serve rather than pointers because nodes_ may
// reallocate as it grows. Example: {a} = 1 Or {b} = 2 And Not {c} = 3 adds the three comparisons
// as 0, 1 and 2, then Not as 3, And as 4 and Or as 5, which is the root.
class Selection_Formula::Parser {
public:
    Parser(std::string_view text, std::vector<Node>& nodes) : text_(text), nodes_(nodes) {}

    int Formula() {
        const int root = Or_Expr();
        Skip_Space();
        // Or_Expr stops at the first thing it cannot join, so leftover text, such as a stray ")",
        // has to be caught here or it would be ignored.
        if (pos_ < text_.size()) Fail("unexpected \"" + std::string(text_.substr(pos_, 12)) + "\"");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& fault) const {
        Raise_Report_Error(errFormula, "Selection_Formula",
                           "Error in the record selection at character " + std::to_string(pos_ + 1) + ": " + fault +
                               " (" + std::string(text_) + ")");
    }

    void Skip_Space() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    // A keyword (And, Or, Not) at the cursor, not part of a longer word.
    bool Keyword(std::string_view word) {
        // Only the spaces stay consumed when the word does not match, so the caller can try
        // something else at the same place.
        Skip_Space();
        if (pos_ + word.size() > text_.size()) return false;
        if (!ado::sql::Same_Text(text_.substr(pos_, word.size()), word)) return false;
        const size_t end = pos_ + word.size();
        // The keyword must not run on into a longer name: "Order" is not Or, while "Not(" is Not
        // followed by a parenthesis.
        if (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_'))
            return false;
        pos_ = end;
        return true;
    }

    int Add(Node node) {
        nodes_.push_back(std::move(node));
        return static_cast<int>(nodes_.size()) - 1;
    }

    // Operands of one level joined by its keyword, left to right.
    template <class Operand_Parser>
    int Joined(std::string_view keyword, Node::Kind kind, Operand_Parser operand) {
        int left = (this->*operand)();
        // Each round makes the tree so far the left child, so A And B And C becomes (A And B) And
        // C. Without the keyword the lone operand comes back and no node is added.
        while (Keyword(keyword)) {
            Node n;
            n.kind = kind;
            n.left = left;
            n.right = (this->*operand)();
            left = Add(std::move(n));
        }
        return left;
    }

    int Or_Expr() { return Joined("Or", Node::Kind::Or, &Parser::And_Expr); }
    int And_Expr() { return Joined("And", Node::Kind::And, &Parser::Not_Expr); }

    int Not_Expr() {
        if (Keyword("Not")) {
            Node n;
            n.kind = Node::Kind::Not;
            // Recursing here rather than into Or_Expr makes Not cover just the next comparison or
            // parenthesis, and lets Not Not stand.
            n.left = Not_Expr();
            return Add(std::move(n));
        }
        Skip_Space();
        // Parentheses add no node: they restart at the loosest level and hand back the inner root.
        // They enclose conditions, not single operands.
        if (pos_ < text_.size() && text_[pos_] == '(') {
            ++pos_;
            const int inner = Or_Expr();
            Skip_Space();
            if (pos_ >= text_.size() || text_[pos_] != ')') Fail("\")\" expected");
            ++pos_;
            return inner;
        }
        Node n;
        n.kind = Node::Kind::Compare;
        n.a = Operand_At();
        n.op = Operator();
        n.b = Operand_At();
        return Add(std::move(n));
    }

    Op Operator() {
        Skip_Space();
        auto take = [&](std::string_view s) {
            if (text_.substr(pos_, s.size()) != s) return false;
            pos_ += s.size();
            return true;
        };
        // The two-character operators go first: with "<" tried before "<=", the text "<= 5" would
        // leave "= 5" to be read as an operand.
        if (take("<>")) return Op::Ne;
        if (take("<=")) return Op::Le;
        if (take(">=")) return Op::Ge;
        if (take("=")) return Op::Eq;
        if (take("<")) return Op::Lt;
        if (take(">")) return Op::Gt;
        Fail("a comparison (=, <>, <, <=, >, >=) expected");
    }

    Operand Operand_At() {
        Skip_Space();
        if (pos_ >= text_.size()) Fail("a field, parameter or value expected");
        Operand o;
        const char c = text_[pos_];
        if (c == '{') {
            const size_t close = text_.find('}', pos_);
            if (close == std::string_view::npos) Fail("\"}\" expected");
            std::string_view inside = ado::sql::Trim(text_.substr(pos_ + 1, close - pos_ - 1));
            // The name is trimmed on both sides of the question mark, so { ? pLast } names the
            // parameter pLast.
            if (!inside.empty() && inside.front() == '?') {
                o.kind = Operand::Kind::Parameter;
                inside = ado::sql::Trim(inside.substr(1));
            } else {
                o.kind = Operand::Kind::Field;
            }
            if (inside.empty()) Fail("a name expected inside { }");
            o.name = std::string(inside);
            pos_ = close + 1;
        } else if (c == '"' || c == '\'') {
            std::string value;
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size()) Fail("the text has no closing quote");
                // Two quotes of the opening kind stand for one and the text goes on: 'it''s' gives
                // it's. A quote of the other kind is ordinary text.
                if (text_[pos_] == c) {
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == c) {
                        value += c;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                value += text_[pos_++];
            }
            o.value = vb::Variant(std::move(value));
        } else if (c == '#') {
            const size_t close = text_.find('#', pos_ + 1);
            if (close == std::string_view::npos) Fail("\"#\" expected");
            const std::string_view inside = ado::sql::Trim(text_.substr(pos_ + 1, close - pos_ - 1));
            vb::Date d;
            if (!ado::sql::Read_Iso_Date(inside, d, /*date_only=*/true)) Fail("a date is written #yyyy-mm-dd#");
            o.value = vb::Variant(d);
            pos_ = close + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
            // from_chars: the decimal point whatever the desktop's locale.
            double number = 0;
            const char* first = text_.data() + pos_;
            const auto [end, ec] = std::from_chars(first, text_.data() + text_.size(), number);
            // from_chars stops at the first character outside the number, so for "5)" the cursor
            // ends on the parenthesis. A minus is part of the literal; a leading plus is not read.
            if (ec != std::errc() || end == first) Fail("a number expected");
            pos_ += static_cast<size_t>(end - first);
            o.value = vb::Variant(number);
        } else {
            Fail("a field, parameter or value expected");
        }
        return o;
    }

    // The text and the nodes belong to the formula being built, which must outlive the parser.
    std::string_view text_;
    std::vector<Node>& nodes_;
    size_t pos_ = 0;
};

Selection_Formula Selection_Formula::Parse(std::string_view text) {
    Selection_Formula f;
    // Stored before parsing, since the parser views this string and not the caller's. A blank text
    // leaves root_ at -1, which Matches takes as true.
    f.text_ = std::string(ado::sql::Trim(text));
    if (f.text_.empty()) return f;
    Parser parser(f.text_, f.nodes_);
    f.root_ = parser.Formula();
    return f;
}

// In order of appearance; a name used twice is listed twice.
std::vector<std::string> Selection_Formula::Parameter_Names() const {
    std::vector<std::string> names;
    for (const Node& n : nodes_) {
        if (n.kind != Node::Kind::Compare) continue;
        for (const Operand* o : {&n.a, &n.b})
            if (o->kind == Operand::Kind::Parameter) names.push_back(o->name);
    }
    return names;
}

// An operand keeps its kind, so binding again with other parameter values overwrites the old ones.
// An error part way leaves the earlier operands bound.
void Selection_Formula::Bind(const Column_Of& column, const Value_Of& parameter) {
    for (Node& n : nodes_) {
        if (n.kind != Node::Kind::Compare) continue;
        for (Operand* o : {&n.a, &n.b}) {
            if (o->kind == Operand::Kind::Field) {
                o->column = column(o->name);
                if (o->column < 0)
                    Raise_Report_Error(errFormula, "Selection_Formula.Bind",
                                       "The record selection names the field {" + o->name +
                                           "}, which the report's query does not return.");
            } else if (o->kind == Operand::Kind::Parameter) {
                const vb::Variant* value = parameter(o->name);
                if (!value)
                    Raise_Report_Error(errNoParameterValue, "Selection_Formula.Bind",
                                       "The parameter " + o->name + " of the record selection has no value.");
                o->value = *value;
            }
        }
    }
}

const vb::Variant& Selection_Formula::Value(const Operand& o, const std::vector<vb::Variant>& row) const {
    // The column is -1 until Bind has run, so evaluating an unbound field would index outside the
    // row.
    if (o.kind == Operand::Kind::Field) return row[static_cast<size_t>(o.column)];
    return o.value;
}

bool Selection_Formula::Eval(int index, const std::vector<vb::Variant>& row) const {
    const Node& n = nodes_[static_cast<size_t>(index)];
    switch (n.kind) {
        case Node::Kind::Or: return Eval(n.left, row) || Eval(n.right, row);
        case Node::Kind::And: return Eval(n.left, row) && Eval(n.right, row);
        case Node::Kind::Not: return !Eval(n.left, row);
        case Node::Kind::Compare: break;
    }
    int order = 0;
    // When Compare_Values returns false, the comparison is false under every operator, <>
    // included; a Not around it then gives true.
    if (!Compare_Values(Value(n.a, row), Value(n.b, row), order)) return false;
    switch (n.op) {
        case Op::Eq: return order == 0;
        case Op::Ne: return order != 0;
        case Op::Lt: return order < 0;
        case Op::Le: return order <= 0;
        case Op::Gt: return order > 0;
        case Op::Ge: return order >= 0;
    }
    return false;
}

bool Selection_Formula::Matches(const std::vector<vb::Variant>& row) const {
    return root_ < 0 || Eval(root_, row);
}

}  // namespace reports
