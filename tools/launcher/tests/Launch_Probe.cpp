// A small program with a file version for the launcher's tests: it stands
// for the client that a Launch line starts (it appends its arguments, one
// line per start, to "launched" beside itself) and for any versioned file
// that Replace and Register compare.
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    const std::filesystem::path self = std::filesystem::absolute(argv[0]);
    std::ofstream out(self.parent_path() / "launched", std::ios::app);
    out << "started";
    for (int i = 1; i < argc; ++i) out << "|" << argv[i];
    out << "\n";
    return 0;
}
