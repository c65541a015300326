// Module General: the thread's connection, kind and user, and the shared
// routines.  The routines without a trap pass errors on unchanged; Exists,
// Is_Recordset_Empty and Convert_Recordset_Null_To_String append their
// location texts.
#include "services/core/General.h"

#include "services/core/Desktop_Session.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

#include "ado/Dialect.h"
#include "ado/Error_Sources.h"
#include "registry/Registry.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/Random.h"
#include "vb/Strings.h"

namespace General {

namespace {

// One set per calling thread: the client calls from its one UI thread, so
// in practice one set per process.
thread_local std::shared_ptr<ado::Connection> t_connection;
thread_local int t_kind = dbSQLServer;
thread_local long t_user_id = 0;
thread_local std::string t_session_token;

// Table and column names reach SQL text, so only plain identifiers pass.
void Check_Identifier(std::string_view name) {
    bool ok = !name.empty();
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) ok = false;
    if (!ok) vb::Raise(vb::vbErrInvalidProcedureCall, "General.MaxPlusOneId", "Not a table or column name: " + std::string(name));
}

vb::Date Date_Of(const vb::Variant& date) { return vb::CDate(date); }

// Machine settings that hold the database logins of the installation, for
// sites that keep them out of the data source entry.
constexpr std::string_view kLoginKey = "SOFTWARE\\Hourvane\\Database";

std::string Setting(std::string_view name, std::string_view fallback = {}) {
    std::optional<std::string> value = Registry::Get_Value(Registry::HKEY_LOCAL_MACHINE, kLoginKey, name);
    return value ? *value : std::string(fallback);
}

// "UID=..;PWD=..;" when the installation names a login; otherwise nothing,
// so that the data source entry's own login applies.
std::string Server_Login(std::string_view user_name, std::string_view password_name) {
    const std::string user = Setting(user_name);
    if (user.empty()) return {};
    return "UID=" + user + ";PWD=" + Setting(password_name) + ";";
}

}  // namespace

// ---- per-thread state ----------------------------------------------------

std::shared_ptr<ado::Connection> Get_Connection() { return t_connection; }
int Database_Kind() { return t_kind; }
long Current_User_Id() { return t_user_id; }
void Set_Current_User_Id(long user_id) { t_user_id = user_id; }

const std::string& Desktop_Session_Token() {
    if (t_session_token.empty()) {
        std::random_device source;
        static constexpr char kHex[] = "0123456789abcdef";
        for (int i = 0; i < 32; ++i) t_session_token += kHex[source() % 16];
    }
    return t_session_token;
}

void Use_Desktop_Session_Token(std::string token) { t_session_token = std::move(token); }

void Hold_Connection(std::shared_ptr<ado::Connection> connection) { t_connection = std::move(connection); }
void Set_Database_Kind(int kind) { t_kind = kind; }
void Drop_Connection() { t_connection.reset(); }

void Use_Connection(std::shared_ptr<ado::Connection> connection, int kind) {
    t_connection = std::move(connection);
    t_kind = kind;
}

ado::Connection& Connection() {
    if (!t_connection) vb::Raise(vb::vbErrObjectNotSet);
    return *t_connection;
}

std::string Connection_String(int kind) {
    const std::string dsn(kDataSourceName);
    switch (kind) {
        case dbSQLServer:
            return "DSN=" + dsn + ";" + Server_Login("SQLServerUser", "SQLServerPassword");
        case dbOracle:
            return "DSN=" + dsn + ";" + Server_Login("OracleUser", "OraclePassword");
        case dbAccess:
            return "ODBC;UID=" + Setting("AccessUser", "Admin") + ";DSN=" + dsn + ";PWD=" + Setting("AccessPassword") +
                   ";";
        default:
            return {};
    }
}

std::string Location(std::string_view class_name, std::string_view member) {
    std::string text = "..Business Services..";
    text += class_name;
    text += "..";
    text += member;
    return text;
}

// ---- minutes ---------------------------------------------------------------

