// The demo level map: its background and the characters of won levels play their node
// animations.
#include "core/ui/UINewAnimWnd.h"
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

} // namespace
