// The flow's screen openers: main menu, level menu, level loading with its hint, comics and the
// win screen, and the choice of the screen after a level.
#include "game/model/appFlow.h"

#include "core/ui/uiScreenSwitch.h"
#include "core/util/Random.h"
#include "engine/config/iniApi.h"
#include "engine/sound/sndApi.h"
#include "game/menu/UIComics.h"
#include "game/menu/UILevelLoading.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UIMainMenu.h"
#include "game/menu/UIWin.h"
#include "game/model/cProfile.h"
#include "game/model/gameLevel.h"

namespace {

// Builds the menu, loading, comic and win screens and decides which one follows another. An opener
// creates its screen, fills it from an ini file and hands it to the screen switch, keeping no
// pointer of its own. OpenLevelMenu, OpenLevelLoading and OnLevelWon first offer themselves to the
// deferral queue and return at once when it takes them, so nothing is created or deleted inside a
// running window handler. The comics link the steps: the end of one comic chooses the next screen.
constexpr const char* kLevelMenuFile = "data/menu/UILevelMenu.ini";
constexpr const char* kLevelLoadingFile = "data/menu/levelLoading.ini";
constexpr const char* kWinFile = "data/menu/win.ini";
constexpr const char* kHintsFile = "data/menu/LoadingHints/hints.ini";
constexpr const char* kScreenSection = "Main";
constexpr int kLastLevel = 50;

int g_hintsMax = -1; // -1: not read yet

int screensHintsMax()
{
    // A missing key is stored as 0, which also counts as read, so the file is not asked again
    // until appForgetLoadingHints.
    if (g_hintsMax < 0)
        g_hintsMax = iniGetInt(kHintsFile, "Main", "hintsMax", 0);
    return g_hintsMax;
}

// The comic after a won level; -1 for the level menu.
int screensComicAfter(int level)
{
    switch (level) {
    case 4:
        return 2;
    case 18:
        return 3;
    case 28:
        return 4;
    case 37:
        return 5;
    case 45:
        return 6;
    default:
        return -1;
    }
}

} // namespace

int appChooseLoadingHint(int level)
{
    switch (level) {
    case 23:
        return 35;
    case 20:
    case 21:
    case 22:
    case 24:
        return 37;
    case 28:
        return 38;
    case 44:
        return 39;
    case 6:
    case 30:
        return 42;
    default:
        // The draw starts at 0 and hints at 1: with hintsMax 40 the result is 1..40. The fixed
        // levels return earlier and take nothing from the logged stream.
        return 1 + Random::get(screensHintsMax(), false);
    }
}

void appForgetLoadingHints()
{
    g_hintsMax = -1;
}

void OpenMainMenu(int highScores)
{
    Menu::UIMainMenu* menu = new Menu::UIMainMenu();
    menu->Layout(Menu::kMainMenuFile, kScreenSection, highScores);
    uiSwitchScreen(menu, false);
}

void OpenLevelMenu()
{
    if (appDeferFlowStep(FlowStep::OpenLevelMenu, 0))
        return;
    Menu::UILevelMenu* menu = new Menu::UILevelMenu();
    menu->Load(kLevelMenuFile, kScreenSection);
    uiSwitchScreen(menu, false);
    cProfile::Instance();
}

void OpenLevelLoading()
{
    if (appDeferFlowStep(FlowStep::OpenLevelLoading, 0))
        return;
    cProfile* profile = cProfile::Instance();
    const int level = profile->GetCurrentLevel();
    // A level above 50 skips the marking but still gets its loading screen.
    if (level <= kLastLevel)
        profile->SetCurrentLevel(level, true);
    const int label = profile->levelLabel.At(static_cast<unsigned>(profile->mode));
    // The label is written back unchanged; the call is made for the mark.
    profile->SetLevelLabel(label, true);
    const int hint = appChooseLoadingHint(level);
    // The loading stages do not read the tasks, so they have to be loaded before the loading
    // screen takes over, as StartLevel does before its own stages.
    gameLoadLevelTasks(level);
    Menu::UILevelLoading* screen = new Menu::UILevelLoading(hint, level, label);
    screen->Load(kLevelLoadingFile, kScreenSection);
    uiSwitchScreen(screen, false);
}

void OpenWinScreen()
{
    cProfile::Instance()->SetCurrentLevel(kLastLevel, false);
    sndPlayMusic("OnGameWin", SND_MUSIC_CROSSFADE, 1, nullptr);
    Menu::UIWin* screen = new Menu::UIWin();
    screen->Load(kWinFile, kScreenSection);
    uiSwitchScreen(screen, false);
}

void OpenComics(int type)
{
    uiSwitchScreen(Menu::UIComics::Create(type), false);
}

void StartSelectedLevel()
{
    // Level 1 goes through comic 0, then comic 1, and OnComicsFinished(1) then opens the level
    // loading.
    if (cProfile::Instance()->GetCurrentLevel() == 1)
        OpenComics(0);
    else
        OpenLevelLoading();
}

void OnComicsFinished(int type)
{
    switch (type) {
    case 0:
        OpenComics(1);
        break;
    case 1:
        OpenLevelLoading();
        break;
    case 6:
        OpenWinScreen();
        break;
    // Comics 2..5 end here; they follow levels 4, 18, 28 and 37.
    default:
        OpenLevelMenu();
        break;
    }
}

void OnLevelWon(int level)
{
    if (appDeferFlowStep(FlowStep::OnLevelWon, level))
        return;
    // The level is torn down before the next screen is built. Winning level 45 then opens comic 6,
    // whose end leads to the win screen, while level 10 has no comic and goes to the level menu.
    LeaveLevel();
    sndPlayMusic("globalmap", SND_MUSIC_CROSSFADE, 1, nullptr);
    const int comic = screensComicAfter(level);
    if (comic >= 0)
        OpenComics(comic);
    else
        OpenLevelMenu();
}
