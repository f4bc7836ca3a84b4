// The resource counters on demo level 1: filled at the level's start with the level's caps,
// following the store, pulsing on deliveries (green below the cap, red at it), bouncing on a
// missing resource, pulsing the production text, the fade-in, and the name hints while play is on.
#include "core/ui/UIHint.h"
#include "engine/ui/uiApi.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"
#include "panelTestKit.h"
#include "support/rdDrawCapture.h"

#include <string>

namespace {

using Interface::UIResourceValue;

// Loads level 1 afresh for each test, changes the store or posts an event, advances time in steps
// and reads the counters' values, texts, pulses and drawn colours. Store calls test the whole path
// from an amount to its counter, while posted events test the panel's reaction alone. Both tints
// are compared with vertex colours exactly, alpha included, so they match only once the panel is
// fully opaque.
constexpr uint32_t kGreen = 0xFF0F9202u;
constexpr uint32_t kRed = 0xFFFF4040u;

// Reads the text on screen rather than the value field, so a test can catch one being updated
// without the other.
std::string counterText(UIWnd* counter)
{
    char text[32];
    counter->GetTextUtf8(text, sizeof(text));
    return text;
}

class ResourceCounters : public PanelScenario {
protected:
    void SetUp() override
    {
        PanelScenario::SetUp();
        // The base set-up has to run first because it turns the interface on. A failed assertion
        // here keeps the test body from running with a null panel.
        ASSERT_TRUE(LoadLevel(1));
        panel = Resources();
        ASSERT_NE(panel, nullptr);
    }
    UIResourceValue* Counter(int kind) { return panel->Counter(kind); }
    // Only the kind is filled in and the store is left as it is, so what follows is the reaction
    // to the event itself.
    static void Post(int type, int kind)
    {
        gamePostEvent(type, [kind](Game::cEvent& e) { e.resourceKind = kind; });
    }
    // Whether a draw of the frame used the colour.
    bool Drawn(uint32_t colour)
    {
        // A fresh frame is drawn for each question, and a single vertex of exactly this colour is
        // enough.
        DrawFrame();
        for (const sCapturedDraw& draw : rdCapturedDraws())
            for (const sCapturedVertex& v : draw.vertices)
                if (v.diffuse == colour)
                    return true;
        return false;
    }

