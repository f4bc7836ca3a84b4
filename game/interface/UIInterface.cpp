// The in-level interface root: its life, its children and the global functions.
#include "game/interface/UIInterface.h"
#include "game/interface/UITaskInterface.h"

#include "core/ui/UIFade.h"
#include "core/ui/uiLoader.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "game/interface/UIFlyingMessage.h"
#include "game/interface/UIGameMessage.h"
#include "game/interface/UIGameTimeInterface.h"
#include "game/model/cProfile.h"
#include "game/rules/gameModes.h"

Interface::UIInterface* gInterface = nullptr;
const uint8_t* gInterfaceMarker = nullptr;

namespace {

constexpr const char* kInterfaceFile = "data/interface/main.ini";
constexpr const char* kInterfaceSection = "Interface";
constexpr const char* kTimeBarFile = "data/interface/gameTime.ini";
constexpr const char* kMessageFile = "data/interface/message.ini";

// A child made by the layout loader from a section of the root's own file.
UIWnd* interfaceLayoutChild(UIWnd* root, const char* file, const char* section)
{
    return uiCreateChildFromIni(root, file, section, true);
}

} // namespace

namespace Interface {

void UIInterface::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    // In order: "LoseScreen", "Statistics", "LevelUp" (font of [YouWin] Font), "GameMenu" and
    // "CollectionMenu" (hidden), then "Fade"; each joins here when its class exists.
    auto* levelUp = new UIFlyingMessage();
    AddChild(levelUp);
    levelUp->SetHidden(true);
    fontRelease(levelUp->m_font);
    levelUp->m_font = fontLoad(iniGetString(file, "YouWin", "Font", ""));
    interfaceLayoutChild(this, file, "Fade");
    // "ResourceInterface", "AchievementInterface", "TaskInterface" and "TimeInterface" (the first
    // three registered as child observers, the achievement panel kept) join here.
    auto* tasks = new UITaskInterface();
    tasks->LoadFromIni(file, "TaskInterface", false);
    tasks->Load(kTaskPanelLayout, "TaskInterface");
    AddChild(tasks);
    Game::cObserver::AddChild(tasks);
    auto* timeBar = new UIGameTimeInterface();
    AddChild(timeBar);
    timeBar->UIWnd::Load(file, "TimeInterface");
    timeBar->Load(kTimeBarFile, "TimeInterface");
    interfaceLayoutChild(this, file, "Menu");
    // "BonusInterface" joins here.
    auto* message = new UIGameMessage();
    AddChild(message);
    message->Load(kMessageFile, "Main");
    interfaceLayoutChild(this, file, "Level");

    const int side = gameSideOffset();
    if (UIWnd* message = FindChild("Message")) {
        message->SetHidden(true);
        message->MoveBy(side, 0);
    }
    if (UIWnd* level = FindChild("Level"))
        level->MoveBy(2 * side, 0);
}

} // namespace Interface

void CreateInterface()
{
    if (gInterface)
        return;
    gInterface = new Interface::UIInterface();
    gInterface->Load(kInterfaceFile, kInterfaceSection);
    gInterfaceMarker = new uint8_t(1);
}

void DestroyInterface()
{
    delete gInterface;
    gInterface = nullptr;
    delete gInterfaceMarker;
    gInterfaceMarker = nullptr;
}

void RefreshInterface()
{
    Interface::UIInterface* root = gInterface;
    if (!root)
        return;
    ++root->refreshes;
    if (auto* tasks = dynamic_cast<Interface::UITaskInterface*>(root->FindChild("TaskInterface")))
        tasks->Build();
    if (auto* timeBar = dynamic_cast<Interface::UIGameTimeInterface*>(root->FindChild("TimeInterface")))
        timeBar->Reset();
    // The bonus buttons are built here when their panel exists.
    if (UIWnd* menu = root->FindChild("Menu"))
        menu->Restart();
    // The resource counters fade in here when they exist.
    if (UIWnd* level = root->FindChild("Level")) {
        cProfile* profile = cProfile::Instance();
        const int label = profile ? profile->levelLabel.At(static_cast<unsigned>(profile->mode)) : 0;
        level->SetText(gameLevelTitle(label));
    }
    if (UIWnd* levelUp = root->FindChild("LevelUp"))
        levelUp->SetHidden(true);
    if (UIWnd* fade = root->FindChild("Fade"))
        fade->Trigger(0, 0, 0);
}
