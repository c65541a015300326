// clsRegistry over platform/registry.  The desktop's open handles and
// access masks become two questions to the store: may the key be used as
// it is (it exists), and, with AutoCreate on, can it be created or opened
// for writing (the store takes a write).  A store the user may not write
// thus fails every load with AutoCreate on, for an existing key too.
#include "billing/clsRegistry.h"

#include <optional>

#include "registry/Registry.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace QX_Billing {

namespace {

// ERROR_ACCESS_DENIED: the status a refused create reports.
constexpr long kAccess_Denied = 5;

// Gives nullopt for a root other than these two handles. root(long) stores its argument unchecked,
// so the test falls here, at each use.
std::optional<Registry::Hive> Hive_Of(long root) {
    if (root == clsRegistry::HKEY_LOCAL_MACHINE) return Registry::HKEY_LOCAL_MACHINE;
    if (root == clsRegistry::HKEY_CURRENT_USER) return Registry::HKEY_CURRENT_USER;
    return std::nullopt;
}

[[noreturn]] void Unable_To_Open() { vb::Raise(clsRegistry::kErr_Open_Key, "GetKeyInfo", "Unable to open Key"); }

// Just the 16-bit type counts as a column: an Integer 2 means the third loaded value, while a Long
// 2 is turned into text and taken as the value name "2".
bool Is_Column(const vb::Variant& request) { return request.Type() == vb::VarType::Integer; }

}  // namespace

void clsRegistry::Create_Ex(const std::string& path) const {
    const auto hive = Hive_Of(root_);
    if (!hive || !Registry::Create_Key(*hive, path))
        vb::Raise(kErr_Create_Key, "CreateEx", "Unknown Error: " + std::to_string(kAccess_Denied));
}

// Fails in two ways: false for an empty path, an unknown hive or, with AutoCreate off, a missing
// key; kErr_Create_Key raised when AutoCreate is on and the create is refused. Callers that must
// not raise need to handle both.
bool clsRegistry::Open_Key(const std::string& path) const {
    const auto hive = Hive_Of(root_);
    if (path.empty() || !hive) return false;
    if (auto_create_) {
        Create_Ex(path);
        return true;
    }
    return Registry::Key_Exists(*hive, path);
}

void clsRegistry::GetKeyInfo() {
    // Emptied before the first check that can raise, so a failed load leaves an empty object and
    // not the previous key's values.
    values_.clear();
    subkeys_.clear();
    value_count_ = 0;
    subkey_count_ = 0;
    const auto hive = Hive_Of(root_);
    if (!hive) Unable_To_Open();
    if (auto_create_) {
        try {
            Create_Ex(key_);
        } catch (const vb::Error&) {
            // Replaces kErr_Create_Key, so a load reports the same error number with AutoCreate on
            // or off.
            Unable_To_Open();
        }
    } else if (!Registry::Key_Exists(*hive, key_)) {
        Unable_To_Open();
    }
    for (const Registry::Value& value : Registry::Values(*hive, key_)) {
        // Skipped values take no column number: of a string, a number and a string, the last is
        // column 1.
        if (value.type != Registry::Value_Type::String) continue;
        values_.emplace_back(value.name, value.data);
    }
    subkeys_ = Registry::Sub_Keys(*hive, key_);
    value_count_ = static_cast<std::int16_t>(values_.size());
    subkey_count_ = static_cast<std::int16_t>(subkeys_.size());
}

bool clsRegistry::DeleteValue(const std::string& sValue) {
    try {
        const auto hive = Hive_Of(root_);
        if (!Open_Key(key_)) return false;
        const bool deleted = Registry::Delete_Value(*hive, key_, sValue);
        // Reading again renumbers the columns: once column 0 is deleted, the old column 1 answers
        // to 0.
        GetKeyInfo();
        return deleted;
    } catch (const vb::Error&) {
        return false;
    }
}

std::string clsRegistry::GetName(std::int16_t iRequest) const {
    if (iRequest < 0 || static_cast<size_t>(iRequest) >= values_.size()) return {};
    return values_[static_cast<size_t>(iRequest)].first;
}

std::string clsRegistry::GetSubKey(std::int16_t iIndex) const {
    // SubKeyCount can be set from outside, so both limits count: with 3 subkeys and the count set
    // to 10, index 5 passes the count and is stopped by the list size.
    if (iIndex < 0 || iIndex >= subkey_count_ || static_cast<size_t>(iIndex) >= subkeys_.size()) return {};
    return subkeys_[static_cast<size_t>(iIndex)];
}

std::string clsRegistry::GetValue(const vb::Variant& vRequest) const {
    try {
        if (Is_Column(vRequest)) {
            const std::int16_t column = vRequest.Integer();
            if (column < 0 || static_cast<size_t>(column) >= values_.size()) return {};
            return values_[static_cast<size_t>(column)].second;
        }
        const std::string name = vb::UCase(vb::Text(vRequest));
        for (const auto& [value_name, data] : values_)
            if (vb::UCase(value_name) == name) return data;
        return {};
    } catch (const vb::Error&) {
        return {};
    }
}

bool clsRegistry::DeleteKey(const std::string& KeyName) {
    const auto hive = Hive_Of(root_);
    const std::string path = key_ + "\\" + KeyName;
    if (!hive || KeyName.empty() || !Registry::Key_Exists(*hive, path)) return false;
    return Registry::Delete_Key(*hive, path) && !Registry::Key_Exists(*hive, path);
}

std::int16_t clsRegistry::Create(const std::string& KeyName, const vb::Variant& sKeyName, const std::string& sValue) {
    try {
        // A name other than the current path is taken as relative to it: at "App", Create("Forms")
        // moves to "App\Forms", while Create("App") stays. The path moves before the create is
        // tried, so it stays moved when 0 is returned. The lists still describe the earlier key
        // until Refresh.
        if (KeyName != key_) key_ = key_.empty() ? KeyName : key_ + "\\" + KeyName;
        Create_Ex(key_);
        // A failed value write is shown to the user but does not change the result, which speaks
        // for the key alone.
        if (!sKeyName.IsEmpty() && !SetValue(sKeyName, sValue)) vb::MsgBox("Could not set value", vb::vbOKOnly);
        return -1;
    } catch (const vb::Error&) {
        return 0;
    }
}

bool clsRegistry::SetValue(const vb::Variant& sKeyName, const std::string& sValue) {
    // A column is resolved through the names of the last load, so it must be current before
    // writing by number.
    const std::string name = Is_Column(sKeyName) ? GetName(sKeyName.Integer()) : vb::Text(sKeyName);
    bool opened = false;
    try {
        opened = Open_Key(key_);
    } catch (const vb::Error&) {
        opened = false;
    }
    if (!opened) return false;
    if (!Registry::Set_Value(*Hive_Of(root_), key_, name, sValue)) {
        vb::MsgBox("Darn!!  Couldn't write new value.", vb::vbOKOnly);
        return false;
    }
    return true;
}

void clsRegistry::Default(const std::string& /*strKeyString*/) {}

void clsRegistry::ValueCount(std::int16_t /*vl*/) {
    vb::Raise(kErr_Let_Property, "CRegistry.Let ValueCount", "The Let Property is not available");
}

void clsRegistry::Key(const std::string& vData) {
    key_ = vData;
    GetKeyInfo();
}

void clsRegistry::root(long vData) {
    root_ = vData;
    // Opens without reading: the lists keep the old hive's contents until Refresh or Key is
    // called. With AutoCreate on, set the root before the key, or Key creates the path under the
    // earlier root.
    if (!key_.empty()) Open_Key(key_);
}

}  // namespace QX_Billing