    Interface::UIResourceInterface* panel = nullptr;
};

TEST_F(ResourceCounters, TheLevelsStartFillsTheCountersWithTheLevelsCaps)
{
    for (int kind = 0; kind < kResourceKinds; ++kind) {
        SCOPED_TRACE(gameResourceName(kind));
        UIResourceValue* counter = Counter(kind);
        ASSERT_NE(counter, nullptr);
        EXPECT_STREQ(counter->GetName(), gameResourceName(kind));
        EXPECT_EQ(counter->IsHidden(), kind == ResourceKind::Worker) << "the Worker never shows";
        EXPECT_EQ(counter->value, Amount(kind));
        EXPECT_EQ(counterText(counter), std::to_string(Amount(kind)));
        EXPECT_STREQ(counter->productionText.c_str(), kind == ResourceKind::Worker ? "" : "(+0)");
        // Level 1 has no warehouse: its start sets the caps (Food 50), not the default 20.
        EXPECT_EQ(counter->cap, gResourceStore->Cap(kind));
    }
    EXPECT_EQ(Counter(ResourceKind::Food)->cap, 50);
    EXPECT_TRUE(panel->active);

    gResourceStore->Add(ResourceKind::Food, 7, 0);
    gResourceStore->Add(ResourceKind::Worker, 1, 0);
    EXPECT_EQ(counterText(Counter(ResourceKind::Food)), "7");
    // The Worker's counter keeps following the store although it is hidden, so its value can be
    // relied on.
    EXPECT_EQ(Counter(ResourceKind::Worker)->value, Amount(ResourceKind::Worker));
    EXPECT_TRUE(Counter(ResourceKind::Worker)->IsHidden());

    // The shown counters stand in one row from the box's place; the hidden Worker takes none.
    EXPECT_LT(Counter(ResourceKind::Food)->m_x, Counter(ResourceKind::Ore)->m_x);
    EXPECT_LT(Counter(ResourceKind::Ore)->m_x, Counter(ResourceKind::Gold)->m_x);
    EXPECT_EQ(Counter(ResourceKind::Food)->m_y, Counter(ResourceKind::Gold)->m_y);
}

TEST_F(ResourceCounters, ADeliveryPulsesTheAmountGreenBelowTheCapAndRedAtIt)
{
    // The fade takes 300 ms of waiting and 500 ms of rising; before that the panel's lower alpha
    // would keep the opaque tints from matching.
    Run(800); // the fade-in is over
    struct Case {
        int amount;
        uint32_t tint;
    } cases[] = {{5, kGreen}, {100, kRed}};
    // The order matters because the amounts add up: 5 leaves the ore below its cap, and 100 more
    // brings it there. Swapped, the small delivery would already find the ore at the cap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        UIResourceValue* ore = Counter(ResourceKind::Ore);
        gResourceStore->Add(ResourceKind::Ore, c.amount, 1);
        ASSERT_TRUE(ore->IsPulsing());
        EXPECT_FLOAT_EQ(ore->numberPulse.GetValue(), 1.0f);
        Run(250);
        // 250 ms is the middle of the 500 ms pulse, where the scale peaks at 2 before it returns.
        EXPECT_FLOAT_EQ(ore->numberPulse.GetValue(), 2.0f);
        EXPECT_TRUE(Drawn(c.tint));
        Run(250);
        EXPECT_FALSE(ore->IsPulsing()) << "500 ms, once";
        EXPECT_FALSE(Drawn(c.tint));
    }
}

TEST_F(ResourceCounters, AMissingResourceBouncesThePictureThreeTimes)
{
    UIResourceValue* gold = Counter(ResourceKind::Gold);
    Post(GameEvent::ShowResourceSource, ResourceKind::Gold);
    int peaks = 0, ms = 0;
    std::vector<int> restsAt;
    // The 2000 ms limit ends the loop if the bounce never stops; the expected length is 950 ms.
    while (!gold->imageBounce.IsStopped() && ms < 2000) {
        Step();
        ms += kStepMs;
        const float scale = gold->imageBounce.GetValue();
        if (scale == 1.5f)
            ++peaks;
        // A rest is the time when the current run has stopped but the whole bounce has not. The
        // first run ends at 300, the second lasts from 325 to 625, and the third ends the bounce
        // at 950, so it leaves no rest.
        if (!gold->imageBounce.IsStopped() && gold->imageBounce.run.timer.IsStopped())
            restsAt.push_back(ms);
    }
    EXPECT_EQ(peaks, 3);
    EXPECT_EQ(ms, 3 * 300 + 2 * 25) << "three runs of 300 ms, 25 ms between them";
    EXPECT_EQ(restsAt, (std::vector<int>{300, 625}));
}

TEST_F(ResourceCounters, AProductionChangeRefillsAndPulsesTheProductionText)
{
    UIResourceValue* food = Counter(ResourceKind::Food);
    // Written straight into the store, which announces nothing, so the new text must come from the
    // event posted next.
    gResourceStore->production[ResourceKind::Food] = 3;
    Post(GameEvent::ProductionChanged, ResourceKind::Food);
    EXPECT_STREQ(food->productionText.c_str(), "(+3)");
    // This pulse starts at 0.75, below normal size, unlike the amount's pulse, which starts at 1.
    EXPECT_FLOAT_EQ(food->productionPulse.GetValue(), 0.75f);
    Run(250);
    EXPECT_FLOAT_EQ(food->productionPulse.GetValue(), 2.0f);
    EXPECT_FALSE(food->IsPulsing()) << "the amount does not pulse";
}

