// Reading SQL text without parsing it: a lexer that knows literals, quoted
// names and comments, the statement splitter for "a; b" command texts, the
// stored-query call form ("qryName #03/10/2003#, 5"), and the Jet and ISO
// date texts.  Shared by the Connection and the file database provider.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../vb/Variant.h"

namespace ado::sql {

enum class Token_Kind {
    Space,    // blanks and line breaks
    Comment,  // -- to the end of the line, /* ... */
    Word,     // keywords and plain names
    Number,
    String,   // '...' ('' inside), PostgreSQL $$...$$
    Name,     // "...", `...`, [...]
    Date,     // Jet's #...# (only when the lexer reads Jet)
    Marker,   // ?
    Symbol,   // any other single character
};

struct Token {
    Token_Kind kind;
    std::string_view text;
};

class Lexer {
public:
    // With `jet`, "#...#" on one line is a Date token; elsewhere "#" is a
    // symbol (PostgreSQL's operator).
    Lexer(std::string_view sql, bool jet) : sql_(sql), jet_(jet) {}
    bool Next(Token& token);
    size_t Offset() const { return pos_; }

private:
    std::string_view sql_;
    bool jet_;
    size_t pos_ = 0;
};

bool Same_Text(std::string_view a, std::string_view b);  // ASCII, without regard to case

// Hash and equality of statement texts for maps keyed by std::string that
// are searched with a string_view (the providers' prepared statements).
struct Text_Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Text_Equal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};
std::string_view Trim(std::string_view text);

// One statement of a command text and the number of its "?" markers
// (-1, not counted, when the text holds a single statement).
struct Statement {
    std::string_view text;
    int markers = 0;
};

// Splits at ";" outside literals, names and comments; a CREATE TRIGGER
// body (BEGIN ... END) stays whole.  Empty statements are dropped; a text
// of only comments gives one statement unless it holds a ";".
std::vector<Statement> Split_Statements(std::string_view sql);

// A statement that calls a stored query by name, as Jet takes it:
// "qryName", "qryName 5, 'x'", "qryName#03/10/2003#,5", "EXEC qryName ...",
// "{call qryName(?, ?)}".  Arguments are literals or "?" markers.
struct Call_Argument {
    bool marker = false;
    vb::Variant value;
};
struct Stored_Call {
    std::string name;
    std::vector<Call_Argument> arguments;
};
std::optional<Stored_Call> Parse_Stored_Call(std::string_view statement);

// "yyyy-mm-dd hh:mm:ss", the stored form; with `date_only`, also
// "yyyy-mm-dd".  Nothing else.
bool Read_Iso_Date(std::string_view text, vb::Date& out, bool date_only = false);

// The date of a calendar day and the seconds into it.
vb::Date Date_Of_Parts(int y, int m, int d, double seconds);

}  // namespace ado::sql
