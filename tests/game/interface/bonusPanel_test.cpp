// The bonus panel: on demo level 1 (one Worker bonus at half of the charge) its button on the
// bar, the slide, the bar's fill, the button becoming usable, the click that hires a Worker and
// the hint; on small levels a table of balances (no bonus, TimeStop in NoTime mode, kinds out of
// order, more kinds than slots, a charge maximum of 0), the bonuses without animation, the water
// levels' animations, the hit circle and the clear on leaving. Then in-level layout keys at the
// ends of the 32-bit range, held in the window range where they are read: a bonus button's radius
// (its hit test made in 64 bits), the statistics' star points (the flights laid out, run and
// drawn; in the sanitizer build their sums stay defined) and a resource counter's offsets.
#include "core/anim/cAnimationManager.h"
#include "core/anim/sndSettings.h"
#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "core/util/strHash.h"
#include "engine/graphics/grDevice.h"
#include "game/interface/UIBonusInfo.h"
#include "game/interface/UILevelStatistics.h"
#include "game/model/cBonusController.h"
#include "game/model/cGameModel.h"
#include "game/model/cProfile.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cBalance.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "panelTestKit.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Interface::UIBonusInfo;
using Interface::UIBonusInterface;
using Interface::UIBonusOnLevel;

// The expected positions below put this at 54: a button 48 wide is centred in its slot with (54 -
// 48) / 2 = 3 px on either side.
constexpr int kSlot = UIBonusInterface::kSlotWidth;

// Records the commands that reach it.
class CommandSpy : public UIWnd {
public:
    // Keeps the name and not the window pointer, so a test can compare the list with plain
    // strings. Commands are stored in the order of their arrival.
    int OnCommand(UIWnd* sender) override
    {
        commands.push_back(sender->GetName());
        return 0;
    }
    std::vector<std::string> commands;
};

// The panel is looked up once and kept through later level loads, while its buttons and bar are
// rebuilt by them. A test that loads again must therefore fetch those anew.
class BonusPanel : public PanelScenario {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the panel lookup below it needs what the base
        // prepares. If the lookup gives null, the fatal assertion keeps the test body from
        // running, so tests may use the panel unchecked.
        PanelScenario::SetUp();
        panel = Bonuses();
        ASSERT_NE(panel, nullptr);
    }
    // Searches by name on every call because Clear() takes the bar away and the next level builds
    // another. After a Clear() the result is null.
    UIWnd* Bar() { return panel->FindChild("Bar"); }
    // Walks the slots in order and skips the empty ones, so comparing the result checks the order
    // on the bar as well as which kinds are there.
    std::vector<std::string> ButtonNames()
    {
        std::vector<std::string> names;
        for (UIBonusOnLevel* button : panel->buttons)
            if (button)
                names.push_back(button->GetName());
        return names;
    }
    // The button's x by the panel's rule for n buttons, slot j.
    int ExpectedX(const UIBonusOnLevel* button, int n, int j, int maximum)
    {
        UIWnd* bar = Bar();
        // The share of the free width, which is what the bar has left once n slots are taken off.
        // On level 1 that is (300 - 54) * 30000 / 60000 = 123, and the cast drops any fraction. A
        // maximum of 0 gives 0 here instead of a division by it.
        const int along = maximum == 0 ? 0
                                       : static_cast<int>(static_cast<float>(bar->m_xs - n * kSlot) *
                                                          Interface::bonusThreshold(button->kind) /
                                                          static_cast<float>(maximum));
        // Slots to the left push the button on by their whole width, so buttons sorted by
        // threshold can't overlap even when their thresholds are equal. For level 1 the sum is the
        // bar's x + 123 + 0 + 3.
        return bar->m_x + along + j * kSlot + (kSlot - button->m_xs) / 2;
    }
    // A click on the button through the root, as the view hands the mouse on.
    void ClickButton(const UIBonusOnLevel* button) { ClickAt(button->CentreX(), button->CentreY()); }
    // The level's charge set (the controller's meter), then one step.
    void SetCharge(int32_t charge)
    {
        gBonusController->charge.value = charge;
        // The panel brings its bar up to date as time runs, so without this step a test would read
        // the fill of the charge before.
        Step();
    }

    UIBonusInterface* panel = nullptr;
};

// ---- Demo level 1 ------------------------------------------------------------------------------

