// The ODBC provider.  It talks to the driver through the wide-character
// calls, so texts reach a Unicode driver as UTF-16 whatever the process
// locale, and converts them to and from the UTF-8 the rest of the system
// uses.  Every handle has one owner; every failed call becomes one
// ProviderFailure carrying all the driver's diagnostic records.
#include "OdbcProvider.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ConnectionString.h"
#include "Dialect.h"
#include "Error_Sources.h"
#include "Field_Names.h"
#include "Parameter.h"
#include "SqlScan.h"
#include "odbcconfig/DataSources.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace ado {
namespace {

using WText = std::basic_string<SQLWCHAR>;

// ---- UTF-8 and UTF-16 -------------------------------------------------

WText To_Wide(std::string_view s) {
    WText out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            if (i + len > s.size()) {
                len = 1;
            } else {
                cp = c & (0xFF >> (len + 1));
                for (size_t k = 1; k < len; ++k) {
                    unsigned char cc = static_cast<unsigned char>(s[i + k]);
                    if ((cc & 0xC0) != 0x80) {
                        cp = 0xFFFD;
                        len = k;
                        break;
                    }
                    cp = (cp << 6) | (cc & 0x3F);
                }
            }
        }
        i += len;
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<SQLWCHAR>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<SQLWCHAR>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<SQLWCHAR>(cp > 0x10FFFF ? 0xFFFD : cp));
        }
    }
    return out;
}

// Into `out` (cleared first), keeping its buffer.
void From_Wide_Into(std::string& out, const SQLWCHAR* p, size_t n) {
    out.clear();
    for (size_t i = 0; i < n; ++i) {
        char32_t cp = p[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
}

std::string From_Wide(const SQLWCHAR* p, size_t n) {
    std::string out;
    out.reserve(n);
    From_Wide_Into(out, p, n);
    return out;
}

std::string From_Wide(const SQLWCHAR* p) {
    size_t n = 0;
    while (p[n]) ++n;
    return From_Wide(p, n);
}

// ---- Dates ------------------------------------------------------------

SQL_TIMESTAMP_STRUCT Timestamp_From_Date(vb::Date date) {
    const double serial = date.Serial();
    double whole = std::trunc(serial);
    long long ms = std::llround(std::fabs(serial - whole) * 86400000.0);
    long day = static_cast<long>(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        day += 1;
    }
    int y, m, d;
    vb::Calendar_Of_Day(day, y, m, d);
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = static_cast<SQLSMALLINT>(y);
    ts.month = static_cast<SQLUSMALLINT>(m);
    ts.day = static_cast<SQLUSMALLINT>(d);
    ts.hour = static_cast<SQLUSMALLINT>(ms / 3600000);
    ts.minute = static_cast<SQLUSMALLINT>(ms / 60000 % 60);
    ts.second = static_cast<SQLUSMALLINT>(ms / 1000 % 60);
    ts.fraction = static_cast<SQLUINTEGER>(ms % 1000 * 1000000);
    return ts;
}

// ---- Numbers -------------------------------------------------------

// A decimal text ("-12.3456", "7", "1.5e2") as Currency, exactly when it
// has at most four decimals.
vb::Currency Currency_From_Text(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long whole = 0, fraction = 0;
    int fraction_digits = 0;
    bool exact = true;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) whole = whole * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            if (fraction_digits < 4) {
                fraction = fraction * 10 + (text[i] - '0');
                ++fraction_digits;
            } else if (text[i] != '0') {
                exact = false;
            }
        }
    }
    if (i != text.size() || !exact) return vb::Currency::From_Double(std::strtod(text.c_str(), nullptr));
    while (fraction_digits < 4) {
        fraction *= 10;
        ++fraction_digits;
    }
    const long long scaled = whole * 10000 + fraction;
    return vb::Currency{negative ? -scaled : scaled};
}

// ---- Handles and diagnostics ----------------------------------------

class Handle {
public:
    Handle() = default;
    Handle(SQLSMALLINT type, SQLHANDLE handle) : type_(type), handle_(handle) {}
    ~Handle() { Reset(); }
    Handle(Handle&& o) noexcept : type_(o.type_), handle_(std::exchange(o.handle_, SQLHANDLE{})) {}
    Handle& operator=(Handle&& o) noexcept {
        if (this != &o) {
            Reset();
            type_ = o.type_;
            handle_ = std::exchange(o.handle_, SQLHANDLE{});
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    SQLHANDLE get() const { return handle_; }
    SQLSMALLINT type() const { return type_; }
    void Reset() {
        if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
        handle_ = SQL_NULL_HANDLE;
    }

private:
    SQLSMALLINT type_ = 0;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};


long Error_Number(Engine engine, std::string_view sql_state, long native_error) {
    const std::string state(sql_state);
    auto starts = [&](std::string_view prefix) { return state.rfind(prefix, 0) == 0; };
    const bool lost_connection = starts("08") || starts("HYT0");

    switch (engine) {
        case Engine::PostgreSQL:
            if (state == "23505") return adErrUniqueKey;
            if (state == "40001" || state == "40P01" || state == "55P03" || state == "57014" || state == "53300" ||
                starts("57P0") || lost_connection)
                return adErrUnspecified;
            if (state == "42P01" || state == "42703" || state == "42S02" || state == "42S22") return adErrNoSuchObject;
            return adErrStatementFailed;
        case Engine::SqlServer:
            if (native_error == 2627 || native_error == 2601) return adErrUniqueKey;
            if (native_error == 1205 || native_error == 1222 || state == "40001" || lost_connection)
                return adErrUnspecified;
            if (native_error == 208 || native_error == 207 || state == "42S02" || state == "42S22") return adErrNoSuchObject;
            return adErrStatementFailed;
        case Engine::Oracle:
            if (native_error == 1) return adErrUniqueKey;  // ORA-00001
            if (native_error == 54 || native_error == 60 || native_error == 8177 || state == "40001" || lost_connection)
                return adErrUnspecified;
            if (native_error == 942 || native_error == 904 || state == "42S02" || state == "42S22") return adErrNoSuchObject;
            return adErrStatementFailed;
        case Engine::File:
        case Engine::Other: break;
    }
    if (state == "40001" || lost_connection) return adErrUnspecified;
    if (state == "42S02" || state == "42S22") return adErrNoSuchObject;
    return adErrStatementFailed;
}

// psqlODBC ends every server message with its own remark.
std::string Clean_Message(std::string message) {
    for (std::string_view tail : {";\nError while executing the query", "\nError while executing the query"}) {
        if (message.size() >= tail.size() && message.compare(message.size() - tail.size(), tail.size(), tail) == 0) {
            message.erase(message.size() - tail.size());
            break;
        }
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == ';')) message.pop_back();
    return message;
}

std::vector<ProviderError> Diagnostics(const Handle& h, Engine engine, bool connecting) {
    std::vector<ProviderError> errors;
    if (h.get() == SQL_NULL_HANDLE) return errors;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        std::vector<SQLWCHAR> msg(1024);
        SQLRETURN r = SQLGetDiagRecW(h.type(), h.get(), i, state, &native, msg.data(),
                                     static_cast<SQLSMALLINT>(msg.size()), &len);
        if (r == SQL_SUCCESS_WITH_INFO && len >= static_cast<SQLSMALLINT>(msg.size())) {
            msg.resize(static_cast<size_t>(len) + 1);
            r = SQLGetDiagRecW(h.type(), h.get(), i, state, &native, msg.data(), static_cast<SQLSMALLINT>(msg.size()),
                               &len);
        }
        if (!SQL_SUCCEEDED(r)) break;
        ProviderError e;
        e.sql_state = From_Wide(state);
        e.description = Clean_Message(From_Wide(msg.data(), std::min<size_t>(static_cast<size_t>(len), msg.size() - 1)));
        e.native_error = native;
        e.number = connecting ? adErrUnspecified : Error_Number(engine, e.sql_state, native);
        errors.push_back(std::move(e));
    }
    return errors;
}

