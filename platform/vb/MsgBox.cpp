// The MsgBox hook and the test responder.
#include "MsgBox.h"

#include <iostream>
#include <mutex>

#include "Error.h"

namespace vb {

namespace {

// Sends a message box to one process-wide handler, or to stderr with the default button's answer
// when none is installed. The handler sits in a function-local static, and both reading and
// swapping it take the same mutex. A responder installs a lambda over its own queue and record,
// then puts the earlier handler back on destruction, so nested responders must end in reverse
// order of creation.
std::mutex& Handler_Mutex() {
    static std::mutex m;
    return m;
}

MsgBox_Handler& Handler() {
    static MsgBox_Handler h;
    return h;
}

}  // namespace

std::vector<int> MsgBox_Answers(int buttons) {
    switch (buttons & 7) {
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        default: return {vbOK};
    }
}

int MsgBox_Default_Answer(int buttons) {
    const std::vector<int> answers = MsgBox_Answers(buttons);
    // Bits 8 to 11 hold the default button's index: vbYesNo + vbDefaultButton2 is 260, the mask
    // leaves 256, so index 1 gives vbNo. An index past the set falls back to the first answer.
    const size_t which = static_cast<size_t>((buttons & 0xF00) / 256);
    return which < answers.size() ? answers[which] : answers[0];
}

int MsgBox(std::string prompt, int buttons, std::string title) {
    MsgBox_Handler handler;
    {
        // Copied under the lock but called after its release, so a handler may itself call MsgBox
        // or Set_MsgBox_Handler without deadlock.
        std::lock_guard<std::mutex> lock(Handler_Mutex());
        handler = Handler();
    }
    if (handler) return handler(prompt, buttons, title);
    std::cerr << (title.empty() ? std::string() : title + ": ") << prompt << std::endl;
    return MsgBox_Default_Answer(buttons);
}

MsgBox_Handler Set_MsgBox_Handler(MsgBox_Handler handler) {
    std::lock_guard<std::mutex> lock(Handler_Mutex());
    MsgBox_Handler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

MsgBox_Responder::MsgBox_Responder() : MsgBox_Responder(std::vector<int>{}) {}

MsgBox_Responder::MsgBox_Responder(std::vector<int> answers) : answers_(answers.begin(), answers.end()) {
    previous_ = Set_MsgBox_Handler([this](const std::string& prompt, int buttons, const std::string& title) {
        boxes_.push_back({prompt, buttons, title});
        if (answers_.empty()) return MsgBox_Default_Answer(buttons);
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    });
}

MsgBox_Responder::~MsgBox_Responder() { Set_MsgBox_Handler(std::move(previous_)); }

const MsgBox_Responder::Box& MsgBox_Responder::Last() const {
    if (boxes_.empty()) Raise(vbErrSubscriptOutOfRange);
    return boxes_.back();
}

}  // namespace vb
