// Charge codes and tax rates with dated rates, on both engines, with the
// clock set: the chains the loads build, the live rate, new rates and new
// codes with their renumbering, the rate in force on any day, and the
// database refusing a second rate of a code on one day.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "Billing_Fixture.h"
#include "ado/DataType.h"
#include "billing/colChargeCodes.h"
#include "billing/colTaxRates.h"
#include "vb/Convert.h"
#include "vb/Format.h"

namespace {

using billing_test::D;
using QX_Billing::clsChargeCode;
using QX_Billing::clsTaxRate;
using QX_Billing::colChargeCodes;
using QX_Billing::colTaxRates;

// One rate of a list as "code id<prev live..last *": the live rate starred,
// dates as yyyy-mm-dd (none as "-").
std::string Day_Text(vb::Date d) { return d.IsNone() ? "-" : vb::Format(vb::Variant(d), "yyyy-mm-dd"); }

// The live flag is passed in because the two kinds of rate name it differently. "STD 3<2
// 2024-06-01..- *" is the rate with ID 3, following ID 2, live from 1 June with no last date; a
// previous ID of 0 marks the first rate of a code.
template <class Rate>
std::string Chain(const Rate& r, bool live) {
    return r.Code + " " + std::to_string(r.ID) + "<" + std::to_string(r.PreviousRateID) + " " + Day_Text(r.LiveDate) +
           ".." + Day_Text(r.LastDate) + (live ? " *" : "");
}
// Entries appear in list order, so an expected text checks the sorting too. Each one ends in "; ",
// the last included.
std::string Chain(const colChargeCodes& list) {
    std::string text;
    for (const auto& r : list) text += Chain(*r, r->IsLive) + "; ";
    return text;
}
// For tax rates IsActive marks the live rate. A charge code has IsLive for that, and its Active is
// a separate flag of the code.
std::string Chain(const colTaxRates& list) {
    std::string text;
    for (const auto& r : list) text += Chain(*r, r->IsActive) + "; ";
    return text;
}

// The invariants of a chain: ID the position, each link the entry right
// before within the code, one live rate per code and it the last; the
// earliest date the day after the previous live date.
template <class List, class Rate>
void Expect_Chain_Holds(const List& list, bool Rate::*live) {
    // IDs count from 1, so 0 is free to mean "no previous rate".
    long position = 0;
    const Rate* previous = nullptr;
    std::map<std::string, int> live_rates;
    for (const auto& r : list) {
        ++position;
        EXPECT_EQ(r->ID, position) << r->Code;
        // Only the entry directly before is looked at, so the check depends on the rates of one
        // code standing together in the list.
        const bool same_code = previous && previous->Code == r->Code;
        EXPECT_EQ(r->PreviousRateID, same_code ? previous->ID : 0) << r->Code << " " << r->ID;
        if (same_code) {
            // A rate with a successor must not be live, which leaves the last rate of the code as
            // the only place for the flag.
            EXPECT_FALSE(previous->*live) << previous->Code << " " << previous->ID;
            // Serials count days. With live dates of 1 March and 1 June, the June rate may start
            // no earlier than 2 March and the March rate ends on 31 May.
            EXPECT_EQ(r->EarliestDate.Serial(), previous->LiveDate.Serial() + 1);
            EXPECT_EQ(previous->LastDate.Serial(), r->LiveDate.Serial() - 1);
        }
        // The flag comes as a pointer to member, so one template serves both IsLive and IsActive.
        if ((*r).*live) ++live_rates[r->Code];
        previous = r.get();
    }
    // Catches a code split into two runs, each ending in its own live rate, which the comparison
    // of neighbours alone would let through.
    for (const auto& [code, count] : live_rates) EXPECT_EQ(count, 1) << code;
}

// The rates of a code in force on a day: LiveDate <= day <= LastDate, the
// live rate without an end.
template <class List, class Rate>
int In_Force(const List& list, const std::string& code, vb::Date day, bool Rate::*live) {
    int count = 0;
    for (const auto& r : list) {
        // A rate that has not started yet is left out, even if it is the live one.
        if (r->Code != code || r->LiveDate > day) continue;
        // Only a live rate may lack a last date, and then it runs on without end. With rates from
        // 1 March and 1 June, 31 May counts the March rate alone: it is that rate's last day, and
        // June has not begun.
        if ((*r).*live ? r->LastDate.IsNone() || day <= r->LastDate : day <= r->LastDate) ++count;
    }
    return count;
}

// For the day before each code's first rate none, and on every live date,
// every last date and far in the future exactly one.
template <class List, class Rate>
void Expect_One_Rate_In_Force(const List& list, bool Rate::*live) {
    // Takes the minimum over all of a code's entries, so it does not rely on the order that the
    // chain check verifies.
    std::map<std::string, vb::Date> first;
    for (const auto& r : list)
        if (!first.count(r->Code) || r->LiveDate < first[r->Code]) first[r->Code] = r->LiveDate;
    for (const auto& [code, day] : first)
        EXPECT_EQ(In_Force(list, code, vb::Date(day.Serial() - 1), live), 0) << code;
    for (const auto& r : list) {
        // If two rates overlapped, both would count on the later one's live date and give 2. The
        // far date must lie beyond every live date used in these tests; there only the live rate
        // may remain.
        for (vb::Date day : {r->LiveDate, r->LastDate, D(2999, 12, 31)}) {
            if (day.IsNone()) continue;
            EXPECT_EQ(In_Force(list, r->Code, day, live), 1) << r->Code << " on " << Day_Text(day);
        }
    }
}

// Every test runs once per engine, on a fresh database, with the clock standing at the same
// moment.
class Rates : public billing_test::Billing_Db_Test {
protected:
    // New rates take their start from this clock. The tests expect the plain date 15 April
    // although the time is 10:30, so the time of day must not get into a live date.
    hv::test::Clock_Scope clock_{vb::DateTime(2024, 4, 15, 10, 30)};
};

TEST_P(Rates, AnEmptyTableOrAFilterMatchingNothingGivesAnEmptyList) {
    colChargeCodes charges;
    // Empty filters select every row, so the count of 0 comes from the empty table.
    charges.DBLoadAll("", "");
    EXPECT_EQ(charges.Count(), 0);
    colTaxRates taxes;
    EXPECT_FALSE(taxes.DBLoadAll());
    EXPECT_EQ(taxes.Count(), 0);
    Add_Charge("STD", D(2024, 3, 1), 80);
    // There is a row now, but no code starting with X. Finding nothing is no error, hence no
    // message box.
    charges.DBLoadAll("X*", "");
    EXPECT_EQ(charges.Count(), 0);
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_P(Rates, TheMarchAndJuneRatesOfACodeChainWithJuneLiveInApril) {
    // June is inserted before March, so the expected order has to come from the load, which sorts
    // by code and then by live date.
    Add_Charge("STD", D(2024, 6, 1), 90.5, "Standard");
    Add_Charge("STD", D(2024, 3, 1), 80, "Standard");
    Add_Charge("ONE", D(2023, 1, 1), 10, vb::Null, 0);
    colChargeCodes charges;
    charges.DBLoadAll("", "");
    // Today is 15 April, yet June carries the star: the live rate is the last of its code, not the
    // one in force today.
    EXPECT_EQ(Chain(charges),
              "ONE 1<0 2023-01-01..- *; STD 2<0 2024-03-01..2024-05-31; STD 3<2 2024-06-01..- *; ");
    const clsChargeCode& june = *charges.Item(3L);
    EXPECT_EQ(june.EarliestDate, D(2024, 3, 2));
    EXPECT_EQ(june.Value, vb::CCur(vb::Variant(90.5)));
    EXPECT_EQ(june.Description, "Standard");
    EXPECT_TRUE(june.Active);
    // The first rate of a code has no predecessor and so no earliest date.
    EXPECT_TRUE(charges.Item(2L)->EarliestDate.IsNone());
    const clsChargeCode& one = *charges.Item(1L);
    EXPECT_EQ(one.Description, "") << "a null description";
    EXPECT_FALSE(one.Active);
    EXPECT_TRUE(one.EarliestDate.IsNone());
    // A loaded rate starts with 0; rates made by New_Rate are expected to carry 2.
    EXPECT_EQ(one.ChangedState, 0);
    Expect_Chain_Holds(charges, &clsChargeCode::IsLive);
}

TEST_P(Rates, TheCodeAndDescriptionFiltersIgnoreCaseAndTakeQuotesLiterally) {
    Add_Charge("STD", D(2024, 1, 1), 1, "Standard rate");
    Add_Charge("SUN", D(2024, 1, 1), 2, "Sunday's rate");
    Add_Charge("OT", D(2024, 1, 1), 3, "Overtime");
    // "ST" finds nothing because a filter without a wildcard must match the whole code. The *
    // stands for any run of characters and the _ for exactly one, so "S_N" finds SUN but not STD.
    // In the case of "*" with "over*", the description narrows what the code lets through.
    const struct {
        const char* code;
        const char* description;
        const char* codes;
    } cases[] = {
        {"S*", "", "STD,SUN"}, {"s*", "", "STD,SUN"}, {"std", "", "STD"},     {"ST", "", ""},
        {"", "*'s*", "SUN"},   {"S*", "*RATE", "STD,SUN"}, {"*", "over*", "OT"}, {"S_N", "", "SUN"},
    };
    for (const auto& c : cases) {
        colChargeCodes charges;
        charges.DBLoadAll(c.code, c.description);
        // Joined in list order, so the expected text also fixes STD before SUN.
        std::string codes;
        for (const auto& r : charges) codes += (codes.empty() ? "" : ",") + r->Code;
        EXPECT_EQ(codes, c.codes) << c.code << " / " << c.description;
    }
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_P(Rates, AnInactiveCodesLiveRateSaysSoOnceAndAnUnknownCodeIsNotFound) {
    Add_Charge("OLD", D(2023, 1, 1), 5, "Retired", 0);
    colChargeCodes charges;
    charges.DBLoadAll("", "");
    auto asked = std::make_shared<clsChargeCode>();
    asked->Code = "OLD";
    // The argument is replaced on success: the object with only a code goes in, and the list's own
    // rate comes out.
    EXPECT_TRUE(charges.GetActiveCode(asked));
    EXPECT_EQ(asked, charges.Item(1L)) << "the caller holds the list's object";
    auto again = std::make_shared<clsChargeCode>();
    again->Code = "OLD";
    EXPECT_TRUE(charges.GetActiveCode(again));
    // The suffix is written on the object the list shares with its callers, so a second request
    // meets it already there and must not append it again.
    EXPECT_EQ(again->Description, "Retired (INACTIVE)");

    auto unknown = std::make_shared<clsChargeCode>();
    // Unlike the filters of DBLoadAll, this look-up distinguishes case.
    unknown->Code = "old";  // exact comparison
    // A second pointer to the same object, to show that a failed look-up leaves the caller's
    // pointer as it was.
    const auto kept = unknown;
    EXPECT_FALSE(charges.GetActiveCode(unknown));
    EXPECT_EQ(unknown, kept);
}

// A new rate starts on the later of today and the day after the code's last live date. For A, 14
// April plus one day is today, the 15th; for B, which starts today, it is the 16th. The old rate
// then ends the day before the new one starts.
TEST_P(Rates, ANewRateBehindYesterdaysStartsTodayAndBehindTodaysStartsTomorrow) {
    Add_Charge("A", D(2024, 4, 14), 10, "Yesterday's");
    Add_Charge("B", D(2024, 4, 15), 20, "Today's", 0);
    colChargeCodes charges;
    charges.DBLoadAll("", "");
    auto a = charges.New_Rate(vb::Variant("A"));
    ASSERT_NE(a, nullptr);
    auto b = charges.New_Rate(vb::Variant("B"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Chain(charges), "A 1<0 2024-04-14..2024-04-14; A 2<1 2024-04-15..- *; "
                              "B 3<0 2024-04-15..2024-04-15; B 4<3 2024-04-16..- *; ");
    EXPECT_EQ(a->ChangedState, 2);
    // Value and description are carried over from the rate before it.
    EXPECT_EQ(a->Value, vb::CCur(vb::Variant(10)));
    EXPECT_EQ(a->Description, "Yesterday's");
    EXPECT_FALSE(b->Active) << "the code's flag carries on";
    // One day after the previous live date of 15 April, which here is also the new rate's own
    // start.
    EXPECT_EQ(b->EarliestDate, D(2024, 4, 16));
    Expect_Chain_Holds(charges, &clsChargeCode::IsLive);
    Expect_One_Rate_In_Force(charges, &clsChargeCode::IsLive);
}

TEST_P(Rates, ANewRateOfAMiddleCodeRenumbersTheRatesBehindAndKeepsEveryLink) {
    for (const char* code : {"A", "B", "C"}) {
        Add_Charge(code, D(2023, 1, 1), 1);
        Add_Charge(code, D(2024, 1, 1), 2);
    }
    colChargeCodes charges;
    charges.DBLoadAll("", "");
    // Six rates are loaded, two per code, so C's first stands at 5. The pointer is kept to show
    // later that the same object has moved.
    const auto c_first = charges.Item(5L);
    ASSERT_NE(charges.New_Rate(vb::Variant("B")), nullptr);
    // B's new rate goes in at 5 and pushes C to 6 and 7. C's second rate must now point to 6
    // instead of 5, or its link would lead to a rate of B.
    EXPECT_EQ(Chain(charges), "A 1<0 2023-01-01..2023-12-31; A 2<1 2024-01-01..- *; "
                              "B 3<0 2023-01-01..2023-12-31; B 4<3 2024-01-01..2024-04-14; B 5<4 2024-04-15..- *; "
                              "C 6<0 2023-01-01..2023-12-31; C 7<6 2024-01-01..- *; ");
    EXPECT_EQ(charges.Item(6L), c_first);
    for (long i = 1; i <= charges.Count(); ++i) EXPECT_EQ(charges.Item(i)->ID, i);
    Expect_Chain_Holds(charges, &clsChargeCode::IsLive);
    Expect_One_Rate_In_Force(charges, &clsChargeCode::IsLive);

    // A new code goes to the top, and every rate moves with its links.
    auto fresh = charges.New_Rate(vb::Variant(""));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ID, 1);
    EXPECT_EQ(fresh->LiveDate, D(2024, 4, 15));
    EXPECT_TRUE(fresh->IsLive);
    EXPECT_TRUE(fresh->Active);
    EXPECT_EQ(fresh->ChangedState, 2);
    EXPECT_EQ(charges.Count(), 8);
    // C's last rate was 7 with previous 6; one entry on top makes that 8 and 7.
    EXPECT_EQ(charges.Item(8L)->PreviousRateID, 7);
    Expect_Chain_Holds(charges, &clsChargeCode::IsLive);
}

TEST_P(Rates, ANewCodeOnAnEmptyListIsItsOnlyEntry) {
    // The list is never loaded, so New_Rate has to work without a DBLoadAll before it.
    colChargeCodes charges;
    auto fresh = charges.New_Rate(vb::Variant(""));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(charges.Count(), 1);
    EXPECT_EQ(fresh->ID, 1);
    EXPECT_EQ(fresh->Code, "");
    EXPECT_TRUE(fresh->EarliestDate.IsNone());
}

TEST_P(Rates, KeysBelongToAddedRatesOnly) {
    Add_Charge("STD", D(2024, 1, 1), 1);
    colChargeCodes charges;
    charges.DBLoadAll("", "");
    // Rates that DBLoadAll reads are stored without a key and can be reached by position only.
    EXPECT_EQ(Error_Of([&] { charges.Item(vb::Variant("STD")); }).number, vb::vbErrInvalidProcedureCall);
    // Add stores the rate under its code as key, and the look-up below ignores case. It does no
    // chaining: ID stays 0 and the rate is not live.
    auto added = charges.Add("NEW", "Added", D(2024, 5, 1), vb::CCur(vb::Variant(3)));
    EXPECT_EQ(charges.Item(vb::Variant("new")), added);
    EXPECT_EQ(added->ID, 0);
    EXPECT_FALSE(added->IsLive);
    EXPECT_EQ(Error_Of([&] { charges.Add("NEW", "", D(2024, 5, 1), {}); }).number, vb::vbErrDuplicateKey);
    // A number is taken as a position, and the list holds two entries at this point.
    EXPECT_EQ(Error_Of([&] { charges.Item(vb::Variant(9)); }).number, vb::vbErrSubscriptOutOfRange);
    charges.Remove(vb::Variant("NEW"));
    EXPECT_EQ(charges.Count(), 1);
}

TEST_P(Rates, TheJanuaryAndJulyTaxRatesChainWhateverTheDay) {
    // The table's IDs 7, 3 and 9 do not survive the load: a rate's ID in the list is its position
    // after sorting by code and live date.
    Add_Tax(7, "VAT", D(2024, 7, 1), 0.2, "Value added tax");
    Add_Tax(3, "VAT", D(2024, 1, 1), 0.175, "Value added tax");
    Add_Tax(9, "ZERO", D(2020, 1, 1), 0, vb::Null);
    colTaxRates taxes;
    taxes.DBLoadAll();
    EXPECT_EQ(Chain(taxes), "VAT 1<0 2024-01-01..2024-06-30; VAT 2<1 2024-07-01..- *; ZERO 3<0 2020-01-01..- *; ");
    EXPECT_EQ(taxes.Item(vb::Variant(2))->EarliestDate, D(2024, 1, 2));
    EXPECT_FLOAT_EQ(taxes.Item(vb::Variant(1))->Rate, 0.175f);
    // A code as key gives that code's live rate, here the second; a number gives the position.
    EXPECT_EQ(taxes.Item(vb::Variant("VAT")), taxes.Item(vb::Variant(std::int16_t{2})));
    // Tax codes are matched with their case. A miss, whether by code or by position, gives null,
    // where the charge code list raises an error.
    EXPECT_EQ(taxes.Item(vb::Variant("vat")), nullptr);
    EXPECT_EQ(taxes.Item(vb::Variant(4)), nullptr);
    EXPECT_EQ(taxes.Item(vb::Variant("ZERO"))->Description, "");
    Expect_Chain_Holds(taxes, &clsTaxRate::IsActive);
}

TEST_P(Rates, ATaxRateBehindAFutureRateStartsAfterItSoNoTwoOverlap) {
    Add_Tax(1, "VAT", D(2024, 1, 1), 0.175);
    Add_Tax(2, "VAT", D(2024, 7, 1), 0.2);  // after today, 15 April
    Add_Tax(3, "LOW", D(2024, 4, 1), 0.05);
    colTaxRates taxes;
    taxes.DBLoadAll();
    auto future = taxes.New_Rate(vb::Variant("VAT"));
    ASSERT_NE(future, nullptr);
    // The day after the last live date, 1 July, lies beyond today and therefore wins; starting
    // today would put the new rate before the one it follows.
    EXPECT_EQ(future->LiveDate, D(2024, 7, 2));
    EXPECT_EQ(future->EarliestDate, D(2024, 7, 2));
    EXPECT_FLOAT_EQ(future->Rate, 0.2f);
    auto today = taxes.New_Rate(vb::Variant("LOW"));
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->LiveDate, D(2024, 4, 15));
    // LOW's new rate moves the VAT rates down by one. The July rate keeps a single day, as its
    // successor starts on 2 July.
    EXPECT_EQ(Chain(taxes), "LOW 1<0 2024-04-01..2024-04-14; LOW 2<1 2024-04-15..- *; "
                            "VAT 3<0 2024-01-01..2024-06-30; VAT 4<3 2024-07-01..2024-07-01; VAT 5<4 2024-07-02..- *; ");
    Expect_Chain_Holds(taxes, &clsTaxRate::IsActive);
    Expect_One_Rate_In_Force(taxes, &clsTaxRate::IsActive);

    auto fresh = taxes.New_Rate(vb::Variant(""));
    ASSERT_NE(fresh, nullptr);
    // A new tax code is appended at the end, where a new charge code goes to the top, so the
    // existing rates keep their positions.
    EXPECT_EQ(fresh->ID, 6);
    EXPECT_EQ(taxes.Count(), 6);
    EXPECT_EQ(fresh->Description, "New Tax Code");
    EXPECT_EQ(fresh->LiveDate, D(2024, 4, 15));
    EXPECT_TRUE(fresh->IsActive);
    EXPECT_EQ(taxes.Item(vb::Variant(5)), taxes.Item(vb::Variant("VAT")));
}

TEST_P(Rates, TheRateInForceIsUniqueOnEveryDayThroughTheLoadedLists) {
    // The last date lies after the clock's 15 April, so both lists begin with a future rate as
    // their live one.
    const vb::Date dates[] = {D(2022, 2, 1), D(2022, 11, 30), D(2023, 3, 1), D(2024, 4, 15), D(2024, 12, 1)};
    long id = 0;
    for (const char* code : {"A", "B"})
        for (vb::Date d : dates) {
            // The id is raised here and used again in the next statement, giving each pair of rows
            // its own number from 1 to 10.
            Add_Charge(code, d, static_cast<double>(++id));
            Add_Tax(id, code, d, 0.01 * static_cast<double>(id));
        }
    // Held in the module's shared variable, which TearDown clears through Unload_Module.
    QX_Billing::mdHVBilling::gcolChargeCodes = std::make_shared<colChargeCodes>();
    QX_Billing::mdHVBilling::gcolChargeCodes->DBLoadAll("", "");
    colTaxRates taxes;
    taxes.DBLoadAll();
    Expect_One_Rate_In_Force(*QX_Billing::mdHVBilling::gcolChargeCodes, &clsChargeCode::IsLive);
    Expect_One_Rate_In_Force(taxes, &clsTaxRate::IsActive);
    // After new rates too, future-dated ones included.
    for (int i = 0; i < 3; ++i) {
        // The last live date is 1 December, so the three rounds start rates on 2, 3 and 4
        // December, each ending its predecessor after one day or, for the first, on 1 December.
        ASSERT_NE(QX_Billing::mdHVBilling::gcolChargeCodes->New_Rate(vb::Variant("A")), nullptr);
        ASSERT_NE(taxes.New_Rate(vb::Variant("B")), nullptr);
    }
    Expect_One_Rate_In_Force(*QX_Billing::mdHVBilling::gcolChargeCodes, &clsChargeCode::IsLive);
    Expect_One_Rate_In_Force(taxes, &clsTaxRate::IsActive);
    Expect_Chain_Holds(taxes, &clsTaxRate::IsActive);
}

TEST_P(Rates, TheDatabaseRefusesASecondRateOfACodeOnTheSameDay) {
    Add_Charge("STD", D(2024, 1, 1), 1);
    Add_Tax(1, "VAT", D(2024, 1, 1), 0.2);
    // The codes " std" and "vat " differ from the stored ones only in case and outer spaces, and
    // must still collide. The tax rows use fresh IDs, so it is the code and date that are refused,
    // not the ID.
    const std::function<void()> duplicates[] = {
        [&] { Add_Charge("STD", D(2024, 1, 1), 2); },
        [&] { Add_Charge(" std", D(2024, 1, 1), 2); },
        [&] { Add_Tax(2, "VAT", D(2024, 1, 1), 0.1); },
        [&] { Add_Tax(3, "vat ", D(2024, 1, 1), 0.1); },
    };
    for (const auto& insert : duplicates) EXPECT_EQ(Error_Of(insert).number, ado::adErrUniqueKey);
    Add_Charge("STD", D(2024, 1, 2), 2);  // another day is another rate
    // The first rate and the one of 2 January; the refused inserts have left nothing behind.
    EXPECT_EQ(Count("tblChargeCodes"), 2);
    EXPECT_EQ(Count("tblBillingTaxRates"), 1);
}

TEST_P(Rates, ALoadThatFailsPartWayIsReportedAndKeepsWhatItRead) {
    Add_Tax(1, "VAT", D(2024, 1, 1), 0.2);
    // Without its table the load's query fails. The error is expected to be trapped inside
    // DBLoadAll and reported in one box naming the class and the procedure, not thrown to the
    // caller.
    Cn().Execute("DROP TABLE tblChargeCodes");
    colChargeCodes charges;
    charges.DBLoadAll("", "");
    EXPECT_EQ(charges.Count(), 0);
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_NE(boxes_.Last().prompt.find("colChargeCodes DBLoadAll: "), std::string::npos) << boxes_.Last().prompt;
}

// The engine is the test parameter, so every case above runs on each one under a name that
// includes it.
INSTANTIATE_TEST_SUITE_P(Engines, Rates, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
