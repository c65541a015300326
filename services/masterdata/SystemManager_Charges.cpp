// clsSystemManager: the charge and cost code tables and their resource and
// group overrides.  Charges and costs are twins that differ only in their
// names (Code_Kind); each member is written once for both.  The code save
// relies on the database refusing a code that exists, in any case; every
// comparison of a code, and the code and description filters, ignore case
// in every script on every engine alike.
#include <memory>
#include <string>
#include <vector>

#include "ado/Dialect.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/Masterdata_Db.h"
#include "services/masterdata/colChargesGen.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using md::Long_Param;
using md::Text_Of;
using md::Text_Param;

namespace {

// Keeps the default charge and cost codes and the rates that override them for a resource or a
// group. Each public method passes kCharges or kCosts to a shared helper, which splices that
// kind's table and column names into the SQL and binds the caller's values as parameters. The
// writing helpers open a transaction on the shared connection and commit as their last step, so an
// error on the way leaves without a commit. An override names its owner in one of two id columns
// and holds 0 in the other, which the override lists filter on.
struct Code_Kind {
    const char* default_table;   // tblDefaultChargeCodes
    const char* rate;            // Charge
    const char* override_table;  // tblResourceCharges
    const char* code;            // ChargeCode
    const char* word;            // "Charge": the duplicate message's word
    // The location texts of the members, as each has always been written.
    const char* save_location;
    const char* update_location;
    const char* remove_location;
    const char* get_location;
    const char* single_location;
};

// The initialisers are positional and all of one type, so two swapped texts would still compile
// and send SQL to the wrong table or column. Their order must follow the members of Code_Kind.
constexpr Code_Kind kCharges{
    "tblDefaultChargeCodes",
    "Charge",
    "tblResourceCharges",
    "ChargeCode",
    "Charge",
    "..Business Services..clsSystemManager..Charges_Save",
    "..Business Services..clsSystemManager..Charges_Overide_Update",
    "..Business Services..clsSystemManager..Charges_Overide_Remove",
    "..clsSystemManager..Charges_Get",
    "..clsSystemManager.Charges_Get_Code_Descr_Sngl",
};

// The location texts cannot be derived from those of the charges: some have one dot before the
// member's name where the charge text has two.
constexpr Code_Kind kCosts{
    "tblDefaultCostCodes",
    "Cost",
    "tblResourceCosts",
    "CostCode",
    "Cost",
    "..Business Services..clsSystemManager.Costs_Save",
    "..Business Services..clsSystemManager.Costs_Overide_Update",
    "..Business Services..clsSystemManager..Costs_Overide_Remove",
    "..clsSystemManager.Costs_Get",
    "..clsSystemManager.Costs_Get_Code_Descr_Sngl",
};

// "<column> = ?" without regard to case, with the code bound.
ado::SqlText Code_Equals(const std::string& column, const std::string& code) {
    // The dialect is chosen from the database kind at each call. The result carries its own bound
    // value, so callers can place it anywhere in a longer statement.
    return ado::Dialect(General::Database_Kind()).Equal_Ignoring_Case(column, code);
}

// "<column> LIKE ?" without regard to case, a backslash plain, with the
// pattern bound.
ado::SqlText Code_Like(const std::string& column, const std::string& like_pattern) {
    return ado::Dialect(General::Database_Kind()).Like_Ignoring_Case(column, like_pattern);
}

// Writes the new and changed members of the collection in one transaction and skips those in other
// states. False has one meaning, a code that already exists, and only then is the message set;
// other failures are raised. An empty collection returns true.
bool Save_Codes(const Code_Kind& kind, const std::shared_ptr<colChargesGen>& codes, std::string& message) {
    // This and the current code are declared outside both try blocks because the outer handler
    // needs them after the inner scope is gone.
    long provider_number = 0;
    std::string current_code;
    try {
        // Raised inside the outer try so that the error gets the save location. The provider
        // number is still 0 here, so it cannot be taken for a duplicate.
        if (!codes) vb::Raise(vb::vbErrObjectNotSet);
        ado::Connection& cn = General::Connection();
        General::Transaction transaction(cn);
        try {
            const std::string table = kind.default_table;
            for (const auto& member : *codes) {
                // Set before the write, so the message names the member being refused. With "AB"
                // saved and "CD" refused, it reads "The Charge code CD already exists."
                current_code = member->Code;
                if (member->State == crsChanged) {
                    // The code is the key of the row and is not itself written, so a change
                    // reaches the description and the rate but cannot rename a code.
                    cn.Execute(ado::SqlText("UPDATE " + table + " SET Description = ", Text_Param(member->Description),
                                            ", " + std::string(kind.rate) + " = ", md::Double_Param(member->Value),
                                            " WHERE ", Code_Equals("Code", member->Code)));
                } else if (member->State == crsNew) {
                    // No query looks for the code first; the unique index decides, and its refusal
                    // is turned into the message below.
                    cn.Execute(ado::SqlText("INSERT INTO ", table, " (Code, Description, ", kind.rate, ") VALUES (",
                                            ado::Values{Text_Param(member->Code), Text_Param(member->Description),
                                                        md::Double_Param(member->Value)},
                                            ")"));
                }
            }
            transaction.Commit();
            return true;
        } catch (...) {
            // The provider's error is read here, while the transaction is still in scope, because
            // leaving that scope comes before the outer handler runs.
            provider_number = md::First_Provider_Error(cn);
            throw;
        }
    } catch (...) {
        if (provider_number == ado::adErrUniqueKey) {
            message = std::string("The ") + kind.word + " code " + current_code + " already exists. \r\n\r\n" +
                      "Please enter a unique code.";
            return false;
        }
        // Must stay inside the handler, since it passes on the exception being handled. It does
        // not return, which is why no value follows it.
        vb::Rethrow_Current_At(kind.save_location);
    }
}

// The first index of the batch is the field and the second the row, both from 1: state, code,
// owner id, owner kind and rate. A row of "3", "AB", 7, "1", "12.5" inserts code "AB" for resource
// 7 with group 0 and rate 12.5.
bool Update_Overrides(const Code_Kind& kind, const vb::Array2D& batch) {
    return vb::Trap(kind.update_location, [&] {
        const long rows = batch.UBound2();
        // An empty batch ends here, before a transaction is opened.
        if (rows < 1) return false;
        ado::Connection& cn = General::Connection();
        General::Transaction transaction(cn);
        const std::string table = kind.override_table;
        for (long i = 1; i <= rows; ++i) {
            const std::string state = Text_Of(batch(1, i));
            // "2" updates and "3" inserts; a row in another state is passed over before its other
            // fields are read.
            if (state != "2" && state != "3") continue;
            const std::string code = Text_Of(batch(2, i));
            const long owner = md::Whole_Number(batch(3, i));
            // Anything but "1", a blank included, makes the owner a resource group.
            const bool for_resource = Text_Of(batch(4, i)) == "1";
            const double rate = vb::Val(Text_Of(batch(5, i)));
            if (state == "2") {
                // The row is found by its code and the one owner column that applies. When none
                // matches, nothing is inserted in its place.
                cn.Execute(ado::SqlText("UPDATE " + table + " SET " + kind.rate + " = ", md::Double_Param(rate),
                                        " WHERE ", Code_Equals(kind.code, code), " AND ",
                                        for_resource ? "ResourceID" : "ResourceGroupID", " = ", Long_Param(owner)));
            } else {
                // The owner column that does not apply must get 0 rather than null, because the
                // override lists select on "= 0" and would drop the row.
                cn.Execute(ado::SqlText("INSERT INTO ", table, " (", kind.code, ", ResourceID, ResourceGroupID, ",
                                        kind.rate, ") VALUES (",
                                        ado::Values{Text_Param(code), Long_Param(for_resource ? owner : 0),
                                                    Long_Param(for_resource ? 0 : owner), md::Double_Param(rate)},
                                        ")"));
            }
        }
        transaction.Commit();
        // False on every return, as for the removal: a failure reaches the
        // caller as the raised error, which its own rollback needs anyway.
        return false;
    });
}

// Deletes the override of one code for one owner. A missing row is no error, and the result is
// false even after a successful removal, so callers must go by the raised error.
bool Remove_Override(const Code_Kind& kind, const std::string& code, long owner, ResOverideEnum owner_kind) {
    return vb::Trap(kind.remove_location, [&] {
        const char* owner_column = owner_kind == roResource        ? "ResourceID"
                                   : owner_kind == roResourceGroup ? "ResourceGroupID"
                                                                   : nullptr;
        // Checked before the transaction opens; without it a null pointer would be used as the
        // column name in the statement.
        if (!owner_column)
            vb::Raise(vb::vbErrInvalidProcedureCall, {}, "The owner of an override is a resource or a resource group");
        ado::Connection& cn = General::Connection();
        General::Transaction transaction(cn);
        // The override tables have no unique key, so this removes every row that has this code and
        // owner, not just one.
        cn.Execute(ado::SqlText("DELETE FROM ", kind.override_table, " WHERE ", Code_Equals(kind.code, code), " AND ",
                                owner_column, " = ", Long_Param(owner)));
        transaction.Commit();
        return false;
    });
}

// Returns the codes that pass either filter, or null rather than an empty collection when there
// are none. With both filters given a code needs to match just one of them; with neither, the
// whole table is listed.
std::shared_ptr<colChargesGen> Get_Codes(const Code_Kind& kind, const std::string& code_filter,
                                         const std::string& description_filter, const std::string& sort_by,
                                         bool descending) {
    return vb::Trap(kind.get_location, [&]() -> std::shared_ptr<colChargesGen> {
        // The sort column is one of the table's own, never the caller's text.
        std::string order = "Code";
        // Only the kind's own rate name is accepted: "charge" sorts the charge codes by Charge but
        // raises an error for the cost codes. An empty text sorts by Code.
        if (!sort_by.empty()) {
            if (vb::StrComp(sort_by, "Description", vb::vbTextCompare) == 0) order = "Description";
            else if (vb::StrComp(sort_by, kind.rate, vb::vbTextCompare) == 0) order = kind.rate;
            else if (vb::StrComp(sort_by, "Code", vb::vbTextCompare) != 0)
                vb::Raise(vb::vbErrInvalidProcedureCall, {}, "Codes cannot be sorted by " + sort_by);
        }
        // The loop below reads the fields by position, so the order of these three columns must
        // not change on its own.
        ado::SqlText sql("SELECT Code, Description, ", kind.rate, " FROM ", kind.default_table);
        if (!code_filter.empty()) sql << " WHERE " << Code_Like("Code", General::Convert_Wildcards(code_filter));
        if (!description_filter.empty())
            sql << (code_filter.empty() ? " WHERE " : " OR ")
                << Code_Like("Description", General::Convert_Wildcards(description_filter));
        sql << " ORDER BY " << order << (descending ? " DESC" : "");

        ado::Recordset rs = General::Connection().Execute(sql);
        if (rs.EOF_()) return nullptr;
        auto codes = std::make_shared<colChargesGen>();
        // Members start as unchanged, so handing the collection back to the save writes only those
        // whose state was set afterwards.
        for (; !rs.EOF_(); rs.MoveNext())
            codes->Add(vb::Trim(Text_Of(rs[0])), vb::Trim(Text_Of(rs[1])), md::Double_Of(rs[2]), crsUnchanged);
        return codes;
    });
}

// Looks up one code and overwrites both arguments with the stored values, or leaves them as they
// were and returns false. Typing "a" in the prefix form with "AB" and "AC" stored gives back "AB".
bool Code_Description(const Code_Kind& kind, std::string& code, std::string& description, bool exact_only) {
    return vb::Trap(kind.single_location, [&] {
        // Without this an empty text would be a prefix of every code and the first one in the
        // table would be returned.
        if (vb::Trim(code).empty()) return false;
        const std::string table = kind.default_table;
        // The prefix form matches the typed text literally (its "%" or "_"
        // would match any code) and takes the lowest code that begins so.
        ado::SqlText sql("SELECT Code, Description FROM " + table + " WHERE ");
        // The exact form needs no order, since the unique index on the trimmed, upper-cased code
        // allows one match.
        if (exact_only)
            sql << Code_Equals("Code", code);
        else
            sql << ado::Dialect(General::Database_Kind()).Begins_With_Ignoring_Case("Code", code) << " ORDER BY Code";
        ado::Recordset rs = General::Connection().Execute(sql);
        if (rs.EOF_()) return false;
        code = vb::Trim(Text_Of(rs[0]));
        description = vb::Trim(Text_Of(rs[1]));
        return true;
    });
}

// The descriptions of a standard and an overtime code of one table; False
// when neither non-blank code is found.
bool Describe_Pair(const Code_Kind& kind, const std::string& standard, const std::string& overtime,
                   std::string& standard_description, std::string& overtime_description) {
    // Trimmed once here because the query and the comparison of the returned rows must use the
    // same text.
    const std::string std_code = vb::Trim(standard), ovt_code = vb::Trim(overtime);
    // Two blank codes count as success without a query, and the descriptions keep what the caller
    // put in them.
    if (std_code.empty() && ovt_code.empty()) return true;
    ado::SqlText sql("SELECT Code, Description FROM ", kind.default_table, " WHERE ");
    bool first = true;
    for (const std::string* c : {&std_code, &ovt_code}) {
        if (c->empty()) continue;
        // The flag follows the first condition written, not the first code of the pair: with a
        // blank standard code, the overtime condition still starts without " OR ".
        sql << (first ? "" : " OR ") << Code_Equals("LTRIM(RTRIM(Code))", *c);
        first = false;
    }
    ado::Recordset rs = General::Connection().Execute(sql);
    // One match is enough for success. If the other code is unknown, its description is left
    // untouched.
    if (rs.EOF_()) return false;
    for (; !rs.EOF_(); rs.MoveNext()) {
        const std::string found = vb::Trim(Text_Of(rs[0]));
        const std::string text = vb::Trim(Text_Of(rs[1]));
        // The table compares codes without regard to case; so does this.
        if (!std_code.empty() && vb::StrComp(found, std_code, vb::vbTextCompare) == 0) standard_description = text;
        // A separate test, not an else, because one row can serve both: "AB" and "ab" return a
        // single row that fills both descriptions.
        if (!ovt_code.empty() && vb::StrComp(found, ovt_code, vb::vbTextCompare) == 0) overtime_description = text;
    }
    return true;
}

// Lists the overrides of one code for groups or for resources, each row holding code, owner id,
// rate and owner name, sorted by that name. The inner join drops overrides whose owner no longer
// has a row.
vb::Array2D Overrides_Of(const Code_Kind& kind, const std::string& pstrCode, bool of_groups) {
    const std::string code = kind.code, rate = kind.rate, from = std::string(" FROM ") + kind.override_table + " O";
    const ado::SqlText sql =
        of_groups ? ado::SqlText("SELECT O." + code + ", O.ResourceGroupID, O." + rate + ", G.Name" + from +
                                     " INNER JOIN tblResourceGroups G ON G.GroupId = O.ResourceGroupID WHERE ",
                                 Code_Equals("O." + code, pstrCode), " AND O.ResourceID = 0 ORDER BY G.Name")
                  : ado::SqlText("SELECT O." + code + ", O.ResourceID, O." + rate + ", R.ResourceName" + from +
                                     " INNER JOIN tblResources R ON R.ResourceId = O.ResourceID WHERE ",
                                 Code_Equals("O." + code, pstrCode), " AND O.ResourceGroupID = 0 ORDER BY R.ResourceName");
    return General::Get_SQL_Array(sql, 0);
}

}  // namespace

