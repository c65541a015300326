// Detached starts through a double fork, and replacing a file by rename.
#include "Program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

extern char** environ;

namespace sys {

bool Start_Program(const std::filesystem::path& program, const std::vector<std::string>& arguments, bool minimised) {
    if (::access(program.c_str(), X_OK) != 0) return false;
    std::vector<std::string> args{program.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // A pipe tells the parent whether exec succeeded: it closes on exec.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t first = ::fork();
    if (first < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (first == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t second = ::fork();
        if (second != 0) ::_exit(second < 0 ? 1 : 0);
        if (minimised) ::setenv("HOURVANE_START_MINIMIZED", "1", 1);
        ::execv(argv[0], argv.data());
        const int failure = errno;
        [[maybe_unused]] const ssize_t n = ::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    ::waitpid(first, &status, 0);
    int failure = 0;
    const ssize_t got = ::read(report[0], &failure, sizeof failure);
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

bool Replace_File(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    const std::filesystem::path temporary = to.parent_path() / ("." + to.filename().string() + ".new");
    std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
    std::filesystem::permissions(temporary, std::filesystem::status(from, ec).permissions(), ec);
    std::filesystem::rename(temporary, to, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace sys