// Numbers become "hh:mm" (0 gives ""); texts become minutes.  The hours of
// a text are read from what stands before its colon, so "100:00" reads
// back as 6000; a text without a colon keeps the first-two-characters rule.
// The minutes are always the last two characters ("12:5" gives 720).
namespace {

// Format(x, "00"): whole non-negative numbers, the lists' every budget,
// without the format engine.
std::string Two_Digits(double x) {
    if (x >= 0 && x < 1e15 && x == std::floor(x)) {
        char text[24];
        std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(x));
        return text;
    }
    return vb::Format(x, "00");
}

}  // namespace

vb::Variant Convert_Minutes_HHMM(vb::Variant& value) {
    if (value.IsNull()) value = vb::Variant(0);
    if (vb::IsNumeric(value)) {
        const double v = vb::CDbl(value);
        if (v == 0) return vb::Variant(std::string());
        const double hours = std::floor(v / 60.0);
        return vb::Variant(Two_Digits(hours) + ":" + Two_Digits(v - 60.0 * hours));
    }
    const std::string text = vb::Text(value);
    if (text.empty()) return vb::Variant(0);
    const long colon = vb::InStr(text, ":");
    const std::string hours = colon > 0 ? vb::Left(text, colon - 1) : vb::Left(text, 2);
    return vb::Variant(60.0 * vb::Val(hours) + vb::Val(vb::Right(text, 2)));
}

// ---- selects ---------------------------------------------------------------

vb::Array2D Get_SQL_Array(const ado::SqlText& sql, long row_limit) {
    ado::Recordset rs = Connection().Execute(sql);
    if (rs.EOF_() && rs.BOF()) {
        rs.Close();
        return vb::Array2D(1, 1);
    }
    vb::Array2D rows = rs.GetRows(row_limit < 1 ? -1 : row_limit);
    rs.Close();
    return rows;
}

vb::Array2D Get_SQL_Array(std::string_view sql, long row_limit) { return Get_SQL_Array(ado::SqlText(sql), row_limit); }

namespace {

// A reader on a select; a statement that returns no rows at all fails as
// reading its closed Recordset would (3704).
ado::Reader Select_Reader(ado::Connection& connection, const ado::SqlText& sql) {
    ado::Reader reader = connection.Read(sql);
    if (reader.FieldCount() == 0)
        vb::Raise(ado::adErrObjectClosed, ado::sources::kRecordset, "Operation is not allowed when the object is closed.");
    return reader;
}

bool Has_Row(const ado::SqlText& sql) {
    auto connection = Get_Connection();
    if (!connection) vb::Raise(vb::vbErrObjectNotSet);
    return Select_Reader(*connection, sql).Read();
}

}  // namespace

// Both stop at the first row: the rest of the result is never read.
bool Exists(const ado::SqlText& sql) {
    return vb::Trap("..Business Services..General..Exists", [&] { return Has_Row(sql); });
}

bool Exists(std::string_view sql) {
    return vb::Trap("..Business Services..General..Exists", [&] { return Has_Row(ado::SqlText(sql)); });
}

vb::Variant First_Value(const ado::SqlText& sql) {
    ado::Reader reader = Select_Reader(Connection(), sql);
    vb::Variant value;
    if (reader.Read()) reader.Value_Into(0, value);
    return value;
}

vb::Variant First_Value(std::string_view sql) { return First_Value(ado::SqlText(sql)); }

// ---- texts -------------------------------------------------------------------

std::string Convert_Wildcards(std::string_view text) {
    return vb::Replace(vb::Replace(text, "*", "%"), "?", "_");
}

std::string Fix_Quotes(std::string_view text) {
    try {
        return vb::Replace(text, "'", "''");
    } catch (...) {
        return {};
    }
}

vb::Variant Replace_All(std::string_view text, std::string_view find, std::string_view replacement) {
    if (find.size() != 1) return vb::Variant(text);
    return vb::Variant(vb::Replace(text, find, replacement));
}