ProviderFailure Failure(const Handle& h, Engine engine, std::string_view what, bool connecting = false) {
    ProviderFailure failure{Diagnostics(h, engine, connecting)};
    // Notices and warnings may come first; the refusal itself decides.
    std::stable_partition(failure.errors.begin(), failure.errors.end(),
                          [](const ProviderError& e) { return e.sql_state.rfind("01", 0) != 0 && e.sql_state != "00000"; });
    if (failure.errors.empty())
        failure.errors.push_back(ProviderError{connecting ? adErrUnspecified : adErrStatementFailed,
                                               std::string(what) + " failed", "HY000", 0});
    return failure;
}

[[noreturn]] void Fail(const Handle& h, Engine engine, std::string_view what, bool connecting = false) {
    throw Failure(h, engine, what, connecting);
}

// ---- Connection strings --------------------------------------------

// The text handed to the driver: the caller's pairs, with the data
// source's login where the caller named none, and the options this
// provider relies on for psqlODBC.  Gives the driver's family too.
std::string Prepare_Connection_String(std::string_view given, std::string& family) {
    ConnectionString attributes(given);
    std::string driver;
    std::optional<odbcconfig::DataSource> source;
    if (auto d = attributes.Get("Driver")) {
        driver = *d;
    } else if (auto dsn = attributes.Get("DSN")) {
        source = odbcconfig::Find_Data_Source(*dsn);
        if (source) driver = source->driver;
    }
    family = odbcconfig::Driver_Family(driver);

    if (source) {
        const odbcconfig::Login login = odbcconfig::Data_Source_Login(*source);
        const auto uid = attributes.Get_Any({"UID", "Username", "User"});
        const auto pwd = attributes.Get_Any({"PWD", "Password"});
        if ((!uid || uid->empty()) && !login.user.empty()) attributes.Set({"Username", "User"}, "UID", login.user);
        if ((!pwd || pwd->empty()) && !login.password.empty()) attributes.Set({"Password"}, "PWD", login.password);
    }
    if (family == "postgresql") {
        // Whatever a data source says: a failed statement must not abort
        // the surrounding transaction, booleans arrive as bits, results
        // whole, texts unchanged.
        attributes.Set({}, "Protocol", "7.4-2");
        attributes.Set({}, "BoolsAsChar", "0");
        attributes.Set({}, "UseDeclareFetch", "0");
        attributes.Set({}, "LFConversion", "0");
        // The driver's own logs stay off whatever its installation says
        // (Debian's sets CommLog=1): each connecting process would leave a
        // log file in the temporary folder, with the statements it sent.
        attributes.Set({"B3"}, "CommLog", "0");
        attributes.Set({"B2"}, "Debug", "0");
    }
    return attributes.Text();
}

// ---- Parameters ------------------------------------------------------

struct Bound {
    SQLSMALLINT c_type = SQL_C_WCHAR;
    SQLSMALLINT sql_type = SQL_WVARCHAR;
    SQLULEN size = 1;
    SQLSMALLINT digits = 0;
    WText wide;
    std::string narrow;
    SQLINTEGER long_value = 0;
    SQLSMALLINT short_value = 0;
    SQLBIGINT big_value = 0;
    SQLREAL single_value = 0;
    SQLDOUBLE double_value = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    SQLLEN indicator = 0;

    SQLPOINTER Pointer() {
        switch (c_type) {
            case SQL_C_WCHAR: return wide.data();
            case SQL_C_CHAR: return narrow.data();
            case SQL_C_SLONG: return &long_value;
            case SQL_C_SSHORT: return &short_value;
            case SQL_C_SBIGINT: return &big_value;
            case SQL_C_FLOAT: return &single_value;
            case SQL_C_DOUBLE: return &double_value;
            case SQL_C_TYPE_TIMESTAMP: return &timestamp;
            default: return nullptr;
        }
    }
    SQLLEN Buffer_Length() const {
        if (c_type == SQL_C_WCHAR) return static_cast<SQLLEN>((wide.size() + 1) * sizeof(SQLWCHAR));
        if (c_type == SQL_C_CHAR) return static_cast<SQLLEN>(narrow.size() + 1);
        return 0;
    }
};

void Bind_Text(Bound& b, const std::string& text, bool long_text) {
    b.c_type = SQL_C_WCHAR;
    b.wide = To_Wide(text);
    b.size = std::max<SQLULEN>(1, b.wide.size());
    b.sql_type = long_text || b.wide.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
    b.indicator = static_cast<SQLLEN>(b.wide.size() * sizeof(SQLWCHAR));
}

void Bind_Currency(Bound& b, vb::Currency c) {
    // Exact: the four decimals as text, typed numeric(19,4).
    const long long scaled = c.scaled;
    const unsigned long long magnitude =
        scaled < 0 ? static_cast<unsigned long long>(-(scaled + 1)) + 1 : static_cast<unsigned long long>(scaled);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", scaled < 0 ? "-" : "", magnitude / 10000, magnitude % 10000);
    b.c_type = SQL_C_CHAR;
    b.sql_type = SQL_NUMERIC;
    b.size = 19;
    b.digits = 4;
    b.narrow = buf;
    b.indicator = SQL_NTS;
}

void Bind_Date(Bound& b, vb::Date d) {
    b.c_type = SQL_C_TYPE_TIMESTAMP;
    b.sql_type = SQL_TYPE_TIMESTAMP;
    b.size = 23;
    b.digits = 3;
    b.timestamp = Timestamp_From_Date(d);
    b.indicator = 0;
}

