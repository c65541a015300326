// The one error type of the run time.  A failing call throws vb::Error; a
// service trap appends its location text to `source` and rethrows, so the
// source ends up holding the chain of locations from the innermost outwards.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace vb {

// vbObjectError: the base of the numbers that components raise themselves.
inline constexpr long vbObjectError = -2147221504;  // 0x80040000

// Run-time error numbers that the system relies on.
inline constexpr long vbErrInvalidProcedureCall = 5;
inline constexpr long vbErrOverflow = 6;
inline constexpr long vbErrSubscriptOutOfRange = 9;
inline constexpr long vbErrTypeMismatch = 13;
inline constexpr long vbErrObjectNotSet = 91;
inline constexpr long vbErrInvalidUseOfNull = 94;
inline constexpr long vbErrInvalidPropertyValue = 380;
inline constexpr long vbErrDuplicateKey = 457;
inline constexpr long vbErrApplication = 513;

class Error : public std::exception {
public:
    Error(long number, std::string source, std::string description);

    long number;
    std::string source;
    std::string description;

    const char* what() const noexcept override { return description.c_str(); }
};

// Raise a run-time error; the description defaults to the run time's text
// for that number ("Type mismatch", "Overflow", ...).
[[noreturn]] void Raise(long number, std::string source = {}, std::string description = {});

// The run time's own description of an error number ("" when it has none).
std::string Error_Description(long number);

// A trap: append the location text to the error's source and raise it again.
[[noreturn]] void Rethrow_At(const Error& e, std::string_view location);

// Run `body`; any error leaving it gets `location` appended to its source.
// Foreign exceptions become error 5 with their message, so callers only ever
// see vb::Error.
template <class F>
decltype(auto) Trap(std::string_view location, F&& body);

[[noreturn]] void Rethrow_Current_At(std::string_view location);

template <class F>
decltype(auto) Trap(std::string_view location, F&& body) {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        Rethrow_Current_At(location);
    }
}

}  // namespace vb
