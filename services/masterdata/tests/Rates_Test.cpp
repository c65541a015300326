// Charge and cost codes on both engines: the default rate of a booking
// (resource override, then group override, then the code's default, an
// override of 0 counting as none), the code saves with their duplicate
// refusal, the override batch and removal, and the code look-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "Rates_Fixture.h"
#include "services/masterdata/colChargesGen.h"

namespace {

using rates_test::Long_Param;
using rates_test::Text_Param;
using Names = std::vector<std::string>;

// The ids double as a map of the seeded data: project 10 holds phase 100, which holds task 1000.
// Resource 1 belongs to group 5, while resource 2 has group 0, which stands for no group.
constexpr long kProject = 10, kPhase = 100, kTask = 1000, kGroup = 5;
constexpr long kInGroup = 1, kNoGroup = 2;

// Seeds one full path from client to task and two resources, but no codes, overrides or rates.
// Each test therefore starts with nothing to resolve and adds just the rows that its expected rate
// depends on.
class Rates : public rates_test::Rates_Test {
protected:
    void SetUp() override {
        Rates_Test::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this one
        // would carry on and seed a database that may not be there. The check has to come before
        // the first Add call.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Client(1, "Acme");
        Add_Project(kProject, 1, "Build");
        Add_Phase(kPhase, kProject, "Design");
        Add_Task(kTask, kPhase, "Drawings");
        Add_Group(kGroup, "Consultants");
        Add_Resource(kInGroup, "Ann", kGroup);
        Add_Resource(kNoGroup, "Bob", 0);
    }

