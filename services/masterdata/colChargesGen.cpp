// colChargesGen: Add builds a clsChargeGen and keys it by its code.
#include "services/masterdata/colChargesGen.h"

std::shared_ptr<clsChargeGen> colChargesGen::Add(const std::string& Code, const std::string& Description,
                                                 double Value, long State) {
    auto code = std::make_shared<clsChargeGen>();
    code->Code = Code;
    code->Description = Description;
    code->Value = Value;
    code->State = State;
    return Append(std::move(code), Code);
}