// The caller should show the message when this is false, and expect an error for everything but a
// duplicate code.
bool clsSystemManager::Charges_Save(const std::shared_ptr<colChargesGen>& pobjCharges,
                                    std::string& r_strError_Message) {
    return Save_Codes(kCharges, pobjCharges, r_strError_Message);
}

bool clsSystemManager::Costs_Save(const std::shared_ptr<colChargesGen>& pobjCosts, std::string& r_strError_Message) {
    return Save_Codes(kCosts, pobjCosts, r_strError_Message);
}

// The result is false after success as well, so it says nothing about the outcome.
bool clsSystemManager::Charges_Overide_Update(const vb::Array2D& pvResources) {
    return Update_Overrides(kCharges, pvResources);
}

// The id is a resource's or a group's depending on the last argument; the same number can exist as
// both.
bool clsSystemManager::Charges_Overide_Remove(const std::string& pstrChargeCode, long plngID,
                                              ResOverideEnum penumResOverideEnum) {
    return Remove_Override(kCharges, pstrChargeCode, plngID, penumResOverideEnum);
}

bool clsSystemManager::Costs_Overide_Remove(const std::string& pstrCostCode, long plngID,
                                            ResOverideEnum penumResOverideEnum) {
    return Remove_Override(kCosts, pstrCostCode, plngID, penumResOverideEnum);
}

