// colChargesGen: the codes of one default code table, keyed by the code
// itself; keys compare without regard to case, so "ab" and "AB" are one
// key.
#pragma once

#include <memory>
#include <string>

#include "services/masterdata/Record_List.h"
#include "services/masterdata/clsChargeGen.h"

class colChargesGen : public Record_List<clsChargeGen> {
public:
    // Adds under the key Code; a code already there (in any case) raises
    // 457 and nothing is added.
    std::shared_ptr<clsChargeGen> Add(const std::string& Code, const std::string& Description, double Value,
                                      long State);
};
