// Fuzz target: game layouts through the layout loader. The input is a layout file; every row of
// the game widget factory (the game's own rows filled as at start-up) and a sprite window are
// made by the loader from the section named like the type, with and without the move and
// docked; a "box" and a "table" list windows made from the sections "item0" to "item7". The
// screen is then arranged, moved, updated, drawn on the recorder device, offered input and
// tracked by the mouse, edited with the layout editor (saved back into the file), reordered,
// switched away and deleted. The same bytes then serve as the
// logo file: the logo chain runs frame by frame (with a press now and then) until it ends; and
// as every layout file of the menus: each menu screen and dialog is built by its own code from
// its file, shown, offered input over the screen for a few frames and replaced.
//
// The target runs in a folder of its own (made the working folder) holding the sprite "s.png"
// (16 x 8), which layouts name relatively; give the corpus folder as an absolute path.
#include "core/ui/UIBoxLayout.h"
#include "core/ui/UILogo.h"
#include "core/ui/UITableLayout.h"
#include "core/ui/cWndManager.h"
#include "core/ui/uiGameFactory.h"
#include "core/ui/uiLoader.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/ui/uiTree.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "game/interface/interfaceWidgets.h"
#include "game/menu/UIBook.h"
#include "game/menu/UICollectionMenu.h"
#include "game/menu/UIComics.h"
#include "game/menu/UIDialog.h"
#include "game/menu/UIGameMenu.h"
#include "game/menu/UIGameModeMenu.h"
#include "game/menu/UILast.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UILoadingHint.h"
#include "game/menu/UIMainMenu.h"
#include "game/menu/UIOptions.h"
#include "game/menu/UIPlayerName.h"
#include "game/menu/UIPlayersMenu.h"
#include "game/menu/UIPromoMenu.h"
#include "game/menu/UIScores.h"
#include "game/menu/UIWin.h"
#include "game/menu/menuWidgets.h"
#include "game/model/cPlayerList.h"
#include "game/model/cProfile.h"
#include "support/pngWriter.h"
#include "fuzz_graphics.h"

#include <cstddef>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kGameLayout = "layout.ini";
constexpr int kItems = 8;

// The menus' layout files as the game names them (the file layer lower-cases them on disk).
const char* const kMenuFiles[] = {
    Menu::kMainMenuFile,      "data/menu/UILevelMenu.ini",      "data/menu/win.ini",
    Menu::kBookFile,          Menu::kCollectionMenuFile,        "data/menu/comics.ini",
    Menu::kDialogFile,        Menu::kGameMenuFile,              Menu::kGameModeFile,
    "data/menu/last.ini",     "data/menu/last2.ini",            "data/menu/LoadingHints/hints.ini",
    Menu::kOptionsFile,       Menu::kPlayerNameFile,            Menu::kPlayersFile,
    Menu::kPromoFile,         Menu::kPromoContentFile,          Menu::kPromoContent2File,
    Menu::kScoresFile,        Menu::kDefaultScoresFile,         "data/menu/CollectionItemInfo.ini",
    "data/menu/globalTotemInfo.ini", "data/interface/UILevelMenuButton.ini",
    "data/interface/UILevelMenuBonusButton.ini"};

// Each menu screen and dialog, made as the game makes it from its layout file.
const std::function<UIWnd*()> kMenuMakers[] = {
    [] {
        auto* menu = new Menu::UIMainMenu();
        menu->Layout(Menu::kMainMenuFile, "Main", 1);
        return menu;
    },
    [] {
        auto* menu = new Menu::UILevelMenu();
        menu->Load("data/menu/UILevelMenu.ini", "Main");
        return menu;
    },
    [] {
        auto* screen = new Menu::UIWin();
        screen->Load("data/menu/win.ini", "Main");
        return screen;
    },
    [] {
        auto* collection = new Menu::UICollectionMenu();
        collection->Load(Menu::kCollectionMenuFile, "Main");
        collection->SetItem(3);
        collection->Restart();
        return collection;
    },
    [] { return Menu::UIBook::Create(); },
    [] { return Menu::UIComics::Create(1); },
    [] { return Menu::ShowDialog("Text"); },
    [] { return Menu::ShowWarning("Text"); },
    [] { return Menu::UIGameMenu::Create(); },
    [] { return Menu::UIGameModeMenu::Create(cProfile::Instance()); },
    [] { return Menu::UILast::Create(0); },
    [] { return Menu::UILast::Create(1); },
    [] { return Menu::UILoadingHint::Create(2); },
    [] { return Menu::UIOptions::Create(cProfile::Instance()); },
    [] { return Menu::UIPlayerName::Create(&gPlayerList, true); },
    [] { return Menu::UIPlayersMenu::Create(&gPlayerList); },
    [] { return Menu::UIPromoMenu::Create(); },
    [] { return Menu::UIScores::Create(u"Fuzz", 1234); },
};

