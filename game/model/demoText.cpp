// The transitional demo text.
#include "game/model/demoText.h"

#include "core/util/cPeriodicTimer.h"
#include "engine/app/appDebugText.h"
#include "engine/base/gString.h"
#include "engine/config/locText.h"
#include "engine/fonts/font.h"

#include <cmath>
#include <string>

namespace {

// Holds two fonts, two strings in two languages and a blink timer, all in one shared object.
// Loading fetches the strings by switching the current language back and forth, updates advance
// the timer, and drawing turns the timer's value into the opacity of the title line. Unloading
// releases the fonts and resets the object.
struct sDemoText {
    CGraphFont* textFont = nullptr;
    CGraphFont* bigFont = nullptr;
    gWString hint[2];  // "#HINT1" in English and Russian (text font)
    gWString start[2]; // "#INTERFACE_START" (title font)
    Core::cPeriodicTimer blink;
};
sDemoText g_text;

const char* const kLanguages[2] = {"en", "ru"};

} // namespace

void demoTextLoad()
{
    g_text.textFont = fontLoad("data/fonts/textfont.fxml");
    g_text.bigFont = fontLoad("data/fonts/bigfont.fxml");
    // Both languages at once: each is looked up as the current language, then the game's
    // language is set again.
    const std::string current = locGetLanguage();
    for (int i = 0; i < 2; ++i) {
        locSetLanguage(kLanguages[i]);
        g_text.hint[i] = locGetText("#HINT1", u"#HINT1");
        g_text.start[i] = locGetText("#INTERFACE_START", u"#INTERFACE_START");
    }
    // The name was copied into a string of its own, so the switches in the loop cannot alter what
    // is restored here.
    locSetLanguage(current.c_str());
    g_text.blink.Setup(1000, 0.0f, 255.0f, -1, 500);
    g_text.blink.Restart();
}

void demoTextUpdate(int ms)
{
    g_text.blink.Update(ms);
}

int demoTextBlinkAlpha()
{
    // Rounds to the nearest integer where a plain cast would cut off: 127.6 gives 128, not 127.
    return static_cast<int>(std::lrint(g_text.blink.GetValue()));
}

void demoTextDraw()
{
    const sRenderState state = fontTextState();
    // The alpha goes into the top byte above the fixed colour: 128 gives 0x80FFD040. A value above
    // 255 would lose its upper bits in the shift.
    const uint32_t startColour = static_cast<uint32_t>(demoTextBlinkAlpha()) << 24 | 0xFFD040u;
    appDrawDebugText(16, 614, "Built-in font: debug text and FPS, no data files", 0xFFFFFFFFu);
    for (int i = 0; i < 2; ++i) {
        // One column per language, at x 16 and 346.
        const float x = 16.0f + 330.0f * static_cast<float>(i);
        fontDrawText(state, g_text.textFont, x, 646.0f, 1.0f, 1.0f, g_text.hint[i], 0xFFFFFFFFu,
                     FONT_STATE_NORMAL, -1, -1);
        fontDrawText(state, g_text.bigFont, x, 670.0f, 1.0f, 1.0f, g_text.start[i], startColour,
                     FONT_STATE_NORMAL, -1, -1);
    }
}

void demoTextUnload()
{
    fontRelease(g_text.textFont);
    fontRelease(g_text.bigFont);
    // Drops the released font pointers and the texts, and puts a fresh timer in place of the old
    // one.
    g_text = sDemoText{};
}
