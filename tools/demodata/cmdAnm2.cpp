// Sub-command anm2: a node animation and its play list from a description file.
#include "tools/demodata/anm2Description.h"
#include "tools/demodata/demodata.h"

int demoCommandAnm2(int argc, char** argv)
{
    return demoRunDescription(argc, argv, "anm2", anm2MakeAll);
}
