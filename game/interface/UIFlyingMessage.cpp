// The falling victory text.
#include "game/interface/UIFlyingMessage.h"

#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"

#include <cmath>

namespace {

constexpr const char* kTranslationFile = "data/translation.ini";
constexpr const char* kVictoryKey = "#INTERFACE_YOUWIN";
// The largest value NextRandom can return, as it keeps 15 bits.
constexpr int kRandomMax = 32767;
constexpr float kStartY = -50.0f;
constexpr float kStartSpread = 20.0f; // pixels of start height per letter index
constexpr int kLetterGap = 2;
constexpr float kLandDistance = 5.0f;
constexpr float kLandSpeed = 30.0f;
constexpr float kFadeDivisor = 30.0f;
// Also the full opacity from which Draw subtracts the fade.
constexpr float kGoneAlpha = 255.0f;
// A landed letter is gone past these lines.
constexpr float kGoneBottom = 650.0f, kGoneTop = -50.0f, kGoneRight = 850.0f, kGoneLeft = -50.0f;

} // namespace

namespace Interface {

UIFlyingMessage::UIFlyingMessage() : m_letters(std::make_unique<sFlyingLetters>())
{
    SetName("LevelUp");
}

int UIFlyingMessage::NextRandom()
{
    // A linear congruential step whose unsigned arithmetic wraps by design. Bits 16 to 30 are
    // returned, giving 0 to 32767; the state carries over from one text to the next.
    m_random = m_random * 214013u + 2531011u;
    return static_cast<int>((m_random >> 16) & 0x7fffu);
}

void UIFlyingMessage::Start()
{
    sFlyingLetters& record = *m_letters;
    const char16_t* text = iniGetGlobalWideString(kTranslationFile, kVictoryKey);
    int count = 0;
    // Longer texts are cut at kMaxText. The terminator goes behind the last letter, so the buffer
    // needs room for kMaxText + 1 units. A missing text gives a count of 0.
    while (text && text[count] && count < sFlyingLetters::kMaxText) {
        record.text[count] = text[count];
        ++count;
    }
    record.text[count] = 0;
    record.count = count;

    const float restY = static_cast<float>(gameScreenHeight() / 2 - 10);
    int widths = 0;
    for (int i = 0; i < count; ++i) {
        sFlyingLetter& letter = record.letters[i];
        letter = sFlyingLetter{};
        letter.glyph = record.text[i];
        const char16_t one[2] = {letter.glyph, 0};
        letter.width = fontTextWidth(m_font, one);
        letter.height = fontGetHeight(m_font);
        letter.speed = kStartSpeed;
        letter.restY = restY;
        // Two numbers are drawn for each letter, the first only deciding whether r is 0. For
        // letter 3, a second number of 16384 gives r of about 0.5 and a start at -50 - 60 * 0.5 =
        // -80. Letter 0 starts at -50 whatever is drawn.
        const int first = NextRandom();
        const int second = NextRandom();
        const float r = first == 0 ? 0.0f
                                   : static_cast<float>(second - 1) / static_cast<float>(kRandomMax);
        letter.y = kStartY - kStartSpread * static_cast<float>(i) * r;
        widths += letter.width;
    }

    if (count > 0) {
        // Centres the row. Three letters of 20 on a screen 1024 wide give (60 + 2) / 2 = 31 and x
        // = 512 - 31 - 1 = 480; the others follow at 482 + 20 = 502 and at 524, and the row ends
        // at 544, as far from 512 as it began.
        record.letters[0].x = static_cast<float>(
            gameScreenWidth() / 2 - (widths + (count - 2) * kLetterGap) / 2 - 1);
        for (int i = 1; i < count; ++i) {
            const sFlyingLetter& previous = record.letters[i - 1];
            record.letters[i].x = static_cast<float>(
                static_cast<int>(previous.x + static_cast<float>(previous.width + kLetterGap)));
        }
    }
    record.state = LetterIdle;
    for (int i = 0; i < count; ++i)
        record.letters[i].state = LetterIdle;
}

void UIFlyingMessage::Restart()
{
    if (!m_font)
        return;
    SetHidden(false);
    // Start leaves the record and the letters idle, so the falling state has to be set after it.
    Start();
    sFlyingLetters& record = *m_letters;
    record.state = LetterFalling;
    for (int i = 0; i < record.count; ++i)
        record.letters[i].state = LetterFalling;
}

void UIFlyingMessage::UpdateLetter(sFlyingLetter& letter, int ms)
{
    letter.time += ms;
    const float dt = static_cast<float>(ms);
    if (letter.state == LetterFalling) {
        // Speed is in pixels per second, while the acceleration is what it gains per 100 ms.
        letter.speed += letter.acceleration * dt / 100.0f;
        const float step = letter.speed * dt / 1000.0f;
        letter.y += step;
        if (letter.y > letter.restY) {
            // The step that would cross the rest line is taken back, so the letter stays above it
            // and turns round with its speed scaled by bounce: at 0.5, a speed of 300 would become
            // -150.
            letter.y -= step;
            letter.speed = -(letter.bounce * letter.speed);
        }
        // Both conditions are needed: a fast letter near the line is still bouncing, and a slow
        // one far above it is only at the top of a bounce.
        if (std::fabs(letter.y - letter.restY) <= kLandDistance &&
            std::fabs(letter.speed) <= kLandSpeed) {
            // From here time measures the rest after landing, and the zero speed makes the letter
            // fully opaque.
            letter.time = 0;
            letter.speed = 0.0f;
            letter.state = LetterLanded;
        }
    } else if (letter.state == LetterLanded && letter.time >= kLandedMs) {
        // A landed letter no longer moves; its speed now serves as the fade counter and grows once
        // per update. Draw takes speed / 30 from the alpha, so the letter is gone once the speed
        // exceeds 7650.
        letter.speed += letter.acceleration;
        if (letter.speed / kFadeDivisor > kGoneAlpha || letter.y >= kGoneBottom ||
            letter.y <= kGoneTop || letter.x >= kGoneRight || letter.x <= kGoneLeft)
            letter.state = LetterGone;
    }
}

int UIFlyingMessage::Update(int ms)
{
    sFlyingLetters& record = *m_letters;
    if (record.state != LetterFalling)
        return 0;
    for (int i = 0; i < record.count; ++i)
        UpdateLetter(record.letters[i], ms);
    for (int i = 0; i < record.count; ++i) {
        if (record.letters[i].state != LetterGone)
            continue;
        // The first letter to go ends the whole text. The idle state stops both Update and Draw
        // until the next Restart.
        record.state = LetterIdle;
        for (int k = 0; k < record.count; ++k)
            record.letters[k].state = LetterIdle;
        break;
    }
    return 0;
}

int UIFlyingMessage::Draw()
{
    const sFlyingLetters& record = *m_letters;
    if (IsHidden() || record.state != LetterFalling)
        return 0;
    for (int i = 0; i < record.count; ++i) {
        const sFlyingLetter& letter = record.letters[i];
        if (letter.state != LetterFalling && letter.state != LetterLanded)
            continue;
        float alpha = kGoneAlpha - letter.speed / kFadeDivisor;
        // A letter bouncing upwards has a negative speed, which would push the alpha above 255 and
        // spill out of its byte in the colour.
        alpha = alpha < 0.0f ? 0.0f : (alpha > kGoneAlpha ? kGoneAlpha : alpha);
        // White with the alpha in the top byte: a speed of 3000 gives alpha 155 and the colour
        // 0x9BFFFFFF.
        const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
        const char16_t one[2] = {letter.glyph, 0};
        fontDrawText(fontTextState(), m_font, letter.x, letter.y, 1.0f, 1.0f, one, colour,
                     FONT_STATE_NORMAL, -1, -1);
    }
    return 0;
}

} // namespace Interface