TEST_F(BonusPanel, LevelOneBuildsOneWorkerButtonOnTheBarAndSlidesUp)
{
    ASSERT_TRUE(LoadLevel(1));
    // The positions below rest on these two values: a threshold at half of the maximum puts the
    // button in the middle of the bar. If the level's balance changes, the test stops here and not
    // at a puzzling coordinate.
    ASSERT_EQ(gBalance->bonusWaitPeriods[0], 30000);
    ASSERT_EQ(gBalance->bonusMaxTime, 60000);
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"Worker"}));
    EXPECT_FALSE(panel->IsHidden());
    UIBonusOnLevel* button = panel->buttons[0];
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(button->m_xs, 48) << "the size of its base animation";
    EXPECT_EQ(button->radius, 26);
    EXPECT_EQ(button->m_x, ExpectedX(button, 1, 0, 60000));
    // The same x again in plain numbers, 123 + 3 = 126 px from the bar's left, so that a mistake
    // in ExpectedX can't hide itself.
    EXPECT_EQ(button->m_x, Bar()->m_x + (300 - 54) / 2 + 3);
    EXPECT_EQ(button->CentreY(), Bar()->m_y + Bar()->m_ys / 2) << "centred on the bar";

    const int top = 690;
    EXPECT_EQ(panel->m_y, top + 60);
    std::vector<int> ys;
    // The way is 60 px at 5 px a step, which takes 12 steps. The last two of the 14 show that the
    // panel stops at its place and doesn't run past it.
    for (int i = 0; i < 14; ++i) {
        Step();
        ys.push_back(panel->m_y);
    }
    EXPECT_EQ(ys, (std::vector<int>{745, 740, 735, 730, 725, 720, 715, 710, 705, 700, 695, 690,
                                    690, 690}));
    EXPECT_EQ(button->CentreY(), Bar()->m_y + Bar()->m_ys / 2) << "the buttons went along";
    EXPECT_EQ(panel->m_x, 331 + gameSideOffset());
    // The hit area's first column is 331 and its first row lies 25 px below the panel's top. The
    // two checks after this one stand one pixel outside, to the left and above.
    EXPECT_TRUE(panel->HitTest(331 + gameSideOffset(), top + 25));
    EXPECT_FALSE(panel->HitTest(330 + gameSideOffset(), top + 40));
    EXPECT_FALSE(panel->HitTest(400 + gameSideOffset(), top + 24));
}

TEST_F(BonusPanel, TheBarFillsPastTheReachedButtons)
{
    ASSERT_TRUE(LoadLevel(1));
    const int width = Bar()->m_xs;
    // The bar counts a button as reached only when the charge is past its threshold: at exactly
    // 30000 none is, at 30001 one is.
    struct Case {
        int32_t charge;
        int reached;
    } cases[] = {{0, 0}, {15000, 0}, {30000, 0}, {30001, 1}, {45000, 1}, {60000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charge);
        SetCharge(c.charge);
        const float fraction = c.charge / 60000.0f;
        // A reached button adds its whole slot, so the fill jumps past it. With a width of 300, a
        // charge of 30000 fills 123 px and 30001 fills 54 + 123 = 177. At 45000 it is 54 + 184 =
        // 238, as 184.5 is cut, and 60000 gives the full 300.
        const int fill = c.reached * kSlot + static_cast<int>((width - kSlot) * fraction);
        EXPECT_FLOAT_EQ(Bar()->GetValue(), static_cast<float>(fill) / width);
    }
}

