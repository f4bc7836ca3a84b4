// The sound list in the error log (debug word "snddbgout").
#include "engine/base/logMessage.h"
#include "engine/base/strText.h"
#include "engine/files/filePath.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndInternal.h"

// Writes one log line for each listed sound between a start and a finish marker, under the sound
// lock so that the list holds still meanwhile. Empty slots are skipped but keep their index, so
// the printed numbers can have gaps.
void sndDBGOut()
{
    cSndLock lock;
    logPrint("--------------- sndDBGOut() - START -------------\n");
    std::vector<sSound*>& list = sndLib().list;
    for (size_t i = 0; i < list.size(); ++i) {
        sSound* s = list[i];
        if (!s)
            continue;
        const int kind = s->Kind();
        char line[512];
        strPrintf(line, sizeof(line), "SoundLib[%d]: %sname=%s bQuant=%d bAuto=%d IsPlay=%d\n",
                  int(i),
                  kind == SND_KIND_MUSIC ? "MUSIC " : (kind == SND_KIND_SOUND ? "SOUND " : ""),
                  fsPathForMessage(s->name.c_str()).c_str(), (s->flags & SND_FLAG_UPDATE) ? 1 : 0,
                  (s->flags & SND_FLAG_AUTO) ? 1 : 0, sndIsPlaying(s) ? 1 : 0);
        // Passed as an argument, not as the format, because a name may contain a percent sign.
        logPrint("%s", line);
    }
    logPrint("--------------- sndDBGOut() - FINISH -------------\n");
}
