// The parts of a run that need no database: record selection, query
// binding, sort field texts, parameter values, item texts and delimited
// lines.
#include <gtest/gtest.h>

#include <map>

#include "Report_Test_Support.h"
#include "reports/Delimited_Writer.h"
#include "reports/Item_Text.h"
#include "reports/ParameterField.h"
#include "reports/Query_Binder.h"
#include "reports/Report_Errors.h"
#include "reports/Selection_Formula.h"
#include "reports/Sort_Fields.h"
#include "vb/Date.h"

namespace {

using reports::Selection_Formula;
using reports_test::Error_Of;

// Columns: Name, Hours, Day, Note (Null in the second row).
const std::vector<std::string> Columns = {"Name", "Hours", "Day", "Note"};
// Hours in the third row is the text "12", so the comparisons below also cover a number stored as
// text.
const std::vector<std::vector<vb::Variant>> Rows = {
    {vb::Variant("Alpha"), vb::Variant(8), vb::Variant(vb::DateSerial(2001, 3, 5)), vb::Variant("x")},
    {vb::Variant("beta"), vb::Variant(4.5), vb::Variant(vb::DateSerial(2001, 3, 7)), vb::Variant(vb::Null)},
    {vb::Variant("Gamma"), vb::Variant("12"), vb::Variant(vb::DateSerial(2001, 3, 12)), vb::Variant("O'Neil")},
};

// Parses, binds and runs the formula over Rows, and returns the first letter of each matching Name
// in row order: "AG" means the first and third rows matched.
std::string Matching(const std::string& formula, const std::map<std::string, vb::Variant>& params = {}) {
    Selection_Formula f = Selection_Formula::Parse(formula);
    // Binding comes before Matches and takes two lookups: a field name to its column index, and a
    // parameter name to its value. The value pointers lead into `params`, which outlives `f`.
    f.Bind(
        [](std::string_view field) {
            for (size_t i = 0; i < Columns.size(); ++i)
                if (field == Columns[i] || field == "tblHours." + Columns[i]) return static_cast<int>(i);
            // -1 stands for an unknown field; the {Missing} case below expects it to end in
            // errFormula.
            return -1;
        },
        [&](std::string_view name) -> const vb::Variant* {
            const auto it = params.find(std::string(name));
            return it == params.end() ? nullptr : &it->second;
        });
    std::string out;
    for (const auto& row : Rows)
        if (f.Matches(row)) out += row[0].String().substr(0, 1);
    return out;
}

// A comparison with Null is false, and Not turns that into true, so `Not {Note} = "x"` selects
// beta, whose Note is Null. The precedence case gives "AG" because And is taken first; taking Or
// first would select nothing, as no Hours exceeds 100.
TEST(SelectionFormula, SelectsTheRowsItsComparisonsAnswer) {
    struct Case {
        const char* formula;
        const char* rows;
    } const cases[] = {
        {"", "AbG"},
        {"{Hours} = 8", "A"},
        {"{Hours} > 4.5", "AG"},                           // "12" reads as a number
        {"{Hours} >= 4.5 And {Hours} < 10", "Ab"},
        {"{Name} = \"BETA\"", "b"},                        // texts without regard to case
        {"{Name} <> 'alpha'", "bG"},
        {"{Name} = 'O''Neil' Or {Note} = \"O'Neil\"", "G"},
        {"{Day} >= #2001-03-05# And {Day} < #2001-03-12#", "Ab"},
        {"{Day} = #2001-03-07 00:00:00#", "b"},
        {"{Note} = \"x\" Or {Note} <> \"x\"", "AG"},      // Null answers no comparison
        {"Not {Note} = \"x\"", "bG"},
        {"Not ({Hours} > 5 Or {Name} = 'beta')", ""},
        {"({Hours} > 5 Or {Name} = 'beta') And {Day} < #2001-03-10#", "Ab"},
        {"{Hours} > 5 or {Name} = 'beta' and {Hours} > 100", "AG"},  // And binds tighter
        {"{tblHours.Hours} <= -1", ""},
        {"{Hours} > {?pMin}", "AG"},
        {"{Name} = {?pName}", "A"},
        {"{Hours} = {Hours}", "AbG"},
    };
    // With pMin at 5 the Hours 8 and 12 pass and 4.5 does not; pName differs from "Alpha" only in
    // case and still matches it.
    const std::map<std::string, vb::Variant> params = {{"pMin", vb::Variant(5)}, {"pName", vb::Variant("alpha")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(Matching(c.formula, params), c.rows);
    }
}

TEST(SelectionFormula, RefusesWhatItCannotRead) {
    // Each of these must already fail in Parse, with no fields or parameters bound, and the
    // message must give the position of the fault.
    for (const char* bad : {"{Hours}", "{Hours} = ", "{Hours} == 5", "({Hours} = 5", "{Hours = 5", "{} = 1",
                            "{Name} = 'open", "{Day} = #05/03/2001#", "{Hours} = 5 extra", "And {Hours} = 5"}) {
        SCOPED_TRACE(bad);
        const vb::Error e = Error_Of([&] { Selection_Formula::Parse(bad); });
        EXPECT_EQ(e.number, reports::errFormula);
        EXPECT_NE(e.description.find("at character"), std::string::npos);
    }
    // These two are well formed, so Parse accepts them; they fail only when their names are looked
    // up, and an unknown field and a parameter without a value raise different errors.
    EXPECT_EQ(Error_Of([] { Matching("{Missing} = 1"); }).number, reports::errFormula);
    EXPECT_EQ(Error_Of([] { Matching("{Hours} = {?pNone}"); }).number, reports::errNoParameterValue);
}

TEST(QueryBinder, MarkersBecomeBoundParametersOutsideLiterals) {
    const std::map<std::string, vb::Variant> values = {
        {"pID", vb::Variant(7.0)}, {"pName", vb::Variant("x'; DROP TABLE t; --")}, {"pRate", vb::Variant(2.5)}};
    const auto value_of = [&](std::string_view name) -> const vb::Variant* {
        const auto it = values.find(std::string(name));
        return it == values.end() ? nullptr : &it->second;
    };
    // The markers inside the single quotes, the double quotes and the line comment stay as they
    // are, and so does `{ ?pName }`, whose inner blanks keep it from being a marker. That leaves
    // three to bind: pID, pRate and pID again.
    const reports::Bound_Query q = reports::Bind_Query(
        "SELECT '{?pID}' AS t, \"{?pID}\" FROM x -- {?pID}\nWHERE ID = {?pID} AND Name = { ?pName } "
        "AND Rate < {?pRate} OR ID = {?pID}",
        value_of);
    EXPECT_EQ(q.sql,
              "SELECT '{?pID}' AS t, \"{?pID}\" FROM x -- {?pID}\nWHERE ID = ? AND Name = { ?pName } "
              "AND Rate < ? OR ID = ?");
    // Each ? takes its own parameter in the order of the text, so pID, used twice, is bound twice:
    // 7, 2.5, 7.
    ASSERT_EQ(q.parameters.size(), 3u);
    EXPECT_EQ(q.parameters[0].Type, ado::adInteger);  // a whole number binds as Long
    EXPECT_EQ(q.parameters[0].Value, vb::Variant(7));
    EXPECT_EQ(q.parameters[1].Type, ado::adDouble);
    // Names come in order of appearance, and the quoted z is skipped.
    EXPECT_EQ(reports::Query_Parameter_Names("a {?x} b {?y_2} '{?z}'"), (std::vector<std::string>{"x", "y_2"}));
    // A text value is bound, never pasted.
    const reports::Bound_Query named = reports::Bind_Query("SELECT 1 WHERE Name = {?pName}", value_of);
    EXPECT_EQ(named.sql, "SELECT 1 WHERE Name = ?");
    EXPECT_EQ(named.parameters[0].Type, ado::adVarChar);
    // The quote and the SQL after it arrive unchanged inside the value, while the statement holds
    // only a ?.
    EXPECT_EQ(named.parameters[0].Value, vb::Variant("x'; DROP TABLE t; --"));
    // A marker without a value stops the binding, and the message names the parameter.
    const vb::Error e = Error_Of([&] { reports::Bind_Query("SELECT {?pOther}", value_of); });
    EXPECT_EQ(e.number, reports::errNoParameterValue);
    EXPECT_NE(e.description.find("pOther"), std::string::npos);
}

TEST(SortFields, ReadAndWriteTheEngineTexts) {
    // The list starts with one field whose flag is false, which reads back as "+". Added texts go
    // behind it, and a text without a sign counts as "+".
    reports::Sort_Fields sort({{"LineNum", false}});
    sort.Add("-{tblHours.Name}");
    sort.Add(" + { Hours } ");
    sort.Add("Day");
    ASSERT_EQ(sort.Count(), 4);
    // Positions count from 1. Item gives the normal form, so the blanks in " + { Hours } " are
    // gone when it is read back.
    EXPECT_EQ(sort.Item(1), "+{LineNum}");
    EXPECT_EQ(sort.Item(2), "-{tblHours.Name}");
    EXPECT_EQ(sort.Item(3), "+{Hours}");
    // Deleting the first entry moves the others up by one, so the Name field is now at 1.
    sort.Delete(1);
    EXPECT_EQ(sort.Item(1), "-{tblHours.Name}");
    EXPECT_EQ(Error_Of([&] { sort.Item(9); }).number, vb::vbErrSubscriptOutOfRange);
    // A name with other characters in it, or a sign with no name, is refused when it is added.
    EXPECT_EQ(Error_Of([&] { sort.Add("{Name; DROP}"); }).number, reports::errFormula);
    EXPECT_EQ(Error_Of([&] { sort.Add("-"); }).number, reports::errFormula);
    sort.Clear();
    EXPECT_EQ(sort.Count(), 0);
}

TEST(ParameterField, KeepsTheDeclaredTypeAndRefusesWhatDoesNotFit) {
    reports::ParameterField number({"pID", reports::Parameter_Type::Number, false, {}});
    // Without a default and before any value is set there is no current value, and the result is
    // nullptr.
    EXPECT_EQ(number.Current_Value(), nullptr);
    // The declared type decides what is stored, not the kind passed with the value: the text "17"
    // becomes the number 17.
    number.SetCurrentValue(vb::Variant("17"), reports::crTextParameter);
    EXPECT_EQ(*number.Current_Value(), vb::Variant(17.0));
    number.SetCurrentValue(vb::Variant(5), reports::crNumberParameter);
    EXPECT_EQ(*number.Current_Value(), vb::Variant(5.0));
    // Two different refusals: "abc" cannot become a number, while 1 could, but is turned down for
    // the kind 8 passed with it.
    EXPECT_EQ(Error_Of([&] { number.SetCurrentValue(vb::Variant("abc"), 7); }).number, vb::vbErrTypeMismatch);
    EXPECT_EQ(Error_Of([&] { number.SetCurrentValue(vb::Variant(1), 8); }).number, vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(*number.Current_Value(), vb::Variant(5.0));  // a refused value changes nothing

    reports::ParameterField text({"pName", reports::Parameter_Type::Text, true, vb::Variant("Any")});
    EXPECT_EQ(*text.Current_Value(), vb::Variant("Any"));  // the template's default
    text.SetCurrentValue(vb::Variant(2.5), reports::crNumberParameter);
    // The conversion works the other way too: a number given to a text parameter is kept as its
    // text.
    EXPECT_EQ(*text.Current_Value(), vb::Variant("2.5"));
}

TEST(ItemText, MinutesFormatsAndPlainValues) {
    reports::Item minutes;
    minutes.minutes = true;
    // 450 minutes are 7 * 60 + 30. Hours do not roll over into days, so 2250 gives 37:30, and a
    // negative total carries its sign in front of the hours.
    EXPECT_EQ(reports::Item_Text(minutes, vb::Variant(450)), "07:30");
    EXPECT_EQ(reports::Item_Text(minutes, vb::Variant(2250.0)), "37:30");
    // Zero minutes print as nothing, just as Null does.
    EXPECT_EQ(reports::Item_Text(minutes, vb::Variant(0)), "");
    EXPECT_EQ(reports::Item_Text(minutes, vb::Variant(-90)), "-01:30");
    EXPECT_EQ(reports::Item_Text(minutes, vb::Variant(vb::Null)), "");
    reports::Item dated;
    dated.format = "dd mmm yyyy";
    EXPECT_EQ(reports::Item_Text(dated, vb::Variant(vb::DateSerial(2001, 3, 5))), "05 Mar 2001");
    reports::Item plain;
    EXPECT_EQ(reports::Item_Text(plain, vb::Variant(12.5)), "12.5");
    EXPECT_EQ(reports::Item_Text(plain, vb::Variant("text")), "text");
}

TEST(DelimitedWriter, QuotesAsRfc4180AndTheWizardsOtherForms) {
    const std::vector<std::string> fields = {"plain", "with,comma", "say \"hi\"", "two\r\nlines", ""};
    // Only fields holding the separator, a quote or a line break are quoted, and inner quotes are
    // doubled. The empty last field leaves just its separator before the line end.
    EXPECT_EQ(reports::Delimited_Writer().Line(fields),
              "plain,\"with,comma\",\"say \"\"hi\"\"\",\"two\r\nlines\",\r\n");
    // What needs quoting follows the separator: with a tab, the comma in "a,b" is plain text.
    EXPECT_EQ(reports::Delimited_Writer('\t').Line({"a,b", "c\td"}), "a,b\t\"c\td\"\r\n");
    // With the third argument true every field is quoted, even x, and the doubling applies to the
    // chosen quote character.
    EXPECT_EQ(reports::Delimited_Writer(';', '\'', true).Line({"it's", "x"}), "'it''s';'x'\r\n");
    // Without a quote character of its own a field that needs it still gets
    // double quotes, so nothing shifts or is lost.
    EXPECT_EQ(reports::Delimited_Writer('|', reports::Delimited_Writer::No_Quote).Line({"a|b", "\"c\"", "d'e"}),
              "\"a|b\"|\"\"\"c\"\"\"|d'e\r\n");
}

}  // namespace