TEST_F(BonusPanel, TheButtonBecomesUsableOnceAndAClickHiresAWorker)
{
    ASSERT_TRUE(LoadLevel(1));
    UIBonusOnLevel* button = panel->buttons[0];
    ASSERT_TRUE(PassOpeningScene("Ragnar1"));
    gamePostEvent(GameEvent::SceneOver); // as the view does: the charge runs again
    ASSERT_TRUE(StartPlay());
    EXPECT_FALSE(button->available);
    // Here the charge grows by itself, unlike in SetCharge, so the crossing of the threshold
    // happens as it does in play.
    ASSERT_TRUE(RunUntil([] { return gBonusController->charge.value >= 30000; }, 15000,
                         "the charge at the Worker's threshold"));
    // The charge may pass the threshold after the panel has had its turn in that step; one more
    // step makes sure the panel has seen it.
    Step();
    EXPECT_TRUE(button->available);
    const gPointF effectAt = button->availableEffect->GetPosition();
    EXPECT_EQ(effectAt.x, button->CentreX()) << "the effect at the button's centre";
    EXPECT_EQ(effectAt.y, button->CentreY());
    // The charge stays at or above the threshold for all this time, so an event or sound sent on
    // each step, and not just at the change, would be counted many times.
    Run(500);
    EXPECT_EQ(Posted(GameEvent::BonusAffordable).size(), 1u) << "event 23 once";
    const std::vector<sInterfaceSoundCall> available = panelSoundsNamed("BonusAvailable");
    ASSERT_EQ(available.size(), 1u);
    EXPECT_TRUE(available[0].panned);
    EXPECT_FLOAT_EQ(available[0].pan, sndPanForX(button->CentreX()));

    // Counted before the click because the level may start with Workers of its own; only the
    // difference tells of the hire.
    const int workers = gWorkersController->roster.Count();
    ClickButton(button);
    EXPECT_EQ(Posted(GameEvent::BonusWorker).size(), 1u);
    EXPECT_EQ(gWorkersController->roster.Count(), workers + 1) << "the controller hired one";
    const std::vector<sInterfaceSoundCall> activate = panelSoundsNamed("BonusActivate");
    ASSERT_EQ(activate.size(), 1u);
    EXPECT_TRUE(activate[0].panned);
    EXPECT_FLOAT_EQ(activate[0].pan, sndPanForX(button->CentreX()));
    EXPECT_FALSE(button->available) << "the charge is spent";
    EXPECT_FLOAT_EQ(button->scaleX, 1.0f);
}

TEST_F(BonusPanel, AClickBelowTheThresholdPostsNothingAndGoesOnToTheParent)
{
    ASSERT_TRUE(LoadLevel(1));
    UIBonusOnLevel* button = panel->buttons[0];
    // Play hasn't been started, so the charge is still below the Worker's 30000.
    ClickButton(button);
    EXPECT_TRUE(Posted(GameEvent::BonusWorker).empty());
    EXPECT_TRUE(panelSoundsNamed("BonusActivate").empty());

    CommandSpy spy;
    UIWnd* root = panel->m_parent;
    // The spy stands in as parent for this one call. The real parent has to be back before the
    // test ends, since the spy is a local and the panel outlives it.
    panel->m_parent = &spy;
    panel->OnCommand(button);
    panel->m_parent = root;
    EXPECT_EQ(spy.commands, (std::vector<std::string>{"Worker"}));
    EXPECT_TRUE(Posted(GameEvent::BonusWorker).empty());
}

TEST_F(BonusPanel, TheHintFadesInOverTheButtonAndTurnsBackWhenLeftEarly)
{
    ASSERT_TRUE(LoadLevel(1));
    Run(300); // the slide is over
    UIBonusOnLevel* button = panel->buttons[0];
    UIBonusInfo* hint = panel->hint;
    ASSERT_NE(hint, nullptr);
    MoveMouse(button->CentreX(), button->CentreY());
    ASSERT_FALSE(hint->IsHidden());
    EXPECT_EQ(std::u16string(hint->FindChild("Text")->GetText()), u"An extra worker for a while");
    EXPECT_EQ(hint->m_x, std::max(5, button->CentreX() - hint->m_xs / 2));
    EXPECT_EQ(hint->m_y, button->m_y - hint->m_ys - 10);
    EXPECT_EQ(hint->Alpha(), 0);
    Run(250);
    // The fade runs evenly from 0 to 255 in 500 ms: halfway is 127.5, rounded to 128.
    EXPECT_EQ(hint->Alpha(), 128);
    Run(250);
    EXPECT_EQ(hint->Alpha(), 255);

    // From the button onto the bar (no hint of its own): the last hint stays.
    MoveMouse(Bar()->m_x + 5, Bar()->m_y + Bar()->m_ys / 2);
    // Longer than a whole fade, so a fade-out started by mistake would have ended and hidden the
    // hint.
    Run(600);
    EXPECT_FALSE(hint->IsHidden());
    EXPECT_EQ(hint->Alpha(), 255);

    // Inside the panel but off every child: it fades out.
    const int emptyX = 331 + gameSideOffset() + 5, emptyY = panel->m_y + panel->m_ys - 4;
    MoveMouse(emptyX, emptyY);
    Run(500);
    EXPECT_TRUE(hint->IsHidden());

    // Back on the button and off again after 200 ms: back from the alpha reached over 200 ms.
    MoveMouse(button->CentreX(), button->CentreY());
    Run(200);
    // 255 * 200 / 500 = 102.
    EXPECT_EQ(hint->Alpha(), 102);
    MoveMouse(emptyX, emptyY);
    Run(100);
    // Half of the 200 ms way back leaves half of 102. A fade of the full 500 ms would still be at
    // about 82 here.
    EXPECT_EQ(hint->Alpha(), 51);
    EXPECT_FALSE(hint->IsHidden());
    Run(100);
    EXPECT_TRUE(hint->IsHidden());

    // Leaving the panel: the root sets it back to normal, which hides the hint.
    MoveMouse(button->CentreX(), button->CentreY());
    Run(500);
    MoveMouse(10, 10);
    Run(500);
    EXPECT_TRUE(hint->IsHidden());

    hint->Show("Worker", 12, 600);
    EXPECT_EQ(hint->m_x, 5) << "never left of x = 5";
    // Had this name been taken, the new position of 500 would have moved the hint away from x = 5.
    hint->Show("Bar", 500, 600);
    EXPECT_EQ(hint->m_x, 5) << "a name without a hint changes nothing";
}

