// The lasting effects' own check (lastingEffects.h): over a square object picture of 40 x 40
// pixels, what a particle cover hides of it. A saturating white ball and an opaque cover hide
// what they lie over; a see-through light, an orange light and half-transparent flames do not;
// a picture drawn after the cover shows again.
#include "lastingEffects.h"

#include <gtest/gtest.h>

namespace {

constexpr float kPictureLeft = 100, kPictureTop = 100, kPictureSide = 40;

// One textured quad of the colour (ARGB) over the box, blended by alpha or added as light.
sCapturedDraw coverQuad(float left, float top, float side, uint32_t argb, bool added)
{
    sCapturedDraw draw{};
    draw.type = RD_PT_TRIANGLELIST;
    draw.textured = true;
    draw.blendOn = 1;
    draw.srcBlend = RD_BLEND_SRCALPHA;
    draw.destBlend = added ? RD_BLEND_ONE : RD_BLEND_INVSRCALPHA;
    const float right = left + side, bottom = top + side;
    draw.vertices = {{left, top, argb, 0, 0},
                     {right, top, argb, 1, 0},
                     {left, bottom, argb, 0, 1},
                     {right, bottom, argb, 1, 1}};
    return draw;
}

struct sCoverCase {
    const char* what;
    std::vector<sCapturedDraw> cover; // drawn over the picture, in order
    bool pictureAfter;                // the picture drawn again over the cover
    float hidden;                     // the share of the picture hidden
};

TEST(LastingEffectsKit, HidesWhatNoLongerShowsThroughTheCover)
{
    const sCapturedDraw picture =
        coverQuad(kPictureLeft, kPictureTop, kPictureSide, 0xFF406080, false);
    std::vector<sCapturedDraw> ball;
    for (int i = 0; i < 6; ++i) // near-white light heaped over the top left quarter
        ball.push_back(coverQuad(kPictureLeft, kPictureTop, kPictureSide / 2, 0xC0FFFFE0, true));
    const std::vector<sCoverCase> cases = {
        {"a white ball of light", ball, false, 0.25f},
        {"the white ball with the picture drawn after it", ball, true, 0.0f},
        {"an opaque blend over the whole",
         {coverQuad(kPictureLeft, kPictureTop, kPictureSide, 0xF0F0A040, false)},
         false,
         1.0f},
        {"two half-seen flames over a quarter",
         {coverQuad(kPictureLeft, kPictureTop, kPictureSide / 2, 0x99F06018, false),
          coverQuad(kPictureLeft, kPictureTop, kPictureSide / 2, 0x99F06018, false)},
         false,
         0.25f},
        {"one half-seen flame",
         {coverQuad(kPictureLeft, kPictureTop, kPictureSide, 0x80F06018, false)},
         false,
         0.0f},
        {"a see-through warm light, twice",
         {coverQuad(kPictureLeft - 10, kPictureTop - 10, kPictureSide + 20, 0x40FFE0A0, true),
          coverQuad(kPictureLeft - 10, kPictureTop - 10, kPictureSide + 20, 0x40FFE0A0, true)},
         false,
         0.0f},
        {"a full orange light (red and half the green clipped)",
         {coverQuad(kPictureLeft, kPictureTop, kPictureSide, 0xFFFF8000, true)},
         false,
         0.0f},
        {"a full white light",
         {coverQuad(kPictureLeft, kPictureTop, kPictureSide, 0xFFFFFFFF, true)},
         false,
         1.0f},
    };
    for (const sCoverCase& c : cases) {
        std::vector<lastingEffects::sLayer> layers = {{&picture, false}};
        for (const sCapturedDraw& draw : c.cover)
            layers.push_back({&draw, true});
        if (c.pictureAfter)
            layers.push_back({&picture, false});
        int seen = 0;
        const float hidden = lastingEffects::hiddenShare(layers, seen);
        EXPECT_EQ(seen, 40 * 40) << c.what;
        EXPECT_NEAR(hidden, c.hidden, 0.01f) << c.what;
    }
}

} // namespace
