// The in-level interface window (flags and kept arguments only).
#include "game/interface/UIInterface.h"

Interface::UIInterface* gInterface = nullptr;

namespace Interface {

bool UIInterface::HitTest(int, int)
{
    return false;
}

void UIInterface::OpenGameMenu()
{
    paused = true;
    gameMenuOpen = true;
}

void UIInterface::ShowStatistics(int level, int modeValue, const char* name,
                                 const Game::cLevelResult* result, ::cProfile* profile)
{
    statisticsLevel = level;
    statisticsMode = modeValue;
    playerName = name ? name : "";
    statisticsResult = result;
    statisticsProfile = profile;
    resultShown = true;
}

void UIInterface::ShowLoseScreen(const char* name)
{
    playerName = name ? name : "";
    resultShown = true;
}

void UIInterface::ShowLevelUp()
{
    ++levelUpShown;
}

void UIInterface::OpenCollectionMenu(int item)
{
    if (gameMenuOpen || paused || resultShown)
        return;
    collectionItem = item;
    collectionMenuOpen = true;
    paused = true;
}

void UIInterface::SetMessageVisible(bool wanted)
{
    messageWanted = wanted;
}

void UIInterface::ShowAchievementPanel()
{
    if (UIWnd* panel = FindChild("AchievementInterface"))
        panel->SetHidden(false);
}

bool UIInterface::IsDialogOpen() const
{
    return paused || gameMenuOpen || collectionMenuOpen || resultShown;
}

} // namespace Interface

void CreateInterface()
{
    if (!gInterface)
        gInterface = new Interface::UIInterface();
}

void DestroyInterface()
{
    delete gInterface;
    gInterface = nullptr;
}

void RefreshInterface()
{
    if (gInterface)
        ++gInterface->refreshes;
}
