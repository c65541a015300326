// qxtime-run: starts a program that the launcher copied from the shared
// folder into a private folder, waits for it to end and removes the folder,
// so nothing of it stays in the temporary folder.  The launcher itself ends
// at once after a Launch, so the waiting is this small program's.
//   qxtime-run <folder> <program> [arguments...]
// The program must lie in the folder, and the folder must be one of the
// launcher's ("hv-program.*"): nothing else is ever removed.  The folder's
// lock comes inherited from the launcher and is held here, not passed on to
// the program; the program takes its own record lock on the folder's lock
// file just before it starts, which it holds until it ends, so a launcher's
// later tidy-up keeps the folder even if this helper is killed meanwhile.
// Exit code: the program's own; 127 when it could not be started; 126 for
// arguments that do not name a private copy.
#include <fcntl.h>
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
        // Left open across exec, since closing it would end the lock.  A
        // folder without the file (not the launcher's making) runs as
        // before, kept by this helper alone.
        const std::string lock_file = (folder / "hv-program.lock").string();
        if (const int lock = ::open(lock_file.c_str(), O_RDONLY | O_NOFOLLOW); lock >= 0) {
            struct flock whole {};
            whole.l_type = F_RDLCK;
            whole.l_whence = SEEK_SET;
            if (::fcntl(lock, F_SETLK, &whole) != 0) ::_exit(127);
        }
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
