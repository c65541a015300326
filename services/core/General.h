// Module General: the per-thread connection, database kind and current user
// of the business services, and the small data-access routines every
// service class shares (SQL text pieces, row arrays, minute and date texts).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "ado/Parameter.h"
#include "ado/Recordset.h"
#include "ado/SqlText.h"
#include "vb/Array2D.h"
#include "vb/Variant.h"

namespace General {

// The database kind: 0 SQL Server, 1 Oracle (and PostgreSQL), 2 Access
// (the file database).
using ado::DatabaseKind;
using ado::dbAccess;
using ado::dbOracle;
using ado::dbSQLServer;

// ---- per-thread state ----------------------------------------------------

// The thread's connection, or none.
std::shared_ptr<ado::Connection> Get_Connection();
// The kind of the last successful open on this thread, 0 before any.
int Database_Kind();
// The user id set by Login, 0 when nobody is logged in on this thread.
long Current_User_Id();
void Set_Current_User_Id(long user_id);

// For clsSystemManager: hold, replace and drop the thread's connection.
void Hold_Connection(std::shared_ptr<ado::Connection> connection);
void Set_Database_Kind(int kind);
void Drop_Connection();

// Hands the thread a connection that is already open, with its kind, as
// Create_Database_Connection would leave it.  Tests and tools use it.
void Use_Connection(std::shared_ptr<ado::Connection> connection, int kind);

// The connection string of the data source HourMill for a kind, with the
// installation's database login (see the .cpp); empty for any other kind.
std::string Connection_String(int kind);
inline constexpr std::string_view kDataSourceName = "HourMill";

// The thread's connection, raising error 91 when there is none (what VB's
// "object variable not set" was when a service ran before the logon).
ado::Connection& Connection();

// ---- location texts ------------------------------------------------------

// The common form a trap appends: "..Business Services..<class>..<member>".
std::string Location(std::string_view class_name, std::string_view member);

// ---- shared routines -------------------------------------------------------

// Minutes to "hh:mm" and back (see the .cpp for the rules).  A Null in
// `value` is replaced by 0 in the caller's variable.
vb::Variant Convert_Minutes_HHMM(vb::Variant& value);

// Runs a select on the thread's connection and returns its rows, column
// first and row second.  `row_limit` below 1 reads every row.  An empty
// result gives one empty element (0, 0).
// The plain-text forms take SQL without values (a "?" in it is refused).
vb::Array2D Get_SQL_Array(const ado::SqlText& sql, long row_limit);
vb::Array2D Get_SQL_Array(std::string_view sql, long row_limit);

std::string Convert_Wildcards(std::string_view text);

// True when the select yields at least one row.
bool Exists(const ado::SqlText& sql);
bool Exists(std::string_view sql);

// The first column of the first row of a select on the thread's
// connection, or Empty when it has no row.  Errors pass on unchanged.
vb::Variant First_Value(const ado::SqlText& sql);
vb::Variant First_Value(std::string_view sql);

std::string Fix_Quotes(std::string_view text);
vb::Variant Replace_All(std::string_view text, std::string_view find, std::string_view replacement);

// Date texts: "yyyy mm dd hh:mm:ss", "mm/dd/yy hh:mm:ss AM/PM", "Long Date".
std::string Format_Date_SQL(const vb::Variant& date);
std::string Format_Date_Access(const vb::Variant& date);
std::string Format_Long_Date(const vb::Variant& date);

// "UCASE" on the file database, "UPPER" elsewhere.
std::string Get_Upper_Function();

std::string Make_Collection_Key(std::string_view text);

// A whole number from a cell or property: Null and Empty give 0, a number
// is rounded as CLng rounds it (half to even), and anything else is read by
// its text's leading number (Val), rounded the same way ("12.7" gives 13,
// "abc" 0).  A value beyond a Long's range is an overflow (6).
long Whole_Number(const vb::Variant& value);

bool Is_Recordset_Empty(const ado::Recordset& recordset);
std::string Convert_Recordset_Null_To_String(const vb::Variant& text);

// The save retry's pause: a length from 1500 to 3001, and a wait in
// proportion to it.
long Random_Pause_Length();
void Pause(long count);

// The id of a new row: the table's highest id plus one, read under the
// database kind's table lock.  Must run inside the save's transaction on
// the thread's connection, which keeps the lock until the save commits.
// `condition` narrows the rows read, for ids numbered within a parent
// (SqlText("TimesheetID = ", Long_Param(id))).
long MaxPlusOneId(std::string_view table, std::string_view id_column, const ado::SqlText& condition = ado::SqlText());

// A transaction on a connection that rolls back unless committed, so a
// failing save leaves nothing behind.
class Transaction {
public:
    explicit Transaction(ado::Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    void Rollback();

private:
    ado::Connection& connection_;
    bool open_ = true;
};

// Parameter helpers for the services' statements.
ado::Parameter Long_Param(long value);
ado::Parameter Text_Param(std::string_view value);
ado::Parameter Double_Param(double value);
// A date bound as a date on every kind, to the whole second (the nearest),
// which is what the file database keeps: the same value lands on both
// engines, and reads back equal to what a later statement binds.
ado::Parameter Date_Param(vb::Date value);
// SQL NULL of a type.
ado::Parameter Null_Param(ado::DataTypeEnum type);
// Typed by the value it holds (ado::Type_Of_Value; Null as text).
ado::Parameter Value_Param(const vb::Variant& value);

}  // namespace General
