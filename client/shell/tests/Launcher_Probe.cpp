// A stand-in launcher with a file version, for the hand-over tests: started,
// it writes a file beside itself saying whether it was asked to start
// minimised.
#include <cstdlib>
#include <filesystem>
#include <fstream>

int main(int, char** argv) {
    const char* minimised = std::getenv("HOURVANE_START_MINIMIZED");
    const std::filesystem::path self = std::filesystem::absolute(argv[0]);
    std::ofstream(self.parent_path() / "started") << (minimised ? minimised : "0");
    return 0;
}
