// A small program with a file version, for the tests: started with a file
// name, it writes into that file whether it was asked to start minimised.
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const char* minimised = std::getenv("HOURVANE_START_MINIMIZED");
    std::ofstream(argv[1]) << "started minimised=" << (minimised ? minimised : "0") << "\n";
    return 0;
}