bool clsSystemManager::Costs_Overide_Update(const vb::Array2D& pvResources) {
    return Update_Overrides(kCosts, pvResources);
}

// Callers must test the result for null before walking it, as no match gives no collection.
std::shared_ptr<colChargesGen> clsSystemManager::Charges_Get(const std::string& pstrCodeFilter,
                                                             const std::string& pstrDescriptionFilter,
                                                             const std::string& pstrSortBy, bool pblnDecending) {
    return Get_Codes(kCharges, pstrCodeFilter, pstrDescriptionFilter, pstrSortBy, pblnDecending);
}

std::shared_ptr<colChargesGen> clsSystemManager::Costs_Get(const std::string& pstrCodeFilter,
                                                           const std::string& pstrDescriptionFilter,
                                                           const std::string& pstrSortBy, bool pblnDecending) {
    return Get_Codes(kCosts, pstrCodeFilter, pstrDescriptionFilter, pstrSortBy, pblnDecending);
}

// The pairs run cost before charge and standard before overtime, in the codes and in the
// descriptions alike. Blank cost codes count as found, so the charge codes are still looked up; an
// unknown cost pair returns false and leaves the charge descriptions untouched.
bool clsSystemManager::Charges_Costs_Descr(const std::string& pstrCstStdCode, const std::string& pstrCstOvtCode,
                                           const std::string& pstrChgStdCode, const std::string& pstrChgOvtCode,
                                           std::string& pstrCstStdCodeDesc, std::string& pstrCstOvtCodeDesc,
                                           std::string& pstrChgStdCodeDesc, std::string& pstrChgOvtCodeDesc) {
    return vb::Trap("..clsSystemManager.Charges_Costs_Descr", [&] {
        // The charge codes are looked up only when the cost codes were found.
        return Describe_Pair(kCosts, pstrCstStdCode, pstrCstOvtCode, pstrCstStdCodeDesc, pstrCstOvtCodeDesc) &&
               Describe_Pair(kCharges, pstrChgStdCode, pstrChgOvtCode, pstrChgStdCodeDesc, pstrChgOvtCodeDesc);
    });
}