// The type a Variant brings by itself (adVariant).
Bound Bind(const Parameter& p) {
    Bound b;
    DataTypeEnum type = p.Type;
    if (type == adVariant || type == adEmpty) type = Type_Of_Value(p.Value);
    const vb::Variant& v = p.Value;
    const bool is_null = v.IsNull() || v.IsEmpty();

    switch (type) {
        case adSmallInt:
            b.c_type = SQL_C_SSHORT;
            b.sql_type = SQL_SMALLINT;
            b.size = 5;
            if (!is_null) b.short_value = vb::CInt(v);
            break;
        case adInteger:
            b.c_type = SQL_C_SLONG;
            b.sql_type = SQL_INTEGER;
            b.size = 10;
            if (!is_null) b.long_value = vb::CLng(v);
            break;
        case adBigInt:
            b.c_type = SQL_C_SBIGINT;
            b.sql_type = SQL_BIGINT;
            b.size = 19;
            if (!is_null) {
                const double d = std::nearbyint(vb::CDbl(v));
                if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)) vb::Raise(vb::vbErrOverflow);
                b.big_value = static_cast<SQLBIGINT>(d);
            }
            break;
        case adSingle:
            b.c_type = SQL_C_FLOAT;
            b.sql_type = SQL_REAL;
            b.size = 7;
            if (!is_null) b.single_value = vb::CSng(v);
            break;
        case adDouble:
            b.c_type = SQL_C_DOUBLE;
            b.sql_type = SQL_DOUBLE;
            b.size = 15;
            if (!is_null) b.double_value = vb::CDbl(v);
            break;
        case adCurrency:
            if (is_null) {
                b.c_type = SQL_C_CHAR;
                b.sql_type = SQL_NUMERIC;
                b.size = 19;
                b.digits = 4;
                b.narrow = "0";
            } else {
                Bind_Currency(b, vb::CCur(v));
            }
            break;
        case adDate:
            if (is_null) {
                b.c_type = SQL_C_TYPE_TIMESTAMP;
                b.sql_type = SQL_TYPE_TIMESTAMP;
                b.size = 23;
                b.digits = 3;
            } else {
                Bind_Date(b, vb::CDate(v));
            }
            break;
        case adBoolean:
            // Flags that the schema keeps as numbers are smallints 1/0.
            b.c_type = SQL_C_SSHORT;
            b.sql_type = SQL_SMALLINT;
            b.size = 5;
            if (!is_null) b.short_value = vb::CBool(v) ? 1 : 0;
            break;
        case adLongVarChar:
            Bind_Text(b, is_null ? std::string() : vb::CStr(v), true);
            break;
        default:
            Bind_Text(b, is_null ? std::string() : vb::CStr(v), false);
            break;
    }
    if (is_null) b.indicator = SQL_NULL_DATA;
    return b;
}

// ---- Results ---------------------------------------------------------

DataTypeEnum Field_Type(SQLSMALLINT sql_type, SQLULEN size, SQLSMALLINT digits) {
    switch (sql_type) {
        case SQL_CHAR:
        case SQL_VARCHAR: return adVarChar;
        case SQL_WCHAR:
        case SQL_WVARCHAR: return adVarChar;  // as the file database types its texts
        case SQL_LONGVARCHAR:
        case SQL_WLONGVARCHAR: return adLongVarChar;
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER: return adInteger;
        case SQL_BIGINT: return adBigInt;
        case SQL_BIT: return adBoolean;
        case SQL_REAL: return adSingle;
        case SQL_FLOAT:
        case SQL_DOUBLE: return adDouble;
        case SQL_NUMERIC:
        case SQL_DECIMAL:
            // The schema's money columns are numeric(19,4), read as Currency
            // as the file database reads its CURRENCY columns; Oracle's
            // NUMBER(9) ids are whole numbers.
            if (size == 19 && digits == 4) return adCurrency;
            return digits == 0 && size > 0 && size <= 9 ? adInteger : adDouble;
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIMESTAMP:
        case SQL_TYPE_TIME:
        case SQL_DATE:
        case SQL_TIMESTAMP:
        case SQL_TIME: return adDate;
        default: return adVarChar;
    }
}

// How a result's columns are read.  With a driver that can read a cell of
// a fetched block again (SQLSetPos and SQLGetData on bound columns), every
// column is bound and rows arrive in blocks; a text longer than its buffer
// is then read again whole.  Other drivers read cell by cell.
struct Fetch_Column {
    SQLSMALLINT sql_type = 0;
    DataTypeEnum type = adVarChar;
    SQLSMALLINT c_type = 0;
    SQLLEN width = 0;   // bytes a row takes in the column's buffer
    size_t offset = 0;  // where the column's buffer starts in the block, in words
};

struct Fetch_Buffers {
    std::vector<Fetch_Column> columns;
    std::vector<std::uint64_t> block;  // the bound buffers, column after column
    std::vector<SQLLEN> indicators;    // column after column, a block's rows each
    SQLULEN rows = 1;                  // a block's rows
    SQLULEN fetched = 0;               // rows in the block fetched last
    SQLULEN next = 0;                  // the next of them to hand out
    bool bound = false;
    std::string utf8;  // a text being converted
};

constexpr size_t kBlockBytes = 128 * 1024;
constexpr SQLULEN kMostBlockRows = 256;
// Texts of a known length up to this many characters get a buffer that
// always holds them; longer ones and those of no known length get a short
// one and are read again when they do not fit.
constexpr SQLULEN kLongestBoundText = 2000;
constexpr SQLLEN kShortTextUnits = 128;

// Whole words of 8 bytes, so every buffer is aligned for its type.
size_t Words(SQLLEN bytes) { return (static_cast<size_t>(bytes) + 7) / 8; }

// What a connection's driver allows when results are read.
struct Fetching {
    bool blocks = false;     // a cell of a fetched block can be read again
    bool utf8_text = false;  // narrow texts arrive as the server's UTF-8, unchanged
};

