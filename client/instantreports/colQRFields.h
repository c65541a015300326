// An ordered list of catalogue fields, each also reachable by its id under
// the key "F" & FieldID, so a field occurs at most once in a list.  The
// designer keeps the whole catalogue in one and a report's chosen fields,
// in report order, in another (the profile's own).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "clsQRField.h"
#include "vb/Collection.h"

namespace ado {
class SqlText;
}

class colQRFields {
public:
    // Appends a field (IsQXDate false); false, with nothing added, when that
    // fails, as for an id already in the list.
    bool Add(std::int32_t ReportID, std::int32_t FieldID, std::string_view SQLTableName,
             std::string_view SQLFieldName, std::string_view DescriptiveFieldName);
    void Clear() { fields_.Clear(); }
    // Takes the field at `from` out and puts it in front of the field then
    // at `to`, or last when `to` is past the end; false when that fails
    // (a `from` outside the list changes nothing).
    bool Move(std::int16_t from, std::int16_t to);
    // By field id, not position; a missing id raises the list's error (5).
    const std::shared_ptr<clsQRField>& Item(std::int32_t FieldID) const;
    void Remove(std::int32_t FieldID);
    long Count() const { return fields_.Count(); }
    bool Exists(std::int32_t FieldID) const { return fields_.Exists(Key(FieldID)); }

    // Appends the report's fields in report order; false when it has none.
    bool LoadDB(std::int32_t ReportID);
    // Appends every catalogue field that has a description (an empty one
    // counts); false when there is none.
    bool LoadAllFieldsDB();

    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    static std::string Key(std::int32_t FieldID) { return "F" + std::to_string(FieldID); }

private:
    // Appends one field read from the catalogue; raises on a duplicate.
    void Append(std::shared_ptr<clsQRField> field);
    bool Load(const ado::SqlText& sql, std::int32_t ReportID);

    vb::Collection<std::shared_ptr<clsQRField>> fields_;
};
