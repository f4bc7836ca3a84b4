// The press-only player's own check: level 4's gold bag, put where a person cannot press it, is
// refused with the object, its point and what stands in the way; where it lies, it is pressed at
// its map point. Runs on both screen widths, as the campaign does.
#include "campaignKit.h"

#include <gmock/gmock.h>

class CampaignPressKit : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {4, 4}; }
};

TEST_F(CampaignPressKit, PressesOnlyWhereAPersonCan)
{
    ASSERT_TRUE(EnterLevel());
    Map::cObject* bag = Object("GoldBag1");
    const Map::cObject* barn = Object("Barn1");
    const UIWnd* tasks = gInterface->FindChild(Interface::UIInterface::kTaskPanel);
    const UIWnd* counters = gInterface->FindChild("ResourceInterface");
    ASSERT_TRUE(bag && barn && tasks && counters);
    const float side = static_cast<float>(gameSideOffset());
    const bool narrow = gameScreenWidth() == 1024;
    // A map point under the middle of an interface window.
    const auto under = [side](const UIWnd* window) {
        return std::pair<float, float>{static_cast<float>(window->m_x + window->m_xs / 2) - side,
                                       static_cast<float>(window->m_y + window->m_ys / 2)};
    };
    struct sPlace {
        const char* name;
        std::pair<float, float> at; // map point
        std::vector<std::string> refusal; // parts of the failure; none: pressed at the map point
        bool fadedOut = false;            // nine tenths into its removal fade
    };
    const std::string screen = "off the " + std::to_string(gameScreenWidth()) + " x 768 game screen";
    const sPlace places[] = {
        {"where it lies", {bag->x, bag->y}, {}},
        {"at x=1100, past the 1024-wide screen's right edge",
         {1100.0f, bag->y},
         narrow ? std::vector<std::string>{"its picture is cut at", screen}
                : std::vector<std::string>{}},
        {"past the game screen's right edge",
         {static_cast<float>(gameScreenWidth()) + 40.0f - side, bag->y},
         {"its picture is cut at", screen}},
        {"half past the screen's left edge",
         {10.0f - side, 600.0f},
         {"its picture is cut at", screen}},
        {"half under the time bar",
         {35.0f - side, 200.0f},
         {"its picture is cut at", "under the level interface (TimeInterface)"}},
        {"on the task list", under(tasks), {"under the level interface (TaskInterface)"}},
        {"on the resource counters", under(counters),
         {"under the level interface (ResourceInterface)"}},
        {"behind the barn",
         {barn->x, barn->y - 1.0f},
         {"the pointer finds Barn1 there", "nor anywhere else on its picture"}},
        {"faded out where it lies",
         {bag->x, bag->y},
         {"not on its picture", "nor anywhere else on its picture"},
         true},
    };
    for (const sPlace& place : places) {
        SCOPED_TRACE(place.name);
        bag->x = place.at.first;
        bag->y = place.at.second;
        if (place.fadedOut) {
            bag->fading = true;
            bag->fadeTimer.SetPeriod(Map::kRemoveFadeMs);
            bag->fadeTimer.Start(Map::kRemoveFadeMs * 9 / 10);
        }
        Frame(); // the map's draw order follows the move
        const sE2ePress press = e2eFindPress(bag);
        const std::string text = e2ePressRefusal(bag, press);
        EXPECT_EQ(press.found, place.refusal.empty()) << text;
        if (place.refusal.empty()) {
            EXPECT_EQ(press.x, static_cast<int>(place.at.first + side));
            EXPECT_EQ(press.y, static_cast<int>(place.at.second));
            continue;
        }
        const std::string point = "GoldBag1 at its point (" +
                                  std::to_string(static_cast<int>(place.at.first + side)) + ", " +
                                  std::to_string(static_cast<int>(place.at.second)) + ")";
        EXPECT_THAT(text, ::testing::HasSubstr(point));
        for (const std::string& part : place.refusal)
            EXPECT_THAT(text, ::testing::HasSubstr(part));
    }
}