// The texts are the Dialect's, which writes them for every kind.
std::string Format_Date_SQL(const vb::Variant& date) { return ado::Dialect::Format_Date_SQL(Date_Of(date)); }

std::string Format_Date_Access(const vb::Variant& date) { return ado::Dialect::Format_Date_Access(Date_Of(date)); }

std::string Format_Long_Date(const vb::Variant& date) { return vb::Format(Date_Of(date), "Long Date"); }

std::string Get_Upper_Function() { return ado::Dialect(Database_Kind()).Upper_Function(); }

std::string Make_Collection_Key(std::string_view text) { return "X" + std::string(text); }

long Whole_Number(const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return 0;
    if (value.IsNumber()) return vb::CLng(value);
    return vb::CLng(vb::Variant(vb::Val(vb::Text(value))));
}

bool Is_Recordset_Empty(const ado::Recordset& recordset) {
    return vb::Trap(".Business Services.General.Is_Recordset_Empty",
                    [&] { return recordset.BOF() && recordset.EOF_(); });
}

std::string Convert_Recordset_Null_To_String(const vb::Variant& text) {
    return vb::Trap(".Business Services.General.Convert_Recordset_Null_To_String", [&] { return vb::Text(text); });
}

// ---- pauses ------------------------------------------------------------------

long Random_Pause_Length() { return vb::CLng(vb::Variant(vb::Rnd() * 1501.0 + 1500.0)); }

// A timed wait of a tenth of a millisecond per count: 150 to 300 ms for the
// lengths above, long enough for a competing desktop to finish its save.
void Pause(long count) {
    if (count > 0) std::this_thread::sleep_for(std::chrono::microseconds(100L * count));
}

// ---- new ids -------------------------------------------------------------------

long MaxPlusOneId(std::string_view table, std::string_view id_column, const ado::SqlText& condition) {
    Check_Identifier(table);
    Check_Identifier(id_column);
    ado::Connection& connection = Connection();
    // The lock lasts until the save's transaction ends; outside one it would
    // protect nothing.
    if (connection.TransactionLevel() < 1)
        vb::Raise(vb::vbErrInvalidProcedureCall, "General.MaxPlusOneId",
                  "A new id must be taken inside the save's transaction");
    ado::SqlText sql(ado::Dialect(Database_Kind(), connection.Server_Engine()).Max_Id_Select(table, id_column));
    if (!condition.Empty()) sql << " WHERE " << condition;
    ado::Recordset rs = connection.Execute(sql);
    long highest = 0;
    if (!rs.EOF_()) highest = Whole_Number(rs.Fields(0).Value());
    return highest + 1;
}

// ---- transactions ------------------------------------------------------------

Transaction::Transaction(ado::Connection& connection) : connection_(connection) { connection_.BeginTrans(); }

Transaction::~Transaction() {
    if (!open_) return;
    try {
        connection_.RollbackTrans();
    } catch (...) {
        // The failure that brought us here is the one the caller must see.
    }
}

void Transaction::Commit() {
    connection_.CommitTrans();
    open_ = false;
}

void Transaction::Rollback() {
    open_ = false;
    connection_.RollbackTrans();
}

// ---- parameters ----------------------------------------------------------------

ado::Parameter Long_Param(long value) { return ado::CreateParameter("", ado::adInteger, vb::Variant(value)); }

ado::Parameter Text_Param(std::string_view value) {
    return ado::CreateParameter("", ado::adVarWChar, vb::Variant(value));
}

ado::Parameter Double_Param(double value) { return ado::CreateParameter("", ado::adDouble, vb::Variant(value)); }

ado::Parameter Date_Param(vb::Date value) { return ado::Dialect::Date_Parameter(value); }

ado::Parameter Null_Param(ado::DataTypeEnum type) { return ado::CreateParameter("", type, vb::Variant(vb::Null)); }

ado::Parameter Value_Param(const vb::Variant& value) {
    const ado::DataTypeEnum type = ado::Type_Of_Value(value);
    return ado::CreateParameter("", type == ado::adVariant ? ado::adVarWChar : type, value);
}

}  // namespace General
