// qxtime-run: starts a program that the launcher copied from the shared
// folder into a private folder, waits for it to end and removes the folder,
// so nothing of it stays in the temporary folder.  The launcher itself ends
// at once after a Launch, so the waiting is this small program's.
//   qxtime-run <folder> <program> [arguments...]
// The program must lie in the folder, and the folder must be one of the
// launcher's ("hv-program.*"): nothing else is ever removed.  The folder's
// lock comes inherited from the launcher and is held here, not passed on to
// the program.  Exit code: the program's own; 127 when it could not be
// started; 126 for arguments that do not name a private copy.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: qxtime-run <folder> <program> [arguments...]\n");
        return 126;
    }
    std::error_code ec;
    const fs::path folder = fs::absolute(argv[1], ec).lexically_normal();
    const fs::path program = fs::absolute(argv[2], ec).lexically_normal();
    if (ec || !folder.filename().string().starts_with("hv-program.") || program.parent_path() != folder) {
        std::fprintf(stderr, "qxtime-run: %s is not a private copy of the launcher's\n", argv[2]);
        return 126;
    }
    // A hang-up of the session that started the launcher is not the end of
    // the program, so it is not ours either.
    std::signal(SIGHUP, SIG_IGN);
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGHUP, SIG_DFL);
        ::close_range(3, ~0U, 0);
        ::execv(argv[2], argv + 2);
        ::_exit(127);
    }
    int status = 0;
    if (child > 0)
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    fs::remove_all(folder, ec);
    if (child < 0) return 127;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
