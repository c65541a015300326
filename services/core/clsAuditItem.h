// clsAuditItem: one old/new value pair that the form-permission window keeps
// to compare against when it writes its audit events.  A value may be an
// object reference, which is kept as the reference.
#pragma once

#include <memory>
#include <string>

#include "vb/Variant.h"

// A value, or an object reference when an object was assigned.
struct Audit_Value {
    vb::Variant value;
    std::shared_ptr<const void> object;

    Audit_Value() = default;
    Audit_Value(vb::Variant v) : value(std::move(v)) {}
    template <class T>
    Audit_Value(std::shared_ptr<T> o) : object(std::move(o)) {}
    bool Is_Object() const { return object != nullptr; }
};

class clsAuditItem {
public:
    std::string Key;
    std::string ItemKey;
    std::string Description;
    Audit_Value NewValue;
    Audit_Value OldValue;
};
