// The effect registry: sections of the effects file in file order, exact name search over the
// byte-ordered index, file paths standing for effect names, files loaded once.
#include "fxTestKit.h"

namespace {

using namespace fxtest;
using namespace FxManager;

class FxRegistryTest : public FxTest {
protected:
    void SetUp() override
    {
        FxTest::SetUp();
        EffectsIni("[Main]\nname=data/fx/main.ptc\n"
                   "[Zeta]\nname=data/fx/z.ptc\n"
                   "[NoFile]\nstartTimeout=5\n"
                   "[Empty]\nname=\n"
                   "[Alpha]\nname=data/fx/a.ptc\n");
    }
};

TEST_F(FxRegistryTest, EffectsFileRegistersNamedSectionsInFileOrder)
{
    ::testing::internal::CaptureStdout();
    LoadPyroEffects();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\ndata/fx/z.ptc\n\ndata/fx/a.ptc\n");
    EXPECT_STREQ(GetPyroEffectsIni(), "data/fx/pyroeffects.ini");
    ASSERT_EQ(GetParticleDescCount(), 2);
    EXPECT_STREQ(GetParticleDesc(0)->m_name, "Zeta");
    EXPECT_STREQ(GetParticleDesc(0)->m_file, "data/fx/z.ptc");
    EXPECT_STREQ(GetParticleDesc(1)->m_name, "Alpha");
    EXPECT_EQ(GetParticleDesc(1)->m_loadedFile, nullptr) << "read on first use";
    EXPECT_EQ(FindParticleDesc("Alpha", false), 1);
    EXPECT_EQ(FindParticleDesc("Zeta", false), 0);
    for (const char* absent : {"alpha", "ZETA", "NoFile", "Empty", "Main", "", "Alph"})
        EXPECT_EQ(FindParticleDesc(absent, false), -1) << absent;
    EXPECT_EQ(FindParticleDesc(nullptr, false), -1);
    EXPECT_EQ(FindParticleDesc(nullptr, true), -1);
    LoadPyroEffects();
    EXPECT_EQ(GetParticleDescCount(), 2) << "read once";
}

TEST_F(FxRegistryTest, NameIndexKeepsByteOrderWithTheNewerOfEqualNamesFirst)
{
    EXPECT_EQ(AddParticleDesc(nullptr, "x"), -1);
    EXPECT_EQ(AddParticleDesc("", "x"), -1);
    const int lower = AddParticleDesc("b", "1"); // the effects file comes first (indexes 0, 1)
    EXPECT_EQ(lower, 2);
    const int upper = AddParticleDesc("B", "2");
    const int again = AddParticleDesc("b", "3");
    const int tilde = AddParticleDesc("~", "4");
    EXPECT_EQ(FindParticleDesc("b", false), again);
    EXPECT_EQ(FindParticleDesc("B", false), upper);
    EXPECT_EQ(FindParticleDesc("~", false), tilde);
    EXPECT_EQ(FindParticleDesc("Alpha", false), 1);
    EXPECT_EQ(FindParticleDesc("a", false), -1);
    EXPECT_STREQ(GetParticleDesc(again)->m_file, "3");
}

TEST_F(FxRegistryTest, FileSearchFindsAPathOrRegistersItUnderItself)
{
    EXPECT_EQ(FindParticleDesc("data/fx/a.ptc", true), 1);
    EXPECT_EQ(FindParticleDesc("data/fx/A.ptc", true), 2) << "exact bytes: a new entry";
    EXPECT_EQ(GetParticleDescCount(), 3);
    EXPECT_STREQ(GetParticleDesc(2)->m_name, "data/fx/A.ptc");
    EXPECT_STREQ(GetParticleDesc(2)->m_file, "data/fx/A.ptc");
    EXPECT_EQ(FindParticleDesc("data/fx/A.ptc", false), 2);
    EXPECT_EQ(FindParticleDesc("data/fx/A.ptc", true), 2);
}

TEST_F(FxRegistryTest, ParticleFileIsReadOnceThroughTheLibrary)
{
    folder.Write("data/fx/a.ptc", "bytes");
    UseFakeLibrary();
    IParticleFile* file = GetParticleFile("Alpha");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(fake.loads, 1);
    EXPECT_EQ(fake.files[0]->finished, 1) << "finish loading after a load";
    EXPECT_EQ(GetParticleFile("Alpha"), file);
    EXPECT_EQ(GetParticleFile("data/fx/a.ptc"), file) << "a file path for an effect name";
    EXPECT_EQ(fake.loads, 1);

    EXPECT_EQ(GetParticleFile("Zeta"), nullptr) << "z.ptc is not there";
    EXPECT_EQ(GetParticleFile("Zeta"), nullptr);
    EXPECT_EQ(fake.loads, 3) << "a file that could not be read is tried again";

    GetParticleDesc(1)->Load(); // again: the old file goes first
    EXPECT_EQ(fake.files[0]->unloaded, 1);
    EXPECT_EQ(fake.files[0]->released, 1);
    EXPECT_EQ(GetParticleDesc(1)->m_loadedFile, fake.files[1]);

    fake.refuse = true;
    EXPECT_EQ(GetParticleFile("data/fx/other.ptc"), nullptr);
    EXPECT_EQ(GetParticleFile(""), nullptr);
    EXPECT_EQ(GetParticleFile(nullptr), nullptr);
}

TEST_F(FxRegistryTest, WithTheModuleADemoStyleFileLoads)
{
    Particles("data/fx/a.ptc", {dotEmitter("Dot"), dotEmitter("Second")});
    IParticleFile* file = GetParticleFile("Alpha");
    ASSERT_NE(file, nullptr) << "the module beside the program reads the file";
    ASSERT_EQ(file->GetEmitterCount(), 2);
    EXPECT_STREQ(file->GetEmitter(1)->GetName(), "Second");
    folder.Write("data/fx/z.ptc", "BPFX broken");
    EXPECT_EQ(GetParticleFile("Zeta"), nullptr) << "a damaged file is refused";
    EXPECT_TRUE(boxes.empty());
}

} // namespace
