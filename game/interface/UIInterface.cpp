// The in-level interface root: its life, its children and the global functions.
#include "game/interface/UIInterface.h"
#include "game/interface/UITaskInterface.h"

#include "core/ui/UIFade.h"
#include "core/ui/uiLoader.h"
#include "core/util/gameScreen.h"
#include "engine/app/appCursor.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "game/interface/UIAchievementInterface.h"
#include "game/interface/UIBonusInterface.h"
#include "game/interface/cGameCursor.h"
#include "game/interface/UIFlyingMessage.h"
#include "game/interface/UIGameMessage.h"
#include "game/interface/UIGameTimeInterface.h"
#include "game/interface/UILevelStatistics.h"
#include "game/interface/UILoseScreen.h"
#include "game/interface/UIResourceInterface.h"
#include "game/model/cAchievements.h"
#include "game/menu/UICollectionMenu.h"
#include "game/menu/UIGameMenu.h"
#include "game/model/cProfile.h"
#include "game/rules/gameModes.h"

// Builds, resets and tears down the one in-level window tree. CreateInterface makes the cursor,
// then the root, and sets the marker and the achievement hook once Load has returned;
// DestroyInterface unhooks before it deletes. Load fills the root with children, some of which
// also join it as observers, so that events reaching the root are passed on to them. Child order
// matters beyond loading: the root's OnMouseMove gives the focus to the first child under the
// pointer, so the dialogs added early win over the panels added later. RefreshInterface finds the
// children by name and readies them for a new level.
Interface::UIInterface* gInterface = nullptr;
const uint8_t* gInterfaceMarker = nullptr;

namespace {

constexpr const char* kInterfaceFile = "data/interface/main.ini";
constexpr const char* kInterfaceSection = "Interface";
constexpr const char* kTimeBarFile = "data/interface/gameTime.ini";
constexpr const char* kMessageFile = "data/interface/message.ini";
constexpr const char* kResourceFile = "data/interface/resource.ini";
constexpr const char* kBonusSection = Interface::UIInterface::kBonusPanel;
constexpr const char* kResourceSection = "ResourceInterface";

// A child made by the layout loader from a section of the root's own file.
UIWnd* interfaceLayoutChild(UIWnd* root, const char* file, const char* section)
{
    return uiCreateChildFromIni(root, file, section, true);
}

// A panel added to the root (taking its font), its window keys from the root's file, then its
// own Load.
template <class T>
T* interfacePanel(UIWnd* root, const char* rootFile, const char* keys, const char* file,
                  const char* section)
{
    auto* panel = new T();
    root->AddChild(panel);
    // Null keys, as for the achievement panel, mean that nothing is taken from the root's file at
    // this step.
    if (keys)
        panel->LoadFromIni(rootFile, keys, false);
    panel->Load(file, section);
    return panel;
}

// The achievements' pop-up while the panel is not hidden.
void interfaceShowAchievement(const Game::cAchievementEntry& entry)
{
    // The hook gets no context, so the panel is reached through the global root. A null root or a
    // child of another type ends as a null panel, and the entry is dropped.
    auto* panel = gInterface ? dynamic_cast<Interface::UIAchievementInterface*>(
                                   gInterface->achievementPanel)
                             : nullptr;
    if (panel && !panel->IsHidden())
        panel->ShowAchievement(entry.text.c_str());
}

} // namespace

