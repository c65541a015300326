// dsnsetup name|path [--user]: creates the file database's data source at
// installation.  Failures go to standard error with a non-zero exit.
#include <iostream>

#include "frmDSN.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string message;
    const int code = frmDSN::Form_Load(arguments, message);
    if (code != 0) std::cerr << message << "\n";
    return code;
}
