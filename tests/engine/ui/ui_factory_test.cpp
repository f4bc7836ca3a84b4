// The engine widget factory: names without case, the outer factory for the rest.
#include "uiTestSupport.h"

#include "engine/ui/uiFactory.h"

namespace {

// These widgets differ only in the type name they answer, which lets a test tell which class a
// factory made.
class cTestSprite : public UIWnd {
public:
    const char* GetTypeName() override { return "sprite"; }
};
class cTestSwitch : public UIWnd {
public:
    const char* GetTypeName() override { return "switch"; }
};
class cGameWidget : public UIWnd {
public:
    const char* GetTypeName() override { return "gameWidget"; }
};

// Counts each request that reaches the outer factory, including those it answers with null.
int gOuterCalls = 0;
UIWnd* OuterFactory(const char* name)
{
    ++gOuterCalls;
    // std::string must not be built from a null pointer; uiCreateWidget keeps null names away from
    // here, as the last test checks.
    return std::string(name) == "gameWidget" ? new cGameWidget() : nullptr;
}

class UIFactory : public UITest {
protected:
    void TearDown() override
    {
        // The installed factory is global and would outlast the test; the last test needs to start
        // without one.
        uiSetOuterWidgetFactory(nullptr);
        gOuterCalls = 0;
        UITest::TearDown();
    }
};

TEST_F(UIFactory, TableNamesMatchWithoutCase)
{
    // The entry with the null name ends the table, and the search stops there. ieButton
    // deliberately makes a widget of type "switch": the lookup goes by the table's name, not by
    // what the widget calls itself.
    const sUIWidgetType table[] = {
        {"sprite", uiMakeWidget<cTestSprite>},
        {"ieButton", uiMakeWidget<cTestSwitch>},
        {"switch", uiMakeWidget<cTestSwitch>},
        {nullptr, nullptr},
    };
    const struct {
        const char* name;
        const char* found; // the table name, or null
    } cases[] = {
        {"sprite", "sprite"},
        {"SPRITE", "sprite"},
        {"IEBUTTON", "ieButton"},
        {"iebutton", "ieButton"},
        {"button", nullptr},
        {"sprites", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const sUIWidgetType* type = uiFindWidgetType(table, c.name);
        if (c.found) {
            // ASSERT rather than EXPECT, because the next line reads through the pointer.
            ASSERT_NE(type, nullptr) << c.name;
            EXPECT_STREQ(type->name, c.found);
        } else {
            EXPECT_EQ(type, nullptr) << (c.name ? c.name : "(null)");
        }
    }
    // make() hands over a new widget that the caller must delete.
    const std::unique_ptr<UIWnd> made(uiFindWidgetType(table, "Sprite")->make());
    EXPECT_STREQ(made->GetTypeName(), "sprite");
    EXPECT_EQ(uiFindWidgetType(nullptr, "sprite"), nullptr);
}

// The engine's own table: every entry is one of the engine widget type names, made by its
// name in capitals.
TEST_F(UIFactory, EngineTypesAreTheEngineWidgetNames)
{
    // A type added to the engine table needs its name here too. The reverse is not checked: a
    // listed name without a table entry passes.
    const std::vector<std::string> engineNames = {"sprite",    "ieButton",     "text",
                                                  "label",     "switch",       "progress",
                                                  "progress2", "switchselect", "ieEdit"};
    // Installed so that a table name wrongly passed on would raise the counter.
    uiSetOuterWidgetFactory(OuterFactory);
    for (const sUIWidgetType* type = gUIWidgetTypes; type->name; ++type) {
        EXPECT_NE(std::find(engineNames.begin(), engineNames.end(), type->name), engineNames.end())
            << type->name;
        std::string upper = type->name;
        // toupper is undefined for negative values, hence the step through unsigned char.
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::unique_ptr<UIWnd> made(uiCreateWidget(upper.c_str()));
        EXPECT_NE(made, nullptr) << upper;
    }
    EXPECT_EQ(gOuterCalls, 0) << "the outer factory is asked for other names only";
}

TEST_F(UIFactory, OtherNamesGoToTheOuterFactoryWhenOneIsInstalled)
{
    EXPECT_EQ(uiCreateWidget("gameWidget"), nullptr) << "no outer factory";
    EXPECT_EQ(uiCreateWidget("button"), nullptr);
    uiSetOuterWidgetFactory(OuterFactory);
    const std::unique_ptr<UIWnd> made(uiCreateWidget("gameWidget"));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeName(), "gameWidget");
    EXPECT_EQ(uiCreateWidget("button"), nullptr);
    // Two requests since the installation: gameWidget, which was made, and button, which the outer
    // factory refused. The two calls before it reached no factory.
    EXPECT_EQ(gOuterCalls, 2);
    EXPECT_EQ(uiCreateWidget(""), nullptr);
    EXPECT_EQ(uiCreateWidget(nullptr), nullptr);
    EXPECT_EQ(gOuterCalls, 2) << "a null or empty name is not passed on";
}

} // namespace
