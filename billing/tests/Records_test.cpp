// The module's records and hand-over: a new billing record's empty values
// and the keyed list of records; Initialise on the host's connection of
// either engine (the shared objects loaded, the entry points acting); the
// logon's user look-up on both engines, for a user the core services made.
#include <gtest/gtest.h>

#include <QPushButton>

#include "Billing_Fixture.h"
#include "billing/clsBillingServices.h"
#include "billing/clsChargeCode.h"
#include "billing/clsDataServices.h"
#include "billing/colChargeCodes.h"
#include "billing/colClientBillingDetails.h"
#include "billing/colColumns.h"
#include "billing/colTaxRates.h"
#include "billing/mdHVBilling.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "testkit/Raised_Error.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"

namespace {

using billing_test::D;
using namespace QX_Billing;
namespace md = QX_Billing::mdHVBilling;

// Reads a default-constructed record through a const object, so nothing here can fill a field
// before it is checked.
TEST(Billing_Records, ANewBillingRecordIsEmpty) {
    const clsClientBillingDetail r;
    // The joined text is empty only if every part is, so one comparison covers all these fields; a
    // failure prints the stray text but not the field that held it.
    EXPECT_EQ(r.ClientPostalCode + r.DefaultChargeCode + r.BillingContactEmail + r.BillingContactFax +
                  r.BillingContactTelephone + r.BillingContactName + r.ClientContactEmail + r.ClientContactTelephone +
                  r.ClientContactName + r.ClientContact + r.ClientAddress + r.CurrencySymbol + r.TaxCode +
                  r.SummaryLevelCode + r.ChargeMethodCode + r.BillingPostalCode + r.BillingAddress1 +
                  r.BillingAddress2 + r.BillingAddress3 + r.BillingAddress4 + r.BillingAddress5,
              "");
    EXPECT_EQ(r.ClientID, 0);
    EXPECT_EQ(r.DayHours, 0);
    EXPECT_EQ(r.DefaultChargeMethod, 0);
    EXPECT_EQ(r.DefaultDailyRate, vb::Currency{});
    EXPECT_EQ(r.InvoiceSchedule, 0);
    EXPECT_EQ(r.InitialBalance, vb::Currency{});
    EXPECT_FALSE(r.DefaultBillExpense);
}

// Client 42 goes in before client 7 so that insertion order and numeric order differ:
// ItemByIndex(2) must give 7, where a list sorted by client would give 42.
TEST(Billing_Records, RecordsAreKeyedByTheirClient) {
    colClientBillingDetails list;
    for (std::int32_t id : {42, 7}) {
        auto r = std::make_shared<clsClientBillingDetail>();
        r->ClientID = id;
        list.Add(r);
    }
    EXPECT_EQ(list.Item(42)->ClientID, 42);
    EXPECT_EQ(list.ItemByIndex(2)->ClientID, 7);
    // The key is a "C" followed by the client's number, so Item(42) and Remove("C42") reach the
    // same record.
    EXPECT_EQ(colClientBillingDetails::Key_Of(42), "C42");
    // The two ways of looking up fail differently: an unknown client raises the invalid-call
    // error, while a position past the end, here 3 in a list of two, raises the subscript error.
    EXPECT_EQ(hv::test::Raised_Error([&] { list.Item(5); }).number, vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(hv::test::Raised_Error([&] { list.ItemByIndex(3); }).number, vb::vbErrSubscriptOutOfRange);
    list.Remove(std::string_view("C42"));
    EXPECT_EQ(list.Count(), 1);
    // Removing a key that has already gone raises an error rather than passing quietly, so callers
    // can't remove twice.
    EXPECT_EQ(hv::test::Raised_Error([&] { list.Remove(std::string_view("C42")); }).number,
              vb::vbErrInvalidProcedureCall);
    long walked = 0;
    // The total is 7 only if the walk meets the one record left; 49 would mean client 42 was still
    // reached.
    for (const auto& r : list) walked += r->ClientID;
    EXPECT_EQ(walked, 7);
}

TEST(Billing_Records, ColumnsAreAddedInOrderAndAddressedFromOne) {
    colColumns columns;
    columns.Add("Code", 1, 1500, 8);
    auto second = columns.Add("Charge", 2, 900, 5);
    EXPECT_EQ(columns.Count(), 2);
    EXPECT_EQ(columns.Item(2), second);
    EXPECT_EQ(second->DisplayWidth, 900);
    EXPECT_EQ(hv::test::Raised_Error([&] { columns.Item(3); }).number, vb::vbErrSubscriptOutOfRange);
    // Positions close up after a removal: "Charge" moves from 2 to 1, so a position kept from
    // before a Remove may name another column.
    columns.Remove(1);
    EXPECT_EQ(columns.Item(1)->Caption, "Charge");
}

// Adds nothing to the database fixture; it gives these tests a suite of their own, which is run
// for each engine by the instantiation below.
class Hand_Over : public billing_test::Billing_Db_Test {};

TEST_P(Hand_Over, InitialiseTakesTheHostsConnectionAndLoadsTheSharedObjects) {
    Add_Charge("STD", D(2024, 1, 1), 10, "Standard");
    Add_Charge("STD", D(2024, 6, 1), 12, "Standard");
    Add_Tax(1, "VAT", D(2024, 1, 1), 0.2);
    Add_Client(1, "Acme");
    // Unloaded before Initialise so that the globals checked below come from the hand-over and not
    // from earlier set-up.
    md::Unload_Module();

    std::int32_t user = 9;
    auto host = Connection();
    clsBillingServices services;
    ASSERT_TRUE(services.Initialise(user, host));
    EXPECT_EQ(md::gobjADOCon, host);
    EXPECT_EQ(md::gintDatabaseKind, Kind()) << "the dialect follows the host's engine";
    EXPECT_EQ(md::glngUserID, 9);
    ASSERT_NE(md::gcolChargeCodes, nullptr);
    // The list holds one entry per code and live date, not per code, so the two "STD" rows count
    // as 2.
    EXPECT_EQ(md::gcolChargeCodes->Count(), 2);
    ASSERT_NE(md::gcolTaxRates, nullptr);
    EXPECT_EQ(md::gcolTaxRates->Count(), 1);
    ASSERT_NE(md::gobjDataServices, nullptr);
    // The lower-case "a*" finds "Acme", so the star works as a wildcard and case is ignored,
    // whichever engine is running.
    EXPECT_EQ(md::gobjDataServices->Customers_Names_Get("a*")->Rows(), 1);
    // Only Code is filled in; GetActiveCode completes the same record. Of the two "STD" rows, live
    // from 1 January and 1 June 2024, it takes the later.
    auto live = std::make_shared<clsChargeCode>();
    live->Code = "STD";
    EXPECT_TRUE(md::gcolChargeCodes->GetActiveCode(live));
    EXPECT_EQ(live->LiveDate, D(2024, 6, 1));

    // A second entry object works on the same state; both windows cancelled.
    ui::Modal_Driver driver;
    // The handlers are set before the windows are opened, because a modal window holds up its
    // caller until something closes it.
    for (const char* window : {"frmChargeCodes", "frmSelect"})
        driver.On(window, [](ui::Form& f) { f.findChild<QPushButton*>("cmdCancel")->click(); });
    // Starts as a real object, so the null found afterwards shows that cancelling clears it.
    // gSelect_Object behaves differently: on a cancel it leaves the caller's id and name as they
    // were.
    auto chosen = std::make_shared<clsChargeCode>();
    EXPECT_FALSE(clsBillingServices().Charge_Code_Find(chosen));
    EXPECT_EQ(chosen, nullptr) << "nothing picked";
    std::int32_t type = 1, id = 4;
    std::string name = "kept";
    EXPECT_FALSE(md::gSelect_Object(type, id, name));
    EXPECT_EQ(id, 4);
    EXPECT_EQ(name, "kept");
    // Each window was shown once and in this order; the box count then shows that cancelling
    // raised no message.
    EXPECT_EQ(driver.Shown(), (QStringList{"frmChargeCodes", "frmSelect"}));
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_P(Hand_Over, TheLogonsLookUpVerifiesTheCoreServicesPasswordOnEitherEngine) {
    clsSystemManager manager;
    const long carol = billing_test::Make_Carol(manager);
    ASSERT_NE(carol, 0);
    long returned = 0;
    // The core logon is proved first, so a refusal further down can't be put down to a user who
    // was never stored properly.
    ASSERT_EQ(manager.Login("carol", "Secret1", returned), carol);

    EXPECT_TRUE(md::Verify_User("carol", "Secret1"));
    EXPECT_EQ(md::glngUserID, carol);
    EXPECT_EQ(md::gstrUserName, "Carol");
    EXPECT_TRUE(md::Verify_User("CAROL", "secret1"));
    // A wrong password, a name that would match "carol" if it were used as a pattern, and an
    // unknown user. The first case follows a successful look-up, so the zero and the empty name
    // show that a refusal clears the globals instead of leaving Carol in them.
    for (const auto& [name, password] : {std::pair{"carol", "Secret2"}, {"car%", "Secret1"}, {"bob", "Secret1"}}) {
        EXPECT_FALSE(md::Verify_User(name, password)) << name;
        EXPECT_EQ(md::glngUserID, 0);
        EXPECT_EQ(md::gstrUserName, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Hand_Over, hv::test::All_Engines(), hv::test::Engine_Test_Name);

TEST(Billing_Kind, TheDialectIsReadFromTheConnectionText) {
    // Kind 2 is expected for the file engines, 1 for PostgreSQL and 0 when nothing is named. In
    // the first case only the Provider property tells the engine; in the fifth the text names both
    // a provider and a driver, and the driver decides.
    const struct {
        const char* provider;
        const char* text;
        int kind;
    } cases[] = {
        {"Microsoft.Jet.OLEDB.4.0", "Data Source={/x/Hourvane.mdb}", 2},
        {"", "Provider=HVFile;Data Source=/x/db", 2},
        {"", "Driver=SQLite3;Database=/x/db", 2},
        {"", "Driver={PostgreSQL Unicode};Server=localhost;Database=hv", 1},
        {"", "Provider=MSDASQL;Driver={PostgreSQL Unicode};Server=localhost", 1},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        // A new connection for each case keeps one case's provider out of the next. It is never
        // opened, so the answer comes from the two properties alone.
        ado::Connection cn;
        cn.Provider = c.provider;
        cn.ConnectionString = c.text;
        EXPECT_EQ(md::Database_Kind_Of(cn), c.kind) << c.text;
    }
}

}  // namespace