TEST_F(ResourceCounters, EventsWithoutAKindAndRefreshWithoutAStoreChangeNothing)
{
    UIResourceValue* food = Counter(ResourceKind::Food);
    Run(500); // the pulses of the level's start amounts are over
    // From here the store holds 9 while the counter shows 0, so any unwanted refill would be
    // visible in the text.
    gResourceStore->amounts[ResourceKind::Food] = 9; // unannounced
    Post(GameEvent::ResourcesAdded, ResourceKind::None);
    Post(GameEvent::ObjectGathered, ResourceKind::None);
    for (int kind = 0; kind < kResourceKinds; ++kind)
        EXPECT_FALSE(Counter(kind)->IsPulsing());
    EXPECT_EQ(counterText(food), "0");

    Game::cResourceStore* store = gResourceStore;
    // The global is cleared only around Refresh and put back at once, since the later event and
    // the tear-down need the store.
    gResourceStore = nullptr;
    panel->Refresh();
    gResourceStore = store;
    EXPECT_EQ(counterText(food), "0");
    EXPECT_EQ(food->value, 0);

    // The same event with a kind does refill, which shows that the missing kind was what held the
    // earlier one back.
    Post(GameEvent::ObjectGathered, ResourceKind::Food);
    EXPECT_EQ(counterText(food), "9") << "a pick-up of a kind refills";
}

TEST_F(ResourceCounters, TheFadeWaitsThreeHundredMillisecondsThenRises)
{
    auto alpha = [this] { return static_cast<int>(panel->GetColor() >> 24); };
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(Counter(ResourceKind::Food)->GetColor() >> 24, 0u) << "children too";
    // Twelve steps of 25 ms: the alpha is still 0 at 300 ms itself and rises only from the step
    // after.
    for (int ms = 25; ms <= 300; ms += 25) {
        Step();
        EXPECT_EQ(alpha(), 0) << ms;
    }
    for (int ms = 25; ms < 500; ms += 25) {
        Step();
        // Whole-number division rounds down: 12 at 25 ms, 127 at 250 ms and 242 at 475 ms; the
        // twentieth step then reaches 255.
        EXPECT_EQ(alpha(), 255 * ms / 500) << ms;
    }
    Step();
    EXPECT_EQ(alpha(), 255);
    EXPECT_EQ(panel->fadeState, Interface::UIResourceInterface::FADE_DONE);
}

TEST_F(ResourceCounters, HoverShowsTheNameOnlyWhilePlayIsOn)
{
    UIResourceValue* food = Counter(ResourceKind::Food);
    UIResourceValue* ore = Counter(ResourceKind::Ore);
    ASSERT_NE(food->Hint(), nullptr);
    const int x = food->m_x + food->m_xs / 2, y = food->m_y + food->m_ys / 2;
    MoveMouse(x, y);
    EXPECT_EQ(food->Hint()->m_phase, Core::HINT_FADING_IN);
    EXPECT_EQ(std::u16string(food->Hint()->GetText()), u"Food");
    EXPECT_EQ(ore->Hint()->m_phase, Core::HINT_HIDDEN);

    gInterface->SetPaused(true, false); // 197
    EXPECT_EQ(food->Hint()->m_phase, Core::HINT_FADING_OUT);
    // Play resumes with the mouse still over the counter, yet the hint finishes fading out and
    // does not come back by itself.
    gInterface->SetPaused(false, false);
    Run(500);
    EXPECT_EQ(food->Hint()->m_phase, Core::HINT_HIDDEN);

    gamePostEvent(GameEvent::PlayStopped);
    EXPECT_FALSE(panel->active);
    MoveMouse(x, y);
    // The hint was already hidden before this move, so the phase shows that no new fade-in began.
    EXPECT_EQ(food->Hint()->m_phase, Core::HINT_HIDDEN) << "no hint after 14";
}

} // namespace