bool PrepareGameLayouts()
{
    char pattern[] = "/tmp/fuzz-ui-game-layout-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    std::filesystem::current_path(pattern);
    imgtest::writePngFile("s.png", imgtest::solidRgba(16, 8, 0xC0));
    Interface::RegisterWidgets();
    Menu::RegisterWidgets();
    UILogo::SetApplicationLoadingOpener([] { uiSwitchScreen(new UIWnd(), false); });
    std::filesystem::create_directories("data/logo");
    std::filesystem::create_directories("data/menu/loadinghints");
    std::filesystem::create_directories("data/interface");
    return fuzzStartRecorderGraphics(640, 480);
}

void GameFrame(UIWnd& root)
{
    root.Update(25);
    uiDeleteRetiredWindows();
    if (grBeginScene()) {
        root.Draw();
        grEndScene();
    }
    uiDeleteRetiredWindows();
}

// Every window the loader made for one screen; the box and the table (when their sections
// make them) list the items. Layouts stand before the windows they list, as in the game.
std::vector<UIWnd*> BuildScreen(UIWnd* screen)
{
    std::vector<UIWnd*> layouts;
    for (const sUIWidgetType* type = Core::gGameWidgetTypes; type->name; ++type) {
        UIWnd* made = uiCreateChildFromIni(screen, kGameLayout, type->name, true);
        if (dynamic_cast<Core::UIBoxLayout*>(made) || dynamic_cast<Core::UITableLayout*>(made))
            layouts.push_back(made);
        uiCreateDockedChildFromIni(screen, kGameLayout, type->name);
    }
    uiCreateChildFromIni(screen, kGameLayout, "sprite", false);
    uiCreateDockedChildFromIni(screen, kGameLayout, "sprite");
    for (int i = 0; i < kItems; ++i) {
        const std::string section = "item" + std::to_string(i);
        UIWnd* item = uiCreateChildFromIni(screen, kGameLayout, section.c_str(), true);
        if (item && !layouts.empty())
            layouts[static_cast<size_t>(i) % layouts.size()]->AddChild(item);
    }
    return layouts;
}

void PlayGame(UIWnd* screen, const std::vector<UIWnd*>& layouts)
{
    for (int code : {13, 37, 39, 38, 40, 9, 32}) {
        uiRoutePress(code, 0);
        uiRouteRelease(code, 0);
    }
    for (int y = 0; y < 480; y += 60)
        for (int x = 0; x < 640; x += 80) {
            const int point = uiMakePoint(x, y);
            uiTrackMouseOverChildren(screen, point);
            uiRouteMouseMove(1, point);
            uiRoutePress(1, point);
            uiRouteRelease(1, point);
        }
    for (int i = 0; i < screen->GetChildCount(); ++i) {
        UIWnd* child = screen->ChildAt(i);
        child->Restart();
        child->MoveBy(3, -2);
        child->Trigger(1, 0, 0);
    }
    screen->MoveBy(-5, 7);
    // Reordering and unlinking inside a layout's list leaves the screen's ownership alone.
    for (UIWnd* layout : layouts) {
        const int count = layout->GetChildCount();
        if (count > 0)
            uiMoveChildToIndex2(layout, layout->ChildAt(count - 1));
        if (count > 1)
            uiRemoveChild(layout, layout->ChildAt(1));
        layout->Restart();
    }
    if (!layouts.empty()) {
        UIWnd* first = layouts.front();
        uiRemoveChild(screen, first);
        delete first; // hands its windows back to the screen
    }
    uiCenterX(screen);
    uiCenterY(screen);
}

