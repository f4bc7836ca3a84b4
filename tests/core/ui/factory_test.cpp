// The game widget factory: its rows, the game's rows filled at start-up, the engine fallback.
#include "coreUiTestKit.h"

#include "core/ui/UIBoxLayout.h"
#include "core/ui/UIFade.h"
#include "core/ui/UITableLayout.h"
#include "core/ui/uiGameFactory.h"
#include "core/ui/uiLoader.h"

#include <memory>

namespace {

// The tests ask the game factory for widgets by type name and check the class that comes back. A
// name is looked up in the game's own rows first; a row without a maker, or a name with no row,
// goes on to the engine factory, which may answer null. Makers live in a table shared by the whole
// program, so a maker set by one test must be taken out again.
class cGameRowWnd : public UIWnd {};

class GameFactory : public CoreUiTest {
protected:
    void TearDown() override
    {
        // Empties the row that one test fills; otherwise a later run in the same process would get
        // a widget where it expects null.
        Core::SetWidgetMaker("caustic", nullptr);
        CoreUiTest::TearDown();
    }
    static std::unique_ptr<UIWnd> Make(const char* name)
    {
        return std::unique_ptr<UIWnd>(Core::CreateWidgetByType(name));
    }
};

TEST_F(GameFactory, NamesAreComparedWithoutCase)
{
    for (const char* name : {"BOX", "Box", "box"})
        EXPECT_NE(dynamic_cast<Core::UIBoxLayout*>(Make(name).get()), nullptr) << name;
    for (const char* name : {"table", "TABLE"})
        EXPECT_NE(dynamic_cast<Core::UITableLayout*>(Make(name).get()), nullptr) << name;
    EXPECT_NE(dynamic_cast<Core::UIFade*>(Make("Fade").get()), nullptr);
}

TEST_F(GameFactory, OtherNamesGoToTheEngineFactory)
{
    EXPECT_STREQ(Make("sprite")->GetTypeName(), "sprite");
    // The widget reports its own spelling of the type, not the one it was asked for.
    EXPECT_STREQ(Make("IEBUTTON")->GetTypeName(), "ieButton");
    // "boxes" shows that the whole name has to match, not just its beginning.
    for (const char* name : {"nosuchwidget", "", "boxes"})
        EXPECT_EQ(Make(name), nullptr) << name;
    EXPECT_EQ(Make(nullptr), nullptr);
}

TEST_F(GameFactory, AGameRowMakesNothingUntilTheGameFillsIt)
{
    EXPECT_EQ(Make("caustic"), nullptr) << "falls through to the engine factory";
    EXPECT_TRUE(Core::SetWidgetMaker("Caustic", uiMakeWidget<cGameRowWnd>));
    EXPECT_NE(dynamic_cast<cGameRowWnd*>(Make("CAUSTIC").get()), nullptr);
    EXPECT_EQ(Make("fxcaustic"), nullptr) << "each row is its own";
    // A maker can be set for an existing row but does not add one, so an unknown or null name is
    // answered with false.
    EXPECT_FALSE(Core::SetWidgetMaker("nosuchwidget", uiMakeWidget<cGameRowWnd>));
    EXPECT_FALSE(Core::SetWidgetMaker(nullptr, uiMakeWidget<cGameRowWnd>));
    for (const char* row : {"resourceValue", "gameLogo", "menuButton", "caustic", "fxcaustic"})
        EXPECT_NE(uiFindWidgetType(Core::gGameWidgetTypes, row), nullptr) << row;
}

TEST_F(GameFactory, TheLoaderMakesGameWidgetsByType)
{
    Layout("[Row]\ntype=Box\nx=5\nstep=7\norient=1\nlayout=1\n"
           "[Grid]\ntype=table\nstepX=40\nstepY=30\nrows=2\nlayout=2\n");
    cCountedWnd parent("Parent");
    // The type key chooses the class, and the new widget then reads its own keys from the same
    // section.
    auto* row = dynamic_cast<Core::UIBoxLayout*>(
        uiCreateChildFromIni(&parent, kLayoutFile, "Row", true));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_x, 5);
    EXPECT_EQ(row->m_step, 7);
    EXPECT_EQ(row->m_orient, 1);
    EXPECT_EQ(row->m_layout, 1);
    auto* grid = dynamic_cast<Core::UITableLayout*>(
        uiCreateChildFromIni(&parent, kLayoutFile, "Grid", true));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->m_stepX, 40);
    EXPECT_EQ(grid->m_stepY, 30);
    EXPECT_EQ(grid->m_rows, 2);
    EXPECT_EQ(grid->m_layout, 2);
    EXPECT_STREQ(grid->GetTypeName(), "not specified") << "the layouts keep UIWnd's name";
}

} // namespace
