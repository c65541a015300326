// The progress responder of tests.
#include "Progress_Responder.h"

namespace reports {

// Records a copy of each step before asking the rule, so the step that cancels is in the list too;
// an empty rule lets every run finish.
Progress_Responder::Progress_Responder(Rule cancel_when) : cancel_when_(std::move(cancel_when)) {
    previous_ = Progress::Set_Hook([this](const Progress_State& state) {
        steps_.push_back(state);
        if (cancel_when_ && cancel_when_(state)) {
            cancelled_ = true;
            return false;
        }
        return true;
    });
}

Progress_Responder::~Progress_Responder() { Progress::Set_Hook(std::move(previous_)); }

}  // namespace reports
