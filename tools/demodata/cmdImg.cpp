// Sub-command img: images from a description file.
#include "tools/demodata/demodata.h"
#include "tools/demodata/imgDescription.h"

int demoCommandImg(int argc, char** argv)
{
    return demoRunDescription(argc, argv, "img", imgMakeAll);
}
