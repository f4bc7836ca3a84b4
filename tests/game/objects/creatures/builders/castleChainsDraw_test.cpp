// What the castle, the chained deer and the drums draw, captured on the recorder device: the
// castle's looks by stage (the cross-fade and the glow as the multi-step object draws them), the
// deer's layers in order by the chains' states, and the drums' darkening over the screen.
#include "game/map/mapDrawKit.h"

#include "core/util/gameScreen.h"
#include "game/objects/creatures/errands/cAutumnChains.h"
#include "game/objects/creatures/builders/cCastle.h"
#include "game/objects/creatures/builders/cDrums.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Puts each object straight into a state, captures one or two draws of it and compares the
// textured quads, in order, with an expected list. Give hands the object sprites whose widths tell
// the slots apart, Drawn turns the captured quads back into slot and alpha pairs, and Take clears
// the sprites again before the object goes out of scope. The states are written into the fields
// directly, so no game time runs and no order or event is needed. The darkening is a plain fill,
// so it is read from the captured fills instead.
class CastleChainsDraw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        // Sprite i is 10 + 2 i wide: a drawn quad's width names its slot.
        for (int i = 0; i < 15; ++i)
            sprites[i] = SolidSprite("slot" + std::to_string(i) + ".png", 10 + 2 * i, 10);
    }
    void Give(Map::cObject& object, int slots)
    {
        object.x = 300;
        object.y = 200;
        for (int i = 0; i < slots; ++i)
            object.anims[i].sprite = sprites[i];
    }
    // The test's sprites are not the players' to release.
    static void Take(Map::cObject& object)
    {
        for (Core::cAnimationPlayer& player : object.anims)
            player.sprite = nullptr;
    }
    // Slot (by width) and alpha of every textured quad, in drawing order.
    std::vector<std::pair<int, int>> Drawn(Map::cObject& object)
    {
        const Map::sDrawContext context;
        std::vector<std::pair<int, int>> out;
        for (const sCapturedDraw& d : CaptureDraws([&] { object.Draw(&context); })) {
            if (!d.textured)
                continue;
            // One captured draw can hold several quads of four vertices each; a tail shorter than
            // four is ignored.
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                // The absolute value lets a mirrored quad give the same slot, and rounding absorbs
                // float error: a width of 38 gives (38 - 10) / 2 = slot 14.
                const float width = std::fabs(d.vertices[i + 1].x - d.vertices[i].x);
                out.push_back({(static_cast<int>(std::lround(width)) - 10) / 2,
                               static_cast<int>(d.vertices[i].diffuse >> 24)});
            }
        }
        return out;
    }

    CBaseSprite* sprites[15] = {};
};

