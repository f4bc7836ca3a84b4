// The game data every level needs, loaded once at start-up and released at shut-down.
#include "game/model/gameLevel.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/debugSwitches.h"
#include "engine/graphics/grSprite.h"
#include "engine/sound/sndApi.h"
#include "game/fx/cFireWorks.h"
#include "game/fx/cTaskEffect.h"
#include "game/fx/fxManager.h"
#include "game/model/cAchievements.h"
#include "game/model/cProfile.h"
#include "game/rules/cBalance.h"
#include "game/rules/gameScores.h"

namespace {

constexpr const char* kDataSprites = "data/fonts/fonts.ini";
constexpr const char* kDataGameSounds = "data/snd/gameSounds.ini";
constexpr const char* kDataAnimationGroup = "always";
constexpr int kDataParts = 3;

// Set by gameLoadData and read again by gameUnloadData, which uses the flags to decide which
// sprite and animation releases have a load to match.
bool g_dataPartLoaded[kDataParts] = {};

void dataDumpAnimations()
{
    if (gameDebugSwitch(DebugSwitch::Game_Dump_Animations))
        Core::gAnimationManager.Dump();
}

} // namespace

void gameLoadData(int part)
{
    if (part < 0 || part >= kDataParts || g_dataPartLoaded[part])
        return;
    // Marked before the work starts, so a repeated call for the same part returns at once,
    // whatever the loads below came to.
    g_dataPartLoaded[part] = true;
    switch (part) {
    case 0:
        dataDumpAnimations();
        if (!gameDebugSwitch(DebugSwitch::Game_Delay_Load_Animations))
            Core::gAnimationManager.LoadGroup(kDataAnimationGroup);
        dataDumpAnimations();
        break;
    case 1:
        grLoadSprites(kDataSprites);
        // The resource names are a fixed table (gameResourceName).
        delete gBalance;
        // The record must exist before gameBalanceDefaults, which returns without doing anything
        // when given null.
        gBalance = new Game::cBalance();
        gameBalanceDefaults(gBalance);
        gameLoadScores();
        gameLoadAchievements();
        break;
    default:
        FxManager::Init();
        break;
    }
}

void gameUnloadData()
{
    // This reset has to come before gameReleaseAchievements below, because the entries are reached
    // through gAchievements.
    if (gAchievements) {
        for (const int number : Game::kSittingAchievements) {
            // A shorter table is tolerated: with 75 entries, number 74 is reset while 75 and 76
            // are skipped.
            if (number >= gAchievements->entries.Count())
                continue;
            Game::cAchievementEntry& entry =
                gAchievements->entries.At(static_cast<unsigned>(number));
            entry.progress = 0;
            entry.order = 0;
        }
    }
    gameEndSitting();
    delete gBalance;
    // Cleared after the delete because gameLoadBalance tests the pointer, and a second unload then
    // deletes only null.
    gBalance = nullptr;
    gameReleaseAchievements();
    delete FxManager::gFireWorks;
    FxManager::gFireWorks = nullptr;
    delete FxManager::gTaskEffect;
    FxManager::gTaskEffect = nullptr;
    sndUnloadScript(kDataGameSounds);
    if (g_dataPartLoaded[1])
        grUnloadSprites(kDataSprites);
    if (g_dataPartLoaded[0]) // an unload without a load does nothing
        Core::gAnimationManager.UnloadGroup(kDataAnimationGroup);
    // Cleared last, since the two tests above still need the flags; from here gameLoadData can
    // load each part again.
    for (bool& loaded : g_dataPartLoaded)
        loaded = false;
}