namespace Interface {

void UIInterface::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    // In order: "LoseScreen", "Statistics", "LevelUp" (font of [YouWin] Font), "GameMenu" and
    // "CollectionMenu" (hidden), then "Fade".
    AddChild(UILoseScreen::Create())->SetHidden(true);
    auto* statistics = new UILevelStatistics();
    AddChild(statistics);
    statistics->Load(UILevelStatistics::kFile, "Main");
    statistics->SetHidden(true);
    auto* levelUp = new UIFlyingMessage();
    AddChild(levelUp);
    levelUp->SetHidden(true);
    // The font held since AddChild is released first, because the next line overwrites the pointer
    // and the reference would be lost.
    fontRelease(levelUp->m_font);
    levelUp->m_font = fontLoad(iniGetString(file, "YouWin", "Font", ""));
    AddChild(Menu::UIGameMenu::Create())->SetHidden(true);
    auto* collection = new Menu::UICollectionMenu();
    AddChild(collection);
    collection->Load(Menu::kCollectionMenuFile, "Main");
    collection->SetHidden(true);
    interfaceLayoutChild(this, file, "Fade");
    auto* resources = interfacePanel<UIResourceInterface>(this, file, kResourceSection,
                                                          kResourceFile, kResourceSection);
    // Both bases have an AddChild, and the unqualified name means the window one, so the observer
    // call must be qualified. Without it the panel would be in the window tree but get no events
    // through the root.
    Game::cObserver::AddChild(resources);
    auto* achievements = interfacePanel<UIAchievementInterface>(
        this, file, nullptr, UIAchievementInterface::kFile, "Main");
    Game::cObserver::AddChild(achievements);
    // Kept so that the achievement hook needs no search by name. The root's child list holds the
    // window, so this pointer must not be deleted.
    achievementPanel = achievements;
    auto* tasks = new UITaskInterface();
    tasks->LoadFromIni(file, Interface::UIInterface::kTaskPanel, false);
    // This panel is loaded before it is added, so its Load cannot count on the root being its
    // parent.
    tasks->Load(kTaskPanelLayout, Interface::UIInterface::kTaskPanel);
    AddChild(tasks);
    Game::cObserver::AddChild(tasks);
    auto* timeBar = new UIGameTimeInterface();
    AddChild(timeBar);
    // The qualified call runs the base loader alone, for the window keys in the root's file; the
    // panel's own Load then reads its separate file.
    timeBar->UIWnd::Load(file, Interface::UIInterface::kTimePanel);
    timeBar->Load(kTimeBarFile, Interface::UIInterface::kTimePanel);
    interfaceLayoutChild(this, file, "Menu");
    interfacePanel<UIBonusInterface>(this, file, kBonusSection, UIBonusInterface::kBonusFile,
                                     kBonusSection);
    auto* message = new UIGameMessage();
    AddChild(message);
    message->Load(kMessageFile, "Main");
    interfaceLayoutChild(this, file, kLevelTitle);

    const int side = gameSideOffset();
    if (UIWnd* message = FindChild("Message")) {
        // Hidden to match messageWanted, which starts false; ApplyMessage shows it later.
        message->SetHidden(true);
        // The shifts are relative to the loaded positions, so they come after the layouts are
        // read. With a side offset of 80, "Message" moves 80 to the right and "Level" 160.
        message->MoveBy(side, 0);
    }
    if (UIWnd* level = FindChild(kLevelTitle))
        level->MoveBy(2 * side, 0);
}

} // namespace Interface

void CreateInterface()
{
    if (gInterface)
        return;
    gGameCursor = new cGameCursor();
    gGameCursor->systemCursor = 0;
    appShowCursor(false);
    // The hook set below reports later changes, so the profile's present choice is applied here by
    // hand.
    if (const cProfile* profile = cProfile::Instance())
        gameCursorSwitch(profile->cursor);
    gameSetProfileCursorHook(gameCursorSwitch);
    gInterface = new Interface::UIInterface();
    gInterface->Load(kInterfaceFile, kInterfaceSection);
    // Set after Load, so code that tests the marker while the children are loading still finds it
    // null.
    gInterfaceMarker = new uint8_t(1);
    Game::gameSetAchievementShowHook(interfaceShowAchievement);
}

void DestroyInterface()
{
    // Cleared before the root goes, so that no achievement reaches a deleted panel.
    Game::gameSetAchievementShowHook(nullptr);
    if (gGameCursor) {
        gameSetProfileCursorHook(nullptr);
        gGameCursor->Shutdown();
        delete gGameCursor;
        gGameCursor = nullptr;
    }
    // Deleting null does nothing, so a second call, or one without an interface, passes through.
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
    if (auto* tasks = dynamic_cast<Interface::UITaskInterface*>(
            root->FindChild(Interface::UIInterface::kTaskPanel)))
        tasks->Build();
    if (auto* timeBar = dynamic_cast<Interface::UIGameTimeInterface*>(
            root->FindChild(Interface::UIInterface::kTimePanel)))
        timeBar->Reset();
    if (auto* bonuses = dynamic_cast<Interface::UIBonusInterface*>(root->FindChild(kBonusSection)))
        bonuses->Build();
    if (UIWnd* menu = root->FindChild("Menu"))
        menu->Restart();
    if (auto* resources =
            dynamic_cast<Interface::UIResourceInterface*>(root->FindChild(kResourceSection)))
        resources->StartFadeIn();
    if (UIWnd* level = root->FindChild("Level")) {
        cProfile* profile = cProfile::Instance();
        // Without a profile the title is made from label 0.
        const int label = profile ? profile->levelLabel.At(static_cast<unsigned>(profile->mode)) : 0;
        level->SetText(gameLevelTitle(label));
    }
    // The victory text may still be up from the level before.
    if (UIWnd* levelUp = root->FindChild("LevelUp"))
        levelUp->SetHidden(true);
    // The same arguments SetPaused(false, true) gives the veil, but with no change to paused and
    // no event posted.
    if (UIWnd* fade = root->FindChild("Fade"))
        fade->Trigger(0, 0, 0);
}
