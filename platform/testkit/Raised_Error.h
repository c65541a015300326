// The run-time error a call raises, for tests that compare its number and
// text: vb::Error(0, "", "") when it raises none.
#pragma once

#include <functional>

#include "vb/Error.h"

namespace hv::test {

inline vb::Error Raised_Error(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e;
    }
    return vb::Error(0, "", "");
}

}  // namespace hv::test
