// What an add-in library offers the client.  A library exports one C
// function, Hourvane_Create_Component, which makes the component a
// programmatic identifier names; the component is a general add-in (the
// Additional Tools menu), the custom-reports component, or both.  The
// client owns what the factory returns and keeps the library loaded for as
// long as the component lives.  Failures are thrown as vb::Error.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class clsFindComponent;
class clsRVServices;
class clsSystemManager;

namespace ado {
class Connection;
}

namespace addin {

// Bumped whenever the classes below change; a library built against
// another version refuses to make a component.
inline constexpr int kInterface_Version = 1;

// The name of the factory every add-in library exports.
inline constexpr const char* kFactory_Symbol = "Hourvane_Create_Component";

// A general add-in: it names itself and, when chosen, gets the logged-in
// user, the client's services and its database connection.
class AddinObject {
public:
    virtual ~AddinObject() = default;
    virtual std::string Name() = 0;
    // Shows whatever user interface the add-in has and returns when done.
    virtual void Activate(long user_id, std::shared_ptr<clsSystemManager> system_manager,
                          std::shared_ptr<clsFindComponent> finder, std::shared_ptr<ado::Connection> connection) = 0;
};

// The custom-reports component: up to five of its report names are offered
// under Report > Custom.
class ReportInterface {
public:
    virtual ~ReportInterface() = default;
    // No list at all (nothing to offer) or the names, report 1 first.
    virtual std::optional<std::vector<std::string>> ReportNames() = 0;
    // Report 1.  The database password is handed over only for this call;
    // a component must neither keep nor log it.
    virtual void Activate(long user_id, std::shared_ptr<clsRVServices> services,
                          std::shared_ptr<ado::Connection> connection, std::int16_t report_number,
                          const std::string& database_password) = 0;
    // Reports 2 to 5; the component copes when Activate has not run.
    virtual void DisplayReport(std::int16_t report_number) = 0;
};

// What the factory makes.
class Component {
public:
    virtual ~Component() = default;
    virtual AddinObject* As_Addin() { return nullptr; }
    virtual ReportInterface* As_Report_Interface() { return nullptr; }
};

// The factory: a new component for the identifier, or none when the library
// does not make it or was built for another interface version.
using Factory = Component* (*)(int interface_version, const char* prog_id);

}  // namespace addin

extern "C" addin::Component* Hourvane_Create_Component(int interface_version, const char* prog_id);
