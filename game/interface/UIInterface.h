// Interface::UIInterface: the in-level interface root, one window for the whole run
// (CreateInterface at start-up, DestroyInterface at shut-down), reached through gInterface. The
// game view takes it as its child for each level; its observer part hears the events the level's
// set-up subscribes it to and passes them to the panels registered as its child observers.
//
// It decides which input reaches the panels, dims the screen while play is paused (its "Fade"
// child) and reports pause changes as GameEvent::InputLock (param0 1 paused, 0 resumed).
//
// Children, in the order Load adds them: "LoseScreen", "Statistics", "LevelUp", "GameMenu",
// "CollectionMenu", "Fade", "ResourceInterface", "AchievementInterface", "TaskInterface",
// "TimeInterface", "Menu", "BonusInterface", "Message", "Level". "Fade", "Menu" and "Level" are
// made by the layout loader from the root's own file.
// Every step that names a missing child does nothing.
//
// Files: UIInterface.cpp (life, loading, the global functions), UIInterface_input.cpp (pause,
// menus, result screens, commands, input, the panels' boxes, events). Game-loop thread only.
#pragma once

#include "engine/ui/UIWnd.h"
#include "game/rules/cObserver.h"

#include <cstdint>
#include <string>

class cProfile;
namespace Icon {
struct sScreenBox;
} // namespace Icon
namespace Game {
struct cLevelResult;
} // namespace Game

namespace Interface {

class UIInterface : public UIWnd, public Game::cObserver {
public:
    // The panels' names (also their sections of the interface file).
    static constexpr const char* kTimePanel = "TimeInterface";
    static constexpr const char* kTaskPanel = "TaskInterface";
    static constexpr const char* kBonusPanel = "BonusInterface";
    static constexpr const char* kLevelTitle = "Level";

    using UIWnd::AddChild; // window children; observer children through Game::cObserver::AddChild

    // ---- Window operations ---------------------------------------------------------------------
    // The root's window keys, then its children in order; "Message" hidden and moved right by
    // the side offset, "Level" moved right by twice the side offset.
    void Load(const char* file, const char* section) override;
    // Focus follows the point among the children; consumed (1) while paused or a menu is open.
    int OnMouseMove(int buttons, int point) override;
    int OnCommand(UIWnd* sender) override;
    int Draw() override; // only the "Book" child while it exists
    // 1 while paused or the game menu is open; otherwise whether one of the panels
    // "TimeInterface", "BonusInterface", "ResourceInterface", "TaskInterface", "Menu",
    // "AchievementInterface" takes the point.
    bool HitTest(int px, int py) override;
    // The child observers first, then 17 (start message wanted), 76 (the level started), 21 and
    // 22 (a tip opened, closed).
    void OnEvent(const Game::cEvent& event) override;

    // ---- Operations of the game view -----------------------------------------------------------
    // Paused flag; with fade the "Fade" child dims (paused) or undims; the bonus hint closes;
    // GameEvent::InputLock posted and handed to the resource counters.
    void SetPaused(bool pause, bool fade);
    // Only with no game menu, no pause and no result screen: the pause menu shown and focused
    // (keys reach it through the focus), paused.
    void OpenGameMenu();
    // Only with no game menu, no pause, no result screen and a "CollectionMenu" child: the item
    // set, the screen shown and focused, paused.
    void OpenCollectionMenu(int item);
    // The statistics window laid out with the arguments (null result: nothing laid out) and
    // focused, paused (197 with 1), result shown, then the paused flag 0 again.
    void ShowStatistics(int level, int highestLevel, const char* name,
                        const Game::cLevelResult* result, cProfile* profile);
    // The lose screen shown with the player's name (UTF-8) and focused; then as ShowStatistics.
    void ShowLoseScreen(const char* name);
    void ShowAchievementPanel(); // "AchievementInterface" shown
    void ShowLevelUp();          // "LevelUp" restarted: the falling victory text
    // Message wanted; "Message" shown exactly when wanted and no tip or quest window is shown.
    void SetMessageVisible(bool wanted);
    // The view's quest window shown or closed: it takes the presses meanwhile, so "Message"
    // ("Click to start") hides while it shows.
    void SetQuestShown(bool shown);
    // "Book" removed, "BookButton" normal, unpaused and 197 with 0; the fade stays.
    void CloseBook();

    // The boxes of what the panels show, for what must stand clear of them (the tooltips): of
    // each visible panel that HitTest asks and of the level's title, the boxes of its visible
    // children, or its own box when none is visible. How many were written (at most max).
    int PanelBoxes(Icon::sScreenBox* boxes, int max);

    // Whether a menu, a pause or a result screen stops play.
    bool IsDialogOpen() const;
    bool IsNormalState() const { return !IsDialogOpen(); }

    // ---- Flags ---------------------------------------------------------------------------------
    bool paused = false;
    bool gameMenuOpen = false;
    bool collectionMenuOpen = false;
    bool resultShown = false;
    bool messageWanted = false;
    bool tipShown = false;
    bool questShown = false;
    UIWnd* achievementPanel = nullptr; // the "AchievementInterface" child, not owned here

    int32_t collectionItem = -1; // the item of the last OpenCollectionMenu
    int32_t levelUpShown = 0;    // ShowLevelUp calls
    int32_t refreshes = 0;    // RefreshInterface calls

private:
    void ApplyMessage();            // "Message" shown or hidden by the three flags
    void PostPauseEvent(int value); // 197 posted and handed to the resource counters
    // The child made the focused one and given the pointer's place as a move (a window shown
    // again draws its buttons as the pointer finds them, not as they were when it closed).
    void FocusOn(UIWnd* child);
};

} // namespace Interface

extern Interface::UIInterface* gInterface; // null before CreateInterface and after DestroyInterface
// Non-null exactly while the in-level interface exists (the task panel tests it).
extern const uint8_t* gInterfaceMarker;

// The game cursor (the system cursor hidden, its switch following the profile), the root
// loaded from "data/interface/main.ini" section "Interface" and the marker (a second call keeps
// the first).
void CreateInterface();
// The game cursor shut down (the system cursor shown) and deleted, the root with every child
// deleted, then the marker; the three globals null.
void DestroyInterface();
// A level's set-up is complete: the panels prepared, the "Menu" child restarted, the "Level"
// child titled with the profile's current level label, "LevelUp" hidden, the screen undimmed.
void RefreshInterface();