    struct Rates_Found {
        // The start value -999 is no rate used in these tests. A call that returned without
        // writing its results would show up as -999 instead of passing for a genuine 0.
        double charge = -999, cost = -999;
    };
    // Resolves both rates in one call for the seeded path, with any level open to replacement. The
    // service takes cost before charge, the reverse of the struct's order, so keep the two apart
    // when editing. Its result is False on success as well; failures arrive as a raised vb::Error.
    Rates_Found Resolve(long resource, bool overtime = false, long task = kTask, long phase = kPhase,
                        long project = kProject) {
        Rates_Found r;
        EXPECT_FALSE(Sm().Charge_Cost_Default_Get(project, phase, task, resource, overtime, r.cost, r.charge));
        return r;
    }
};

// An empty optional means that no override row is stored, while 0.0 means a row whose rate is 0.
// The two are seeded differently, yet must lead to the same rate.
struct Rate_Case {
    const char* name;
    std::optional<double> resource_override;
    std::optional<double> group_override;
    bool default_listed;  // the code is in tblDefaultChargeCodes (at 50)
    double expected;
};

TEST_P(Rates, AnOverrideOfZeroCountsAsNoneAndTheGroupThenTheDefaultApply) {
    // The negative cases pin down the order of choice. With -5 on the resource and 20 on the group
    // the result is 20, so a resource override beats the group's only when it is above zero. With
    // no group override the -5 is used, because it is not 0 and so still counts as an override.
    const Rate_Case cases[] = {
        {"group 40 under a resource 0", 0.0, 40.0, true, 40},
        {"the resource's 45 over the group's 40", 45.0, 40.0, true, 45},
        {"both 0 give the default", 0.0, 0.0, true, 50},
        {"no overrides give the default", std::nullopt, std::nullopt, true, 50},
        {"the group's 20 when the resource has none", std::nullopt, 20.0, true, 20},
        {"a negative resource override stands without a group one", -5.0, std::nullopt, false, -5},
        {"a negative resource override gives way to the group's", -5.0, 20.0, true, 20},
        {"an override covers a code missing from the defaults", 30.0, std::nullopt, false, 30},
    };
    Set_Code("tblTasks", "TaskID", kTask, "StandardChargeCode", "CH");
    for (const Rate_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied for each case, since rows from the case before would still
        // apply. The 45 of the second case, for one, would outrank the default of 50 expected in
        // the third.
        Cn().Execute("DELETE FROM tblResourceCharges");
        Cn().Execute("DELETE FROM tblDefaultChargeCodes");
        if (c.default_listed) Add_Code("tblDefaultChargeCodes", "CH", 50);
        // An override row belongs to one owner, and the other owner column holds 0: here the
        // resource is set and the group is 0, on the next line the reverse.
        if (c.resource_override) Add_Charge_Override("CH", kInGroup, 0, *c.resource_override);
        if (c.group_override) Add_Charge_Override("CH", 0, kGroup, *c.group_override);
        const Rates_Found r = Resolve(kInGroup);
        EXPECT_DOUBLE_EQ(r.charge, c.expected);
        EXPECT_DOUBLE_EQ(r.cost, 0);  // no cost code anywhere
    }
}

TEST_P(Rates, ACostRateResolvesLikeACharge) {
    // The cost code sits on the client, the top of the path, so it is reached after task, phase
    // and project have given none. Ann then gets her group's 25, and Bob, without a group, the
    // default 30.
    Set_Code("tblClients", "ClientID", 1, "StandardCostCode", "CO");
    Add_Code("tblDefaultCostCodes", "CO", 30);
    Add_Cost_Override("CO", 0, kGroup, 25);
    EXPECT_DOUBLE_EQ(Resolve(kInGroup).cost, 25);
    EXPECT_DOUBLE_EQ(Resolve(kNoGroup).cost, 30);  // a resource in no group
    // Ann's own override now outranks the 25 of her group, which is still stored.
    Add_Cost_Override("CO", kInGroup, 0, 12.5);
    EXPECT_DOUBLE_EQ(Resolve(kInGroup).cost, 12.5);
}

TEST_P(Rates, EachCodeComesFromTheLowestLevelThatSetsIt) {
    Set_Code("tblTasks", "TaskID", kTask, "StandardChargeCode", "  TCH ");  // used trimmed
    Set_Code("tblPhases", "PhaseID", kPhase, "StandardChargeCode", "PCH");
    Set_Code("tblClients", "ClientID", 1, "StandardCostCode", "CCO");
    Add_Code("tblDefaultChargeCodes", "TCH", 11);
    Add_Code("tblDefaultChargeCodes", "PCH", 22);
    Add_Code("tblDefaultCostCodes", "CCO", 7);
    // Charge and cost look for their codes separately: in this one call the charge code comes from
    // the task (11) and the cost code from the client (7). The phase's PCH at 22 is passed over
    // because the task sets a code of its own.
    Rates_Found r = Resolve(kNoGroup);
    EXPECT_DOUBLE_EQ(r.charge, 11);
    EXPECT_DOUBLE_EQ(r.cost, 7);
    // Without a task the phase's code is next.
    r = Resolve(kNoGroup, false, 0);
    EXPECT_DOUBLE_EQ(r.charge, 22);
}

TEST_P(Rates, OvertimeUsesOnlyTheOvertimeCodes) {
    Set_Code("tblTasks", "TaskID", kTask, "StandardChargeCode", "CH");
    Set_Code("tblClients", "ClientID", 1, "StandardCostCode", "CO");
    Add_Code("tblDefaultChargeCodes", "CH", 50);
    Add_Code("tblDefaultCostCodes", "CO", 30);
    // Standard codes worth 50 and 30 are in place, yet overtime gives 0 for both. A missing
    // overtime code does not fall back to the standard one, and it is not an error.
    Rates_Found r = Resolve(kInGroup, true);
    EXPECT_DOUBLE_EQ(r.charge, 0);
    EXPECT_DOUBLE_EQ(r.cost, 0);
    // The overtime code is set on the project while the task has none, so overtime climbs the
    // levels just as standard time does and finds 75.
    Set_Code("tblProjects", "ProjectID", kProject, "OvertimeChargeCode", "OT");
    Add_Code("tblDefaultChargeCodes", "OT", 75);
    EXPECT_DOUBLE_EQ(Resolve(kInGroup, true).charge, 75);
}

TEST_P(Rates, NoCodesAnywhereGiveZeroWithoutError) {
    const Rates_Found r = Resolve(99);  // an unknown resource too
    EXPECT_DOUBLE_EQ(r.charge, 0);
    EXPECT_DOUBLE_EQ(r.cost, 0);
}

TEST_P(Rates, TheErrorsLeaveTheCallersRatesAlone) {
    // One failing call: the project and task codes to use, then the exact number and text of the
    // error it must raise.
    struct Error_Case {
        const char* name;
        long project;
        const char* charge_code;
        const char* cost_code;
        long number;
        const char* description;
    };
    Add_Client(2, "NoCodes");
    // Client 0 counts as no client, so this stored project must fail with the same error as
    // project 77, which has no row.
    Add_Project(11, 0, "Orphan");  // a project without a client
    const Error_Case cases[] = {
        {"unknown project", 77, "", "", 105000, "The ProjectID specified does not have a ClientID."},
        {"project of client 0", 11, "", "", 105000, "The ProjectID specified does not have a ClientID."},
        {"charge code not listed", kProject, "NOPE", "", 105002, "The Charge Code specified does not exist."},
        {"cost code not listed", kProject, "", "NOPE", 105003, "The Cost Code specified does not exist."},
    };
    for (const Error_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both columns are written in each pass, even when the code is empty. Otherwise the
        // unlisted charge code of the third case would still be on the task in the fourth, which
        // is meant to fail on its cost code alone.
        Set_Code("tblTasks", "TaskID", kTask, "StandardChargeCode", c.charge_code);
        Set_Code("tblTasks", "TaskID", kTask, "StandardCostCode", c.cost_code);
        // The two start values differ from each other and from 0, so a reset, a partial write or a
        // swap before the error would be seen below.
        double cost = 1.5, charge = 2.5;
        const vb::Error e =
            Error_Of([&] { Sm().Charge_Cost_Default_Get(c.project, kPhase, kTask, kInGroup, false, cost, charge); });
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(e.description, c.description);
        EXPECT_EQ(e.source, "clsSystemManager.Charge_Cost_Default_Get");
        EXPECT_DOUBLE_EQ(cost, 1.5);
        EXPECT_DOUBLE_EQ(charge, 2.5);
    }
}

// ---- the code tables ----------------------------------------------------

std::shared_ptr<colChargesGen> Codes(std::initializer_list<std::tuple<const char*, const char*, double, long>> rows) {
    auto codes = std::make_shared<colChargesGen>();
    // The state given with each row decides what a save does with it. The collection refuses a
    // repeated code in any case, so one list cannot hold both "ab" and "AB".
    for (const auto& [code, description, value, state] : rows) codes->Add(code, description, value, state);
    return codes;
}

TEST_P(Rates, ASaveUpdatesChangedCodesInsertsNewOnesAndLeavesTheRest) {
    Add_Code("tblDefaultChargeCodes", "AA", 10, "old a");
    Add_Code("tblDefaultChargeCodes", "BB", 20, "old b");
    std::string message;
    // One row for each outcome: AA is updated, BB is skipped although its values differ from the
    // stored ones, and CC is inserted. GONE is marked as changed but has no row to change; it is
    // neither inserted nor treated as a failure, which leaves three rows in the table.
    ASSERT_TRUE(Sm().Charges_Save(Codes({{"AA", "new a", 11, crsChanged},
                                         {"BB", "ignored", 99, crsUnchanged},
                                         {"CC", "new c", 33, crsNew},
                                         {"GONE", "no row", 1, crsChanged}}),
                                  message));
    EXPECT_EQ(Value("SELECT Description FROM tblDefaultChargeCodes WHERE Code = 'AA'"), "new a");
    EXPECT_EQ(Value("SELECT Charge FROM tblDefaultChargeCodes WHERE Code = 'AA'"), "11");
    EXPECT_EQ(Value("SELECT Description FROM tblDefaultChargeCodes WHERE Code = 'BB'"), "old b");
    EXPECT_EQ(Value("SELECT Charge FROM tblDefaultChargeCodes WHERE Code = 'CC'"), "33");
    EXPECT_EQ(Count("tblDefaultChargeCodes"), 3);
}

TEST_P(Rates, ACodeThatExistsInAnyCaseIsRefusedAndNothingOfTheSaveStays) {
    Add_Code("tblDefaultChargeCodes", "AB", 10, "existing");
    std::string message;
    // NEW is free and comes before the clashing "ab", so a count of 1 afterwards shows that the
    // whole save is undone, not just the refused row. The message names the code as the caller
    // wrote it, not as it is stored.
    EXPECT_FALSE(Sm().Charges_Save(Codes({{"NEW", "first", 5, crsNew}, {"ab", "clash", 7, crsNew}}),
                                   message));
    EXPECT_EQ(message, "The Charge code ab already exists. \r\n\r\nPlease enter a unique code.");
    EXPECT_EQ(Count("tblDefaultChargeCodes"), 1);
    EXPECT_EQ(Value("SELECT Description FROM tblDefaultChargeCodes"), "existing");

    Add_Code("tblDefaultCostCodes", "XY", 1);
    EXPECT_FALSE(Sm().Costs_Save(Codes({{"xy", "", 2, crsNew}}), message));
    EXPECT_EQ(message, "The Cost code xy already exists. \r\n\r\nPlease enter a unique code.");
}

TEST_P(Rates, AnOverrideBatchInsertsUpdatesAndSkipsByState) {
    Add_Charge_Override("CH", 3, 0, 10);
    vb::Array2D batch(6, 4);  // rows 1 to 3; row 0 and column 0 unused
    // Going by the results below, the columns are state, code, owner id, owner kind and rate.
    // State 3 inserts, 2 updates and 1 is skipped; kind 2 is a group and 1 a resource. The first
    // row thus adds group 7 at 12.5, the second moves resource 3 from 10 to 15.25, and the third
    // leaves no row for 9.
    const char* rows[3][5] = {{"3", "CH", "7", "2", "12.500"}, {"2", "CH", "3", "1", "15.250"},
                              {"1", "CH", "9", "1", "99.000"}};
    // The array is indexed by column first, then row, and both are shifted by one because column 0
    // and row 0 are not used.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) batch(c + 1, r + 1) = vb::Variant(rows[r][c]);
    EXPECT_FALSE(Sm().Charges_Overide_Update(batch)) << "false even when the batch lands";
    EXPECT_EQ(Value("SELECT Charge FROM tblResourceCharges WHERE ResourceID = 0 AND ResourceGroupID = 7"), "12.5");
    EXPECT_EQ(Value("SELECT Charge FROM tblResourceCharges WHERE ResourceID = 3"), "15.25");
    EXPECT_EQ(Count("tblResourceCharges"), 2);

    // Upper bound 0: nothing at all.
    EXPECT_FALSE(Sm().Costs_Overide_Update(vb::Array2D(6, 1)));
    EXPECT_EQ(Count("tblResourceCosts"), 0);

    // A batch that cannot be stored is an error raised, not a result.
    Cn().Execute("DROP TABLE tblResourceCosts");
    try {
        // The batch still holds rows to write, so the call has to reach the dropped table. If it
        // returned quietly, the failure on the next line would be what stops the test from
        // passing.
        Sm().Costs_Overide_Update(batch);
        ADD_FAILURE() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_NE(e.source.find("Costs_Overide_Update"), std::string::npos) << e.source;
    }
}

TEST_P(Rates, RemovingAResourceOverrideLeavesTheGroupOneOfTheSameId) {
    // The id 7 is used twice, once as a resource and once as a group. Code and id alone would
    // match both rows, so the last argument of the removal decides which one goes.
    Add_Charge_Override("CH", 7, 0, 10);
    Add_Charge_Override("CH", 0, 7, 20);
    EXPECT_FALSE(Sm().Charges_Overide_Remove("CH", 7, roResource));
    EXPECT_EQ(Count("tblResourceCharges"), 1);
    EXPECT_EQ(Value("SELECT ResourceGroupID FROM tblResourceCharges"), "7");
    // The value 3 is neither kind of owner. It is refused with an error instead of being taken for
    // one of them, and the group row is still there afterwards.
    EXPECT_EQ(Error_Of([&] { Sm().Charges_Overide_Remove("CH", 7, static_cast<ResOverideEnum>(3)); }).number,
              vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(Count("tblResourceCharges"), 1);
    Add_Cost_Override("CO", 0, 4, 1);
    EXPECT_FALSE(Sm().Costs_Overide_Remove("CO", 4, roResourceGroup));
    EXPECT_EQ(Count("tblResourceCosts"), 0);
}

TEST_P(Rates, TheCodeListFiltersByCodeOrDescriptionAndSortsByCode) {
    // An empty result is a null pointer, not an empty collection, so callers have to test for it
    // before using the list.
    EXPECT_EQ(Sm().Charges_Get("", "", ""), nullptr);
    // The rows are stored out of order, so ALPHA in first place below comes from the sort and not
    // from the order of insertion.
    Add_Code("tblDefaultChargeCodes", "BETA", 2, "second  ");
    Add_Code("tblDefaultChargeCodes", "ALPHA", 1, "first");
    Add_Code("tblDefaultChargeCodes", "GAMMA", 3, "third");
    auto all = Sm().Charges_Get("", "", "");
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->Count(), 3);
    EXPECT_EQ(all->Item(1)->Code, "ALPHA");
    EXPECT_EQ(all->Item(2)->Description, "second");  // trimmed
    EXPECT_EQ(all->Item(3)->Value, 3);
    // Codes read from the table are marked unchanged, so a list handed straight back to a save
    // writes nothing until a caller changes a state.
    EXPECT_EQ(all->Item(1)->State, crsUnchanged);
    EXPECT_EQ(Sm().Charges_Get("", "", "", true)->Item(1)->Code, "GAMMA");

    // The two filters are joined by "or": ALPHA matches by code and GAMMA by its description
    // "third", and neither row meets both. "*" stands for any run of characters and "?" for a
    // single one.
    auto either = Sm().Charges_Get("AL*", "th?rd", "");
    ASSERT_NE(either, nullptr);
    EXPECT_EQ(either->Count(), 2);
    EXPECT_EQ(Sm().Charges_Get("ALP", "", ""), nullptr);  // no wildcard: the whole value
    EXPECT_EQ(Sm().Charges_Get("", "", "Description")->Item(1)->Code, "ALPHA");
    // The sort is one of the table's columns, never the caller's text.
    EXPECT_EQ(Error_Of([&] { Sm().Charges_Get("", "", "Code; DROP TABLE tblUsers"); }).number,
              vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(Sm().Costs_Get("", "", ""), nullptr);
}

TEST_P(Rates, DescriptionsAreGivenOnlyForCodesFound) {
    Add_Code("tblDefaultChargeCodes", "CS", 1, "charge std");
    Add_Code("tblDefaultChargeCodes", "CO", 1, "charge ovt");
    Add_Code("tblDefaultCostCodes", "KS", 1, " cost std ");
    // In order these receive the descriptions of the standard and overtime cost codes, then of the
    // standard and overtime charge codes. The dash marks an output that the call has not written.
    std::string cs = "-", co = "-", hs = "-", ho = "-";
    // The standard cost code is missing: False, and the charges are not read.
    EXPECT_FALSE(Sm().Charges_Costs_Descr("NONE", "", "CS", "CO", cs, co, hs, ho));
    EXPECT_EQ(cs + co + hs + ho, "----");
    // The code is trimmed before the look-up, so " KS" finds KS. The blank overtime cost code is
    // not looked up: its output keeps the dash, and the result is still True.
    EXPECT_TRUE(Sm().Charges_Costs_Descr(" KS", "", "CS", "CO", cs, co, hs, ho));
    EXPECT_EQ(cs, "cost std");
    EXPECT_EQ(co, "-");
    EXPECT_EQ(hs, "charge std");
    EXPECT_EQ(ho, "charge ovt");
    // With four blank codes nothing is asked for, so nothing can be missing and the result is
    // True.
    EXPECT_TRUE(Sm().Charges_Costs_Descr("", "", "", "", cs, co, hs, ho));
}

TEST_P(Rates, ATypedCodeIsCompletedFromTheFirstCodeBeginningWithIt) {
    Add_Code("tblDefaultChargeCodes", "CONSULT", 1, " Consulting ");
    std::string code = "CON", description = "unchanged";
    // With the last argument True the whole code must match, and "CON" is only the start of
    // CONSULT. A miss leaves both arguments as the caller set them, so typed text is not lost.
    EXPECT_FALSE(Sm().Charges_Get_Code_Descr_Sngl(code, description, true));
    EXPECT_EQ(code, "CON");
    EXPECT_EQ(description, "unchanged");
    // Without the last argument a beginning is enough. The typed text is then replaced by the full
    // stored code, and the description comes back trimmed.
    EXPECT_TRUE(Sm().Charges_Get_Code_Descr_Sngl(code, description));
    EXPECT_EQ(code, "CONSULT");
    EXPECT_EQ(description, "Consulting");
    code = "  ";
    EXPECT_FALSE(Sm().Costs_Get_Code_Descr_Sngl(code, description));
}

// The prefix form takes the typed text as it is ("%" and "_" match only
// themselves) and completes it to the lowest code that begins with it,
// whatever order the rows were stored in.
TEST_P(Rates, APrefixMatchesTheTypedTextLiterallyAndTakesTheLowestCode) {
    Add_Code("tblDefaultChargeCodes", "STZ", 1, "last");
    Add_Code("tblDefaultChargeCodes", "ST02", 2, "second");
    Add_Code("tblDefaultChargeCodes", "ST01", 3, "first");
    Add_Code("tblDefaultChargeCodes", "A_B", 4, "underscored");
    Add_Code("tblDefaultChargeCodes", "AXB", 5, "plain");
    Add_Code("tblDefaultCostCodes", "50%OFF", 1, "half");
    Add_Code("tblDefaultCostCodes", "500", 2, "five hundred");
    struct Case {
        bool costs;
        const char* typed;
        const char* code;  // nullptr: nothing found
        const char* description;
    };
    // Each typed sign has a row that would expose it as a wildcard: "a_" would also fit AXB, and
    // "50%" would also fit 500, which sorts before 50%OFF. For "st" three codes qualify, and ST01
    // wins although STZ and ST02 were stored first.
    const Case cases[] = {
        {false, "st", "ST01", "first"},
        {false, "ST0", "ST01", "first"},
        {false, "%", nullptr, ""},
        {false, "_", nullptr, ""},
        {false, "a_", "A_B", "underscored"},
        {false, "ax", "AXB", "plain"},
        {true, "50%", "50%OFF", "half"},
        {true, "5_", nullptr, ""},
        {true, "500", "500", "five hundred"},
    };
    for (const Case& c : cases) {
        // The code goes in as typed and comes out either completed or untouched, so the same
        // variable serves as input and result. The description starts empty and must stay so on a
        // miss.
        std::string code = c.typed, description;
        const bool found = c.costs ? Sm().Costs_Get_Code_Descr_Sngl(code, description, false)
                                   : Sm().Charges_Get_Code_Descr_Sngl(code, description, false);
        EXPECT_EQ(found, c.code != nullptr) << c.typed;
        EXPECT_EQ(code, c.code ? c.code : c.typed) << c.typed;
        EXPECT_EQ(description, c.description) << c.typed;
    }
}

// The same input finds the same codes on both engines, without regard to
// case in any script (ICU's full case mapping: "ß" is "SS"), with typed "%"
// and "_" as wildcards and a backslash as a plain character.
TEST_P(Rates, CodeFiltersIgnoreCaseAlikeOnBothEngines) {
    Add_Code("tblDefaultChargeCodes", "ABC", 1, "Travel");
    Add_Code("tblDefaultChargeCodes", "ÉTUDE", 2, "Straße works");
    Add_Code("tblDefaultChargeCodes", "A_1", 3, "σοφία");
    Add_Code("tblDefaultChargeCodes", "C:\\X", 4, "plain");
    Add_Code("tblDefaultCostCodes", "ABC", 5, "Travel");
    struct Case {
        const char* code;
        const char* description;
        Names found;
    };
    // An empty filter takes no part in the match. Since the two are joined by "or", it would
    // otherwise bring in every row, and "abc" alone would find more than ABC. In "a_c" the sign
    // stands for the B, and "a%" takes both codes that begin with A.
    const Case cases[] = {
        {"abc", "", {"ABC"}},
        {"ab", "", {}},  // no wildcard: the whole value
        {"ab*", "", {"ABC"}},
        {"", "trav*", {"ABC"}},
        {"", "TRAVEL", {"ABC"}},
        {"étude", "", {"ÉTUDE"}},
        {"", "*STRASSE*", {"ÉTUDE"}},
        {"", "ΣΟΦΊΑ", {"A_1"}},
        {"a_c", "", {"ABC"}},  // a typed "_" is a wildcard
        {"a%", "", {"ABC", "A_1"}},
        {"c:\\x", "", {"C:\\X"}},   // the backslash is plain
        {"c:\\", "", {}},
        {"zzz", "plain", {"C:\\X"}},
    };
    // Sorted here: the engines order "_" and letters differently.
    auto codes_of = [](const std::shared_ptr<colChargesGen>& list) {
        Names names;
        // A search without a match gives a null list, which becomes an empty set of names here, so
        // the cases that expect nothing compare like the others.
        if (list)
            for (const auto& member : *list) names.push_back(member->Code);
        std::sort(names.begin(), names.end());
        return names;
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes_of(Sm().Charges_Get(c.code, c.description, "")), c.found)
            << c.code << " / " << c.description;
    EXPECT_EQ(codes_of(Sm().Costs_Get("abc", "", "")), Names{"ABC"});
    EXPECT_EQ(codes_of(Sm().Costs_Get("", "travel", "")), Names{"ABC"});

    // One code completed, exactly or from its start, in any case.
    struct Single {
        const char* typed;
        bool exact;
        const char* code;  // nullptr: not found
    };
    // "ab" is completed to ABC as a beginning but not found as a whole code. "c:\" works here as a
    // beginning, though the list filter above, which compares the whole value, finds nothing for
    // it.
    const Single singles[] = {
        {"abc", true, "ABC"}, {"ab", false, "ABC"}, {"ab", true, nullptr},
        {"étu", false, "ÉTUDE"}, {"ÉTUDE", true, "ÉTUDE"}, {"c:\\", false, "C:\\X"}, {"c:/", false, nullptr},
    };
    for (const Single& c : singles) {
        std::string code = c.typed, description = "unchanged";
        EXPECT_EQ(Sm().Charges_Get_Code_Descr_Sngl(code, description, c.exact), c.code != nullptr) << c.typed;
        EXPECT_EQ(code, c.code ? c.code : c.typed);
    }
    std::string code = "abc", description;
    EXPECT_TRUE(Sm().Costs_Get_Code_Descr_Sngl(code, description, true));
    EXPECT_EQ(description, "Travel");

    // The descriptions and override lists take the code in any case too.
    std::string cs, co, hs, ho;
    // The first two codes are looked up among the costs and the last two among the charges, so
    // "abc" is found once in each table. The blank overtime cost code again does not spoil the
    // result.
    EXPECT_TRUE(Sm().Charges_Costs_Descr("abc", "", "étude", "abc", cs, co, hs, ho));
    EXPECT_EQ(cs + "|" + hs + "|" + ho, "Travel|Straße works|Travel");
    Add_Charge_Override("ÉTUDE", kInGroup, 0, 12);
    EXPECT_EQ(Sm().Get_Resource_Charges("étude").Rows(), 1);
}

TEST_P(Rates, TheOverrideListsNameTheirOwners) {
    Add_Resource(3, "Cat", 0);
    Add_Charge_Override("CH", 3, 0, 10);
    Add_Charge_Override("CH", kInGroup, 0, 12);
    Add_Charge_Override("CH", 0, kGroup, 20);
    Add_Charge_Override("XX", kInGroup, 0, 5);
    // The result is indexed by column, then row, with rows counted from 0, unlike the override
    // batch. Column 1 holds the owner's id, 2 the rate and 3 the name. Ann comes before Cat
    // although Cat's override was stored first; the group's row and the one for code XX are left
    // out.
    vb::Array2D resources = Sm().Get_Resource_Charges("CH");
    ASSERT_EQ(resources.Rows(), 2);
    EXPECT_EQ(vb::Text(resources(3, 0)), "Ann");  // by name
    EXPECT_EQ(vb::Text(resources(1, 0)), "1");
    EXPECT_EQ(vb::CDbl(resources(2, 1)), 10);
    vb::Array2D groups = Sm().Get_Resource_Group_Charges("CH");
    ASSERT_EQ(groups.Rows(), 1);
    EXPECT_EQ(vb::Text(groups(3, 0)), "Consultants");
    // With no override to list, the result is a single empty cell rather than an array without
    // rows. A row count of 1 therefore does not prove a match; the first cell has to be looked at.
    vb::Array2D none = Sm().Get_Resource_Costs("CH");
    EXPECT_EQ(none.Rows(), 1);
    EXPECT_EQ(none.Columns(), 1);
    EXPECT_TRUE(none(0, 0).IsEmpty());
}

// Parameterised tests run only once they are given values. This line runs each test of the suite
// for every engine supplied, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Rates, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
