#include "engine/config/iniSlots.h"

#include "engine/base/strConvert.h"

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

inline bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

} // namespace

void iniCopyText(char* buffer, int size, const char* text)
{
    if (!buffer || size < 1 || !text)
        return;
    int n = 0;
    while (n < size - 1 && text[n])
        ++n;
    if (text[n]) {   // cut: never end inside a UTF-8 sequence
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    for (int i = 0; i < n; ++i)
        buffer[i] = text[i];
    buffer[n] = 0;
}

void iniCopyText(char16_t* buffer, int size, const char16_t* text)
{
    if (!buffer || size < 1 || !text)
        return;
    int n = 0;
    while (n < size - 1 && text[n])
        ++n;
    if (text[n] && n > 0 && isHighSurrogate(text[n - 1]))
        --n;
    for (int i = 0; i < n; ++i)
        buffer[i] = text[i];
    buffer[n] = 0;
}

const char* iniSlotCopy(const char* text)
{
    Slot& slot = nextSlot();
    slot.narrow[0] = 0;
    iniCopyText(slot.narrow, kIniSlotBytes, text);
    return slot.narrow;
}

const char16_t* iniSlotCopy(const char16_t* text)
{
    Slot& slot = nextSlot();
    slot.wide[0] = 0;
    iniCopyText(slot.wide, kIniSlotBytes / 2, text);
    return slot.wide;
}

const char16_t* iniSlotCopyUtf8AsWide(const char* text)
{
    Slot& slot = nextSlot();
    strUtf8ToWideBuf(text, slot.wide, kIniSlotBytes / 2);
    return slot.wide;
}
