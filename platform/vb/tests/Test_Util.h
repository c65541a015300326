// Shared bits of the run-time tests: expecting a vb::Error with its number.
#pragma once

#include <gtest/gtest.h>

#include "vb/Error.h"

// Runs `body` and returns the number of the vb::Error it raised (0: none).
template <class F>
long Error_Number(F&& body) {
    try {
        body();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}
