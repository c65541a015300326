// A small program with a file version for the launcher's tests: it stands
// for the client that a Launch line starts (it appends its arguments, one
// line per start, to "launched" beside itself) and for any versioned file
// that Replace and Register compare.  Given "--hold" it then runs on, its
// process id in "running" and its parent's in "parent" beside itself,
// until a file "release" appears there (at most half a minute), as a
// program a user works in does.  Given "--spawn" as well, it first starts
// a program that outlives it (sleep, its process id in "spawned"), as a
// program that opens a browser does.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

int main(int argc, char** argv) {
    const std::filesystem::path self = std::filesystem::absolute(argv[0]);
    const std::filesystem::path folder = self.parent_path();
    bool hold = false;
    bool spawn = false;
    {
        std::ofstream out(folder / "launched", std::ios::app);
        out << "started";
        for (int i = 1; i < argc; ++i) {
            out << "|" << argv[i];
            hold = hold || std::string_view(argv[i]) == "--hold";
            spawn = spawn || std::string_view(argv[i]) == "--spawn";
        }
        out << "\n";
    }
    if (hold) {
        if (spawn) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            std::ofstream(folder / "spawned") << child;
        }
        std::ofstream(folder / "parent") << ::getppid();
        std::ofstream(folder / "running.new") << ::getpid();
        std::filesystem::rename(folder / "running.new", folder / "running");
        for (int waited = 0; waited < 30000 && !std::filesystem::exists(folder / "release"); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
