// colForms: an ordered keyed list of clsForm, keyed by form name by
// Forms_Get.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/core/clsForm.h"
#include "services/masterdata/Record_List.h"

class colForms : public Record_List<clsForm> {
public:
    std::shared_ptr<clsForm> Add(const std::string& FormName, const std::string& Description, bool AllowReadOnly,
                                 std::string_view sKey = {});
};
