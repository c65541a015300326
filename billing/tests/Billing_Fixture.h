// The billing tests' fixtures: a fresh database with the services' and the
// billing tables on each engine, handed to the module as a host's
// connection; the module state dropped around each test; a message-box
// responder; and seeds for charge codes, tax rates and billing rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "billing/Schema_Billing.h"
#include "billing/mdHVBilling.h"
#include "database/Schema.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "services/testing/Services_Fixture.h"
#include "testkit/Clock_Scope.h"
#include "vb/Date.h"
#include "vb/MsgBox.h"

namespace billing_test {

using services_test::Row;

inline vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// The prompts of the boxes a responder recorded.
inline std::vector<std::string> Prompts(const vb::MsgBox_Responder& boxes) {
    std::vector<std::string> prompts;
    for (const auto& box : boxes.Boxes()) prompts.push_back(box.prompt);
    return prompts;
}

// Carol, made by the core services on the thread's connection with the
// password "Secret1", as an administrator makes a user; her id (0 when the
// services refused).  The caller keeps the manager: the thread's
// connection goes with the last one.
inline long Make_Carol(clsSystemManager& manager) {
    auto user = std::make_shared<clsUser>();
    user->UserName = "Carol";
    user->ForeName = "Carol";
    user->Surname = "Singer";
    user->Active = "1";
    std::string message;
    if (!manager.User_Save(user, message) || !manager.User_ChangePassword(user->UserID, "Secret1")) return 0;
    return user->UserID;
}

// The schema with the billing tables, and one change for the tests of the
// client's charge history: tblDefaultChargeCodes keyed on the code and its
// WithEffectFrom date, so that a code can carry several dated rows.
inline hvdb::Schema Billing_Test_Schema(bool dated_default_charges) {
    const hvdb::Schema full = QX_Billing::Billing_Schema();
    if (!dated_default_charges) return full;
    hvdb::Schema schema;
    for (hvdb::Table table : full.Tables()) {
        if (hvdb::Same_Name(table.name, "tblDefaultChargeCodes")) {
            table.primary_key.clear();
            table.indexes = {hvdb::Index{.name = "tblDefaultChargeCodes_Dated",
                                         .columns = {"Code", "WithEffectFrom"},
                                         .unique = true,
                                         .trimmed_upper = true}};
        }
        schema.Add_Table(std::move(table));
    }
    for (const hvdb::Seed_Row& seed : full.Seeds()) schema.Add_Seed(seed);
    for (const hvdb::Stored_Query& query : full.Queries()) schema.Add_Query(query);
    return schema;
}

class Billing_Db_Test : public services_test::Services_Test {
protected:
    explicit Billing_Db_Test(bool dated_default_charges = false) {
        hv::test::Set_Schema_Creator([dated_default_charges](ado::Connection& cn, int kind) {
            hvdb::Create_Database(cn, kind, Billing_Test_Schema(dated_default_charges));
        });
    }

    void SetUp() override {
        Services_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QX_Billing::mdHVBilling::Unload_Module();
        // The host's connection, as Initialise takes it over.
        QX_Billing::mdHVBilling::gobjADOCon = Connection();
        QX_Billing::mdHVBilling::gintDatabaseKind = Kind();
    }

    void TearDown() override {
        QX_Billing::mdHVBilling::Unload_Module();
        Services_Test::TearDown();
    }

    void Add_Charge(const std::string& code, vb::Date live, double value, const vb::Variant& description = "",
                    long active = -1) {
        Insert("tblChargeCodes", {{"ChargeCode", code}, {"LiveDate", live}, {"Value", value},
                                  {"Description", description}, {"Active", active}});
    }
    void Add_Tax(long id, const std::string& code, vb::Date live, double rate, const vb::Variant& description = "") {
        Insert("tblBillingTaxRates",
               {{"ID", id}, {"TaxCode", code}, {"Description", description}, {"LiveDate", live}, {"Rate", rate}});
    }

    vb::MsgBox_Responder boxes_;
};

}  // namespace billing_test
