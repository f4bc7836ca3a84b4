// Interface::UIInterface: the in-level interface window, one for the whole run (CreateInterface
// at start-up, DestroyInterface at shut-down), reached through gInterface. The game view takes it
// as its child; its observer part hears the level's events (subscribed by the level set-up).
//
// Stand-in of the in-level interface: a window without children that keeps the flags the game
// asks about (paused, game menu, collection menu, result shown) and the arguments of the result
// screens; it never takes a hit.
#pragma once

#include "engine/ui/UIWnd.h"
#include "game/rules/cObserver.h"

#include <cstdint>
#include <string>

class cProfile;
namespace Game {
struct cLevelResult;
} // namespace Game

namespace Interface {

class UIInterface : public UIWnd, public Game::cObserver {
public:
    bool HitTest(int px, int py) override; // false

    void OpenGameMenu(); // paused, game menu open
    // The result dialog: its arguments kept, result shown.
    void ShowStatistics(int level, int modeValue, const char* playerName,
                        const Game::cLevelResult* result, ::cProfile* profile);
    void ShowLoseScreen(const char* playerName); // its argument kept, result shown
    void ShowLevelUp();                          // the level-complete message started
    // Unless the game menu, the pause or the result is up: the item kept, the collection menu
    // open and paused.
    void OpenCollectionMenu(int item);
    void SetMessageVisible(bool wanted); // the start message wanted (kept)
    void ShowAchievementPanel();         // un-hides "AchievementInterface"
    // Whether a dialog, menu or panel that stops play is open.
    bool IsDialogOpen() const;

    bool paused = false;
    bool gameMenuOpen = false;
    bool collectionMenuOpen = false;
    bool resultShown = false;
    bool messageWanted = false;
    int32_t collectionItem = -1; // the item of the last OpenCollectionMenu
    int32_t levelUpShown = 0; // ShowLevelUp calls
    int32_t refreshes = 0;    // RefreshInterface calls
    int32_t statisticsLevel = 0;
    int32_t statisticsMode = 0;
    std::string playerName;
    const Game::cLevelResult* statisticsResult = nullptr;
    ::cProfile* statisticsProfile = nullptr;
};

} // namespace Interface

extern Interface::UIInterface* gInterface; // null before CreateInterface and after DestroyInterface

// The in-level interface (one for the run; a second call keeps the first).
void CreateInterface();
void DestroyInterface();
// Re-reads the level's task rows, resources and bonuses (the level's final loading step).
void RefreshInterface();
