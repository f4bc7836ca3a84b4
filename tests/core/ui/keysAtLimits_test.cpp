// Layout keys at the ends of the 32-bit range, held in the window range where the game widgets
// read them: the steps of the rows and tables, the glow's and the number's offsets, the scrolled
// content's size and the waving centre. A layout's rows and tables are then arranged.
#include "coreUiTestKit.h"

#include "core/ui/UIBoxLayout.h"
#include "core/ui/UIGlowButton.h"
#include "core/ui/UIIconWithNumber.h"
#include "core/ui/UIScrollWnd.h"
#include "core/ui/UITableLayout.h"
#include "core/ui/UIWavingWnd.h"

#include <memory>
#include <string>

namespace {

class KeysAtLimits : public CoreUiTest {
protected:
    // The widget loaded from a section "W" holding each key at the value.
    template <class W> std::unique_ptr<W> Make(const char* keys, const std::string& value)
    {
        std::string text = "[W]\n";
        for (const char* key = keys; *key;) {
            const char* end = key;
            while (*end && *end != ' ')
                ++end;
            text += std::string(key, end) + "=" + value + "\n";
            key = *end ? end + 1 : end;
        }
        Layout(text + "rows=2\n");
        auto widget = std::make_unique<W>();
        widget->Load(kLayoutFile, "W");
        return widget;
    }
};

TEST_F(KeysAtLimits, OffsetsStepsAndSizesAreHeldInTheWindowRange)
{
    const struct {
        const char* value;
        int32_t read;
    } rows[] = {{"-2147483648", -32768}, {"-32769", -32768}, {"-12", -12},
                {"32768", 32767},        {"2147483647", 32767}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        cCountedWnd screen("Screen", 0, 0, 1024, 768); // outlives the layouts listing its windows
        auto box = Make<Core::UIBoxLayout>("step", row.value);
        EXPECT_EQ(box->m_step, row.read);
        auto table = Make<Core::UITableLayout>("stepX stepY", row.value);
        EXPECT_EQ(table->m_stepX, row.read);
        EXPECT_EQ(table->m_stepY, row.read);
        auto glow = Make<Core::UIGlowButton>("hlX hlY", row.value);
        EXPECT_EQ(glow->m_hlX, row.read);
        EXPECT_EQ(glow->m_hlY, row.read);
        auto icon = Make<Core::UIIconWithNumber>("numberX numberY", row.value);
        EXPECT_EQ(icon->m_numberX, row.read);
        EXPECT_EQ(icon->m_numberY, row.read);
        auto scroll = Make<Core::UIScrollWnd>("padXS padYS", row.value);
        EXPECT_EQ(scroll->m_contentW, row.read);
        EXPECT_EQ(scroll->m_contentH, row.read);
        auto waving = Make<Core::UIWavingWnd>("CenterX CenterY", row.value);
        EXPECT_EQ(waving->m_centerX, row.read);
        EXPECT_EQ(waving->m_centerY, row.read);

        // The rows and the table arranged over three windows of the screen (sums of the steps).
        for (const char* name : {"A", "B", "C"}) {
            auto* window = new cCountedWnd(name, 0, 0, 40, 20);
            screen.AddChild(window);
            box->AddChild(window);
            table->AddChild(window);
        }
        box->Arrange();
        box->m_layout = 1;
        box->Arrange();
        table->Arrange();
        table->m_layout = 2; // from the right: the step negated
        table->Arrange();
    }
}

} // namespace
