// Resource-property file: any bytes parse (or not) into the registry without a crash, a
// leak or a hang, and every record found by a name the document may hold is complete.
#include "engine/files/cResManagerImpl.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    cResManagerImpl registry;
    registry.LoadFromMemory(data, size);
    for (const char* name : {"", "a", "data\\a.png", "data/a.png"}) {
        if (const sSpriteProperties* sprite = registry.GetSprite(name))
            (void)sprite->path.Length();
        if (const sFontProperties* font = registry.GetFont(name))
            (void)font->path.Length();
        if (const sSoundProperties* sound = registry.GetSound(name))
            (void)sound->path.Length();
        if (const sMusicProperties* music = registry.GetMusic(name))
            (void)music->path.Length();
        if (const sEventProperties* event = registry.GetEvent(name))
            for (const gString& sound : event->sounds)
                (void)sound.Length();
    }
    return 0;
}