TEST_F(BonusPanel, TheButtonHitsInsideItsCircleShiftedUpByFive)
{
    ASSERT_TRUE(LoadLevel(1));
    UIBonusOnLevel* button = panel->buttons[0];
    const int cx = button->CentreX(), cy = button->CentreY();
    // The circle has radius 26 and its centre 5 px above the button's, and its edge doesn't count:
    // a hit needs dx² + (dy + 5)² < 676. So (25, -5) gives 625 and hits, (26, -5) gives 676 and
    // misses, and the slanting (-18, -23) gives 324 + 324 = 648 and hits.
    struct Case {
        int dx, dy;
        bool hit;
    } cases[] = {{0, 0, true},   {25, -5, true},  {26, -5, false}, {0, 20, true},
                 {0, 21, false}, {0, -30, true}, {0, -31, false}, {-18, -23, true}};
    for (const Case& c : cases)
        EXPECT_EQ(button->HitTest(cx + c.dx, cy + c.dy), c.hit) << c.dx << "," << c.dy;
}

TEST_F(BonusPanel, ClearOnLeavingKeepsTheHintAndTheNextLevelBuildsAfresh)
{
    ASSERT_TRUE(LoadLevel(1));
    // Called before any step, while the panel still stands 60 px low, which is what makes the
    // check of its y below meaningful.
    panel->Clear();
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{}));
    EXPECT_EQ(panel->FindChild("Bar"), nullptr);
    EXPECT_EQ(panel->FindChild("Board"), nullptr);
    EXPECT_EQ(panel->GetChildCount(), 1);
    EXPECT_EQ(panel->ChildAt(0), panel->hint);
    EXPECT_EQ(panel->m_y, 690) << "a slide cut short is finished";

    ASSERT_TRUE(LoadLevel(1));
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"Worker"}));
    // Loading again must not add a second set: the hint that was kept counts once beside the three
    // new children.
    EXPECT_EQ(panel->GetChildCount(), 4) << "hint, button, bar, board";
}

// ---- Balances ------------------------------------------------------------------------------------

