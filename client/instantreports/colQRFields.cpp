// The catalogue field list and its two loads.
#include "colQRFields.h"

#include "QR_Database.h"
#include "ado/Connection.h"
#include "ado/SqlText.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"

// Builds field objects and holds them in one ordered, keyed collection, filled singly by Add or
// from a query. Both database loads hand Load a statement with the same five columns, and Load
// passes each row on through Append. Add and Move turn a failure into false, whereas the loads let
// it reach the caller. Loading adds to what the list already holds.
bool colQRFields::Add(std::int32_t ReportID, std::int32_t FieldID, std::string_view SQLTableName,
                      std::string_view SQLFieldName, std::string_view DescriptiveFieldName) {
    try {
        auto field = std::make_shared<clsQRField>();
        field->ReportID = ReportID;
        field->FieldID = FieldID;
        field->SQLTableName = SQLTableName;
        field->SQLFieldName = SQLFieldName;
        field->DescriptiveFieldName = DescriptiveFieldName;
        fields_.Add(std::move(field), Key(FieldID));
        return true;
    } catch (...) {
        return false;
    }
}

bool colQRFields::Move(std::int16_t from, std::int16_t to) {
    try {
        // Pointer and key are copied out first, because the removal drops the list's own hold on
        // them.
        std::shared_ptr<clsQRField> field = fields_.Item(static_cast<long>(from));
        const std::string key = fields_.Key(static_cast<long>(from));
        fields_.Remove(static_cast<long>(from));
        // Count is already one lower here. With A B C D, moving 1 to 3 gives B C A D, and moving 1
        // to 4 finds 4 > 3 and appends: B C D A.
        if (to <= fields_.Count()) fields_.Add(std::move(field), key, static_cast<long>(to));
        else fields_.Add(std::move(field), key);
        return true;
    } catch (...) {
        return false;
    }
}

// The string_view selects lookup by key; a long, as Move passes, selects by position.
const std::shared_ptr<clsQRField>& colQRFields::Item(std::int32_t FieldID) const {
    return fields_.Item(std::string_view(Key(FieldID)));
}

void colQRFields::Remove(std::int32_t FieldID) { fields_.Remove(std::string_view(Key(FieldID))); }

void colQRFields::Append(std::shared_ptr<clsQRField> field) {
    // Taken before the call, since std::move may empty the pointer before FieldID is read.
    const std::string key = Key(field->FieldID);
    fields_.Add(std::move(field), key);
}

namespace {

constexpr const char* kSource = "colQRFields";

// A column the field cannot do without: Null or an empty text is an error.
std::string Required_Text(const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty() || vb::Text(value).empty())
        vb::Raise(vb::vbErrInvalidUseOfNull, kSource, "Invalid use of Null");
    return vb::Text(value);
}

}  // namespace

bool colQRFields::Load(const ado::SqlText& sql, std::int32_t ReportID) {
    ado::Recordset rs = QR_Database::Connection().Execute(sql);
    if (rs.EOF_()) return false;
    for (; !rs.EOF_(); rs.MoveNext()) {
        auto field = std::make_shared<clsQRField>();
        // Columns are read by position, so both SELECT lists must keep this order.
        field->FieldID = vb::CLng(rs[0]);
        field->SQLTableName = Required_Text(rs[1]);
        field->SQLFieldName = Required_Text(rs[2]);
        field->DescriptiveFieldName = vb::Text(rs[3]);
        field->IsQXDate = General::Whole_Number(rs[4]) != 0;
        field->ReportID = ReportID;
        Append(std::move(field));
    }
    return true;
}

bool colQRFields::LoadDB(std::int32_t ReportID) {
    // Seq keeps the order in which the report's rows were written.
    return Load(ado::SqlText("SELECT F.FieldID, F.TableName, F.FieldName, F.Description, F.IsQXDate"
                             " FROM tblQRReportFields R INNER JOIN tblQRFields F ON F.FieldID = R.FieldID"
                             " WHERE R.ReportID = ",
                             General::Long_Param(ReportID), " ORDER BY R.Seq"),
                ReportID);
}

// No report is involved, so each field gets ReportID 0.
bool colQRFields::LoadAllFieldsDB() {
    return Load(ado::SqlText("SELECT FieldID, TableName, FieldName, Description, IsQXDate FROM tblQRFields"
                             " WHERE Description IS NOT NULL ORDER BY FieldID"),
                0);
}
