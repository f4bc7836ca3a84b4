// Sub-command particles: particle files from a description file.
#include "tools/demodata/demodata.h"
#include "tools/demodata/particleDescription.h"

int demoCommandParticles(int argc, char** argv)
{
    return demoRunDescription(argc, argv, "particles", particleMakeAll);
}
