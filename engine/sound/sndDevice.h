// Which sound device sndInit opens. The program keeps the default (SDL output with the
// streaming thread); tests and tools take the pull device, render its mix themselves and,
// without the thread, drive the refill pass with sndUpdateStreams.
#pragma once

#include "platform/audio/ISoundDevice.h"

void sndSetDriver(eSndDriver driver, bool streamThread); // for the next sndInit
ISoundDevice* sndGetDevice();                            // null while there is none
