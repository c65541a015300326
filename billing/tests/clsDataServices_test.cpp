// The billing data services on both engines: the client name filter (case,
// quotes and the database's own wildcards), result sets, the active
// projects and a project's code, the client's charge history newest first,
// and a client's billing details through qryClientBillingDetail; the
// result's field names, and Quick View's headings, spelled as written.
#include <gtest/gtest.h>

#include <QStringList>

#include "Billing_Fixture.h"
#include "billing/clsDataServices.h"
#include "billing/frmQuickView.h"
#include "ui/FlexGrid.h"
#include "ui/tests/Window_Test_Kit.h"
#include "vb/Convert.h"
#include "vb/Strings.h"

namespace {

using billing_test::D;
using QX_Billing::clsDataServices;
using QX_Billing::clsResults;
using QX_Billing::frmQuickView;

// Column `column` of every row, joined by ",".
std::string Column(const clsResults& results, long column) {
    // The separator goes before each row but the first, and Data takes the column before the row.
    // Without rows the loop never runs, so Data is not called and the text is "", which is how the
    // filter cases below write an empty answer.
    std::string text;
    for (long r = 0; r < results.Rows(); ++r) text += (r ? "," : "") + vb::Text(results.Data(column, r));
    return text;
}

// One run of a test is one engine, passed on as the test parameter. GoogleTest builds a new
// fixture for each run, so services_ starts fresh every time.
class Data_Services : public billing_test::Billing_Db_Test {
protected:
    Data_Services() : Billing_Db_Test(/*dated_default_charges=*/true) {}

    void SetUp() override {
        Billing_Db_Test::SetUp();
        // A skip or a fatal failure in the base's SetUp ends that function alone and control comes
        // back here. Without this line the clients would be inserted into a database that was not
        // made ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The ids follow the order of the names from 1: Acme is 1, alpha 2, Beta 3 and O'Brien Ltd
        // 4. The tests below use these numbers directly, so a new name belongs at the end of the
        // list.
        int id = 0;
        for (const char* name : {"Acme", "alpha", "Beta", "O'Brien Ltd", "100% Pure", "Ab_d", "Zeta"})
            Add_Client(++id, name);
    }

