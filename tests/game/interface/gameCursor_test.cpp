// The game cursor: made with the interface from "Cursor_Normal", advancing each step, drawn last
// of the frame at the mouse point when the profile's switch is on (the system cursor shown
// otherwise), its state parked while the interface is paused, released with the interface. On
// demo level 1 through the scenario kit with the interface.
#include "core/anim/cAnimationManager.h"
#include "core/util/strHash.h"
#include "engine/app/appCursor.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grDevice.h"
#include "game/interface/UIInterface.h"
#include "game/interface/cGameCursor.h"
#include "game/model/cProfile.h"
#include "game/model/gameMain.h"
#include "game/fx/fxQuadCapture.h"
#include "game/scenario/levelScenario.h"

namespace {

using sCursorQuad = gamefxtest::sDrawnQuad;

// The textured quads of one frame drawn by the game's draw callback.
std::vector<sCursorQuad> cursorFrameQuads()
{
    // Draws of earlier frames would otherwise still be in the capture and be counted with this
    // one.
    rdCapturedDraws().clear();
    gameDrawScene();
    grEndScene();
    return gamefxtest::capturedQuads();
}

// A missing record gives -1, which no real count can be, so it fails the comparisons instead of
// passing for an unused record.
int32_t cursorRecordRefs()
{
    const int index = Core::gAnimationManager.FindIndex(strHashSafe("Cursor_Normal"));
    return index < 0 ? -1 : Core::gAnimationManager.RecordAt(index).refCount;
}

class GameCursor : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        // Must come before the level is loaded here, since the cursor is expected to exist right
        // after LoadLevel.
        UseInterface();
        ASSERT_TRUE(LoadLevel(1));
        ASSERT_NE(gGameCursor, nullptr) << "made with the interface";
        // The profile is a shared instance, so the switch is set to a known value before each test
        // and switched off again in TearDown.
        cProfile::Instance()->SetCursor(false);
    }
    void TearDown() override
    {
        cProfile::Instance()->SetCursor(false);
        LevelScenario::TearDown();
    }
};

TEST_F(GameCursor, FiveStatesOfTheNormalCursorNotCentredAndRunning)
{
    EXPECT_EQ(gGameCursor->state, kGameCursorNormal);
    EXPECT_EQ(gGameCursor->systemCursor, 0);
    const uint32_t id = strHashSafe("Cursor_Normal");
    // Each player holds its own reference to the same record, which is why destroying the cursor
    // later lowers the count by five.
    for (const Core::cAnimationPlayer& player : gGameCursor->players) {
        EXPECT_EQ(player.id, id);
        EXPECT_TRUE(player.HoldsReference());
        EXPECT_FALSE(player.flags & Core::ANIM_CENTRED);
        EXPECT_FALSE(player.timer.IsStopped());
    }
    gGameCursor->state = 7; // beyond the table: a shared empty player
    gGameCursor->Update(25);
    EXPECT_EQ(gGameCursor->CurrentPlayer().id, 0u);
}

TEST_F(GameCursor, SwitchedOffTheSystemCursorShowsWhileTheAnimationAdvances)
{
    gGameCursor->x = 300;
    gGameCursor->y = 200;
    const int32_t before = gGameCursor->players[0].timer.value;
    for (int i = 0; i < 4; ++i)
        gGameCursor->Update(LevelScenario::kStepMs);
    // Four steps of 25 ms move the timer on by 100, although the cursor is switched off and not
    // drawn.
    EXPECT_EQ(gGameCursor->players[0].timer.value, before + 100);
    // Hidden first, so that finding it shown afterwards proves the frame itself brought it back.
    appShowCursor(false);
    EXPECT_TRUE(cursorFrameQuads().empty()) << "nothing drawn";
    EXPECT_TRUE(appIsCursorShown());
}

TEST_F(GameCursor, SwitchedOnThroughTheProfileTheNextFrameDrawsItLast)
{
    gGameCursor->x = 300;
    gGameCursor->y = 200;
    cProfile::Instance()->SetCursor(true);
    EXPECT_TRUE(gGameCursorOn);
    const std::vector<sCursorQuad> quads = cursorFrameQuads();
    ASSERT_FALSE(quads.empty());
    const CBaseSprite* sprite = gGameCursor->players[0].sprite;
    ASSERT_NE(sprite, nullptr);
    const sCursorQuad& last = quads.back();
    // The picture's corner lies 6 pixels left of and above the mouse point: 300 gives 294 and 200
    // gives 194.
    EXPECT_EQ(last.left, 300 - 6);
    EXPECT_EQ(last.top, 200 - 6);
    EXPECT_EQ(last.width, sprite->GetWidth());
    EXPECT_EQ(last.height, sprite->GetHeight());
    EXPECT_FALSE(appIsCursorShown());

    // A non-zero systemCursor overrides the profile's switch, which is still on here.
    gGameCursor->systemCursor = 1;
    EXPECT_TRUE(cursorFrameQuads().empty()) << "the system cursor wins";
    EXPECT_TRUE(appIsCursorShown());
}

TEST_F(GameCursor, PausingParksTheStateAndResumingRestoresIt)
{
    // Any state other than normal will do. With the normal one, parking and restoring could not be
    // told apart.
    gGameCursor->state = 3;
    gInterface->SetPaused(true, false);
    EXPECT_EQ(gGameCursor->state, kGameCursorNormal);
    EXPECT_EQ(gGameCursor->storedState, 3u);
    gInterface->SetPaused(false, false);
    EXPECT_EQ(gGameCursor->state, 3u);

    gInterface->SetPaused(true, false);
    // Closing the book must restore the state by itself, as SetPaused(false) is not called this
    // time.
    gInterface->CloseBook();
    EXPECT_EQ(gGameCursor->state, 3u) << "closing the book restores it too";
}

TEST_F(GameCursor, DestroyedWithTheInterfaceGivingItsReferencesBack)
{
    const int32_t refs = cursorRecordRefs();
    // One reference for each of the five players at least. Others may hold the record too, so the
    // test compares the difference below.
    ASSERT_GE(refs, 5);
    appShowCursor(false);
    Leave();
    DestroyInterface();
    EXPECT_EQ(gGameCursor, nullptr);
    EXPECT_TRUE(appIsCursorShown());
    // The record must still be found after its references are given back, as a lost one would read
    // as -1.
    EXPECT_EQ(cursorRecordRefs(), refs - 5);
    // With no cursor left, switching it on in the profile must not set the global flag.
    cProfile::Instance()->SetCursor(true);
    EXPECT_FALSE(gGameCursorOn) << "the profile's hook went with it";
}

} // namespace