class Statement {
public:
    Statement(const Handle& dbc, Engine engine, Fetching fetching) : engine_(engine), fetching_(fetching) {
        SQLHANDLE h = SQL_NULL_HANDLE;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc.get(), &h))) Fail(dbc, engine, "SQLAllocHandle");
        handle_ = Handle(SQL_HANDLE_STMT, h);
    }

    // Prepares the text once; each Run then executes it.
    void Prepare(std::string_view sql) {
        WText text = To_Wide(sql);
        if (!SQL_SUCCEEDED(SQLPrepareW(handle_.get(), text.data(), static_cast<SQLINTEGER>(text.size()))))
            Fail(handle_, engine_, "SQLPrepare");
        prepared_ = true;
        prepared_text_ = std::move(text);
    }

    // Binds and executes; true when a result is open (read it with
    // Open_Result and Fetch_Rows, then Close).  `affected` gets the rows a
    // write changed, -1 for a result.
    bool Run(std::string_view sql, const std::vector<Parameter>& params, long& affected) {
        std::vector<Bound> bound;
        bound.reserve(params.size());
        for (const auto& p : params) bound.push_back(Bind(p));
        if (prepared_) {
            // The driver may fix the parameters' types when it prepares:
            // other types prepare the text again.
            std::vector<std::pair<SQLSMALLINT, SQLSMALLINT>> signature;
            signature.reserve(bound.size());
            for (const Bound& b : bound) signature.emplace_back(b.c_type, b.sql_type);
            if (!signature_.empty() && signature != signature_) {
                if (!SQL_SUCCEEDED(SQLPrepareW(handle_.get(), prepared_text_.data(),
                                               static_cast<SQLINTEGER>(prepared_text_.size()))))
                    Fail(handle_, engine_, "SQLPrepare");
            }
            signature_ = std::move(signature);
        }
        for (size_t i = 0; i < bound.size(); ++i) {
            Bound& b = bound[i];
            SQLRETURN r = SQLBindParameter(handle_.get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, b.c_type,
                                           b.sql_type, b.size, b.digits, b.Pointer(), b.Buffer_Length(), &b.indicator);
            if (!SQL_SUCCEEDED(r)) Fail_And_Close("SQLBindParameter");
        }
        SQLRETURN r;
        if (prepared_) {
            r = SQLExecute(handle_.get());
        } else {
            WText text = To_Wide(sql);
            r = SQLExecDirectW(handle_.get(), text.data(), static_cast<SQLINTEGER>(text.size()));
        }
        // The values are read: the bound buffers go with this call.
        if (r == SQL_NO_DATA) {
            affected = 0;  // a searched UPDATE or DELETE that met no row
            Close();
            return false;
        }
        if (!SQL_SUCCEEDED(r)) Fail_And_Close(prepared_ ? "SQLExecute" : "SQLExecDirect");
        SQLFreeStmt(handle_.get(), SQL_RESET_PARAMS);
        if (!SQL_SUCCEEDED(SQLNumResultCols(handle_.get(), &columns_))) Fail_And_Close("SQLNumResultCols");
        if (columns_ > 0) {
            affected = -1;
            return true;
        }
        SQLLEN rows = -1;
        if (!SQL_SUCCEEDED(SQLRowCount(handle_.get(), &rows))) rows = -1;
        affected = static_cast<long>(rows);
        Close();
        return false;
    }

    // The open result's names and types into `result`, and its columns
    // bound to `f`.
    void Open_Result(ResultSet& result, Fetch_Buffers& f) {
        result.names.clear();
        result.types.clear();
        f.columns.assign(static_cast<size_t>(columns_), Fetch_Column{});
        for (SQLSMALLINT c = 1; c <= columns_; ++c) {
            SQLWCHAR name[512] = {};
            SQLSMALLINT name_len = 0, sql_type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            if (!SQL_SUCCEEDED(SQLDescribeColW(handle_.get(), c, name, 512, &name_len, &sql_type, &size, &digits,
                                               &nullable)))
                Fail(handle_, engine_, "SQLDescribeCol");
            result.names.push_back(From_Wide(name, std::min<size_t>(static_cast<size_t>(name_len), 511)));
            Fetch_Column& col = f.columns[static_cast<size_t>(c - 1)];
            col.sql_type = sql_type;
            col.type = Field_Type(sql_type, size, digits);
            result.types.push_back(col.type);
            Plan(col, size);
        }
        f.bound = fetching_.blocks;
        f.fetched = f.next = 0;
        SQLLEN rows = -1;
        if (!SQL_SUCCEEDED(SQLRowCount(handle_.get(), &rows))) rows = -1;
        if (!f.bound) {
            Set_Block_Rows(1, nullptr);
            return;
        }
        size_t row_bytes = 0;
        for (const Fetch_Column& col : f.columns) row_bytes += Words(col.width) * 8 + sizeof(SQLLEN);
        SQLULEN block = std::clamp<SQLULEN>(kBlockBytes / std::max<size_t>(row_bytes, 1), 1, kMostBlockRows);
        if (rows >= 0) block = std::min<SQLULEN>(block, std::max<SQLULEN>(static_cast<SQLULEN>(rows), 1));
        f.rows = block;
        size_t words = 0;
        for (Fetch_Column& col : f.columns) {
            col.offset = words;
            words += Words(col.width) * block;
        }
        if (f.block.size() < words) f.block.resize(words);
        if (f.indicators.size() < f.columns.size() * block) f.indicators.resize(f.columns.size() * block);
        Set_Block_Rows(block, &f.fetched);
        for (size_t c = 0; c < f.columns.size(); ++c) {
            const Fetch_Column& col = f.columns[c];
            if (!SQL_SUCCEEDED(SQLBindCol(handle_.get(), static_cast<SQLUSMALLINT>(c + 1), col.c_type,
                                          f.block.data() + col.offset, col.width, &f.indicators[c * block])))
                Fail(handle_, engine_, "SQLBindCol");
        }
    }

    // Appends the next rows to `out`, at most `most`, from the block fetched
    // last (the next block when it is used up), or the next row where cells
    // are read one by one; false after the last.
    bool Fetch_Rows(ResultSet& out, Fetch_Buffers& f, SQLULEN most = kMostBlockRows) {
        if (!f.bound) {
            SQLRETURN r = SQLFetch(handle_.get());
            if (r == SQL_NO_DATA) return false;
            if (!SQL_SUCCEEDED(r)) Fail(handle_, engine_, "SQLFetch");
            for (size_t c = 0; c < f.columns.size(); ++c) out.Add(Get(static_cast<SQLUSMALLINT>(c + 1), f.columns[c]));
            return true;
        }
        if (f.next >= f.fetched) {
            SQLRETURN r = SQLFetch(handle_.get());
            if (r == SQL_NO_DATA) return false;
            // With info: a text did not fit its buffer; it is read again below.
            if (!SQL_SUCCEEDED(r)) Fail(handle_, engine_, "SQLFetch");
            f.next = 0;
            if (f.fetched == 0) return false;
        }
        const SQLULEN last = std::min(f.fetched, f.next + most);
        for (; f.next < last; ++f.next)
            for (size_t c = 0; c < f.columns.size(); ++c) Append_Bound(out, f, c, f.next);
        return true;
    }

    void Fetch_All(ResultSet& out, Fetch_Buffers& f) {
        while (Fetch_Rows(out, f)) {
        }
    }

    // Ends the result and forgets the bindings; a prepared text stays.
    void Close() {
        SQLFreeStmt(handle_.get(), SQL_CLOSE);
        SQLFreeStmt(handle_.get(), SQL_UNBIND);
        SQLFreeStmt(handle_.get(), SQL_RESET_PARAMS);
    }

