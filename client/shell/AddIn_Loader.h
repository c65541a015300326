// Creating an add-in by its programmatic identifier: the machine settings
// map the identifier to a shared library (HKEY_LOCAL_MACHINE
// "SOFTWARE\Hourvane\AddIns", value <identifier> = the library's absolute
// path), which is loaded with dlopen and asked for the component.  The two
// add-in slots' identifiers are machine settings too
// ("SOFTWARE\Hourvane\AddIns\Slots", values "AddinProgID1", "AddinProgID2").
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "AddIn_Interface.h"

namespace AddIn_Loader {

inline constexpr std::string_view kAddIns_Key = "SOFTWARE\\Hourvane\\AddIns";
inline constexpr std::string_view kSlots_Key = "SOFTWARE\\Hourvane\\AddIns\\Slots";

// A loaded library; closed when the last component made from it goes.
class Library {
public:
    explicit Library(const std::string& path);  // 429 when it cannot be loaded
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    addin::Factory Factory() const { return factory_; }

private:
    void* handle_ = nullptr;
    addin::Factory factory_ = nullptr;
};

// One component and the library it came from, released in that order.
class Object {
public:
    Object(std::shared_ptr<Library> library, std::unique_ptr<addin::Component> component, std::string prog_id);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& ProgID() const { return prog_id_; }
    // The component's faces; 438 when it does not offer that one.
    addin::AddinObject& Addin() const;
    addin::ReportInterface& Reports() const;

private:
    std::shared_ptr<Library> library_;  // declared first: outlives the component
    std::unique_ptr<addin::Component> component_;
    std::string prog_id_;
};

// VB's CreateObject for an add-in: 429 when the identifier is not
// registered, its path is not absolute, the library cannot be loaded or
// does not make the component.
std::unique_ptr<Object> CreateObject(const std::string& prog_id);

// The identifier configured for slot 1 or 2; empty when the slot is unused.
std::string Slot_ProgID(int slot);

}  // namespace AddIn_Loader
