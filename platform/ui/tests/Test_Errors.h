// The number of the run-time error a call raises, 0 when it raises none:
// the controls' tests compare error numbers, not texts.
#pragma once

#include <functional>

#include "vb/Error.h"

namespace ui_test {

inline long Error_Of(const std::function<void()>& body) {
    try {
        body();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

}  // namespace ui_test