private:
    [[noreturn]] void Fail_And_Close(std::string_view what) {
        ProviderFailure failure = Failure(handle_, engine_, what);
        Close();
        throw failure;
    }

    void Set_Block_Rows(SQLULEN rows, SQLULEN* fetched) {
        if (rows != block_rows_) {
            if (!SQL_SUCCEEDED(SQLSetStmtAttrW(handle_.get(), SQL_ATTR_ROW_ARRAY_SIZE,
                                               reinterpret_cast<SQLPOINTER>(rows), 0)))
                Fail(handle_, engine_, "SQLSetStmtAttr");
            block_rows_ = rows;
        }
        SQLSetStmtAttrW(handle_.get(), SQL_ATTR_ROWS_FETCHED_PTR, fetched, 0);
    }

    // The C type and buffer of a bound column.
    void Plan(Fetch_Column& col, SQLULEN size) const {
        switch (col.type) {
            case adInteger:
            case adBigInt:
                col.c_type = SQL_C_SBIGINT;
                col.width = sizeof(SQLBIGINT);
                return;
            case adBoolean:
                col.c_type = SQL_C_BIT;
                col.width = 1;
                return;
            case adSingle:
                col.c_type = SQL_C_FLOAT;
                col.width = sizeof(SQLREAL);
                return;
            case adDouble:
                col.c_type = SQL_C_DOUBLE;
                col.width = sizeof(SQLDOUBLE);
                return;
            case adCurrency:
                col.c_type = SQL_C_CHAR;  // the decimal text, read exactly
                col.width = 64;
                return;
            case adDate:
                if (col.sql_type == SQL_TYPE_TIME || col.sql_type == SQL_TIME) {
                    col.c_type = SQL_C_TYPE_TIME;
                    col.width = sizeof(SQL_TIME_STRUCT);
                } else {
                    col.c_type = SQL_C_TYPE_TIMESTAMP;
                    col.width = sizeof(SQL_TIMESTAMP_STRUCT);
                }
                return;
            default: {
                // Up to four UTF-8 bytes, or two UTF-16 units, a character,
                // and the terminator.  Where the driver hands UTF-8 over as
                // it came, texts skip its conversion to UTF-16 and ours back.
                const bool known = size > 0 && size <= kLongestBoundText;
                if (fetching_.utf8_text) {
                    col.c_type = SQL_C_CHAR;
                    col.width = known ? static_cast<SQLLEN>(4 * size + 1)
                                      : (kShortTextUnits + 1) * static_cast<SQLLEN>(sizeof(SQLWCHAR));
                    return;
                }
                const SQLLEN units = known ? static_cast<SQLLEN>(2 * size + 1) : kShortTextUnits + 1;
                col.c_type = SQL_C_WCHAR;
                col.width = units * static_cast<SQLLEN>(sizeof(SQLWCHAR));
                return;
            }
        }
    }

    void Append_Bound(ResultSet& out, Fetch_Buffers& f, size_t c, SQLULEN k) {
        const Fetch_Column& col = f.columns[c];
        const SQLLEN ind = f.indicators[c * f.rows + k];
        if (ind == SQL_NULL_DATA) {
            out.Add_Null();
            return;
        }
        const unsigned char* at = reinterpret_cast<const unsigned char*>(f.block.data() + col.offset) +
                                  static_cast<size_t>(col.width) * k;
        switch (col.c_type) {
            case SQL_C_SBIGINT: {
                SQLBIGINT v;
                std::memcpy(&v, at, sizeof v);
                if (v >= INT32_MIN && v <= INT32_MAX) out.Add_Long(static_cast<std::int32_t>(v));
                else out.Add_Double(static_cast<double>(v));  // as a Variant holds it past 32 bits
                return;
            }
            case SQL_C_BIT: out.Add_Boolean(*at != 0); return;
            case SQL_C_FLOAT: {
                SQLREAL v;
                std::memcpy(&v, at, sizeof v);
                out.Add(vb::Variant(static_cast<float>(v)));
                return;
            }
            case SQL_C_DOUBLE: {
                SQLDOUBLE v;
                std::memcpy(&v, at, sizeof v);
                out.Add_Double(v);
                return;
            }
            case SQL_C_CHAR: {
                if (col.type != adCurrency) break;  // a UTF-8 text
                const size_t n = ind == SQL_NO_TOTAL ? 0 : std::min<size_t>(static_cast<size_t>(ind), col.width - 1);
                f.utf8.assign(reinterpret_cast<const char*>(at), n);
                out.Add_Currency(Currency_From_Text(f.utf8));
                return;
            }
            case SQL_C_TYPE_TIMESTAMP: {
                SQL_TIMESTAMP_STRUCT t;
                std::memcpy(&t, at, sizeof t);
                out.Add_Date(sql::Date_Of_Parts(t.year, t.month, t.day,
                                                t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction / 1e9));
                return;
            }
            case SQL_C_TYPE_TIME: {
                SQL_TIME_STRUCT t;
                std::memcpy(&t, at, sizeof t);
                out.Add_Date(vb::Date((t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0));
                return;
            }
            default: break;
        }
        // Text.
        const bool narrow = col.c_type == SQL_C_CHAR;
        const size_t room = static_cast<size_t>(col.width) - (narrow ? 1 : sizeof(SQLWCHAR));
        if (ind == SQL_NO_TOTAL || static_cast<size_t>(ind) > room) {
            // Longer than its buffer: read the cell again, whole.
            if (!SQL_SUCCEEDED(SQLSetPos(handle_.get(), static_cast<SQLSETPOSIROW>(k + 1), SQL_POSITION,
                                         SQL_LOCK_NO_CHANGE)))
                Fail(handle_, engine_, "SQLSetPos");
            out.Add(Get_Text(static_cast<SQLUSMALLINT>(c + 1)));
            return;
        }
        if (narrow) {
            out.Add_Text(std::string_view(reinterpret_cast<const char*>(at), static_cast<size_t>(ind)));
            return;
        }
        const SQLWCHAR* p = reinterpret_cast<const SQLWCHAR*>(at);
        From_Wide_Into(f.utf8, p, static_cast<size_t>(ind) / sizeof(SQLWCHAR));
        out.Add_Text(f.utf8);
    }

    template <class T>
    bool Get_Fixed(SQLUSMALLINT c, SQLSMALLINT c_type, T& value) {
        SQLLEN ind = 0;
        SQLRETURN r = SQLGetData(handle_.get(), c, c_type, &value, sizeof value, &ind);
        if (!SQL_SUCCEEDED(r)) Fail(handle_, engine_, "SQLGetData");
        return ind != SQL_NULL_DATA;
    }

    vb::Variant Get(SQLUSMALLINT c, const Fetch_Column& col) {
        switch (col.type) {
            case adInteger:
            case adBigInt: {
                SQLBIGINT v = 0;
                if (!Get_Fixed(c, SQL_C_SBIGINT, v)) return vb::Null;
                return vb::Variant(static_cast<long long>(v));  // Long, or Double past 32 bits
            }
            case adBoolean: {
                unsigned char v = 0;
                if (!Get_Fixed(c, SQL_C_BIT, v)) return vb::Null;
                return vb::Variant(v != 0);
            }
            case adSingle: {
                SQLREAL v = 0;
                if (!Get_Fixed(c, SQL_C_FLOAT, v)) return vb::Null;
                return vb::Variant(static_cast<float>(v));
            }
            case adDouble: {
                SQLDOUBLE v = 0;
                if (!Get_Fixed(c, SQL_C_DOUBLE, v)) return vb::Null;
                return vb::Variant(static_cast<double>(v));
            }
            case adCurrency: {
                vb::Variant text = Get_Text(c);
                if (text.IsNull()) return text;
                return vb::Variant(Currency_From_Text(text.String()));
            }
            case adDate: {
                if (col.sql_type == SQL_TYPE_TIME || col.sql_type == SQL_TIME) {
                    SQL_TIME_STRUCT t{};
                    if (!Get_Fixed(c, SQL_C_TYPE_TIME, t)) return vb::Null;
                    return vb::Variant(vb::Date((t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0));
                }
                SQL_TIMESTAMP_STRUCT t{};
                if (!Get_Fixed(c, SQL_C_TYPE_TIMESTAMP, t)) return vb::Null;
                return vb::Variant(sql::Date_Of_Parts(t.year, t.month, t.day,
                                                      t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction / 1e9));
            }
            default: return Get_Text(c);
        }
    }

    vb::Variant Get_Text(SQLUSMALLINT c) {
        WText text;
        std::vector<SQLWCHAR>& buf = text_buffer_;
        if (buf.empty()) buf.resize(4096);
        for (;;) {
            SQLLEN ind = 0;
            SQLRETURN r = SQLGetData(handle_.get(), c, SQL_C_WCHAR, buf.data(),
                                     static_cast<SQLLEN>(buf.size() * sizeof(SQLWCHAR)), &ind);
            if (r == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(r)) Fail(handle_, engine_, "SQLGetData");
            if (ind == SQL_NULL_DATA) return vb::Null;
            const size_t room = buf.size() - 1;
            size_t got = ind == SQL_NO_TOTAL ? room : std::min(room, static_cast<size_t>(ind) / sizeof(SQLWCHAR));
            text.append(buf.data(), got);
            if (r == SQL_SUCCESS) break;  // with info: truncated, more to come
        }
        return vb::Variant(From_Wide(text.data(), text.size()));
    }

    Engine engine_;
    Fetching fetching_;
    Handle handle_;
    bool prepared_ = false;
    WText prepared_text_;
    std::vector<std::pair<SQLSMALLINT, SQLSMALLINT>> signature_;  // the parameters' types it was prepared with
    SQLSMALLINT columns_ = 0;
    SQLULEN block_rows_ = 1;
    std::vector<SQLWCHAR> text_buffer_;  // one for every text cell the statement reads
};

// ---- Connecting -----------------------------------------------------

// The text the driver was connected with holds the login; it is kept to
// connect again after the server went away, and wiped when it goes.
class Connect_Text {
public:
    explicit Connect_Text(std::string text) : text_(std::move(text)) {}
    ~Connect_Text() { std::fill(text_.begin(), text_.end(), '\0'); }
    Connect_Text(const Connect_Text&) = delete;
    Connect_Text& operator=(const Connect_Text&) = delete;
    const std::string& get() const { return text_; }

private:
    std::string text_;
};

struct Link {
    Handle env;
    Handle dbc;
    Engine engine = Engine::Other;
    Fetching fetching;
    bool keep_prepared = false;  // prepared statements outlive a transaction's end
};

// One connection by SQLDriverConnect; everything the connection needs is
// in the text (psqlODBC runs its ConnSettings at every connect), so a
// reconnect re-establishes the same session.
Link Connect(const std::string& text, const std::string& family) {
    // The driver manager reads odbcinst.ini and odbc.ini while it makes the
    // environment and connects.
    std::unique_lock settings = odbcconfig::Lock_Settings();
    SQLHANDLE h = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
        throw ProviderFailure{{ProviderError{adErrUnspecified, "The ODBC driver manager could not start.", "HY001", 0}}};
    Link link;
    link.env = Handle(SQL_HANDLE_ENV, h);
    SQLSetEnvAttr(link.env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, link.env.get(), &h)))
        Fail(link.env, Engine::Other, "SQLAllocHandle", true);
    link.dbc = Handle(SQL_HANDLE_DBC, h);
    // ADO's own default connection timeout.
    SQLSetConnectAttrW(link.dbc.get(), SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);

    WText wide = To_Wide(text);
    SQLWCHAR out[2048];
    SQLSMALLINT out_len = 0;
    SQLRETURN r = SQLDriverConnectW(link.dbc.get(), nullptr, wide.data(), static_cast<SQLSMALLINT>(wide.size()), out,
                                    2048, &out_len, SQL_DRIVER_NOPROMPT);
    // The texts held the password: clear these copies.
    std::fill(wide.begin(), wide.end(), SQLWCHAR(0));
    std::fill(std::begin(out), std::end(out), SQLWCHAR(0));
    if (!SQL_SUCCEEDED(r)) Fail(link.dbc, Engine::Other, "SQLDriverConnect", true);
    settings.unlock();

    SQLWCHAR dbms[128] = {};
    SQLSMALLINT dbms_len = 0;
    SQLGetInfoW(link.dbc.get(), SQL_DBMS_NAME, dbms, sizeof dbms, &dbms_len);
    link.engine = Engine_Of_Server(From_Wide(dbms));
    if (link.engine == Engine::Other && family == "postgresql") link.engine = Engine::PostgreSQL;
    // Blocks need a cell of a fetched block to be readable again.
    SQLUINTEGER getdata = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(link.dbc.get(), SQL_GETDATA_EXTENSIONS, &getdata, sizeof getdata, nullptr)))
        getdata = 0;
    const SQLUINTEGER needed = SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER | SQL_GD_BLOCK | SQL_GD_BOUND;
    link.fetching.blocks = (getdata & needed) == needed;
    // psqlODBC's Unicode driver talks UTF-8 with the server and passes
    // narrow texts through whatever the process's locale.
    SQLWCHAR driver[128] = {};
    SQLGetInfoW(link.dbc.get(), SQL_DRIVER_NAME, driver, sizeof driver, nullptr);
    link.fetching.utf8_text = link.engine == Engine::PostgreSQL && From_Wide(driver).rfind("psqlodbcw", 0) == 0;
    SQLUSMALLINT commit = SQL_CB_DELETE, rollback = SQL_CB_DELETE;
    SQLGetInfoW(link.dbc.get(), SQL_CURSOR_COMMIT_BEHAVIOR, &commit, sizeof commit, nullptr);
    SQLGetInfoW(link.dbc.get(), SQL_CURSOR_ROLLBACK_BEHAVIOR, &rollback, sizeof rollback, nullptr);
    link.keep_prepared = commit != SQL_CB_DELETE && rollback != SQL_CB_DELETE;
    return link;
}

