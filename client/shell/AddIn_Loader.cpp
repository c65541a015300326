// Add-in libraries through dlopen: the identifier's path from the machine
// settings, the library kept open while a component made by it lives.
#include "AddIn_Loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>

#include "registry/Registry.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace AddIn_Loader {

namespace {

constexpr long kCannot_Create = 429;
constexpr long kNot_Supported = 438;
constexpr const char* kSource = "AddIn_Loader";

[[noreturn]] void Cannot_Create(const std::string& what) {
    vb::Raise(kCannot_Create, kSource, "ActiveX component can't create object: " + what);
}

}  // namespace

Library::Library(const std::string& path) {
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        Cannot_Create(why ? why : path);
    }
    // dlsym hands back an object pointer; the factory is a function.
    void* symbol = ::dlsym(handle_, addin::kFactory_Symbol);
    if (!symbol) {
        ::dlclose(handle_);
        handle_ = nullptr;
        Cannot_Create(path + " has no " + addin::kFactory_Symbol);
    }
    factory_ = reinterpret_cast<addin::Factory>(symbol);
}

Library::~Library() {
    if (handle_) ::dlclose(handle_);
}

Object::Object(std::shared_ptr<Library> library, std::unique_ptr<addin::Component> component, std::string prog_id)
    : library_(std::move(library)), component_(std::move(component)), prog_id_(std::move(prog_id)) {}

Object::~Object() { component_.reset(); }

addin::AddinObject& Object::Addin() const {
    addin::AddinObject* face = component_->As_Addin();
    if (!face) vb::Raise(kNot_Supported, prog_id_, "Object doesn't support this property or method");
    return *face;
}

addin::ReportInterface& Object::Reports() const {
    addin::ReportInterface* face = component_->As_Report_Interface();
    if (!face) vb::Raise(kNot_Supported, prog_id_, "Object doesn't support this property or method");
    return *face;
}

std::unique_ptr<Object> CreateObject(const std::string& prog_id) {
    if (vb::Trim(prog_id).empty()) Cannot_Create("no identifier");
    const std::optional<std::string> path = Registry::Get_Value(Registry::HKEY_LOCAL_MACHINE, kAddIns_Key, prog_id);
    if (!path || vb::Trim(*path).empty()) Cannot_Create(prog_id + " is not registered");
    // Only a library the settings name by its full path is loaded, never
    // one found through the library search path or the working folder.
    const std::filesystem::path file(vb::Trim(*path));
    if (!file.is_absolute()) Cannot_Create(prog_id + " is not registered with an absolute path");
    auto library = std::make_shared<Library>(file.string());
    std::unique_ptr<addin::Component> component(library->Factory()(addin::kInterface_Version, prog_id.c_str()));
    if (!component) Cannot_Create(prog_id);
    return std::make_unique<Object>(std::move(library), std::move(component), prog_id);
}

std::string Slot_ProgID(int slot) {
    const std::string name = "AddinProgID" + std::to_string(slot);
    return vb::Trim(Registry::Get_Value(Registry::HKEY_LOCAL_MACHINE, kSlots_Key, name).value_or(""));
}

}  // namespace AddIn_Loader
