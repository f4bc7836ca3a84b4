// Debug words typed into the window.
#include "engine/app/appInput.h"

#include "engine/app/appCursor.h"
#include "engine/base/strText.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "engine/ui/uiApi.h"

#include <cstring>

namespace {

// Keeps the last 31 typed characters and runs a debug action when they end in a known word.
// dbgTypeChar shifts the buffer by one place per character, and appRunTypedWord tries the table in
// order and stops at the first match. A match leaves the buffer as it is, so asking again before
// the next character runs the action again.
constexpr int kTypedMax = 31;
char g_typed[kTypedMax + 1] = {}; // oldest first; unused places at the front stay 0

struct DebugWord {
    const char* word;
    void (*action)();
};

const DebugWord kWords[] = {
    {"grdbgout", [] { grDBGOut(); }},
    {"grreload",
     [] {
         grReleaseResources();
         grRestoreAll();
     }},
    {"snddbgout", [] { sndDBGOut(); }},
    {"filedbgout", [] {}},
    {"uibound", [] { uiShowBounds = !uiShowBounds; }},
    {"uiedit",
     [] {
         uiEditMode = !uiEditMode;
         uiShowBounds = !uiShowBounds;
     }},
    {"showcursor", [] { appShowCursor(!appIsCursorShown()); }},
};

} // namespace

void dbgTypeChar(uint32_t character)
{
    // Moves 30 bytes down by one and leaves the last byte, the terminator, at 0.
    std::memmove(g_typed, g_typed + 1, kTypedMax - 1);
    g_typed[kTypedMax - 1] = static_cast<char>(character & 0xFF);
}

bool dbgTypedWord(const char* word)
{
    if (!word || !word[0])
        return false;
    const size_t length = std::strlen(word);
    if (length > static_cast<size_t>(kTypedMax))
        return false;
    // Compares the tail alone: "uiedit" has 6 letters, so the comparison starts at 31 - 6 = 25 and
    // ignores what was typed before.
    return strCompareNoCase(g_typed + kTypedMax - length, word) == 0;
}

bool appRunTypedWord()
{
    for (const DebugWord& w : kWords) {
        if (dbgTypedWord(w.word)) {
            w.action();
            return true;
        }
    }
    return false;
}
