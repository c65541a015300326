// A library with the self-registration entry points, for the Register
// tests.  $HV_TEST_SERVER_MODE decides what DllRegisterServer does: "ok"
// registers the add-in identifier "HVTest.Server" (its value the library's
// path under the add-ins key) and returns 0, "fail" returns 1, "hang"
// never returns.  DllUnregisterServer removes the value and returns 0.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "client/shell/AddIn_Loader.h"
#include "registry/Registry.h"

namespace {

std::string Mode() {
    const char* mode = std::getenv("HV_TEST_SERVER_MODE");
    return mode ? mode : "ok";
}

std::string Own_Path() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&Own_Path), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

}  // namespace

extern "C" int DllRegisterServer() {
    const std::string mode = Mode();
    if (mode == "hang")
        for (;;) ::pause();
    if (mode == "fail") return 1;
    return Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, AddIn_Loader::kAddIns_Key, "HVTest.Server", Own_Path())
               ? 0
               : 1;
}

extern "C" int DllUnregisterServer() {
    Registry::Delete_Value(Registry::HKEY_LOCAL_MACHINE, AddIn_Loader::kAddIns_Key, "HVTest.Server");
    return 0;
}