// The layout editor, a child of the root, over the screen: every key shown, then hidden in each
// key mode, and both saves.
void EditGame(UIWnd* root, UIWnd* screen)
{
    auto* editor = new Core::cWndManager();
    root->AddChild(editor);
    Core::gWndManager = editor;
    editor->AddWindow(screen, kGameLayout, 1, 0);
    editor->AddWindow(screen, kGameLayout, 0, 1);
    for (int code : {39, 40, 13, 65, 38, 13, 40, 40, 90, 65, 37, 40, 39})
        editor->OnPress(code, 0);
    editor->SetHidden(true);
    for (int mode : {0, 9, 16, 83}) {
        if (mode)
            editor->OnPress(mode, 0);
        for (int code : {37, 38, 39, 40, 88, 89, 1})
            editor->OnPress(code, uiMakePoint(33, 44));
        editor->OnRelease(mode, 0);
    }
    editor->OnPress(32, 0);
    editor->OnPress(48, 0);
    editor->OnMouseMove(0, uiMakePoint(10, 10));
    uiShowBounds = false;
    editor->SetHidden(false);
    GameFrame(*root);
    uiRemoveChild(root, editor);
    Core::gWndManager = nullptr;
    delete editor;
}

// A new root window, as the frame's root.
UIWnd* NewRoot()
{
    auto* root = new UIWnd();
    root->m_xs = 640;
    root->m_ys = 480;
    uiRootWnd = root;
    return root;
}

// One frame of a menu; a menu that ends the program (the last screen) destroys the root, which a
// new one then replaces.
void MenuFrame(UIWnd*& root)
{
    root->Update(25);
    const bool ended = uiRootWnd == nullptr;
    uiDeleteRetiredWindows();
    if (ended) {
        root = NewRoot();
        return;
    }
    if (grBeginScene()) {
        root->Draw();
        grEndScene();
    }
    uiDeleteRetiredWindows();
}

// The input as every menu layout file, then each menu shown as the screen, offered input and
// replaced.
void PlayMenus(UIWnd*& root, const uint8_t* data, size_t size)
{
    for (const char* file : kMenuFiles) {
        std::string path = file;
        for (char& c : path)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    iniFreeAll();
    for (const std::function<UIWnd*()>& make : kMenuMakers) {
        UIWnd* menu = make();
        uiSwitchScreen(menu, false);
        MenuFrame(root);
        if (root->GetChildCount() > 0 && root->ChildAt(0) == menu)
            PlayGame(menu, {});
        for (int frame = 0; frame < 8; ++frame)
            MenuFrame(root);
        uiSwitchScreen(new UIWnd(), false);
        MenuFrame(root);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareGameLayouts();
    if (!ready || size > (1u << 16))
        return 0;
    iniFreeAll();
    {
        std::ofstream layout(kGameLayout, std::ios::binary | std::ios::trunc);
        layout.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto* root = new UIWnd();
    root->m_xs = 640;
    root->m_ys = 480;
    uiRootWnd = root;
    auto* screen = new UIWnd();
    screen->Load(kGameLayout, "Main");
    uiSwitchScreen(screen, false);
    const std::vector<UIWnd*> layouts = BuildScreen(screen);
    GameFrame(*root);
    EditGame(root, screen);
    PlayGame(screen, layouts);
    uiShowBounds = true;
    GameFrame(*root);
    uiShowBounds = false;
    uiSwitchScreen(new UIWnd(), false); // the screen is retired, deleted by the frame
    GameFrame(*root);
    // The logo chain on the same bytes, skipped by a press every 23 frames, for 2000 frames.
    {
        std::ofstream logo(UILogo::kFile, std::ios::binary | std::ios::trunc);
        logo.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    uiSwitchScreen(UILogo::Create(0), false);
    for (int frame = 0; frame < 2000 && dynamic_cast<UILogo*>(root->ChildAt(0)); ++frame) {
        if (frame % 23 == 22)
            uiRoutePress(32, 0);
        GameFrame(*root);
    }
    PlayMenus(root, data, size);
    uiSwitchScreen(nullptr, true);
    uiDeleteRetiredWindows();
    iniFreeAll();
    return uiRootWnd == nullptr && uiRetiredWindowCount() == 0 ? 0 : (__builtin_trap(), 0);
}