// A failure that means the server connection is gone (the server
// restarted or ended this session): 08xxx, or PostgreSQL's 57P01/57P02.
bool Is_Lost_Connection(const ProviderFailure& failure) {
    for (const ProviderError& e : failure.errors) {
        const std::string& state = e.sql_state;
        if (state.rfind("08", 0) == 0 || state == "57P01" || state == "57P02") return true;
    }
    return false;
}

constexpr const char* kLostText =
    "The connection to the database server was lost, so this action did not complete. The next action connects "
    "again.";
constexpr const char* kLostInTransactionText =
    "The connection to the database server was lost and the open transaction was rolled back: none of its "
    "changes were saved. The next action after it connects again.";

constexpr const char* kReconnectFailedText =
    "The connection to the database server was lost and cannot be made again yet, so this action did not "
    "complete. The next action tries again.";

// ---- The provider ----------------------------------------------------

class OdbcProvider;

// A forward-only reading: the statement's result handed out from its
// fetched blocks, several rows at a time once the reading goes on.
class Odbc_Cursor final : public Cursor {
public:
    Odbc_Cursor(OdbcProvider* owner, Statement* st, bool* busy, std::unique_ptr<Statement> own)
        : owner_(owner), st_(st), busy_(busy), own_(std::move(own)) {}
    ~Odbc_Cursor() override;
    Odbc_Cursor(const Odbc_Cursor&) = delete;
    Odbc_Cursor& operator=(const Odbc_Cursor&) = delete;

    void Start(ResultSet& row) { st_->Open_Result(row, buffers_); }

    bool Next(ResultSet& row) override;

    // The provider ends this reading: a later Next fails with `why`.
    void Detach(ProviderError why) {
        if (st_) why_ = std::move(why);
        Finish();
        owner_ = nullptr;
    }

private:
    void Finish() {
        if (!st_) return;
        st_->Close();
        if (busy_) *busy_ = false;
        st_ = nullptr;
        own_.reset();
    }

    OdbcProvider* owner_;
    Statement* st_;
    bool* busy_;
    std::unique_ptr<Statement> own_;
    Fetch_Buffers buffers_;
    SQLULEN ahead_ = 1;  // rows the next Next converts
    std::optional<ProviderError> why_;  // set when the provider ended the reading early
};

