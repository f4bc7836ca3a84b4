// A second program copy for the single-instance tests: exits with 1 when another copy
// holds the identifier given as its argument, 0 when it got the identifier itself.
#include "platform/os/osSingleInstance.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    bool running = osSingleInstance(argv[1]);
    osSingleInstanceRelease();
    return running ? 1 : 0;
}
