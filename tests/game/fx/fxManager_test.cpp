// The effects layer's start-up: the registry read afresh, the fireworks loaded from their
// section, the task flares made.
#include "gameFxKit.h"

namespace {

using namespace gamefxtest;

// Runs the start-up of the effects layer and looks at the globals it leaves behind: the particle
// registry, the fireworks show and the task flares. One test gives it a full fireworks section,
// the other none. The fixture deletes both global effects afterwards, so each test starts without
// them.
class FxManagerTest : public GameFxTest {};

TEST_F(FxManagerTest, InitReadsTheRegistryAgainAndMakesBothEffectSets)
{
    // The text starts with a UTF-8 byte order mark, and the section right behind it must still be
    // found. The bracket also ends the last hex escape; a hex digit there would be read as part of
    // it.
    folder.Write("data/fx/effects.ini", "\xEF\xBB\xBF[fireWorks]\nboundX=100\nboundY=120\n"
                                        "rocketsCount=6\niterationsCount=3\ndelay=0.4\n");
    // An entry that is in neither effects file, to show that Init empties the registry before
    // filling it.
    ASSERT_GE(FxManager::AddParticleDesc("Extra", "data/fx/x.ptc"), 0);
    ::testing::internal::CaptureStdout();
    FxManager::Init();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "data/fx/particles/firework.ptc\ndata/fx/particles/flare.ptc\n");
    EXPECT_EQ(FxManager::GetParticleDescCount(), 2);
    EXPECT_EQ(FxManager::FindParticleDesc("Extra", false), -1) << "the registry was emptied";
    ASSERT_NE(FxManager::gFireWorks, nullptr);
    EXPECT_EQ(FxManager::gFireWorks->GetRocketCount(), 6);
    EXPECT_EQ(FxManager::gFireWorks->GetState(), FxManager::FireWorksState::Idle);
    ASSERT_NE(FxManager::gTaskEffect, nullptr);
    for (FxManager::cBezierPyro* flare : FxManager::gTaskEffect->m_flares) {
        ASSERT_NE(flare, nullptr);
        EXPECT_EQ(flare->GetInstanceCount(), 1);
    }
    FxManager::gFireWorks->Start();
    EXPECT_TRUE(FxManager::gFireWorks->IsRunning());
}

TEST_F(FxManagerTest, MissingEffectsFileGivesAnEmptyShow)
{
    ::testing::internal::CaptureStdout();
    FxManager::Init();
    ::testing::internal::GetCapturedStdout();
    ASSERT_NE(FxManager::gFireWorks, nullptr);
    EXPECT_EQ(FxManager::gFireWorks->GetRocketCount(), 0);
    FxManager::gFireWorks->Start();
    // The first update already ends the show; the other three check that it stays idle.
    for (int step = 0; step < 4; ++step)
        FxManager::gFireWorks->Update(0.025f);
    EXPECT_EQ(FxManager::gFireWorks->GetState(), FxManager::FireWorksState::Idle)
        << "delay 0: ends at the first update";
}

} // namespace