ProviderError Closed_Error() {
    return ProviderError{adErrObjectClosed, "Operation is not allowed when the object is closed.", "08003", 0};
}

// Which statements keep a prepared handle: the reads and writes that
// services run again and again.  A change of the schema forgets them all.
enum class Statement_Kind { Repeated, Schema, Other };

Statement_Kind Kind_Of_Statement(std::string_view sql) {
    size_t i = 0;
    while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '(')) ++i;
    size_t end = i;
    while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) ++end;
    const std::string_view word = sql.substr(i, end - i);
    for (std::string_view w : {"SELECT", "INSERT", "UPDATE", "DELETE"})
        if (sql::Same_Text(word, w)) return Statement_Kind::Repeated;
    for (std::string_view w : {"CREATE", "DROP", "ALTER", "TRUNCATE", "RENAME"})
        if (sql::Same_Text(word, w)) return Statement_Kind::Schema;
    return Statement_Kind::Other;
}

// A statement without parameters goes as a plain query: psqlODBC takes a
// large result in fewer, larger pieces that way than through a prepared
// statement (a quarter less time for 20 000 rows of 17 columns, a tenth
// for 100 000 of 4).  Statements with values keep their prepared one.
bool Keeps_Prepared(std::string_view sql, const std::vector<Parameter>& params) {
    return !params.empty() && Kind_Of_Statement(sql) == Statement_Kind::Repeated;
}

class OdbcProvider final : public Provider {
public:
    OdbcProvider(Link link, std::string connect_text, std::string family)
        : env_(std::move(link.env)),
          dbc_(std::move(link.dbc)),
          engine_(link.engine),
          connect_text_(std::move(connect_text)),
          family_(std::move(family)),
          fetching_(link.fetching),
          keep_prepared_(link.keep_prepared) {}

    ~OdbcProvider() override {
        if (!lost_) {
            Free_Statements(Closed_Error());
            if (in_transaction_) {
                SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), SQL_ROLLBACK);
                SQLSetConnectAttrW(dbc_.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                                   0);
            }
            SQLDisconnect(dbc_.get());
        }
        dbc_.Reset();
        env_.Reset();
    }
    OdbcProvider(const OdbcProvider&) = delete;
    OdbcProvider& operator=(const OdbcProvider&) = delete;

    void Execute(std::string_view sql, const std::vector<Parameter>& params, ResultSet& result,
                 long& affected) override {
        Ready_For_Work();
        Guarded([&] {
            const Statement_Kind kind = Kind_Of_Statement(sql);
            if (!Keeps_Prepared(sql, params)) {
                Run_And_Read(Plain_Statement(), sql, params, result, affected);
                if (kind == Statement_Kind::Schema) Forget_Prepared();
                return;
            }
            for (int attempt = 0;; ++attempt) {
                Cached* entry = Prepared(sql);
                if (!entry) {
                    Statement st(dbc_, engine_, fetching_);  // the cached one is busy with a cursor
                    Run_And_Read(st, sql, params, result, affected);
                    return;
                }
                try {
                    Run_And_Read(*entry->st, sql, params, result, affected);
                    return;
                } catch (const ProviderFailure& failure) {
                    // The server refuses a prepared plan whose tables changed
                    // shape under it: prepare the text anew, once.
                    if (attempt > 0 || failure.errors.empty() || failure.errors.front().sql_state != "0A000") throw;
                    cache_.erase(std::string(sql));
                    result = ResultSet{};
                }
            }
        });
    }

    std::unique_ptr<Cursor> Open_Cursor(std::string_view sql, const std::vector<Parameter>& params,
                                        ResultSet& columns) override {
        Ready_For_Work();
        std::unique_ptr<Odbc_Cursor> cursor;
        Guarded([&] {
            Statement* st = nullptr;
            bool* busy = nullptr;
            std::unique_ptr<Statement> own;
            Cached* entry = Keeps_Prepared(sql, params) ? Prepared(sql) : nullptr;
            if (entry) {
                st = entry->st.get();
                busy = &entry->busy;
            } else {
                own = std::make_unique<Statement>(dbc_, engine_, fetching_);
                st = own.get();
            }
            long affected = -1;
            if (!st->Run(sql, params, affected)) {
                if (Kind_Of_Statement(sql) == Statement_Kind::Schema) Forget_Prepared();
                return;
            }
            if (busy) *busy = true;
            cursor = std::make_unique<Odbc_Cursor>(this, st, busy, std::move(own));
            cursors_.push_back(cursor.get());
            cursor->Start(columns);
            Spell_Names(columns, sql);
        });
        return cursor;
    }

    void Forget(Odbc_Cursor* cursor) { std::erase(cursors_, cursor); }

    // A reading that failed: when the server went away, the whole
    // connection is lost, not just this statement.
    void Reading_Failed(ProviderFailure& failure) {
        if (!lost_ && (Is_Lost_Connection(failure) || Connection_Dead())) Note_Lost(failure);
    }

    void Begin(int level) override {
        Ready_For_Work();
        if (level <= 1) {
            Guarded([&] { Set_Autocommit(false); });
            in_transaction_ = true;
        } else {
            Run(Savepoint_Forms(engine_, level).save);
        }
        depth_ = level;
    }

    void Commit(int level) override {
        if (lost_) Raise_Lost(kLostInTransactionText);
        if (level <= 1) {
            Guarded([&] { End(SQL_COMMIT); });
        } else if (const std::string release = Savepoint_Forms(engine_, level).release; !release.empty()) {
            Run(release);
        }
        depth_ = level - 1;
    }

    void Rollback(int level) override {
        depth_ = level - 1;
        // A lost connection took its transaction with it: nothing to undo.
        if (lost_) return;
        try {
            if (level <= 1) {
                Guarded([&] { End(SQL_ROLLBACK); });
            } else {
                for (const std::string& statement : Savepoint_Forms(engine_, level).undo) Run(statement);
            }
        } catch (const ProviderFailure&) {
            if (!lost_) throw;
        }
    }

    std::string Source() const override { return sources::kOdbcProvider; }
    Engine Server_Engine() const override { return engine_; }

