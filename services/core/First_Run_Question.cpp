// The set-up's password question, asked on the administrator's terminal
// with echo off: the program's own terminal, else its standard input when
// that is one (as under "su - account -c").  The terminal gets its echo
// back whatever ends the question.
#include "services/core/First_Run_Question.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <utility>
#include <string_view>

#include "vb/Error.h"

namespace First_Run {

namespace {

// The terminal a question goes to: this program's own (/dev/tty), else
// its standard input when that is a terminal.  "su - account -c ..." and
// runuser leave the program no controlling terminal, though standard input
// is still the terminal the administrator types at.
class Question_Terminal {
public:
    // The program's own terminal, opened here and closed with this.
    explicit Question_Terminal(int tty) : in_(tty), out_(tty), own_(true) {}
    // Descriptors the program was given, left open.
    Question_Terminal(int in, int out) : in_(in), out_(out), own_(false) {}
    ~Question_Terminal() {
        if (own_) ::close(in_);
    }
    Question_Terminal(const Question_Terminal&) = delete;
    Question_Terminal& operator=(const Question_Terminal&) = delete;

    int In() const { return in_; }    // where the answer is read
    int Out() const { return out_; }  // where the question is written

private:
    int in_;
    int out_;
    bool own_;
};

std::optional<Question_Terminal> Find_Question_Terminal() {
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0) return std::optional<Question_Terminal>(std::in_place, tty);
    if (!::isatty(STDIN_FILENO)) return std::nullopt;
    const int out = ::isatty(STDERR_FILENO) ? STDERR_FILENO : ::isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDERR_FILENO;
    return std::optional<Question_Terminal>(std::in_place, STDIN_FILENO, out);
}

// The terminal whose echo is off, and what it had, for an interrupt that
// comes while the password is typed: the terminal gets its echo back
// before the program stops.
int quiet_terminal = -1;
termios quiet_saved{};

void Restore_Echo_And_Stop(int signal_number) {
    if (quiet_terminal >= 0) ::tcsetattr(quiet_terminal, TCSANOW, &quiet_saved);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// Echo off on a terminal while it lives.
class Echo_Off {
public:
    explicit Echo_Off(int fd) : fd_(fd) {
        if (::tcgetattr(fd_, &saved_) != 0) {
            fd_ = -1;
            return;
        }
        quiet_saved = saved_;
        quiet_terminal = fd_;
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) old_[sig] = std::signal(sig, Restore_Echo_And_Stop);
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK);
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(fd_, TCSAFLUSH, &quiet);
    }
    ~Echo_Off() {
        if (fd_ < 0) return;
        ::tcsetattr(fd_, TCSAFLUSH, &saved_);
        quiet_terminal = -1;
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, old_[sig]);
    }
    Echo_Off(const Echo_Off&) = delete;
    Echo_Off& operator=(const Echo_Off&) = delete;

private:
    int fd_;
    termios saved_{};
    void (*old_[NSIG])(int) = {};
};

void Write_Text(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace

std::string Read_Hidden(const std::string& prompt) {
    const std::optional<Question_Terminal> terminal = Find_Question_Terminal();
    if (!terminal)
        vb::Raise(vb::vbErrApplication, "First_Run",
                  "No password given for the first administrator, and there is no terminal to ask on (standard "
                  "input is not a terminal). Give it in the environment: HOURVANE_ADMIN_PASSWORD='...' hv_first_run");
    std::string line;
    const Echo_Off quiet(terminal->In());
    Write_Text(terminal->Out(), prompt);
    for (char c = 0;;) {
        const ssize_t n = ::read(terminal->In(), &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') break;
        if (c != '\r') line += c;
    }
    return line;
}

}  // namespace First_Run
