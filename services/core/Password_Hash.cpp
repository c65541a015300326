// Argon2id password hashing through libsodium.  The upper-cased copy of the
// password is wiped after use; nothing here logs or returns a password.
#include "services/core/Password_Hash.h"

#include <sodium.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "registry/Registry.h"
#include "vb/Error.h"
#include "vb/Fold.h"
#include "vb/Strings.h"

namespace Password_Hash {

namespace {

constexpr std::string_view kSecurityKey = "SOFTWARE\\Hourvane\\Security";
constexpr long vbErrOutOfMemory = 7;

void Ensure_Sodium() {
    static const int ready = sodium_init();
    if (ready < 0) vb::Raise(vb::vbErrInvalidProcedureCall, "Password_Hash", "The cryptography library did not start");
}

// Set only by the program's own call (test fixtures), never from outside.
struct Override {
    std::mutex mutex;
    std::optional<Cost> cost;
};
Override& Cost_Override() {
    static Override o;
    return o;
}

Cost At_Least_Minimum(Cost cost) {
    cost.ops_limit = std::clamp<unsigned long long>(cost.ops_limit, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_OPSLIMIT_MAX);
    cost.mem_limit = static_cast<std::size_t>(std::clamp<unsigned long long>(
        cost.mem_limit, crypto_pwhash_MEMLIMIT_MIN, std::min<unsigned long long>(crypto_pwhash_MEMLIMIT_MAX, SIZE_MAX)));
    return cost;
}

// A positive whole number from the machine settings, or nothing.
std::optional<unsigned long long> Number_Setting(std::string_view name) {
    const std::optional<std::string> text = Registry::Get_Value(Registry::HKEY_LOCAL_MACHINE, kSecurityKey, name);
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text->c_str(), &end, 10);
    if (end == text->c_str() || *end != '\0' || value == 0) return std::nullopt;
    return value;
}

enum class Upper_Casing {
    Every_Script,  // vb::UCase, as every hash is written now
    Ascii_Only,    // as hashes were written before every script folded
};

// The password as it is hashed: upper-cased.  Wiped when it goes.
class Upper_Password {
public:
    explicit Upper_Password(std::string_view password, Upper_Casing casing = Upper_Casing::Every_Script)
        : text_(casing == Upper_Casing::Every_Script ? vb::UCase(password) : std::string(password)) {
        if (casing == Upper_Casing::Ascii_Only)
            for (char& c : text_) c = vb::Ascii_Upper(c);
    }
    ~Upper_Password() { sodium_memzero(text_.data(), text_.size()); }
    Upper_Password(const Upper_Password&) = delete;
    Upper_Password& operator=(const Upper_Password&) = delete;
    const char* data() const { return text_.data(); }
    unsigned long long size() const { return text_.size(); }

private:
    std::string text_;
};

}  // namespace

Cost Current_Cost() {
    {
        Override& o = Cost_Override();
        std::lock_guard lock(o.mutex);
        if (o.cost) return *o.cost;
    }
    Cost cost{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
    if (auto ops = Number_Setting("PasswordOpsLimit")) cost.ops_limit = *ops;
    if (auto mem = Number_Setting("PasswordMemLimit"))
        cost.mem_limit = static_cast<std::size_t>(std::min<unsigned long long>(*mem, SIZE_MAX));
    return At_Least_Minimum(cost);
}

Cost Minimum_Cost() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

void Override_Cost(Cost cost) {
    Override& o = Cost_Override();
    std::lock_guard lock(o.mutex);
    o.cost = At_Least_Minimum(cost);
}

void Clear_Cost_Override() {
    Override& o = Cost_Override();
    std::lock_guard lock(o.mutex);
    o.cost.reset();
}

std::string Hash(std::string_view password) {
    Ensure_Sodium();
    const Cost cost = Current_Cost();
    const Upper_Password upper(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, upper.data(), upper.size(), cost.ops_limit, cost.mem_limit) != 0)
        vb::Raise(vbErrOutOfMemory, "Password_Hash", "Out of memory while hashing a password");
    return std::string(out);
}

bool Verify(std::string_view password, std::string_view stored) {
    Ensure_Sodium();
    if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES) return false;
    char hashed[crypto_pwhash_STRBYTES] = {};
    std::copy(stored.begin(), stored.end(), hashed);
    const Upper_Password upper(password);
    if (crypto_pwhash_str_verify(hashed, upper.data(), upper.size()) == 0) return true;
    // A hash stored before every script folded was taken over the password
    // with its ASCII letters alone upper-cased; it still verifies, for the
    // password as it was set.  Only a password with other letters that
    // change case can differ, so only then is the second, slow check run.
    const Upper_Password legacy(password, Upper_Casing::Ascii_Only);
    if (legacy.size() == upper.size() && std::equal(legacy.data(), legacy.data() + legacy.size(), upper.data()))
        return false;
    return crypto_pwhash_str_verify(hashed, legacy.data(), legacy.size()) == 0;
}

}  // namespace Password_Hash
