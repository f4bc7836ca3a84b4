// Interface::UIFlyingMessage: the "LevelUp" window of the in-level interface, the falling
// victory text. Restart drops the letters of "#INTERFACE_YOUWIN" (data/translation.ini) from
// above the screen one after another; each falls, bounces on a line across the middle of the
// screen, rests there and fades 600 ms after landing. The message ends when its first letter is
// gone. The window's font draws and measures the letters; without a font Restart does nothing.
#pragma once

#include "engine/ui/UIWnd.h"

#include <cstdint>
#include <memory>

namespace Interface {

// Letter and message states.
enum : int32_t { LetterIdle, LetterFalling, LetterLanded, LetterGone };

struct sFlyingLetter {
    int32_t time = 0; // ms; since landing once landed
    char16_t glyph = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t state = LetterIdle;
    float x = 0.0f;
    float y = 0.0f;
    float restY = 0.0f;          // the screen height / 2 - 10
    float acceleration = 98.0f;
    float speed = 0.0f;
    float bounce = 0.3f;
};

struct sFlyingLetters {
    static constexpr int kMaxText = 127;
    static constexpr int kMaxLetters = 128;

    int32_t state = LetterIdle; // the message: idle or running (LetterFalling)
    int32_t count = 0;
    char16_t text[kMaxText + 1] = {};
    sFlyingLetter letters[kMaxLetters];
};

class UIFlyingMessage : public UIWnd {
public:
    static constexpr int kLandedMs = 600;   // rest before the fade
    static constexpr float kStartSpeed = 800.0f;

    UIFlyingMessage(); // named "LevelUp"
    ~UIFlyingMessage() override = default;

    // Every letter moved; the first letter gone ends the message. Nothing unless running;
    // the children are not updated. 0.
    int Update(int ms) override;
    // The falling and landed letters as glyphs of the window's font; nothing while hidden or
    // idle. 0.
    int Draw() override;
    // With a font: shown, the letters set up, the message and every letter falling.
    void Restart() override;

    // The text, the glyphs with their sizes and start heights, the row's x positions; every
    // state idle.
    void Start();

    // The next value of the message's own 15-bit generator (seed 1).
    int NextRandom();

    const sFlyingLetters& Letters() const { return *m_letters; }
    sFlyingLetters& Letters() { return *m_letters; }

private:
    static void UpdateLetter(sFlyingLetter& letter, int ms);

    std::unique_ptr<sFlyingLetters> m_letters;
    uint32_t m_random = 1;
};

} // namespace Interface
