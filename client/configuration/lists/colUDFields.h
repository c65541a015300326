// The custom fields as the client reads them: each a group of system keys
// "CF" + entity code + "_" + two-digit number + "_" + NAME, TYPE or WIDTH,
// the first seven characters being the field's id.  The main window builds
// its List Maintenance items from them, the project window its custom
// controls.  Read afresh by each caller.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vb/Collection.h"

class clsUDField {
public:
    long Entity = 0;         // 1 client, 2 project, 3 phase, 4 task, 5 resource, 6 resource group; 0 another
    short ControlWidth = 0;  // twips; 0 or less keeps the designed width
    long ControlType = 0;    // 1 text box, 2 drop-down list, 3 drop-down combo
    std::string Caption;     // the NAME key's value
    std::string ID;          // "CFPR_02"; empty when the group has no NAME key

    // A field whose values come from a lookup list.
    bool Is_List() const { return ControlType == 2 || ControlType == 3; }
};

class colUDFields {
public:
    // Replaces the content with every group of "CF" keys, in KeyName order.
    // A WIDTH that is no 16-bit number, or a group met twice, fails with
    // "..colUDFields.LoadDB" on the source; the groups filed until then stay.
    void LoadDB();

    // By id (5 when there is none) or by 1-based position.
    const std::shared_ptr<clsUDField>& Item(std::string_view id) const { return fields_.Item(id); }
    const std::shared_ptr<clsUDField>& Item(long index) const { return fields_.Item(index); }
    long Count() const { return fields_.Count(); }
    void Remove(long index) { fields_.Remove(index); }
    void Remove(std::string_view id) { fields_.Remove(id); }
    bool Exists(std::string_view id) const { return fields_.Exists(id); }

    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    // The entity number of a key's two-letter code (CL 1 ... RG 6), 0 for another.
    static long Entity_Of(std::string_view code);

private:
    vb::Collection<std::shared_ptr<clsUDField>> fields_;
};
