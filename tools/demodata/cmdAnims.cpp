// Sub-command anims: data/animations.bin from the animation list.
#include "tools/demodata/animDescription.h"
#include "tools/demodata/demodata.h"

int demoCommandAnims(int argc, char** argv)
{
    return demoRunDescription(argc, argv, "anims", animMakeFile);
}
