// clsRegistry: the billing module's wrapper of one registry key, over the
// settings stores of platform/registry.  Pointed at a hive and a key path,
// it holds the key's string values and subkey names, read in one pass, and
// can create the key, write and delete values and delete subkeys.  With
// AutoCreate on (the default) loading a key creates it, which needs the
// right to write the hive's store even when the key exists.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vb/Error.h"
#include "vb/Variant.h"

namespace QX_Billing {

class clsRegistry {
public:
    // The hive handles, as the registry numbers them.
    static constexpr long HKEY_CURRENT_USER = -2147483647;   // 0x80000001
    static constexpr long HKEY_LOCAL_MACHINE = -2147483646;  // 0x80000002

    static constexpr long kErr_Open_Key = vb::vbObjectError + 513;      // "Unable to open Key"
    static constexpr long kErr_Let_Property = vb::vbObjectError + 519;  // ValueCount cannot be set
    static constexpr long kErr_Create_Key = vb::vbObjectError + 521;    // "Unknown Error: <status>"

    // True when the value was there and is gone; the key is read again.
    bool DeleteValue(const std::string& sValue);
    // The value name of a column; empty outside the list.
    std::string GetName(std::int16_t iRequest) const;
    // A subkey's name from 0; empty outside 0..SubKeyCount-1.
    std::string GetSubKey(std::int16_t iIndex) const;
    // A 16-bit number is a column, anything else a value name (any case);
    // the data from the last load, empty when there is none.
    std::string GetValue(const vb::Variant& vRequest) const;
    // Deletes a subkey of the key with everything below it.
    bool DeleteKey(const std::string& KeyName);
    // Creates (or opens) the key, or the subkey KeyName when it differs
    // from the key path, which the object then points at; writes the value
    // when one is named.  -1 once the key exists, 0 otherwise.
    std::int16_t Create(const std::string& KeyName, const vb::Variant& sKeyName = {}, const std::string& sValue = {});
    void Refresh() { GetKeyInfo(); }
    // Writes a string value (by name, or by column); the lists are not
    // read again.
    bool SetValue(const vb::Variant& sKeyName, const std::string& sValue);

    void Default(const std::string& strKeyString);  // no effect
    std::string Default() const { return default_; }
    void ValueCount(std::int16_t vl);  // always raises kErr_Let_Property
    std::int16_t ValueCount() const { return value_count_; }
    void AutoCreate(bool vData) { auto_create_ = vData; }
    bool AutoCreate() const { return auto_create_; }
    // Stores the path and loads the key; a failure raises kErr_Open_Key
    // with the path kept.
    void Key(const std::string& vData);
    const std::string& Key() const { return key_; }
    // Stores the hive; with a path set, opens the key (creating it with
    // AutoCreate on).
    void root(long vData);
    long root() const { return root_; }
    std::int16_t SubKeyCount() const { return subkey_count_; }
    void SubKeyCount(std::int16_t iNewValue) { subkey_count_ = iNewValue; }

private:
    // The key as the object may use it: created when missing with
    // AutoCreate on (kErr_Create_Key when it cannot be), else there.
    bool Open_Key(const std::string& path) const;
    void Create_Ex(const std::string& path) const;
    void GetKeyInfo();

    long root_ = HKEY_LOCAL_MACHINE;
    std::string key_;
    bool auto_create_ = true;
    std::string default_;
    std::int16_t subkey_count_ = 0;
    std::int16_t value_count_ = 0;
    // (name, data) of each string value, and the subkey names, as loaded.
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> subkeys_;
};

}  // namespace QX_Billing
