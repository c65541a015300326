// The record selection: comparisons of fields with literals, parameters or
// other fields, joined by And, Or and Not with parentheses, applied to the
// fetched rows in memory.
//
//   {OverTime} = "Y" And ({Monday} > 0 Or {LineNum} <= {?pLast})
//
// Fields are written {Field} or {table.Field}, parameters {?name}; literals
// are numbers, "texts" or 'texts' (a doubled quote inside), dates
// #yyyy-mm-dd# or #yyyy-mm-dd hh:mm:ss#.  The operators are = <> < <= > >=.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vb/Variant.h"

namespace reports {

class Selection_Formula {
public:
    Selection_Formula() = default;  // selects every row

    // Error 20515 naming the place and the fault when the text is no formula.
    static Selection_Formula Parse(std::string_view text);

    bool Empty() const { return root_ < 0; }
    const std::string& Text() const { return text_; }
    std::vector<std::string> Parameter_Names() const;

    // Ties field names to the row's columns and parameters to their values
    // (both looked up by the callers).  20515 for a field the rows do not
    // hold, 20553 for a parameter without a value.
    using Column_Of = std::function<int(std::string_view field)>;  // -1: none
    using Value_Of = std::function<const vb::Variant*(std::string_view parameter)>;  // nullptr: none
    void Bind(const Column_Of& column, const Value_Of& parameter);

    // Bound first.
    bool Matches(const std::vector<vb::Variant>& row) const;

private:
    struct Operand {
        enum class Kind { Field, Parameter, Literal } kind = Kind::Literal;
        std::string name;
        vb::Variant value;
        int column = -1;
    };
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
    struct Node {
        enum class Kind { Or, And, Not, Compare } kind = Kind::Compare;
        int left = -1, right = -1;
        Op op = Op::Eq;
        Operand a, b;
    };
    class Parser;

    bool Eval(int node, const std::vector<vb::Variant>& row) const;
    const vb::Variant& Value(const Operand& o, const std::vector<vb::Variant>& row) const;

    std::string text_;
    std::vector<Node> nodes_;
    int root_ = -1;
};

}  // namespace reports
