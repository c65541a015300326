// For tests: answers the progress of every run in place of the dialog,
// records the steps, and cancels once a step matches the test's rule.  Puts
// the previous hook back when it goes.
#pragma once

#include <functional>
#include <vector>

#include "Progress.h"

namespace reports {

class Progress_Responder {
public:
    using Rule = std::function<bool(const Progress_State&)>;  // true: cancel here

    explicit Progress_Responder(Rule cancel_when = {});
    ~Progress_Responder();
    Progress_Responder(const Progress_Responder&) = delete;
    Progress_Responder& operator=(const Progress_Responder&) = delete;

    const std::vector<Progress_State>& Steps() const { return steps_; }
    bool Cancelled() const { return cancelled_; }

private:
    Rule cancel_when_;
    std::vector<Progress_State> steps_;
    bool cancelled_ = false;
    Progress::Hook previous_;
};

}  // namespace reports
