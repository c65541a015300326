// The custom fields as the client reads them: each a group of system keys
// "CF" + entity code + "_" + two-digit number + "_" + NAME, TYPE or WIDTH,
// the first seven characters being the field's id.  The main window builds
// its List Maintenance items from them.
#pragma once

#include <memory>
#include <string>

#include "vb/Collection.h"

class clsUDField {
public:
    std::string ID;       // "CFPR_02"
    long Entity = 0;      // 1 client, 2 project, 3 phase, 4 task, 5 resource, 6 resource group
    std::string Caption;  // the field's name
    long ControlType = 0;  // 1 text box, 2 drop-down list, 3 drop-down combo
    long Width = 0;

    // A field whose values come from a lookup list.
    bool Is_List() const { return ControlType == 2 || ControlType == 3; }
};

class colUDFields {
public:
    // Every custom field, keyed by id, in the order the keys are first met.
    void LoadDB();

    // By id (5 when there is none) or by 1-based position.
    const std::shared_ptr<clsUDField>& Item(const std::string& id) const { return fields_.Item(std::string_view(id)); }
    const std::shared_ptr<clsUDField>& Item(long index) const { return fields_.Item(index); }
    long Count() const { return fields_.Count(); }
    bool Exists(const std::string& id) const { return fields_.Exists(id); }

    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    // The entity number of a key's two-letter code (CL 1 ... RG 6), 0 for another.
    static long Entity_Of(std::string_view code);

private:
    vb::Collection<std::shared_ptr<clsUDField>> fields_;
};