    clsDataServices services_;
};

// The expected lists also fix the order, by name without regard to case, so alpha stands after
// Acme and before Beta. For "A_*" the "_" takes one character and the rest is free, which lets
// Ab_d, Acme and alpha through, not just the name with a real underscore.
TEST_P(Data_Services, ClientNamesFollowTheFilter) {
    const struct {
        const char* filter;
        const char* names;
    } cases[] = {
        {"", "100% Pure,Ab_d,Acme,alpha,Beta,O'Brien Ltd,Zeta"},
        {"A*", "Ab_d,Acme,alpha"},
        {"a*", "Ab_d,Acme,alpha"},
        {"beta", "Beta"},
        {"Bet", ""},  // no implicit wildcard
        {"O'Brien*", "O'Brien Ltd"},
        {"*'*", "O'Brien Ltd"},
        {"100%", "100% Pure"},  // "%" stays a wildcard
        {"%e%", "100% Pure,Acme,Beta,O'Brien Ltd,Zeta"},
        {"A_*", "Ab_d,Acme,alpha"},  // and so does "_"
        {"\\*", ""},                // a backslash is a plain character
    };
    for (const auto& c : cases) {
        auto results = services_.Customers_Names_Get(c.filter);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(Column(*results, 1), c.names) << "filter " << c.filter;
    }
    // A failing service shows a box and can still hand back an empty result, which would look
    // right for the filters that expect no names. The count tells a true empty answer from a
    // failed one.
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_P(Data_Services, AResultSetHoldsItsRowsAndDescribesEachColumnAlike) {
    auto results = services_.Customers_Names_Get("A*");
    ASSERT_EQ(results->Rows(), 3);
    // The array is optional and the bounds below are read through it, so the test has to stop here
    // when there is none.
    ASSERT_TRUE(results->Data().has_value());
    // The array is indexed by column and then by row, both from 0. Two columns and three rows
    // therefore give the upper bounds 1 and 2.
    EXPECT_EQ(results->Data()->UBound1(), 1);
    EXPECT_EQ(results->Data()->UBound2(), 2);
    // Row 1 is Acme, with id 1, because Ab_d sorts before it and takes row 0.
    EXPECT_EQ(vb::CLng(results->Data(0, 1)), 1);
    EXPECT_EQ(vb::Text(results->Data(1, 1)), "Acme");
    ASSERT_EQ(results->Columns()->Count(), 2);
    const char* captions[] = {"ClientID", "ClientName"};
    // Columns are counted from 1 in this collection, while the captions here and the data array
    // count from 0, hence i - 1.
    for (long i = 1; i <= 2; ++i) {
        const auto& column = *results->Columns()->Item(i);
        EXPECT_EQ(column.Caption, captions[i - 1]);  // as the statement writes it, on every engine
        EXPECT_EQ(column.Alignment, 1);
        EXPECT_EQ(column.DisplayWidth, 1500);
        EXPECT_EQ(column.DataType, 8);
    }
}

// Without rows the column descriptions are missing too, although the statement names two columns.
// Reading a cell raises an error instead of giving an empty value, so a caller has to look at
// Rows() first.
TEST_P(Data_Services, AnAnswerWithoutRowsIsAnEmptyResultSet) {
    auto results = services_.Customers_Names_Get("Nobody*");
    EXPECT_EQ(results->Rows(), 0);
    EXPECT_FALSE(results->Data().has_value());
    EXPECT_EQ(results->Columns()->Count(), 0);
    EXPECT_EQ(Error_Of([&] { results->Data(0, 0); }).number, vb::vbErrSubscriptOutOfRange);
}

TEST_P(Data_Services, SamplesReadEveryColumnUnderTheSameFilter) {
    Add_Project(1, 1, "Audit");
    Add_Project(2, 1, "apprenticeship");
    Add_Project(3, 2, "Build");
    auto clients = services_.Customers_Get_Sample("z*");
    ASSERT_EQ(clients->Rows(), 1);
    EXPECT_GT(clients->Columns()->Count(), 10);
    // "SELECT *" spells no column: the headings are the schema's names.
    frmQuickView view;
    // The headings come from row 0 of the grid, which DisplayResults fills from the result's
    // columns.
    view.DisplayResults(*clients);
    const auto& grid = ui::test::Control<ui::FlexGrid>(view, "vflxResults");
    QStringList headings;
    for (int c = 0; c < grid.Cols(); ++c) headings << grid.TextMatrix(0, c);
    EXPECT_TRUE(headings.contains("ClientID")) << headings.join(',').toStdString();
    EXPECT_TRUE(headings.contains("ClientName")) << headings.join(',').toStdString();
    auto projects = services_.Projects_Get_Sample("A*");
    ASSERT_EQ(projects->Rows(), 2);
    // The position is looked up by caption because the statement does not fix where ProjectName
    // stands. The value -1 remains when no caption matches, and the assertion after the loop then
    // stops the test before Column is asked for a negative column.
    long name_column = -1;
    for (long i = 1; i <= projects->Columns()->Count(); ++i)
        if (projects->Columns()->Item(i)->Caption == "ProjectName") name_column = i - 1;
    ASSERT_GE(name_column, 0);
    EXPECT_EQ(Column(*projects, name_column), "apprenticeship,Audit");
}

// Cellar is added with "0" and drops out as inactive, and Elsewhere belongs to client 3. Attic and
// Roof remain, sorted by name, so their ids read 3,1 and not in the order of insertion.
TEST_P(Data_Services, OnlyActiveProjectsAreListedAndAProjectsCodeIsReadAsText) {
    Add_Project(1, 2, "Roof");
    Add_Project(2, 2, "Cellar", "0");
    Add_Project(3, 2, "Attic");
    Add_Project(4, 3, "Elsewhere");
    // Project 3 keeps its null code on purpose. A null code and an unknown project both read as ""
    // without a box, so a caller cannot tell them apart by the answer.
    Cn().Execute("UPDATE tblProjects SET StandardCostCode = 'CST' WHERE ProjectID = 1");
    auto projects = services_.Projects_Get_By_ClientID(2);
    ASSERT_NE(projects, nullptr);
    EXPECT_EQ(Column(*projects, 1), "Attic,Roof");
    EXPECT_EQ(Column(*projects, 0), "3,1");
    EXPECT_EQ(services_.Projects_Get_Charge_Code(1), "CST");
    EXPECT_EQ(services_.Projects_Get_Charge_Code(3), "") << "a null code";
    EXPECT_EQ(services_.Projects_Get_Charge_Code(99), "") << "no such project";
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_P(Data_Services, TheClientsChargeHistoryIsNewestFirst) {
    // The dates go in out of order, so neither the order of insertion (50,70,60) nor its reverse
    // gives the expected 70,60,50. The first element names std::pair and the other braces take
    // their type from it.
    for (const auto& [date, charge] : {std::pair{D(2023, 1, 1), 50.0}, {D(2024, 6, 1), 70.0}, {D(2023, 9, 1), 60.0}})
        Insert("tblDefaultChargeCodes",
               {{"Code", "STD"}, {"Description", "Standard"}, {"Charge", charge}, {"WithEffectFrom", date}});
    // This rate is the newest of the four, so it would head the history if the rows were not
    // limited to the client's own code.
    Insert("tblDefaultChargeCodes",
           {{"Code", "OTHER"}, {"Description", "Other"}, {"Charge", 99.0}, {"WithEffectFrom", D(2025, 1, 1)}});
    // The client's code is in small letters and the rates' code in capitals, so three rows come
    // back only if the comparison ignores case on this engine as well.
    Cn().Execute("UPDATE tblClients SET StandardChargeCode = 'std' WHERE ClientID = 3");
    auto history = services_.Customers_Get_Charge_Code(3);
    ASSERT_EQ(history->Rows(), 3);
    EXPECT_EQ(Column(*history, 2), "70,60,50");
    EXPECT_EQ(Column(*history, 0), "STD,STD,STD");
    EXPECT_EQ(services_.Customers_Get_Charge_Code(4)->Rows(), 0) << "a client without a code";
}

TEST_P(Data_Services, AClientsBillingDetailsComeFromTheStoredQuery) {
    Cn().Execute("UPDATE tblClients SET ClientAddress = ?, PostCode = 'AB1 2CD', ContactName = 'Pat', "
                 "ContactEmail = 'pat@acme.test', ContactTelNo = '0123' WHERE ClientID = 1",
                 {services_test::Text_Param("1 High St\r\nTown")});
    // BillingAddress3 and some other columns are left out here, and the record must read them as
    // "", 0 or False. The table's names differ from the record's in places: BillingZipCode arrives
    // as BillingPostalCode and ChargeCode as DefaultChargeCode.
    Insert("tblClientBilling", {{"ClientID", 1L}, {"BillingAddress1", "PO Box 7"}, {"BillingAddress2", "Town"},
                                {"BillingAddress5", "UK"}, {"BillingContactName", "Sam"},
                                {"BillingContactEmail", "sam@acme.test"}, {"BillingContactFax", "0999"},
                                {"BillingContactTelephone", "0888"}, {"BillingZipCode", "ZZ9 9ZZ"},
                                {"ChargeCode", "STD"}, {"TaxCode", "VAT"}, {"CurrencySymbol", "£"}});
    auto detail = services_.Customers_Get_Billing_Details(1);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->ClientID, 1);
    EXPECT_EQ(detail->BillingAddress1, "PO Box 7");
    EXPECT_EQ(detail->BillingAddress2, "Town");
    EXPECT_EQ(detail->BillingAddress3, "");
    EXPECT_EQ(detail->BillingAddress5, "UK");
    EXPECT_EQ(detail->BillingContactName, "Sam");
    EXPECT_EQ(detail->BillingContactEmail, "sam@acme.test");
    EXPECT_EQ(detail->BillingContactFax, "0999");
    EXPECT_EQ(detail->BillingContactTelephone, "0888");
    EXPECT_EQ(detail->BillingPostalCode, "ZZ9 9ZZ");
    // The line break inside the address has to come back unchanged, as CR and LF.
    EXPECT_EQ(detail->ClientAddress, "1 High St\r\nTown");
    EXPECT_EQ(detail->ClientPostalCode, "AB1 2CD");
    // The one ContactName column feeds both ClientContact and ClientContactName.
    EXPECT_EQ(detail->ClientContact, "Pat");
    EXPECT_EQ(detail->ClientContactName, "Pat");
    EXPECT_EQ(detail->ClientContactEmail, "pat@acme.test");
    EXPECT_EQ(detail->ClientContactTelephone, "0123");
    EXPECT_EQ(detail->DefaultChargeCode, "STD");
    EXPECT_EQ(detail->TaxCode, "VAT");
    EXPECT_EQ(detail->CurrencySymbol, "£");
    EXPECT_EQ(detail->ChargeMethodCode, "");
    EXPECT_EQ(detail->InvoiceSchedule, 0);
    EXPECT_EQ(detail->DayHours, 0);
    EXPECT_FALSE(detail->DefaultBillExpense);

    // A client without billing details reads empty texts; an unknown client
    // is reported and gives nothing.
    auto plain = services_.Customers_Get_Billing_Details(2);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->BillingAddress1 + plain->TaxCode + plain->ClientContact, "");
    EXPECT_EQ(plain->ClientID, 2);
    EXPECT_EQ(boxes_.Count(), 0);
    EXPECT_EQ(services_.Customers_Get_Billing_Details(99), nullptr);
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_NE(boxes_.Last().prompt.find("clsDataServices Customers_Get_Billing_Details: 3021 - "), std::string::npos)
        << boxes_.Last().prompt;
}

// With the table gone, the three members fail in three different ways: a null pointer, an empty
// text, and a result set that exists but has no rows. Callers rely on these differences, for
// instance by testing the first one for null. Each failed call shows one box, which makes three.
TEST_P(Data_Services, AFailingQueryIsReportedAndGivesWhatTheMemberPromises) {
    Cn().Execute("DROP TABLE tblProjects");
    EXPECT_EQ(services_.Projects_Get_By_ClientID(1), nullptr);
    EXPECT_EQ(services_.Projects_Get_Charge_Code(1), "");
    auto sample = services_.Projects_Get_Sample("");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Rows(), 0);
    ASSERT_EQ(boxes_.Count(), 3);
    EXPECT_NE(boxes_.Boxes()[0].prompt.find("clsDataServices Projects_Get_By_ClientID: "), std::string::npos);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Application Error");
}

// Each TEST_P above runs once for every engine that All_Engines gives, and the name function tells
// the runs apart in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Data_Services, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