TEST_F(CastleChainsDraw, TheCastlesLooksByStage)
{
    struct Case {
        const char* name;
        int32_t stage;
        int look;
        int alpha;
        std::vector<std::pair<int, int>> quads;
    };
    // During the repairs the next look gets what the current one lacks of 255: 255 - 147 = 108 and
    // 255 - 219 = 36. While it waits for roses the castle is drawn opaque although its alpha is
    // 10.
    const std::vector<Case> cases = {
        {"the ruin", Map::CASTLE_RUIN, 0, 255, {{0, 255}}},
        {"first repair", Map::CASTLE_REPAIRING, 0, 147, {{0, 147}, {1, 108}}},
        {"waiting for roses", Map::CASTLE_WAITING_ROSES, 1, 10, {{1, 255}}},
        {"second repair", Map::CASTLE_REBUILDING, 1, 219, {{1, 219}, {2, 36}}},
        {"finished: the glow half-way from 100 to 150", Map::CASTLE_FINISHED, 2, 100,
         {{2, 255}, {3, 125}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map::cCastle castle;
        Give(castle, 4);
        castle.stage = c.stage;
        castle.currentAnim = c.look;
        castle.alpha = c.alpha;
        castle.alphaStep = 50;
        castle.stepTimer.SetPeriod(400);
        // The timer stands at 200 of 400 ms, so the finished castle's glow is 100 + 50 * 200 / 400
        // = 125. The other stages get the same step and timer, which must not show in their quads.
        castle.stepTimer.Start(200);
        EXPECT_EQ(Drawn(castle), c.quads);
        Take(castle);
    }
}

// A breaking or fading chain puts its broken piece, slot 11 on the left or 9 on the right, behind
// the deer in slot 0. A holding chain is drawn in front of it instead. The gesture swaps the right
// chain's slots 8 and 13 for 7 and 12 and leaves the left ones alone. A chain that is gone draws
// nothing.
TEST_F(CastleChainsDraw, TheDeersLayersFollowTheChains)
{
    struct Case {
        const char* name;
        Map::ChainState left;
        Map::ChainState right;
        bool gesture;
        std::vector<std::pair<int, int>> quads;
    };
    // The current slot is 0; a fading chain's tween stands at 100.
    const std::vector<Case> cases = {
        {"both holding", Map::ChainState::Holding, Map::ChainState::Holding, false,
         {{0, 255}, {10, 255}, {14, 255}, {8, 255}, {13, 255}}},
        {"both holding, the gesture", Map::ChainState::Holding, Map::ChainState::Holding, true,
         {{0, 255}, {10, 255}, {14, 255}, {7, 255}, {12, 255}}},
        {"left breaking, right fading", Map::ChainState::Breaking, Map::ChainState::Fading, false,
         {{11, 255}, {9, 100}, {0, 255}, {14, 255}, {13, 100}}},
        {"left fading, right gone", Map::ChainState::Fading, Map::ChainState::Gone, true,
         {{11, 100}, {0, 255}, {14, 100}}},
        {"both gone", Map::ChainState::Gone, Map::ChainState::Gone, false, {{0, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map::cAutumnChains chains;
        Give(chains, 15);
        chains.currentAnim = 0;
        chains.chainState[Map::kChainLeft] = c.left;
        chains.chainState[Map::kChainRight] = c.right;
        chains.gesture = c.gesture;
        // Both tweens stand at 100 in every case, so a holding or breaking chain drawn at 255
        // shows that only fading reads the tween.
        for (Core::cTimedValue& tween : chains.chainAlpha)
            tween.current = 100.0f;
        EXPECT_EQ(Drawn(chains), c.quads);
        Take(chains);
    }
}

TEST_F(CastleChainsDraw, TheDrumsDarkenTheScreenWhileItRains)
{
    struct Case {
        const char* name;
        Map::RainPhase rainPhase;
        int elapsed; // of a 1000 ms rain timer
        uint32_t alpha; // 0: no darkening
    };
    // The darkening peaks at 100, not 255. Drumming raises it with the timer, 100 * 250 / 1000 =
    // 25, and ending lowers it, 100 - 100 * 750 / 1000 = 25. Between them the timer has no say.
    const Case cases[] = {
        {"idle", Map::RainPhase::None, 0, 0},
        {"drumming, a quarter", Map::RainPhase::Drumming, 250, 25},
        {"raining", Map::RainPhase::Falling, 500, 100},
        {"at its height", Map::RainPhase::Height, 500, 100},
        {"ending, three quarters", Map::RainPhase::Ending, 750, 25},
        {"over", Map::RainPhase::Over, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map::cDrums drums;
        Give(drums, 1);
        drums.rainPhase = c.rainPhase;
        drums.rainTimer.SetPeriod(1000);
        drums.rainTimer.Start(c.elapsed);
        const Map::sDrawContext context;
        CaptureDraws([&] { drums.Draw(&context); });
        const std::vector<sCapturedFill> fills = rdCapturedFills();
        if (c.alpha == 0) {
            EXPECT_TRUE(fills.empty());
        } else {
            ASSERT_EQ(fills.size(), 1u);
            // The alpha sits in the top byte and the colour bytes are zero, so the fill is black.
            EXPECT_EQ(fills[0], (sCapturedFill{0, 0, gameScreenWidth(), 768, c.alpha << 24}));
        }
        // This draws the drums a second time. Their own quad stays opaque in every rain phase.
        EXPECT_EQ(Drawn(drums), (std::vector<std::pair<int, int>>{{0, 255}})) << "then the drums";
        Take(drums);
    }
}

} // namespace
