// Core::UIParticleWnd over a recording particle library: made by its type name, its effect from
// the "effect" key at the window's position, emitters that follow the window, Trigger's start
// and stops, and an effect that goes with the window.
#include "core/fx/cSimplePyro.h"
#include "core/fx/fxTestKit.h"
#include "core/ui/UIParticleWnd.h"
#include "core/ui/uiGameFactory.h"

#include <memory>

namespace {

using namespace fxtest;
using Core::UIParticleWnd;

// The layout has a section with an effect key and one without, so the same window type is driven
// in both conditions. The fake library lists two emitters, A and B, which is why the tests count
// two instances per effect.
class ParticleWndTest : public FxTest {
protected:
    void SetUp() override
    {
        FxTest::SetUp();
        EffectsIni("[main]\n[Fire]\nname=data/fx/fire.ptc\n");
        folder.Write("data/fx/fire.ptc", "bytes");
        // The layout opens with a UTF-8 byte order mark, so finding [Fire] also shows that the
        // mark is not read as part of the first section header.
        folder.Write("data/menu/p.ini", "\xEF\xBB\xBF"
                                        "[Fire]\ntype=particleWnd\nx=100\ny=50\neffect=Fire\n"
                                        "[Quiet]\ntype=particleWnd\nx=7\ny=8\n");
        fake.emitters = {"A", "B"};
        UseFakeLibrary(); // this test program has no module beside it: one box, then the fake
        boxes.clear();
    }
    // The window of the layout section, loaded.
    std::unique_ptr<UIParticleWnd> Window(const char* section)
    {
        std::unique_ptr<UIParticleWnd> wnd(
            dynamic_cast<UIParticleWnd*>(Core::CreateWidgetByType("particleWnd")));
        // ASSERT_NE needs a void function, so a failed cast is reported with EXPECT_NE and null is
        // returned.
        EXPECT_NE(wnd, nullptr);
        if (wnd)
            wnd->Load("data/menu/p.ini", section);
        return wnd;
    }
    cFakeInstance* Instance(UIParticleWnd& wnd, int i)
    {
        // The static cast holds because UseFakeLibrary ran in SetUp. The window must have an
        // effect, so this is for windows loaded from [Fire].
        return static_cast<cFakeInstance*>(wnd.GetEffect()->GetInstance(i));
    }
};

TEST_F(ParticleWndTest, FactoryMakesItByItsTypeName)
{
    // The second spelling shows that the lookup ignores case.
    for (const char* name : {"particleWnd", "PARTICLEWND"}) {
        std::unique_ptr<UIWnd> wnd(Core::CreateWidgetByType(name));
        auto* particle = dynamic_cast<UIParticleWnd*>(wnd.get());
        ASSERT_NE(particle, nullptr) << name;
        EXPECT_EQ(particle->GetEffect(), nullptr) << "nothing read before Load";
    }
}

TEST_F(ParticleWndTest, EffectKeyMakesTheEffectAtTheWindowsPosition)
{
    auto wnd = Window("Fire");
    ASSERT_NE(wnd->GetEffect(), nullptr);
    // One instance for each name in fake.emitters.
    EXPECT_EQ(wnd->GetEffect()->GetInstanceCount(), 2);
    EXPECT_EQ(wnd->GetEffect()->GetPosition().x, 100.0f);
    EXPECT_EQ(wnd->GetEffect()->GetPosition().y, 50.0f);
    EXPECT_TRUE(wnd->GetEffect()->IsStopped(true)) << "started by Trigger";

    auto quiet = Window("Quiet");
    EXPECT_EQ(quiet->GetEffect(), nullptr) << "no effect key: no effect";
    // Without an effect the calls still return 0 and the window's own behaviour goes on: MoveBy
    // takes x from 7 to 10.
    EXPECT_EQ(quiet->Trigger(1, 0, 0), 0);
    EXPECT_EQ(quiet->MoveBy(3, 4), 0);
    EXPECT_EQ(quiet->m_x, 10);
    EXPECT_EQ(quiet->Update(25), 0);
    EXPECT_EQ(quiet->Draw(), 0);
}

TEST_F(ParticleWndTest, MovedByTenItsEmittersMoveTenAndBirthsStayAtTheStoredPosition)
{
    auto wnd = Window("Fire");
    EXPECT_EQ(wnd->Trigger(1, 0, 0), 0);
    // Place receives the distance moved since Load, not a screen position: the window stands at
    // 100, 50 and the emitter gets 0, 0, 0.
    EXPECT_EQ(Instance(*wnd, 0)->Named("Place").back().values, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(wnd->MoveBy(10, 0), 0);
    EXPECT_EQ(wnd->m_x, 110);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Instance(*wnd, i)->Named("Place").back().values, (std::vector<float>{10, 0, 0}))
            << "emitter " << i;
    wnd->MoveBy(5, -3);
    // The moves add up from Load: 10 + 5 = 15 and 0 - 3 = -3.
    EXPECT_EQ(Instance(*wnd, 0)->Named("Place").back().values, (std::vector<float>{15, -3, 0}));
    wnd->Update(25);
    const auto simulate = Instance(*wnd, 0)->Named("Simulate");
    // One Update gives one Simulate per emitter. The window now stands at 115, 47, so births that
    // followed it would show other numbers than 100 and 50.
    ASSERT_EQ(simulate.size(), 1u);
    EXPECT_EQ(simulate[0].values[2], 100.0f) << "births at the position given at Load";
    EXPECT_EQ(simulate[0].values[3], 50.0f);
}

TEST_F(ParticleWndTest, TriggerStopsAtOnceOrLetsTheParticlesRunOut)
{
    auto wnd = Window("Fire");
    wnd->Trigger(1, 0, 0);
    EXPECT_EQ(wnd->GetEffect()->GetState(), FxManager::PyroState::Playing);
    wnd->Trigger(0, 1, 0);
    EXPECT_TRUE(wnd->GetEffect()->IsStopped(true)) << "Trigger(0, 1, 0): at once";

    // Starting again after an immediate stop gives a playing effect, which the gentle stop below
    // needs.
    wnd->Trigger(1, 0, 0);
    wnd->Trigger(0, 0, 0);
    EXPECT_EQ(wnd->GetEffect()->GetState(), FxManager::PyroState::Stopping)
        << "Trigger(0, 0, 0): the particles run out";
    wnd->Update(1000);
    EXPECT_EQ(Instance(*wnd, 0)->Named("Simulate").back().values[5], 0.0f) << "no new births";
    // Setting alive to 0 by hand plays the part of the last particles dying. Until then the effect
    // has to stay in Stopping.
    for (int i = 0; i < 2; ++i)
        Instance(*wnd, i)->alive = 0;
    // The end is checked after two updates, so the test does not fix which of them stops the
    // effect.
    wnd->Update(1000);
    wnd->Update(1000);
    EXPECT_TRUE(wnd->GetEffect()->IsStopped(true)) << "ran out";
}

TEST_F(ParticleWndTest, UpdateAndDrawRunTheEffectHiddenOrNot)
{
    auto wnd = Window("Fire");
    wnd->Trigger(1, 0, 0);
    wnd->SetHidden(true);
    EXPECT_EQ(wnd->Draw(), 0);
    EXPECT_EQ(Instance(*wnd, 0)->Named("Render").size(), 1u) << "Draw renders without a hidden test";
    wnd->Update(25);
    EXPECT_EQ(Instance(*wnd, 1)->Named("Simulate").size(), 1u);
    EXPECT_EQ(wnd->m_time, 0) << "the window's own clock stops while hidden";
    wnd->SetHidden(false);
    wnd->Update(25);
    // 25 and not 50: the update made while hidden is not caught up later.
    EXPECT_EQ(wnd->m_time, 25);
}

TEST_F(ParticleWndTest, EffectGoesWithTheWindow)
{
    auto wnd = Window("Fire");
    // The count is checked first, because an empty list after the reset would also pass if no
    // instance had ever been made.
    ASSERT_EQ(fake.instances.size(), 2u);
    wnd.reset();
    EXPECT_EQ(fake.destroyed, 2);
    EXPECT_TRUE(fake.instances.empty());
}

} // namespace
