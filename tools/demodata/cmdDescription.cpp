// The shared body of the sub-commands that make files from a description.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/demodata/demodata.h"

// Loads a whole description file into memory, hands it to the given maker and turns the outcome
// into a message and an exit code.
int demoRunDescription(int argc, char** argv, const char* name, DemoMakeFn make)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: demodata %s <description.txt> <output root>\n", name);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "demodata %s: cannot read %s\n", name, argv[1]);
        return 1;
    }
    std::ostringstream text;
    // An empty file sets failbit on text, but str() still yields an empty string, so make is
    // called and decides.
    text << in.rdbuf();
    std::vector<std::string> written;
    std::string error;
    if (!make(text.str(), argv[2], written, error)) {
        std::fprintf(stderr, "demodata %s: %s: %s\n", name, argv[1], error.c_str());
        return 1;
    }
    std::printf("demodata %s: %zu files from %s\n", name, written.size(), argv[1]);
    return 0;
}