private:
    struct Cached {
        std::unique_ptr<Statement> st;
        std::uint64_t used = 0;
        bool busy = false;  // a cursor reads its result
    };
    static constexpr size_t kCacheSize = 128;


    // The text's prepared statement, prepared now when new; null while a
    // cursor holds it.
    Cached* Prepared(std::string_view sql) {
        auto it = cache_.find(sql);
        if (it != cache_.end()) {
            it->second.used = ++clock_;
            return it->second.busy ? nullptr : &it->second;
        }
        auto st = std::make_unique<Statement>(dbc_, engine_, fetching_);
        st->Prepare(sql);
        if (cache_.size() >= kCacheSize) {
            auto oldest = cache_.end();
            for (auto i = cache_.begin(); i != cache_.end(); ++i)
                if (!i->second.busy && (oldest == cache_.end() || i->second.used < oldest->second.used)) oldest = i;
            if (oldest != cache_.end()) cache_.erase(oldest);
        }
        return &cache_.emplace(std::string(sql), Cached{std::move(st), ++clock_}).first->second;
    }

    // PostgreSQL gives unquoted names back in lower case; the windows show
    // them as the statement or the schema writes them, as on the file database.
    void Spell_Names(ResultSet& result, std::string_view sql) const {
        if (engine_ == Engine::PostgreSQL) Spell_Field_Names(result.names, sql);
    }

    void Forget_Prepared() {
        std::erase_if(cache_, [](const auto& entry) { return !entry.second.busy; });
    }

    // The handle the statements that are not kept prepared run on, one
    // after another (each is read whole and closed before the next): the
    // driver manager's making and freeing of a handle cost more than a
    // short statement itself.
    Statement& Plain_Statement() {
        if (!plain_) plain_ = std::make_unique<Statement>(dbc_, engine_, fetching_);
        return *plain_;
    }

    void Run_And_Read(Statement& st, std::string_view sql, const std::vector<Parameter>& params, ResultSet& result,
                      long& affected) {
        if (!st.Run(sql, params, affected)) return;
        try {
            st.Open_Result(result, buffers_);
            Spell_Names(result, sql);
            st.Fetch_All(result, buffers_);
        } catch (...) {
            st.Close();
            throw;
        }
        st.Close();
    }

    void Run(const std::string& sql) {
        ResultSet rs;
        long affected = -1;
        Execute(sql, {}, rs, affected);
    }

    // Runs one call on the connection; a failure that shows the connection
    // gone marks it lost and leads with one clear record for the user.
    template <class F>
    void Guarded(F&& call) {
        try {
            call();
        } catch (ProviderFailure& failure) {
            // A call nested in another has told the loss already.
            if (lost_ || (!Is_Lost_Connection(failure) && !Connection_Dead())) throw;
            Note_Lost(failure);
            throw;
        }
    }

    // Marks the connection lost and leads the failure with one clear record.
    void Note_Lost(ProviderFailure& failure) {
        const std::string state = failure.errors.empty() ? "08S01" : failure.errors.front().sql_state;
        const ProviderError lost{adErrUnspecified, depth_ > 0 ? kLostInTransactionText : kLostText, state, 0};
        Mark_Lost(lost);
        failure.errors.insert(failure.errors.begin(), lost);
    }

    bool Connection_Dead() const {
        SQLUINTEGER dead = SQL_CD_FALSE;
        const SQLRETURN r = SQLGetConnectAttrW(dbc_.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
        return SQL_SUCCEEDED(r) && dead == SQL_CD_TRUE;
    }

    // The driver manager's SQLDisconnect frees every statement of the
    // connection itself, so ours are freed first, through their owners:
    // after it, freeing one again would write into released memory.
    void Mark_Lost(const ProviderError& why) {
        if (lost_) return;
        lost_ = true;
        in_transaction_ = false;
        Free_Statements(why);
        SQLDisconnect(dbc_.get());
    }

    // Ends every open reading (a later Next fails with `why`) and frees
    // every prepared statement, busy or not.
    void Free_Statements(const ProviderError& why) {
        std::vector<Odbc_Cursor*> open;
        open.swap(cursors_);
        for (Odbc_Cursor* c : open) c->Detach(why);
        cache_.clear();
        plain_.reset();
    }

    [[noreturn]] static void Raise_Lost(const char* text) {
        throw ProviderFailure{{ProviderError{adErrUnspecified, text, "08003", 0}}};
    }

    // After a loss: inside the transaction that was open, every call fails
    // (it is never resumed); once it is rolled back, the next call connects
    // again with the same text.  A server still down fails that call and
    // the one after tries again.
    void Ready_For_Work() {
        if (!lost_) return;
        if (depth_ > 0) Raise_Lost(kLostInTransactionText);
        Link link;
        try {
            link = Connect(connect_text_.get(), family_);
        } catch (ProviderFailure& failure) {
            failure.errors.insert(failure.errors.begin(), ProviderError{adErrUnspecified, kReconnectFailedText,
                                                                        "08001", 0});
            throw;
        }
        // The old connection's statements went when it was marked lost.
        dbc_.Reset();
        env_ = std::move(link.env);
        dbc_ = std::move(link.dbc);
        engine_ = link.engine;
        fetching_ = link.fetching;
        keep_prepared_ = link.keep_prepared;
        lost_ = false;
    }

    void Set_Autocommit(bool on) {
        SQLRETURN r = SQLSetConnectAttrW(dbc_.get(), SQL_ATTR_AUTOCOMMIT,
                                         reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
        if (!SQL_SUCCEEDED(r)) Fail(dbc_, engine_, "SQLSetConnectAttr");
    }

    void End(SQLSMALLINT completion) {
        SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), completion);
        std::optional<ProviderFailure> failure;
        if (!SQL_SUCCEEDED(r)) {
            failure = Failure(dbc_, engine_, "SQLEndTran");
            // A refused commit leaves nothing open on the server.
            SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), SQL_ROLLBACK);
        }
        in_transaction_ = false;
        SQLSetConnectAttrW(dbc_.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        // A driver that drops prepared statements at the end of a
        // transaction has dropped ours.
        if (!keep_prepared_) Forget_Prepared();
        if (failure) throw *failure;
    }

    Handle env_;
    Handle dbc_;
    Engine engine_;
    Connect_Text connect_text_;
    std::string family_;
    Fetching fetching_;
    bool keep_prepared_;  // prepared statements outlive a transaction's end
    bool in_transaction_ = false;
    int depth_ = 0;      // the transaction level as this provider last saw it
    bool lost_ = false;  // the server connection went away; reconnect when no transaction is open
    std::unordered_map<std::string, Cached, sql::Text_Hash, sql::Text_Equal> cache_;
    std::uint64_t clock_ = 0;
    Fetch_Buffers buffers_;  // for the results read whole
    std::unique_ptr<Statement> plain_;
    std::vector<Odbc_Cursor*> cursors_;
};

Odbc_Cursor::~Odbc_Cursor() {
    Finish();
    if (owner_) owner_->Forget(this);
}

bool Odbc_Cursor::Next(ResultSet& row) {
    if (!st_) {
        if (!why_) return false;
        throw ProviderFailure{{*why_}};
    }
    row.Clear_Rows();
    try {
        // A few rows at a time, more as the reading goes on: a reading
        // stopped at its first row converts hardly any beyond it.
        const SQLULEN most = ahead_;
        if (ahead_ < kMostBlockRows) ahead_ *= 2;
        if (st_->Fetch_Rows(row, buffers_, most)) return true;
    } catch (ProviderFailure& failure) {
        Finish();
        if (owner_) owner_->Reading_Failed(failure);
        throw;
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
    return false;
}

}  // namespace

long Odbc_Error_Number(std::string_view dbms_name, std::string_view sql_state, long native_error) {
    return Error_Number(Engine_Of_Server(dbms_name), sql_state, native_error);
}

std::unique_ptr<Provider> Open_Odbc_Provider(std::string_view odbc_connection_string) {
    std::string family;
    std::string text = Prepare_Connection_String(odbc_connection_string, family);
    try {
        Link link = Connect(text, family);
        return std::make_unique<OdbcProvider>(std::move(link), std::move(text), std::move(family));
    } catch (...) {
        std::fill(text.begin(), text.end(), '\0');
        throw;
    }
}

}  // namespace ado
