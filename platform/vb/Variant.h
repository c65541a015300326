// VB's Variant: Empty, Null, or one value of the types the system stores.
// The class only holds the value; the conversions with VB's rules (CStr,
// CLng, Val, ...) are the free functions in Convert.h.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "Date.h"

namespace vb {

struct Null_t {
    friend constexpr bool operator==(Null_t, Null_t) { return true; }
};
inline constexpr Null_t Null{};

// Currency: a fixed-point number with four decimals, as VB's.
struct Currency {
    std::int64_t scaled = 0;  // value * 10000
    static Currency From_Double(double value);
    double To_Double() const { return static_cast<double>(scaled) / 10000.0; }
    friend constexpr bool operator==(Currency, Currency) = default;
};

// The numbers are VB's VarType values.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Boolean = 11,
};

class Variant {
public:
    Variant() = default;
    Variant(Null_t) : value_(Null_t{}) {}
    Variant(bool b) : value_(b) {}
    Variant(std::int16_t i) : value_(i) {}
    // Other integers are Long when they fit in 32 bits, Double otherwise.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, std::int16_t> && !std::same_as<T, char>)
    Variant(T i) {
        if (static_cast<long double>(i) >= -2147483648.0L && static_cast<long double>(i) <= 2147483647.0L)
            value_ = static_cast<std::int32_t>(i);
        else
            value_ = static_cast<double>(i);
    }
    Variant(float f) : value_(f) {}
    Variant(double d) : value_(d) {}
    Variant(vb::Currency c) : value_(c) {}
    Variant(vb::Date d) : value_(d) {}
    Variant(std::string s) : value_(std::move(s)) {}
    Variant(std::string_view s) : value_(std::string(s)) {}
    Variant(const char* s) : value_(std::string(s ? s : "")) {}

    VarType Type() const { return static_cast<VarType>(kTypes[value_.index()]); }
    bool IsEmpty() const { return value_.index() == 0; }
    bool IsNull() const { return value_.index() == 1; }
    bool IsString() const { return value_.index() == 9; }
    bool IsDate() const { return value_.index() == 8; }
    bool IsBoolean() const { return value_.index() == 2; }
    // Integer, Long, Single, Double or Currency.
    bool IsNumber() const { return value_.index() >= 3 && value_.index() <= 7; }

    // The stored value itself, no conversion; the caller checks Type() first.
    bool Bool() const { return std::get<bool>(value_); }
    std::int16_t Integer() const { return std::get<std::int16_t>(value_); }
    std::int32_t Long() const { return std::get<std::int32_t>(value_); }
    float Single() const { return std::get<float>(value_); }
    double Double() const { return std::get<double>(value_); }
    vb::Currency Currency() const { return std::get<vb::Currency>(value_); }
    vb::Date Date() const { return std::get<vb::Date>(value_); }
    const std::string& String() const { return std::get<std::string>(value_); }

    // Makes this a String holding `text`, keeping its buffer when it is a
    // String already (a reader refills one Variant row after row).
    void Assign_Text(std::string_view text) {
        if (auto* s = std::get_if<std::string>(&value_)) s->assign(text);
        else value_ = std::string(text);
    }

    // A number of any numeric type (or Boolean, -1/0, or Date, its serial)
    // as a double; the caller checks IsNumber() / IsBoolean() / IsDate().
    double Number() const;

    // Same type and same value (Empty == Empty, Null == Null).  Not VB's "="
    // operator, which converts; see Compare in Convert.h for that.
    friend bool operator==(const Variant&, const Variant&) = default;

private:
    // Order fixes index(): Empty 0, Null 1, Boolean 2, Integer 3, Long 4,
    // Single 5, Double 6, Currency 7, Date 8, String 9.
    std::variant<std::monostate, Null_t, bool, std::int16_t, std::int32_t, float, double, vb::Currency, vb::Date,
                 std::string>
        value_;
    static constexpr int kTypes[] = {0, 1, 11, 2, 3, 4, 5, 6, 7, 8};
};

}  // namespace vb
