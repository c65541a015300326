// The budget manager's set-up and new values: the distinct ids of the
// week's lines, the new entries sorted and summed per id, the shape of the
// arrays and the errors of bad texts.
#include <gtest/gtest.h>

#include <charconv>

#include "services/timesheets/BudgetManager_Common.h"
#include "services/timesheets/tests/Budget_Fixture.h"
#include "vb/Convert.h"

namespace budget_test {
namespace {

using M = clsTS_Budget_Manager;

// Builds an array of one field with the ids in rows 1 to n. Row 0 exists as well but stays blank,
// hence the count up before each write.
Budget_Array Ids(std::initializer_list<std::string> ids) {
    Budget_Array array(1, static_cast<long>(ids.size()));
    long r = 0;
    for (const std::string& id : ids) array(1, ++r) = id;
    return array;
}

// The first index is the field and the second the row, both counted from 0 although the data
// starts at 1. An array never given a size raises even when asked for its bounds, which sets it
// apart from one with 0 rows.
TEST(Budget_Array, BoundsAreThoseOfADynamicArray) {
    Budget_Array never;
    EXPECT_EQ(vb::vbErrSubscriptOutOfRange, Error_Of([&] { (void)never.UBound2(); }).number);
    EXPECT_EQ(vb::vbErrSubscriptOutOfRange, Error_Of([&] { (void)never(1, 1); }).number);

    Budget_Array a = Budget_Array::Of_Rows(4, {{"1", "2"}, {"3"}});
    EXPECT_EQ(4, a.UBound1());
    EXPECT_EQ(2, a.UBound2());
    EXPECT_EQ("", a(0, 0));
    EXPECT_EQ("2", a(2, 1));
    EXPECT_EQ(vb::vbErrSubscriptOutOfRange, Error_Of([&] { (void)a(5, 1); }).number);
    EXPECT_EQ(vb::vbErrSubscriptOutOfRange, Error_Of([&] { (void)a(1, 3); }).number);

    // Growing keeps the rows and fills the new ones with blank texts; shrinking drops the rows
    // past the new bound. Field starts at row 1, so a single text is left.
    a.ReDim_Preserve(30);
    EXPECT_EQ("3", a(1, 2));
    EXPECT_EQ("", a(1, 30));
    a.ReDim_Preserve(1);
    EXPECT_EQ((std::vector<std::string>{"1"}), a.Field(1));
}

// The arrays' texts read as numbers give exactly what the general
// conversions give, on the short texts read digit by digit and on the
// long or odd ones that go the general way.
TEST(Budget_Numbers, TextsReadAsTheGeneralConversionReadsThem) {
    // The list mixes plain decimals with texts at the edges: 15 digits and more, leading zeros, a
    // negative zero, an exponent, a leading blank, a point without decimals and a comma.
    for (const std::string text :
         {"0", "-0", "7", "-420", "007", "15.5", "0.1", "0.3", "-45.75", "2.675", "123456789012345",
          "99999999999999.9", "0.000000000000001", "1234567890123456", "12345678901234567890.5", "1e5", " 12",
          "5.", "-", "1,5"}) {
        double expected = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        // The standard parser is the yardstick only where it reads the text to its end. "1,5"
        // stops at the comma and " 12" fails on the blank, so those go to the general conversion,
        // as does anything with an exponent.
        const bool plain = error == std::errc() && end == text.data() + text.size() && text.find_first_of("e ") ==
                                                                                            std::string::npos;
        if (!plain) {
            // Whether the general conversion takes such a text is left open. If it raises, Number
            // must raise the same error and there is no value to compare; if not, its result
            // becomes the expected one.
            const vb::Error general = Error_Of([&] { expected = vb::CDbl(vb::Variant(text)); });
            if (general.number) {
                EXPECT_EQ(general.number, Error_Of([&] { (void)budget::Number(text); }).number) << text;
                continue;
            }
        }
        const double read = budget::Number(text);
        EXPECT_EQ(expected, read) << text;
        // 0 and -0 compare as equal, so the sign of "-0" needs a check of its own.
        EXPECT_EQ(std::signbit(expected), std::signbit(read)) << text;
    }
    // The list ends with the two limits of a 32-bit Long. One past the upper limit must overflow,
    // even on a platform whose own long is wider and could hold it.
    for (const std::string text : {"0", "-5", "007", "123456789", "-999999999", "2147483647", "-2147483648"}) {
        long expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        EXPECT_EQ(expected, budget::Whole(text)) << text;
    }
    EXPECT_EQ(vb::vbErrOverflow, Error_Of([&] { (void)budget::Whole("2147483648"); }).number);
    EXPECT_EQ(vb::vbErrTypeMismatch, Error_Of([&] { (void)budget::Whole("x"); }).number);
}

// Only clients are stored, and only client 3 has totals other than the ones it was added with. Ids
// looked up at the other levels therefore find no row, which the tests use to tell a missing row
// from a total of 0.
class Budget_Setup : public Budget_Test {
protected:
    void SetUp() override {
        Budget_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (long c : {1, 3, 5}) Add(M::Client, c, "Client " + std::to_string(c));
        Set_Totals(M::Client, 3, 12.5, 4, 90);
    }
    M manager;
};

TEST_P(Budget_Setup, KeepsTheDistinctIdsAscendingAndLeavesTheCallersArrays) {
    const Budget_Array clients = Ids({"5", "3", "5", "1"});
    const Budget_Array others = Ids({"7", "7", "7", "7"});
    manager.Budget_Do_Setup(4, clients, others, others, others);

    // The ids 5, 3, 5, 1 come out sorted by value with the second 5 dropped, while the array
    // passed in keeps its order and its repeats.
    EXPECT_EQ((std::vector<std::string>{"1", "3", "5"}), manager.State(M::Client).IDs.Field(1));
    EXPECT_EQ((std::vector<std::string>{"7"}), manager.State(M::Task).IDs.Field(1));
    EXPECT_EQ((std::vector<std::string>{"5", "3", "5", "1"}), clients.Field(1));
    // Their running totals, read at the same time; id 7 has no row at all.
    const Budget_Array& totals = manager.State(M::Client).Totals;
    // The totals follow the order of the distinct ids, so row 2 is client 3. Client 1 has a row
    // with "0", whereas id 7, which is stored nowhere, gets no row at all.
    ASSERT_EQ(3, totals.UBound2());
    EXPECT_EQ("3", totals(1, 2));
    EXPECT_EQ("12.5", totals(2, 2));
    EXPECT_EQ("4", totals(3, 2));
    EXPECT_EQ("90", totals(4, 2));
    EXPECT_EQ("0", totals(2, 1));
    EXPECT_EQ(0, manager.State(M::Task).Totals.UBound2());
}

// The arrays must still be given their bounds when there are no lines. UBound2 then answers 0 and
// a loop over the rows does nothing; without bounds it would raise.
TEST_P(Budget_Setup, NoLinesGiveEmptyArrays) {
    const Budget_Array none(1, 0);
    manager.Budget_Do_Setup(0, none, none, none, none);
    for (Level level : kAllLevels) {
        EXPECT_EQ(0, manager.State(level).IDs.UBound2());
        EXPECT_EQ(0, manager.State(level).Totals.UBound2());
        EXPECT_EQ(4, manager.State(level).Totals.UBound1());
    }
}

TEST_P(Budget_Setup, RowsPastTheCountAreFilteredButNotSorted) {
    // Rows 1-2 sorted (3, 1 -> 1, 3); rows 3-4 (2, 2) only lose the repeat.
    manager.Budget_Do_Setup(2, Ids({"3", "1", "2", "2"}), Ids({"1", "1"}), Ids({"1", "1"}), Ids({"1", "1"}));
    // The 2 is kept where it is first met, behind the 3. The ids are thus ascending only when the
    // count covers every row of the array.
    EXPECT_EQ((std::vector<std::string>{"1", "3", "2"}), manager.State(M::Client).IDs.Field(1));
}

TEST_P(Budget_Setup, AnIdThatIsNoNumberIsATypeMismatchFromTheSort) {
    const vb::Error e = Error_Of([&] { manager.Budget_Do_Setup(2, Ids({"1", "x"}), Ids({"1", "1"}), Ids({"1", "1"}), Ids({"1", "1"})); });
    EXPECT_EQ(vb::vbErrTypeMismatch, e.number);
    // Each method the error passes through adds its name at the end, so the source reads from the
    // sort outwards to the method that was called.
    EXPECT_TRUE(Ends_With(e.source, ".clsTimesheets_Budgets_Manager.ID_Selection_Sort"
                                    ".clsTimesheets_Budgets_Manager.Budget_Do_Setup"))
        << e.source;
}

// ---- new values ----

// The swap-by-swap selection sort the arrays have always had, for the sort
// to be held against: a moved row's id is written anew as a whole number,
// and a swap can reorder rows of equal ids.
void Swapping_Sort(Budget_Array& rows, long first, long last, int last_field) {
    // Pass i looks for the smallest id from row i on and puts it there, so the rows above i are
    // already final. The last row needs no pass, and with first equal to last the loop does not
    // run.
    for (long i = first; i <= last - 1; ++i) {
        // Ids are compared as numbers, and a later row replaces the minimum only when it is
        // strictly smaller. Among equal ids the first one found is taken.
        long minimum = budget::Whole(rows(1, i)), minimum_row = i;
        for (long j = i + 1; j <= last; ++j)
            if (budget::Whole(rows(1, j)) < minimum) {
                minimum = budget::Whole(rows(1, j));
                minimum_row = j;
            }
        // A row already in its place keeps its id text as it is. With 5, 03, 007 the first pass
        // gives 3, 5, 007: the 03 moved and was written anew, the 007 never did.
        if (minimum_row == i) continue;
        // The id does not go through the swap below: the displaced row takes its text along, and
        // the minimum comes back from the number. The order of these writes matters, as row i's
        // text must be copied before it is overwritten.
        rows(1, minimum_row) = rows(1, i);
        // The swap sends row i to wherever the minimum was, which can carry it past a row of the
        // same id: 5a, 5b, 1 becomes 1, 5b, 5a.
        for (int f = 2; f <= last_field; ++f) std::swap(rows(f, i), rows(f, minimum_row));
        rows(1, i) = std::to_string(minimum);
    }
}

TEST(Budget_Sort, LeavesEveryRowWhereTheSwapsLeaveIt) {
    struct Case {
        std::vector<std::string> ids;
        long first, last;
    };
    // Each case gives the ids and the range to sort. In the one sorted from row 2 to 4, the ids 9,
    // 8, 7, 6, 5, 4 must become 9, 6, 7, 8, 5, 4, with the rows outside the range left alone.
    const Case cases[] = {
        {{"1", "2", "3"}, 1, 3},                      // in order: nothing moves
        {{"5", "4", "3", "2", "1"}, 1, 5},            // reversed
        {{"5", "3", "5", "3", "1", "5"}, 1, 6},       // equal ids change order
        {{"5", "03", "007"}, 1, 3},                   // a moved minimum written anew, the rest as it was
        {{"07", "7", "007", "2", "7"}, 1, 5},
        {{"9", "8", "7", "6", "5", "4"}, 2, 4},       // only the rows asked for
        {{"4"}, 1, 1},
        {{"3", "1", "2", "1", "3", "2", "1"}, 1, 7},
    };
    for (const Case& c : cases) {
        Budget_Array rows(5, static_cast<long>(c.ids.size()));
        for (long r = 1; r <= rows.UBound2(); ++r) {
            rows(1, r) = c.ids[static_cast<size_t>(r - 1)];
            // Every field is marked with the row it started in, so two rows of the same id that
            // end up the wrong way round still show as a difference.
            for (int f = 2; f <= 5; ++f) rows(f, r) = "row " + std::to_string(r) + " field " + std::to_string(f);
        }
        Budget_Array expected = rows;
        Swapping_Sort(expected, c.first, c.last, 5);
        budget::Selection_Sort_Rows(rows, c.first, c.last, 5);
        EXPECT_EQ(expected, rows) << testing::PrintToString(c.ids);
    }
}

// Entries of one level: id, charge, cost, minutes, date.
Budget_Array Entries(std::initializer_list<std::vector<std::string>> rows) { return Budget_Array::Of_Rows(5, rows); }

// One array serves all four levels, so the sorted entries can be read from the clients and the
// sums from the tasks. The second entry has the lowest id and must come first in both.
TEST_P(Budget_Setup, SortsTheEntriesAndSumsThemPerId) {
    const Budget_Array entries = Entries({{"7", "10.00", "4", "60", "2003 03 10 00:00:00"},
                                          {"3", "20.00", "8", "120", "2003 03 11 00:00:00"},
                                          {"7", "5.50", "2", "30", "2003 03 12 00:00:00"}});
    manager.Budget_Generate_New_Values(3, entries, entries, entries, entries);

    const Budget_Array& sorted = manager.State(M::Client).TS_NewValues;
    EXPECT_EQ((std::vector<std::string>{"3", "7", "7"}), sorted.Field(1));
    EXPECT_EQ("2003 03 11 00:00:00", sorted(5, 1));  // the fields move with their id
    const Budget_Array& summary = manager.State(M::Task).Summary_NewValues;
    // The three entries make two groups. The summary has four fields because the date, field 5 of
    // an entry, means nothing for a sum over several days.
    ASSERT_EQ(2, summary.UBound2());
    EXPECT_EQ(4, summary.UBound1());
    // A single entry keeps its texts; a group's sums are number texts.
    EXPECT_EQ((std::vector<std::string>{"3", "20.00", "8", "120"}),
              (std::vector<std::string>{summary(1, 1), summary(2, 1), summary(3, 1), summary(4, 1)}));
    // The two entries of id 7 add up to 10.00 + 5.50 = 15.5, 4 + 2 = 6 and 60 + 30 = 90. The
    // trailing zero goes, since the sum is written from a number.
    EXPECT_EQ((std::vector<std::string>{"7", "15.5", "6", "90"}),
              (std::vector<std::string>{summary(1, 2), summary(2, 2), summary(3, 2), summary(4, 2)}));
    EXPECT_EQ((std::vector<std::string>{"7", "3", "7"}), entries.Field(1));  // the caller's array as it was
}

// Adding 123456.78 and 0.01 as doubles can leave a tiny remainder far behind the point. VB writes
// a Double with at most 15 significant digits, which hides it, and the sums must come out the same
// way.
TEST_P(Budget_Setup, SumsAreWrittenAsVbWritesNumbers) {
    const Budget_Array entries =
        Entries({{"4", "123456.78", "1", "1", "2003 03 10 00:00:00"}, {"4", "0.01", "2", "2", "2003 03 11 00:00:00"}});
    manager.Budget_Generate_New_Values(2, entries, entries, entries, entries);
    EXPECT_EQ("123456.79", manager.State(M::Phase).Summary_NewValues(2, 1));
}

// A count of 1 still takes all three rows: id 2 stands in the first and the last, and its 10 + 30
// = 40 minutes are there in row 2. The date is only carried along, so a text like "d" does no
// harm.
TEST_P(Budget_Setup, TheCountOnlyChoosesBetweenNoEntriesAndAll) {
    const Budget_Array three = Entries({{"2", "1", "1", "10", "d"}, {"1", "1", "1", "20", "d"}, {"2", "1", "1", "30", "d"}});
    manager.Budget_Generate_New_Values(1, three, three, three, three);
    EXPECT_EQ(2, manager.State(M::Client).Summary_NewValues.UBound2());
    EXPECT_EQ("40", manager.State(M::Client).Summary_NewValues(4, 2));

    // With a count of 0 the entries passed in are ignored, and the results of the call before are
    // replaced by arrays with no rows.
    manager.Budget_Generate_New_Values(0, three, three, three, three);
    for (Level level : kAllLevels) {
        EXPECT_EQ(0, manager.State(level).TS_NewValues.UBound2());
        EXPECT_EQ(0, manager.State(level).Summary_NewValues.UBound2());
    }
}

// Moving an entry swaps five fields, so an array of four fails at the first swap. Entries already
// in order never reach the missing field and pass.
TEST_P(Budget_Setup, ArraysWithoutTheDateFieldFailWhenARowMoves) {
    const Budget_Array ordered = Budget_Array::Of_Rows(4, {{"1", "1", "1", "1"}, {"2", "1", "1", "1"}});
    manager.Budget_Generate_New_Values(2, ordered, ordered, ordered, ordered);  // nothing moves
    const Budget_Array unordered = Budget_Array::Of_Rows(4, {{"2", "1", "1", "1"}, {"1", "1", "1", "1"}});
    const vb::Error e = Error_Of([&] { manager.Budget_Generate_New_Values(2, unordered, unordered, unordered, unordered); });
    EXPECT_EQ(vb::vbErrSubscriptOutOfRange, e.number);
    EXPECT_TRUE(Ends_With(e.source, ".Sort_NewValues.clsTimesheets_Budgets_Manager.Order_NewVlaues_Arrays"
                                    ".clsTimesheets_Budgets_Manager.Budget_Generate_New_Values"))
        << e.source;
}

// Both entries have id 1, so their charges have to be added and "x" must be read as a number. An
// entry alone in its group would have its texts copied.
TEST_P(Budget_Setup, ANonNumberInAGroupIsATypeMismatchFromTheSummary) {
    const Budget_Array entries = Entries({{"1", "x", "1", "1", "d"}, {"1", "1", "1", "1", "d"}});
    const vb::Error e = Error_Of([&] { manager.Budget_Generate_New_Values(2, entries, entries, entries, entries); });
    EXPECT_EQ(vb::vbErrTypeMismatch, e.number);
    // All four levels get the same bad entry, and the name in the source shows that the clients
    // are the ones to fail first.
    EXPECT_NE(std::string::npos, e.source.find(".Generate_Summary_TS_NewValues_Clients")) << e.source;
}

// Only the TEST_P tests are repeated for each engine. The plain ones above need no database and
// run once.
INSTANTIATE_TEST_SUITE_P(Engines, Budget_Setup, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace budget_test
