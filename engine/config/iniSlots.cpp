/*
 * Hands out text copies from a ring of shared buffers, so that callers free nothing. Narrow and
 * wide copies advance the same index, and a result is overwritten by the fourth call after it.
 */
#include "engine/config/iniSlots.h"

#include "engine/base/strConvert.h"
#include "engine/base/strText.h"

namespace {

union Slot {
    char narrow[kIniSlotBytes];
    char16_t wide[kIniSlotBytes / 2];
};

Slot g_slots[kIniSlotCount];
int g_slotIndex = 0;

Slot& nextSlot()
{
    g_slotIndex = (g_slotIndex + 1) % kIniSlotCount;
    return g_slots[g_slotIndex];
}

} // namespace

const char* iniSlotCopy(const char* text)
{
    Slot& slot = nextSlot();
    // Empties the slot first, so a copy that writes nothing cannot leave an older value visible.
    slot.narrow[0] = 0;
    strCopyWholeChars(slot.narrow, text, kIniSlotBytes);
    return slot.narrow;
}

const char16_t* iniSlotCopy(const char16_t* text)
{
    Slot& slot = nextSlot();
    slot.wide[0] = 0;
    wstrCopyWholeChars(slot.wide, text, kIniSlotBytes / 2);
    return slot.wide;
}

const char16_t* iniSlotCopyUtf8AsWide(const char* text)
{
    Slot& slot = nextSlot();
    strUtf8ToWideBuf(text, slot.wide, kIniSlotBytes / 2);
    return slot.wide;
}
