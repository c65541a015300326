// The MsgBox hook: VB's signature, constants and return values.  Libraries
// without Qt call it; the client installs the Qt box, tests a responder that
// answers and records each box, so no test ever waits on a dialog.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vb {

// Buttons.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// Icons.
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
// Default button and modality.
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
inline constexpr int vbApplicationModal = 0;
inline constexpr int vbSystemModal = 4096;
// Answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

using MsgBox_Handler = std::function<int(const std::string& prompt, int buttons, const std::string& title)>;

// Shows a box through the installed handler.  With none, the prompt goes to
// stderr and the answer is the default button's.
int MsgBox(std::string prompt, int buttons = vbOKOnly, std::string title = "");

// Installs a handler and returns the one it replaces (empty: none).
MsgBox_Handler Set_MsgBox_Handler(MsgBox_Handler handler);

// The answers of a button set, left to right ({vbYes, vbNo} for vbYesNo),
// and the answer of its default button.
std::vector<int> MsgBox_Answers(int buttons);
int MsgBox_Default_Answer(int buttons);

// For tests: answers boxes from a queue (the default button's answer when it
// runs dry) and records every box; puts the previous handler back when it goes.
class MsgBox_Responder {
public:
    struct Box {
        std::string prompt;
        int buttons = 0;
        std::string title;
    };

    MsgBox_Responder();
    explicit MsgBox_Responder(std::vector<int> answers);
    ~MsgBox_Responder();
    MsgBox_Responder(const MsgBox_Responder&) = delete;
    MsgBox_Responder& operator=(const MsgBox_Responder&) = delete;

    void Queue(int answer) { answers_.push_back(answer); }
    const std::vector<Box>& Boxes() const { return boxes_; }
    long Count() const { return static_cast<long>(boxes_.size()); }
    const Box& Last() const;  // raises error 9 when no box was shown
    void Clear() { boxes_.clear(); }

private:
    std::deque<int> answers_;
    std::vector<Box> boxes_;
    MsgBox_Handler previous_;
};

}  // namespace vb
