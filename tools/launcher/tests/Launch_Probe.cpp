// A small program with a file version for the launcher's tests: it stands
// for the client that a Launch line starts (it appends its arguments, one
// line per start, to "launched" beside itself) and for any versioned file
// that Replace and Register compare.  Given "--hold" it then runs on, its
// process id in "running" beside itself, until a file "release" appears
// there (at most half a minute), as a program a user works in does.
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
    {
        std::ofstream out(folder / "launched", std::ios::app);
        out << "started";
        for (int i = 1; i < argc; ++i) {
            out << "|" << argv[i];
            hold = hold || std::string_view(argv[i]) == "--hold";
        }
        out << "\n";
    }
    if (hold) {
        std::ofstream(folder / "running.new") << ::getpid();
        std::filesystem::rename(folder / "running.new", folder / "running");
        for (int waited = 0; waited < 30000 && !std::filesystem::exists(folder / "release"); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