TEST_F(BonusPanel, TheBalanceDecidesTheButtonsAndTheirOrder)
{
    // With more kinds than slots, the choice comes before the sorting. In the four-kind case Gift
    // has the lowest threshold, 5000, and is still left out; the three chosen are then put in
    // order of threshold, 20000, 30000, 40000.
    struct Case {
        const char* what;
        std::string bonuses;
        int mode;
        std::vector<std::string> names;
    } cases[] = {
        {"no threshold above 0", "BonusMaxTime=60000\nWaitPeriod_Worker=0\n", 0, {}},
        {"TimeStop in NoTime mode", "BonusMaxTime=60000\nWaitPeriod_TimeStop=20000\n",
         GameMode::NoTime, {}},
        {"TimeStop in Normal mode", "BonusMaxTime=60000\nWaitPeriod_TimeStop=20000\n", 0,
         {"TimeStop"}},
        {"three kinds out of order",
         "BonusMaxTime=60000\nWaitPeriod_Speed=40000\nWaitPeriod_FastGen=10000\n"
         "WaitPeriod_Gift=25000\n",
         0, {"FastGen", "Gift", "Speed"}},
        {"four kinds: the first three in table order",
         "BonusMaxTime=60000\nWaitPeriod_Gift=5000\nWaitPeriod_Worker=40000\n"
         "WaitPeriod_Speed=30000\nWaitPeriod_FastGen=20000\n",
         0, {"FastGen", "Speed", "Worker"}},
        {"a charge maximum of 0", "BonusMaxTime=0\nWaitPeriod_Worker=10000\n", 0, {"Worker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one panel, so each load also shows that nothing of the case before is
        // left on it.
        ASSERT_TRUE(LoadTinyLevel(c.bonuses, c.mode));
        EXPECT_EQ(ButtonNames(), c.names);
        EXPECT_EQ(panel->IsHidden(), c.names.empty());
        if (c.names.empty()) {
            // This point lies inside the area that a shown panel takes, so the miss comes from the
            // hiding alone.
            EXPECT_FALSE(panel->HitTest(331 + gameSideOffset() + 10, panel->m_y + 40))
                << "a hidden panel leaves the map its clicks";
            continue;
        }
        const int n = static_cast<int>(c.names.size());
        // For the three kinds on a bar 300 wide, the free width is 300 - 162 = 138. Thresholds
        // 10000, 25000 and 40000 give 23, 57 and 92, and with slots of 0, 54 and 108 the offsets
        // are 23, 111 and 200, before the centring in the slot.
        for (int j = 0; j < n; ++j)
            EXPECT_EQ(panel->buttons[j]->m_x,
                      ExpectedX(panel->buttons[j], n, j, gBalance->bonusMaxTime))
                << c.names[j];
        Run(100); // the bar's fill with the maximum 0 is 0, not a division by it
        EXPECT_FLOAT_EQ(Bar()->GetValue(), 0.0f);
    }
}

TEST_F(BonusPanel, RespawnAndGiftPostTheirEventsWithoutAnimationOrSound)
{
    ASSERT_TRUE(LoadTinyLevel("BonusMaxTime=60000\nWaitPeriod_Respawn_bonus_places=10000\n"
                              "WaitPeriod_Gift=20000\nWaitPeriod_Speed=30000\n"
                              "ActPeriod_Speed=5000\n"));
    // The full charge is above all three thresholds, and the step lets the panel mark the buttons
    // usable.
    gBonusController->FillCharge();
    Step();
    for (UIBonusOnLevel* button : panel->buttons)
        ASSERT_TRUE(button->available) << button->GetName();
    // Slots follow the thresholds 10000, 20000 and 30000. Speed, the one with a sound, stands last
    // because the loop resets no record of sounds; placed earlier, its sound could be counted in
    // the cases after it.
    struct Case {
        int slot;
        int event;
        size_t sounds;
    } cases[] = {{0, GameEvent::BonusRespawn, 0}, {1, GameEvent::BonusGift, 0},
                 {2, GameEvent::BonusSpeedOn, 1}};
    for (const Case& c : cases) {
        UIBonusOnLevel* button = panel->buttons[c.slot];
        SCOPED_TRACE(button->GetName());
        // Using a bonus spends the charge, so it is filled again for each case.
        gBonusController->FillCharge();
        panel->OnCommand(button);
        EXPECT_EQ(Posted(c.event).size(), 1u);
        EXPECT_EQ(panelSoundsNamed("BonusActivate").size(), c.sounds);
    }
}

TEST_F(BonusPanel, TheRespawnButtonOfAWaterLevelTakesItsWaterAnimations)
{
    // A layout whose Respawn_bonus_places section names its own animations.
    namespace fs = std::filesystem;
    const fs::path folder = work.Path() / "data/interface";
    // The folder is a link to the built data. Its target has to be read before the link is
    // removed; the removal takes away the link and leaves the target as it is.
    const fs::path built = fs::read_symlink(folder);
    fs::remove(folder);
    fs::create_directories(folder);
    // Everything but bonuses.ini is linked into the new folder. With that file linked too, the
    // write below would go through the link and change the built data itself.
    for (const fs::directory_entry& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "bonuses.ini")
            fs::create_symlink(entry.path(), folder / entry.path().filename());
    // A dry level takes anim0 as back and anim1 as charge, a water level anim3 and anim4 in their
    // place. The base animation is anim2 for both, so five different names tell a mix-up apart.
    work.Write("data/interface/bonuses.ini",
               "[ActiveBonus]\nradius=26\n[Respawn_bonus_places]\nanim0=Bonus_Back\n"
               "anim1=Bonus_Charge\nanim2=Bonus_Worker\nanim3=Icon_Hammer\nanim4=Icon_Up\n");
    ASSERT_TRUE(LoadTinyLevel("BonusMaxTime=60000\nWaitPeriod_Respawn_bonus_places=10000\n"));
    auto id = [](const char* name) { return strHashSafe(name); };
    UIBonusOnLevel* dry = panel->buttons[0];
    ASSERT_NE(dry, nullptr);
    EXPECT_EQ(dry->chargeAnim.id, id("Bonus_Charge"));
    EXPECT_EQ(dry->backAnim.id, id("Bonus_Back"));
    EXPECT_FALSE(dry->waterRespawn);

    cProfile::Instance()->SetCurrentLevel(5, false);
    // Only the profile's level number has changed; building again makes the panel choose by it.
    // The button is then fetched from its slot anew, as the earlier pointer belongs to the build
    // before.
    panel->Build();
    UIBonusOnLevel* water = panel->buttons[0];
    EXPECT_EQ(water->chargeAnim.id, id("Icon_Up"));
    EXPECT_EQ(water->backAnim.id, id("Icon_Hammer"));
    EXPECT_EQ(water->baseAnim.id, id("Bonus_Worker"));
    EXPECT_TRUE(water->waterRespawn);
}

// ---- Layout keys at the integer limits ---------------------------------------------------------

class LayoutKeysAtLimits : public PanelScenario {
protected:
    // A layout file of its own for each value (the INI cache keeps files by name).
    std::string Write(const std::string& text)
    {
        // Counting up before use gives limits1.ini, limits2.ini and so on; the test below writes
        // three files for each of its four rows, so it ends at limits12.ini.
        const std::string file = "limits" + std::to_string(++files) + ".ini";
        work.Write(file, text);
        return file;
    }
    int files = 0;
};

TEST_F(LayoutKeysAtLimits, AreHeldInTheWindowRange)
{
    // Two rows lie at the ends of the 32-bit range and two just beyond the window range, so the
    // limiting is checked for ordinary overruns too.
    const struct {
        const char* value;
        int32_t read;
    } rows[] = {{"-2147483648", -32768}, {"-40000", -32768}, {"40000", 32767},
                {"2147483647", 32767}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const std::string v = row.value;

        Interface::UIBonusOnLevel button;
        button.Load(Write("[Button]\nradius=" + v + "\n").c_str(), "Button");
        EXPECT_EQ(button.radius, row.read);
        // The far corner of the window range, with the centre at -32763, gives the greatest
        // distance to the point tested below.
        button.m_x = button.m_y = -32768;
        button.m_xs = button.m_ys = 10;
        // Holds for the radius of -32768 as well, because the test works with its square,
        // 1073741824, against which the 5 px shift counts as just 25.
        EXPECT_TRUE(button.HitTest(button.CentreX(), button.CentreY())) << "a circle of 32768";
        // From -32763 to 32767 is 65530, whose square of 4294180900 is already more than a signed
        // 32-bit integer holds, before the other square is added.
        EXPECT_FALSE(button.HitTest(32767, 32767)) << "squares beyond the 32-bit range";

        Interface::UILevelStatistics statistics;
        statistics.SetIniName(Write("[Stars]\nstartX=" + v + "\nstartY=" + v + "\nx=" + v +
                                    "\ny=" + v + "\ndeltaX=" + v + "\n")
                                  .c_str());
        // A win with three stars, so that the star points read from the keys are put to use.
        Game::cLevelResult result;
        result.won = true;
        result.stars = 3;
        statistics.Layout(1, 1, "Ann", result, nullptr);
        // 200 updates of 25 ms make 5 seconds of flight. No position is compared here: the point
        // is that the sums run through with the extreme keys.
        for (int i = 0; i < 200; ++i)
            statistics.Update(25);
        ASSERT_TRUE(grBeginScene());
        statistics.Draw();
        grEndScene();

        Interface::UIResourceValue counter;
        counter.Load(Write("[Counter]\nnumberX=" + v + "\nnumberY=" + v + "\nimageX=" + v +
                           "\nimageY=" + v + "\n")
                         .c_str(),
                     "Counter");
        EXPECT_EQ(counter.numberX, row.read);
        EXPECT_EQ(counter.numberY, row.read);
        EXPECT_EQ(counter.imageX, row.read);
        EXPECT_EQ(counter.imageY, row.read);
        ASSERT_TRUE(grBeginScene());
        counter.Draw();
        grEndScene();
    }
}

} // namespace