// The second argument receives the description of the charge code, whatever its name suggests, and
// the first is replaced by the code as stored.
bool clsSystemManager::Charges_Get_Code_Descr_Sngl(std::string& pstrCode, std::string& pstrCstOvtCode,
                                                   bool pblnExactMatchOnly) {
    return Code_Description(kCharges, pstrCode, pstrCstOvtCode, pblnExactMatchOnly);
}

// As for the charges, the second argument receives the description, here from the cost codes.
bool clsSystemManager::Costs_Get_Code_Descr_Sngl(std::string& pstrCode, std::string& pstrCstOvtCode,
                                                 bool pblnExactMatchOnly) {
    return Code_Description(kCosts, pstrCode, pstrCstOvtCode, pblnExactMatchOnly);
}

vb::Array2D clsSystemManager::Get_Resource_Charges(const std::string& pstrCode) {
    return Overrides_Of(kCharges, pstrCode, false);
}

vb::Array2D clsSystemManager::Get_Resource_Costs(const std::string& pstrCode) {
    return Overrides_Of(kCosts, pstrCode, false);
}

// The id column of these rows holds group ids, where the resource lists hold resource ids in the
// same position.
vb::Array2D clsSystemManager::Get_Resource_Group_Charges(const std::string& pstrCode) {
    return Overrides_Of(kCharges, pstrCode, true);
}

vb::Array2D clsSystemManager::Get_Resource_Group_Costs(const std::string& pstrCode) {
    return Overrides_Of(kCosts, pstrCode, true);
}
