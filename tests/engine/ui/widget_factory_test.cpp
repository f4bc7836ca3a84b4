// The engine widgets made by their layout type names, and the names they answer.
#include "uiTestSupport.h"

#include "engine/ui/uiFactory.h"

#include <memory>

namespace {

TEST(WidgetFactory, EveryTypeNameMakesItsWidget)
{
    const struct {
        const char* name;
        const char* answers; // GetTypeName of the widget made
    } cases[] = {
        {"sprite", "sprite"},     {"SPRITE", "sprite"},    {"ieButton", "ieButton"},
        {"text", "text"},         {"label", "label"},      {"switch", "switch"},
        {"progress", "progress"}, {"progress2", "switch"}, {"switchselect", "switchselect"},
        {"ieEdit", "ieEdit"},     {"IEEDIT", "ieEdit"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<UIWnd> made(uiCreateWidget(c.name));
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_STREQ(made->GetTypeName(), c.answers) << c.name;
    }
    EXPECT_EQ(uiCreateWidget("button"), nullptr);
    EXPECT_EQ(uiCreateWidget("button text"), nullptr) << "the prompt button is not made by name";
}

} // namespace
