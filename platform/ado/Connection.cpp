// The Connection: splits command texts, converts parameters to their
// types, recognises stored-query calls, keeps the transaction level and
// turns every provider failure into vb::Error plus the Errors collection.
#include "Connection.h"

#include <cctype>
#include <cmath>

#include "ConnectionString.h"
#include "Error_Sources.h"
#include "SqlScan.h"
#include "SqlText.h"
#include "../vb/Convert.h"
#include "../vb/Error.h"
#include "../vb/Strings.h"

namespace ado {

namespace {

// True when a statement names the stored-query catalog, so the texts read
// from it may have changed.
bool Names_Catalog(std::string_view sql) {
    // A plain substring search: the name inside a literal or a longer word also counts. Such a
    // false hit only costs another read of the catalog, while a missed one would leave old query
    // texts in use.
    constexpr std::string_view table = kStoredQueryTable;
    if (sql.size() < table.size()) return false;
    // ASCII folding is enough: the catalog's name is ASCII.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
    const char first = lower(table.front());
    for (size_t i = 0; i + table.size() <= sql.size(); ++i) {
        if (lower(sql[i]) != first) continue;
        size_t k = 1;
        while (k < table.size() && lower(sql[i + k]) == lower(table[k])) ++k;
        if (k == table.size()) return true;
    }
    return false;
}

constexpr const char* kConnectionSource = sources::kConnection;

bool Is_Text_Type(DataTypeEnum t) {
    return t == adChar || t == adVarChar || t == adLongVarChar || t == adVarWChar || t == adLongVarWChar;
}

// Whether the value already has the form its declared type binds as.
bool Bound_As_Is(const Parameter& p) {
    const vb::Variant& v = p.Value;
    // Null and Empty carry nothing to convert, so they pass under whatever type is declared.
    if (v.IsNull() || v.IsEmpty()) return true;
    switch (p.Type) {
        case adChar:
        case adVarChar:
        case adLongVarChar:
        case adVarWChar:
        case adLongVarWChar: return v.IsString();
        case adSmallInt: return v.Type() == vb::VarType::Integer;
        case adInteger: return v.Type() == vb::VarType::Long;
        case adBigInt: return v.Type() == vb::VarType::Long;
        case adSingle: return v.Type() == vb::VarType::Single;
        case adDouble: return v.Type() == vb::VarType::Double;
        case adCurrency: return v.Type() == vb::VarType::Currency;
        case adDate: return v.IsDate();
        case adBoolean: return v.IsBoolean();
        // A type without a case here, adVariant for one, accepts the value in whatever form it
        // has.
        default: return true;
    }
}

// The value converted to the parameter's type with VB's rules ("12" as
// adInteger is 12; "10/03/2003" as adDate reads in the client's locale).
vb::Variant Converted(const Parameter& p) {
    const vb::Variant& v = p.Value;
    if (v.IsNull() || v.IsEmpty()) return vb::Variant(vb::Null);
    // The text types share one conversion, so a number given for an adVarChar parameter is bound
    // as its CStr text.
    if (Is_Text_Type(p.Type)) return vb::Variant(vb::CStr(v));
    switch (p.Type) {
        case adSmallInt: return vb::Variant(vb::CInt(v));
        case adInteger: return vb::Variant(vb::CLng(v));
        // llround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        case adBigInt: return vb::Variant(static_cast<long long>(std::llround(vb::CDbl(v))));
        case adSingle: return vb::Variant(vb::CSng(v));
        case adDouble: return vb::Variant(vb::CDbl(v));
        case adCurrency: return vb::Variant(vb::CCur(v));
        case adDate: return vb::Variant(vb::CDate(v));
        case adBoolean: return vb::Variant(vb::CBool(v));
        default: return v;
    }
}

// What is wrong with a text that no engine stores as given, or "" when
// nothing is.  PostgreSQL cannot hold NUL and replaces bytes that are not
// UTF-8, so both are refused on every engine alike.
std::string Unstorable(std::string_view text) {
    // An explicit search is needed because a string_view carries its length and may hold NUL in
    // the middle.
    if (text.find('\0') != std::string_view::npos) return "holds a NUL character";
    if (!vb::Is_Utf8(text)) return "holds bytes that are not UTF-8 text";
    return {};
}

// The description of the first text of a command that cannot be stored.
std::string Unstorable_Text(std::string_view sql, const std::vector<Parameter>& bound) {
    // Either part may be left empty by a caller that has checked it elsewhere. The command text is
    // tested first, so its problem is the one reported when a value is bad too.
    if (std::string why = Unstorable(sql); !why.empty())
        return "The command text " + why + ", which the database cannot store.";
    for (size_t i = 0; i < bound.size(); ++i) {
        const vb::Variant& v = bound[i].Value;
        if (!v.IsString()) continue;
        // Numbers start at 1 and count over the whole parameter list, because the check runs
        // before the list is shared out among statements: bound[2] is reported as parameter 3.
        if (std::string why = Unstorable(v.String()); !why.empty())
            return "The value of parameter " + std::to_string(i + 1) + " " + why +
                   ", which the database cannot store.";
    }
    return {};
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
    // Level 1 is the outermost transaction, so rolling it back also ends the levels nested in it.
    // Nothing may escape from a destructor, hence the catch that swallows everything.
    if (provider_ && level_ > 0) {
        try {
            provider_->Rollback(1);
        } catch (...) {
        }
    }
}

void Connection::Open(std::string_view connection_string, std::string_view user, std::string_view password) {
    errors_.clear();
    // Refusing here leaves the connection that is already open, and its transaction level, as they
    // were.
    if (provider_) Raise_Own(adErrObjectOpen, kConnectionSource, "Operation is not allowed when the object is open.");
    if (!connection_string.empty()) ConnectionString = std::string(connection_string);
    std::string text = ConnectionString;
    if (!Provider.empty()) {
        // Text without any "=" is taken as a bare path: with Provider "HVFile", "C:\data\a.hv"
        // becomes "Provider=HVFile;Data Source=C:\data\a.hv". Text that already has pairs only
        // gains a Provider when it names none, so a provider in the text wins over the property.
        if (text.find('=') == std::string::npos) text = "Provider=" + Provider + ";Data Source=" + text;
        else if (!ado::ConnectionString(text).Has("Provider")) text = "Provider=" + Provider + ";" + text;
    }
    // The arguments add a login the text leaves out, as pairs of their own:
    // a ";" in a password stays inside its value.
    ado::ConnectionString pairs(text);
    bool added = false;
    // A login already in the text wins over the argument, under either spelling of the key.
    if (!user.empty() && !pairs.Has("UID") && !pairs.Has("User ID")) {
        pairs.Set({}, "UID", std::string(user));
        added = true;
    }
    if (!password.empty() && !pairs.Has("PWD") && !pairs.Has("Password")) {
        pairs.Set({}, "PWD", std::string(password));
        added = true;
    }
    // The text is rendered again only when a pair was added; otherwise the provider gets the
    // caller's wording. The added login goes into this local text and not into the
    // ConnectionString member.
    if (added) text = pairs.Text();
    try {
        // The assignment happens only when opening succeeds, so after a failure provider_ is still
        // null and State() stays closed.
        provider_ = Open_Provider(text);
    } catch (const ProviderFailure& failure) {
        Raise_Failure(failure);
    } catch (const vb::Error& e) {
        // An error that is already a vb::Error, not a provider's failure, is recorded and rethrown
        // unchanged, so number and source reach the caller as raised.
        errors_.push_back(ErrorRecord{e.number, e.description, e.source, "HY000", 0});
        throw;
    }
    level_ = 0;
}

void Connection::Close() {
    errors_.clear();
    Require_Open();
    if (level_ > 0) {
        try {
            provider_->Rollback(1);
        } catch (...) {
            // Closing drops the engine's connection, which ends the transaction anyway.
        }
    }
    provider_.reset();
    level_ = 0;
    // The next Open may reach another database, where the same query name can have another text.
    // The results in checked_ depend on the command text alone and can stay.
    query_texts_.clear();
}

ObjectStateEnum Connection::State() const { return provider_ ? adStateOpen : adStateClosed; }

Recordset Connection::Execute(std::string_view sql, long* records_affected) {
    // Static, so the overload taking a list gets a reference to an empty one without building it
    // on each call.
    static const std::vector<Parameter> kNone;
    return Execute(sql, kNone, records_affected);
}

Recordset Connection::Execute(const SqlText& sql, long* records_affected) {
    return Execute(sql.Sql(), sql.Parameters(), records_affected);
}

Recordset Connection::Execute(std::string_view sql, const std::vector<Parameter>& params, long* records_affected) {
    ResultSet result;
    // The flag tells a result set with no rows, which gives an open Recordset, from a command that
    // returned no result set, which gives a default one.
    return Execute_Into(sql, params, result, records_affected) ? Recordset(std::move(result)) : Recordset();
}

// The common path behind Execute, also used by Read when it cannot open a cursor directly. It
// checks and converts everything first and then runs the statements in order. If a later one
// fails, nothing here undoes the earlier ones; that is left to the caller's transaction.
bool Connection::Execute_Into(std::string_view sql, const std::vector<Parameter>& params, ResultSet& result,
                              long* records_affected) {
    errors_.clear();
    Require_Open();
    // The reference points into checked_, and a later Checks_Of call may overwrite that entry, so
    // it must not be kept beyond this call.
    const Text_Checks& checks = Checks_Of(sql);
    if (!query_texts_.empty() && checks.names_catalog) query_texts_.clear();
    bool have_result = false;
    // -1 stands for no count and is what the caller receives when no statement reports one.
    long affected = -1;
    try {
        // One statement, the common case, needs no splitting.
        const bool one = sql.find(';') == std::string_view::npos;
        // A ";" inside a literal also leads here, which is why a split that yields a single
        // statement is handled like the unsplit case below.
        const std::vector<sql::Statement> statements =
            one ? std::vector<sql::Statement>{} : sql::Split_Statements(sql);
        const std::string_view only = one ? sql::Trim(sql) : std::string_view{};
        if (one ? only.empty() : statements.empty())
            Raise_Own(adErrNoCommandText, kConnectionSource, "Command text was not set for the command object.");

        // Must live as long as bound, which may refer to it.
        std::vector<Parameter> converted;
        const std::vector<Parameter>& bound = Bound_Parameters(params, converted);
        // Both checks come before the first statement, so a bad value meant for the last one stops
        // the whole batch. Values are checked after conversion, since the converted form is what
        // reaches the engine.
        if (!checks.problem.empty()) Raise_Own(adErrCantConvertValue, kConnectionSource, checks.problem, "22021");
        if (std::string problem = Unstorable_Text({}, bound); !problem.empty())
            Raise_Own(adErrCantConvertValue, kConnectionSource, std::move(problem), "22021");

        if (one || statements.size() == 1) {
            Run_Statement(one ? only : statements.front().text, bound, result, have_result, affected);
        } else {
            // Each statement takes as many parameters as it has markers; the
            // last takes what is left, so a mismatch is reported by it.
            size_t next = 0;
            for (size_t i = 0; i < statements.size(); ++i) {
                const bool last = i + 1 == statements.size();
                // With three parameters for "a" with one marker and "b" with two, "a" takes the
                // first and "b" gets 3 - 1 = 2. A fourth parameter would go to "b" as well, and
                // the engine sees the surplus there.
                const size_t count = last ? bound.size() - std::min(next, bound.size())
                                          : static_cast<size_t>(statements[i].markers);
                std::vector<Parameter> slice;
                for (size_t k = 0; k < count && next < bound.size(); ++k) slice.push_back(bound[next++]);
                Run_Statement(statements[i].text, slice, result, have_result, affected);
            }
        }
    } catch (const ProviderFailure& failure) {
        Raise_Failure(failure);
    }
    // Written only on success; after a raised error the caller's variable keeps its old value.
    if (records_affected) *records_affected = affected;
    return have_result;
}

// Returns a reference either to params or to the caller's converted list, so both must outlive its
// use. One value in need of conversion is enough to copy the whole list, which keeps the positions
// unchanged.
const std::vector<Parameter>& Connection::Bound_Parameters(const std::vector<Parameter>& params,
                                                           std::vector<Parameter>& converted) {
    // Values already in their type's form go as they are (the common
    // case, and no copy); others are converted with VB's rules.
    bool as_is = true;
    for (const Parameter& p : params) as_is = as_is && Bound_As_Is(p);
    if (as_is) return params;
    converted.reserve(params.size());
    try {
        for (const Parameter& p : params) {
            Parameter c = p;
            if (!Bound_As_Is(p)) c.Value = Converted(p);
            converted.push_back(std::move(c));
        }
    } catch (const vb::Error&) {
        // Whatever the conversion raised, such as a type mismatch or an overflow, is replaced by
        // this one error, so callers have a single number to trap.
        Raise_Own(adErrDataConversion, sources::kParameter,
                  "Application uses a value of the wrong type for the current operation.");
    }
    return converted;
}

Reader Connection::Read(const SqlText& sql) { return Read(sql.Sql(), sql.Parameters()); }

Reader Connection::Read(std::string_view sql, const std::vector<Parameter>& params) {
    errors_.clear();
    Require_Open();
    try {
        // One plain statement reads straight from the engine; several, or a
        // stored query's call, read what Execute gives.  A loop opens the
        // same text again and again: its checks are remembered, as
        // Execute's are, and a text without ";" needs no splitting.
        const Text_Checks& checks = Checks_Of(sql);
        const bool one = sql.find(';') == std::string_view::npos;
        const std::vector<sql::Statement> statements =
            one ? std::vector<sql::Statement>{} : sql::Split_Statements(sql);
        // Stays empty for blank text and for several statements. Both then fall through to
        // Execute_Into, which raises the missing-text error for the first and runs the second.
        const std::string_view text = one ? sql::Trim(sql) : statements.size() == 1 ? statements.front().text
                                                                                     : std::string_view{};
        // A stored query's call needs its text looked up and its arguments merged, which
        // Run_Statement does, so it is not given to Open_Cursor.
        if (!text.empty() && !sql::Parse_Stored_Call(text)) {
            if (!query_texts_.empty() && checks.names_catalog) query_texts_.clear();
            std::vector<Parameter> converted;
            const std::vector<Parameter>& bound = Bound_Parameters(params, converted);
            if (!checks.problem.empty()) Raise_Own(adErrCantConvertValue, kConnectionSource, checks.problem, "22021");
            if (std::string problem = Unstorable_Text({}, bound); !problem.empty())
                Raise_Own(adErrCantConvertValue, kConnectionSource, std::move(problem), "22021");
            ResultSet row;
            std::unique_ptr<Cursor> cursor = provider_->Open_Cursor(text, bound, row);
            // No cursor gives a default Reader, the same answer as below when Execute_Into finds
            // no result set.
            return cursor ? Reader(std::move(cursor), std::move(row)) : Reader();
        }
    } catch (const ProviderFailure& failure) {
        Raise_Failure(failure);
    }
    ResultSet all;
    if (!Execute_Into(sql, params, all, nullptr)) return Reader();
    // The column names and types are copied out first, because the rows and everything else in the
    // result are then moved into the cursor.
    ResultSet columns;
    columns.names = all.names;
    columns.types = all.types;
    return Reader(Cursor_Over(std::move(all)), std::move(columns));
}

// Runs one statement and folds its outcome into the batch's: result and have_result keep the first
// result set, affected the latest count. Provider failures pass through to the caller, which turns
// them into vb::Error.
void Connection::Run_Statement(std::string_view sql, const std::vector<Parameter>& params, ResultSet& result,
                               bool& have_result, long& affected) {
    ResultSet rows;
    long changed = -1;
    if (auto call = sql::Parse_Stored_Call(sql)) {
        const std::string text = Query_Text(call->name);
        // Markers in the call take the given parameters in order, literals stand where they were
        // written, and parameters left over follow at the end: "qryName ?, 5" with A and B runs
        // with A, 5, B.
        std::vector<Parameter> arguments;
        size_t next = 0;
        for (const sql::Call_Argument& a : call->arguments) {
            if (a.marker) {
                if (next < params.size()) arguments.push_back(params[next++]);
            } else {
                arguments.push_back(CreateParameter({}, adVariant, a.value));
            }
        }
        while (next < params.size()) arguments.push_back(params[next++]);
        provider_->Execute(text, arguments, rows, changed);
    } else {
        provider_->Execute(sql, params, rows, changed);
    }
    // Column names mark a result set, so a select that finds no rows still counts as the first
    // one.
    if (!rows.names.empty() && !have_result) {
        result = std::move(rows);
        have_result = true;
    }
    // A negative value means no count and must not erase an earlier one: 3 followed by -1 leaves
    // 3.
    if (changed >= 0) affected = changed;
}

long Connection::BeginTrans() {
    errors_.clear();
    Require_Open();
    try {
        // The provider is told the level about to be opened, and level_ rises only once that
        // worked: from 0 it gets 1, and a nested call gets 2.
        provider_->Begin(static_cast<int>(level_ + 1));
    } catch (const ProviderFailure& failure) {
        Raise_Failure(failure);
    }
    return ++level_;
}

void Connection::CommitTrans() {
    errors_.clear();
    Require_Open();
    if (level_ == 0) Raise_Own(adErrNoTransaction, kConnectionSource, "No transaction is active.");
    try {
        // Commits the innermost level only; with two open, level 2 is committed and level 1 stays
        // open.
        provider_->Commit(static_cast<int>(level_));
    } catch (const ProviderFailure& failure) {
        // The level stays: the caller's trap rolls back.
        Raise_Failure(failure);
    }
    --level_;
}

void Connection::RollbackTrans() {
    errors_.clear();
    Require_Open();
    if (level_ == 0) Raise_Own(adErrNoTransaction, kConnectionSource, "No transaction is active.");
    // Unlike a commit, the level drops before the provider is called, so a rollback that fails
    // still counts as done and a caller's trap cannot loop on it.
    const long level = level_--;
    // Texts may have been read while this transaction had changed the catalog, and the rollback
    // takes those changes back.
    query_texts_.clear();
    try {
        provider_->Rollback(static_cast<int>(level));
    } catch (const ProviderFailure& failure) {
        Raise_Failure(failure);
    }
}

// A linear search over a small ring. The oldest entry is replaced, whether or not it was used
// lately, and the index wraps from 15 to 0.
const Connection::Text_Checks& Connection::Checks_Of(std::string_view sql) {
    for (const Text_Checks& checks : checked_)
        if (checks.valid && checks.sql == sql) return checks;
    Text_Checks& checks = checked_[next_checked_];
    next_checked_ = (next_checked_ + 1) % checked_.size();
    // The entry is unusable while it is being filled. Should an allocation throw halfway, the new
    // text cannot be matched with the old results.
    checks.valid = false;
    checks.sql.assign(sql);
    checks.names_catalog = Names_Catalog(sql);
    checks.problem = Unstorable_Text(sql, {});
    checks.valid = true;
    return checks;
}

long Connection::TransactionLevel() const { return level_; }

Engine Connection::Server_Engine() const {
    Require_Open();
    return provider_->Server_Engine();
}

const std::vector<ErrorRecord>& Connection::Errors() const { return errors_; }

std::string Connection::Stored_Query_Text(std::string_view name) {
    errors_.clear();
    Require_Open();
    // The name is checked here because it comes straight from the caller; a name inside a command
    // text was already covered by the checks on that text.
    if (std::string problem = Unstorable_Text(name, {}); !problem.empty())
        Raise_Own(adErrCantConvertValue, kConnectionSource, std::move(problem), "22021");
    try {
        // This wrapper exists to turn provider failures into vb::Error. Run_Statement calls
        // Query_Text directly, as its own caller catches them.
        return Query_Text(name);
    } catch (const ProviderFailure& failure) {
        Raise_Failure(failure);
    }
}

std::string Connection::Query_Text(std::string_view name) {
    // Upper-casing lets different spellings share an entry: "qryA" and "QRYA" are read once. The
    // provider still gets the name as written.
    std::string key = vb::UCase(std::string(name));
    if (auto found = query_texts_.find(key); found != query_texts_.end()) return found->second;
    std::string text = provider_->Stored_Query_Text(name);
    // Reached only when the lookup succeeded, so a missing query is not remembered and may be
    // created later. The caller gets its own copy, which survives a clearing of the cache.
    query_texts_.emplace(std::move(key), text);
    return text;
}

void Connection::Require_Open() const {
    // provider_ doubles as the open flag, so this must run before any use of it.
    if (!provider_)
        vb::Raise(adErrObjectClosed, kConnectionSource, "Operation is not allowed when the object is closed.");
}

void Connection::Raise_Failure(const ProviderFailure& failure) {
    // While Open is failing there is no provider to ask for its source, so a general one stands
    // in.
    const std::string fallback = provider_ ? provider_->Source() : sources::kProvider;
    errors_.clear();
    for (const ProviderError& e : failure.errors)
        errors_.push_back(ErrorRecord{e.number, e.description, e.source.empty() ? fallback : e.source, e.sql_state,
                                      e.native_error});
    // Keeps the list from being empty, which front() below relies on.
    if (errors_.empty()) errors_.push_back(ErrorRecord{adErrUnspecified, "Unspecified error", fallback, "HY000", 0});
    const ErrorRecord& first = errors_.front();
    // The first record becomes the raised error; the others can be read only through Errors().
    throw vb::Error(first.Number, first.Source, first.Description);
}

void Connection::Raise_Own(long number, std::string source, std::string description, std::string sql_state) {
    errors_.clear();
    // The record takes copies because the same strings are moved into the exception afterwards.
    errors_.push_back(ErrorRecord{number, description, source, std::move(sql_state), 0});
    throw vb::Error(number, std::move(source), std::move(description));
}

}  // namespace ado
