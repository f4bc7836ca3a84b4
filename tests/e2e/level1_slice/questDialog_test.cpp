// Demo level 45 started through the program (Game_Test_Level=45): its quest dialog opens with the
// level, stands the level while it shows, ignores releases during its lock and closes when its
// one track ends; the view then takes play on.
#include "core/anim/N_Animation.h"
#include "game/interface/UIQuestWnd.h"
#include "sliceKit.h"
#include "sliceSoundCapture.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <cmath>

namespace {

class LevelFortyFive : public LevelOneSlice {
protected:
    std::string MoreSwitches() const override { return "Game_Test_Level=45\n"; }
    bool StartsWithComics() const override { return false; }
};

// The quest's scroll (560 x 400) drawn centred on (512 + side offset, 384): the quads 400 high
// (the picture's pieces on its atlas page) spanning the scroll's rectangle.
bool questScrollDrawn()
{
    const float left = 512.0f + gameSideOffset() - 280.0f, top = 384.0f - 200.0f;
    float x0 = 1e9f, x1 = -1e9f;
    for (const sCapturedDraw& draw : rdCapturedDraws()) {
        if (!draw.textured)
            continue;
        for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
            float qx0 = 1e9f, qy0 = 1e9f, qx1 = -1e9f, qy1 = -1e9f;
            for (size_t k = i; k < i + 4; ++k) {
                qx0 = std::min(qx0, draw.vertices[k].x);
                qy0 = std::min(qy0, draw.vertices[k].y);
                qx1 = std::max(qx1, draw.vertices[k].x);
                qy1 = std::max(qy1, draw.vertices[k].y);
            }
            if (std::fabs(qy0 - top) <= 1.0f && std::fabs(qy1 - qy0 - 400.0f) <= 1.0f) {
                x0 = std::min(x0, qx0);
                x1 = std::max(x1, qx1);
            }
        }
    }
    return std::fabs(x0 - left) <= 1.0f && std::fabs(x1 - (left + 560.0f)) <= 1.0f;
}

// The textured quads drawn in an opaque diffuse colour of that RGB (a text box is drawn through
// its own transform, so its quads keep the box's local coordinates).
int quadsInColour(uint32_t rgb)
{
    int quads = 0;
    for (const sCapturedDraw& draw : rdCapturedDraws())
        if (draw.textured)
            for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4)
                quads += draw.vertices[i].diffuse == (0xFF000000u | rgb);
    return quads;
}

// Once the scroll has faded in it carries its title and its quest text, whole, in their inks.
TEST_F(LevelFortyFive, TheQuestScrollShowsItsTitleAndText)
{
    ASSERT_TRUE(
        RunUntil([] { return gGameView && gGameView->GetParent(); }, 2000, "the level's view"));
    Interface::UIQuestWnd* quest = gGameView->questWnd;
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(RunUntil([quest] { return !quest->IsHidden(); }, 400, "the quest shown"));
    for (int i = 0; i < 40; ++i) // one second: the fade-in is over
        Frame();
    constexpr uint32_t kTitleInk = 0x5A3210, kQuestInk = 0x46280C;
    int title = 0, text = 0;
    for (int i = 0; i < 20 && !quest->IsHidden(); ++i) { // the most any frame drew
        Frame();
        title = std::max(title, quadsInColour(kTitleInk));
        text = std::max(text, quadsInColour(kQuestInk));
    }
    EXPECT_GE(title, 12) << "the title's letters";
    EXPECT_GE(text, 80) << "the quest text's letters";
}

TEST_F(LevelFortyFive, TheQuestDialogStandsTheLevelUntilItsTrackEnds)
{
    ASSERT_TRUE(
        RunUntil([] { return gGameView && gGameView->GetParent(); }, 2000, "the level's view"));
    Interface::UIQuestWnd* quest = gGameView->questWnd;
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(RunUntil([quest] { return !quest->IsHidden(); }, 400, "the quest shown"));
    ASSERT_NE(quest->animation, nullptr);
    EXPECT_STREQ(quest->animationName, "data/menu/dialogs/dialog45.anm2");
    const auto showQuest =
        std::count_if(sliceSounds().begin(), sliceSounds().end(),
                      [](const sSliceSound& s) { return s.name == "ShowQuest"; });
    EXPECT_EQ(showQuest, 1);

    // The level stands: the model's ambient timer keeps its value while the dialog plays.
    ASSERT_NE(gGameModel, nullptr);
    const int32_t ambient = gGameModel->ambientSoundTimer.value;
    const int32_t shownAt = gameGetClock();
    bool scrollSeen = false;
    for (int i = 0; i < 20; ++i) {
        Frame();
        scrollSeen = scrollSeen || questScrollDrawn();
    }
    EXPECT_TRUE(scrollSeen) << "the scroll centred on the screen";
    EXPECT_EQ(gGameModel->ambientSoundTimer.value, ambient) << "the level stands";

    // Releases within the lock do nothing (one track: releases never jump).
    const int point = uiMakePoint(600, 400);
    GameOnInput(kInputPress, 1, point);
    GameOnInput(kInputRelease, 1, point);
    EXPECT_EQ(quest->animation->GetTrackIndex(), 0);
    EXPECT_FALSE(quest->IsHidden());

    // Track "1" ends at 3 s: the window closes, the view takes "QuestWnd" and play goes on.
    ASSERT_TRUE(RunUntil([quest] { return quest->IsHidden(); }, 200, "the quest closed"));
    EXPECT_NEAR(gameGetClock() - shownAt, 3000, 75);
    EXPECT_EQ(quest->animation, nullptr);
    const int32_t after = gGameModel->ambientSoundTimer.value;
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_NE(gGameModel->ambientSoundTimer.value, after) << "the level runs again";
    EXPECT_EQ(presents, frames) << "every frame presented";
}

} // namespace
