// Sub-command snd: WAV and Ogg Vorbis files from a description file.
#include "tools/demodata/demodata.h"
#include "tools/demodata/sndDescription.h"

int demoCommandSnd(int argc, char** argv)
{
    return demoRunDescription(argc, argv, "snd", sndMakeAll);
}
