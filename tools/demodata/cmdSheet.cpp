// Sub-command sheet: animation sheets and their sprite descriptions.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/demodata/demodata.h"
#include "tools/demodata/sheetDescription.h"

int demoCommandSheet(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: demodata sheet <description.txt> <output root>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "demodata sheet: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> written;
    std::string error;
    if (!sheetMakeAll(text.str(), argv[2], written, error)) {
        std::fprintf(stderr, "demodata sheet: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::printf("demodata sheet: %zu files from %s\n", written.size(), argv[1]);
    return 0;
}
