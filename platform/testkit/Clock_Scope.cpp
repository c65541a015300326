// The test clock: the date sits in shared state so the installed clock can
// read it even from another thread while the test moves it on.
#include "Clock_Scope.h"

#include <mutex>

namespace hv::test {

struct Clock_Scope::State {
    mutable std::mutex mutex;
    vb::Date now;
};

Clock_Scope::Clock_Scope(vb::Date now) : state_(std::make_shared<State>()), previous_(vb::Get_Clock()) {
    state_->now = now;
    vb::Set_Clock([state = state_] {
        std::lock_guard<std::mutex> lock(state->mutex);
        return state->now;
    });
}

Clock_Scope::~Clock_Scope() {
    if (previous_) vb::Set_Clock(std::move(previous_));
    else vb::Reset_Clock();
}

vb::Date Clock_Scope::Now() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->now;
}

void Clock_Scope::Set(vb::Date now) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->now = now;
}

void Clock_Scope::Advance(std::string_view interval, double number) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->now = vb::DateAdd(interval, number, state_->now);
}

}  // namespace hv::test
