// The demo level map: its background and the characters of won levels play their node
// animations; the map's pictures stay loaded for the next opening.
#include "core/anim/N_Animation.h"
#include "core/ui/UINewAnimWnd.h"
#include "engine/graphics/grSprite.h"
#include "game/menu/UILevelMenu.h"
#include "game/model/appFlow.h"
#include "game/model/cProfile.h"
#include "menuTestKit.h"

namespace {

class LevelMapDemo : public MenuTest {};

TEST_F(LevelMapDemo, CharactersOfWonLevelsPlayTheirAnimations)
{
    ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\n"));
    cProfile* const profile = cProfile::Instance();
    for (const int level : {5, 15, 23})
        profile->lw.At(static_cast<unsigned>(profile->mode)).At(level - 1) = 1;
    OpenLevelMenu();
    Step();
    auto* const menu = ScreenAs<Menu::UILevelMenu>();
    ASSERT_NE(menu, nullptr);
    UIWnd* const scroll = menu->FindChild("ScrollFrame");
    ASSERT_NE(scroll, nullptr);
    auto* const back = dynamic_cast<Core::UINewAnimWnd*>(scroll->FindChild("Back"));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->GetAnimation(), nullptr);
    for (const char* name : {"Babulka", "russalko", "Dragon"}) {
        auto* const character = dynamic_cast<Core::UINewAnimWnd*>(scroll->FindChild(name));
        ASSERT_NE(character, nullptr) << name;
        EXPECT_NE(character->GetAnimation(), nullptr) << name;
        EXPECT_FALSE(character->IsStopped()) << name;
        const float before = character->GetTime();
        Step();
        EXPECT_GT(character->GetTime(), before) << name << " runs";
    }
}

TEST_F(LevelMapDemo, TheMapPicturesStayLoadedForTheNextOpening)
{
    ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\n"));
    const auto mapSprite = [](Menu::UILevelMenu& menu) -> CBaseSprite* {
        UIWnd* const scroll = menu.FindChild("ScrollFrame");
        auto* const back =
            scroll ? dynamic_cast<Core::UINewAnimWnd*>(scroll->FindChild("Back")) : nullptr;
        return back && back->GetAnimation() ? back->GetAnimation()->m_sprite : nullptr;
    };
    auto* first = new Menu::UILevelMenu();
    first->Load("data/menu/UILevelMenu.ini", "Main");
    CBaseSprite* const picture = mapSprite(*first);
    ASSERT_NE(picture, nullptr);
    const std::string name = grGetSpriteName(picture);
    delete first;
    EXPECT_EQ(grFindSprite(name.c_str()), picture) << "kept after the map closed";

    Menu::UILevelMenu second;
    second.Load("data/menu/UILevelMenu.ini", "Main");
    EXPECT_EQ(mapSprite(second), picture) << "found, not decoded again";
}

} // namespace
