// The demo data's horizontal bars: at any value their track and fill together cover the track's
// picture from its left end to its right end, neither cut short nor drawn past it.
#include "layoutWalkKit.h"

#include "engine/graphics/CBaseSprite.h"
#include "engine/ui/UIProgress.h"
#include "engine/ui/UIProgress2.h"
#include "engine/ui/uiBar.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class LayoutBars : public LayoutWalk {};

TEST_F(LayoutBars, HorizontalBarsCoverTheirTracksPictureAtEveryValue)
{
    int bars = 0;
    ForEachWindow([&bars](const std::string& file, const std::string& section, UIWnd* window) {
        auto* progress = dynamic_cast<UIProgress*>(window);
        auto* progress2 = dynamic_cast<UIProgress2*>(window);
        if ((!progress && !progress2) || (progress && progress->m_vertical) ||
            (progress2 && progress2->m_vertical))
            return;
        UIWnd* const track = uiBarItem(window, UI_BAR_TRACK);
        const CBaseSprite* const picture = track ? track->m_sprites[window->m_state & 3] : nullptr;
        if (!picture)
            return; // no track of its own (the level map's star bar lies on its pad)
        ++bars;
        // The thumb stands over the track's ends by design: the track and the fill alone.
        if (UIWnd* thumb = uiBarItem(window, UI_BAR_THUMB))
            thumb->SetHidden(true);
        for (const float value : {0.0f, 0.5f, 1.0f}) {
            SCOPED_TRACE("data/" + file + " [" + section + "] at " + std::to_string(value));
            window->SetValue(value);
            const std::vector<sCapturedVertex> drawn = layoutDrawnVertices(window);
            ASSERT_FALSE(drawn.empty());
            const auto [left, right] = std::minmax_element(
                drawn.begin(), drawn.end(),
                [](const sCapturedVertex& a, const sCapturedVertex& b) { return a.x < b.x; });
            EXPECT_NEAR(left->x, track->m_x, 1.0f) << "the track's left end";
            EXPECT_NEAR(right->x, track->m_x + picture->GetWidth(), 1.0f)
                << "the track's right end (its picture is " << picture->GetWidth() << " wide)";
        }
    });
    EXPECT_GE(bars, 4) << "the demo's horizontal bars are found";
}

} // namespace
