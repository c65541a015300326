// Sets vb's clock (Now, Today) to a fixed date for a test and puts the
// previous clock back when it goes; the test moves time on by hand.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "vb/Date.h"

namespace hv::test {

class Clock_Scope {
public:
    explicit Clock_Scope(vb::Date now);
    ~Clock_Scope();
    Clock_Scope(const Clock_Scope&) = delete;
    Clock_Scope& operator=(const Clock_Scope&) = delete;

    vb::Date Now() const;
    void Set(vb::Date now);
    // Moves the clock on by DateAdd's interval ("s", "n", "h", "d", "m", ...).
    void Advance(std::string_view interval, double number);
    void Advance_Seconds(long seconds) { Advance("s", static_cast<double>(seconds)); }

private:
    struct State;
    std::shared_ptr<State> state_;
    std::function<vb::Date()> previous_;
};

}  // namespace hv::test
