// vb::Error and the trap helpers.
#include "Error.h"

#include <stdexcept>

namespace vb {

// Builds the run time's errors and carries them outwards through traps. Raise fills a missing
// description from the number's standard text and throws; each trap on the way out ends in
// Rethrow_Current_At, which turns what it caught into an Error with its location added to the
// source.
Error::Error(long n, std::string src, std::string desc)
    : number(n), source(std::move(src)), description(std::move(desc)) {}

std::string Error_Description(long number) {
    switch (number) {
        case 5: return "Invalid procedure call or argument";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 11: return "Division by zero";
        case 13: return "Type mismatch";
        case 35: return "Sub or Function not defined";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 91: return "Object variable or With block variable not set";
        case 93: return "Invalid pattern string";
        case 94: return "Invalid use of Null";
        case 380: return "Invalid property value";
        case 424: return "Object required";
        case 438: return "Object doesn't support this property or method";
        case 457: return "This key is already associated with an element of this collection";
        case 513: return "Application-defined or object-defined error";
        case 32811: return "Element not found";
        default: return {};
    }
}

// A number without a text of its own, passed with no description, throws with an empty
// description.
void Raise(long number, std::string source, std::string description) {
    if (description.empty()) description = Error_Description(number);
    throw Error(number, std::move(source), std::move(description));
}

void Rethrow_At(const Error& e, std::string_view location) {
    // The caught error is const, so a copy takes the location. No separator is added: source "A"
    // trapped at "B" becomes "AB".
    Error copy = e;
    copy.source.append(location);
    throw copy;
}

void Rethrow_Current_At(std::string_view location) {
    try {
        // Needs an exception in flight, so call it from a catch block; otherwise this ends the
        // program. Error and bad_alloc both derive from std::exception, so their handlers must
        // come first.
        throw;
    } catch (const Error& e) {
        Rethrow_At(e, location);
    } catch (const std::bad_alloc&) {
        Raise(7, std::string(location));
    } catch (const std::exception& e) {
        Raise(vbErrInvalidProcedureCall, std::string(location), e.what());
    }
}

}  // namespace vb
