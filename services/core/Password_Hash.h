// The one password hash of the system: Argon2id (libsodium's
// crypto_pwhash_str) over the upper-cased password, so passwords match
// without regard to case.  Every logon and password store goes through it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Password_Hash {

// The stored form of a password: a salted hash with its parameters.
std::string Hash(std::string_view password);

// True when the password, upper-cased, verifies against the stored form.
// An empty or malformed stored value never verifies.
bool Verify(std::string_view password, std::string_view stored);

// The cost of new hashes.  A machine setting (HKLM
// "SOFTWARE\Hourvane\Security", values "PasswordOpsLimit" and
// "PasswordMemLimit" in bytes), libsodium's interactive level when unset.
struct Cost {
    unsigned long long ops_limit;
    std::size_t mem_limit;
};
Cost Current_Cost();

// libsodium's floor: the cheapest hash it makes.
Cost Minimum_Cost();

// For test suites that create many users: new hashes in this process take
// `cost` (raised to libsodium's floor) instead of the machine setting,
// until Clear_Cost_Override.  Nothing outside the program's own code can
// switch it on.
void Override_Cost(Cost cost);
void Clear_Cost_Override();

}  // namespace Password_Hash
