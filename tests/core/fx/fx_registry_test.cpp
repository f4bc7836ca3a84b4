// The effect registry: sections of the effects file in file order, exact name search over the
// byte-ordered index, file paths standing for effect names, files loaded once.
#include "core/fx/cSimplePyro.h"
#include "engine/base/logMessage.h"
#include "fxTestKit.h"

namespace {

using namespace fxtest;
using namespace FxManager;

// Checks how effect names and file paths lead to registry entries, and how an entry's particle
// file is loaded, kept and replaced. Each test starts from the effects file written in SetUp, of
// which just two sections are registered: Zeta as entry 0 and Alpha as entry 1. Entries keep the
// order in which they were added, while a separate index sorted by name serves the searches. The
// tests that count loads put a fake library in place of the real module. The registry is filled on
// first use, so most tests never call LoadPyroEffects themselves.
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
    // Loading prints the file path of each registered section, so the captured text shows both the
    // order and what was skipped: Main, NoFile without a name key and Empty with a blank one.
    LoadPyroEffects();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "data/fx/z.ptc\ndata/fx/a.ptc\n");
    EXPECT_STREQ(GetPyroEffectsIni(), "data/fx/pyroeffects.ini");
    ASSERT_EQ(GetParticleDescCount(), 2);
    EXPECT_STREQ(GetParticleDesc(0)->m_name, "Zeta");
    EXPECT_STREQ(GetParticleDesc(0)->m_file, "data/fx/z.ptc");
    EXPECT_STREQ(GetParticleDesc(1)->m_name, "Alpha");
    EXPECT_EQ(GetParticleDesc(1)->m_loadedFile, nullptr) << "read on first use";
    EXPECT_EQ(FindParticleDesc("Alpha", false), 1);
    EXPECT_EQ(FindParticleDesc("Zeta", false), 0);
    // These cover a wrong case, a section that was skipped, the empty name and a mere prefix: the
    // search wants the whole name, byte for byte.
    for (const char* absent : {"alpha", "ZETA", "NoFile", "Empty", "Main", "", "Alph"})
        EXPECT_EQ(FindParticleDesc(absent, false), -1) << absent;
    EXPECT_EQ(FindParticleDesc(nullptr, false), -1);
    // A null path is not registered even when searching by file; the count of 2 below would show
    // it.
    EXPECT_EQ(FindParticleDesc(nullptr, true), -1);
    LoadPyroEffects();
    EXPECT_EQ(GetParticleDescCount(), 2) << "read once";
}

TEST_F(FxRegistryTest, NameIndexKeepsByteOrderWithTheNewerOfEqualNamesFirst)
{
    EXPECT_EQ(AddParticleDesc(nullptr, "x"), -1);
    EXPECT_EQ(AddParticleDesc("", "x"), -1);
    // Index 2 proves that the effects file was read before this entry was added, although the test
    // never asked for it.
    const int lower = AddParticleDesc("b", "1"); // the effects file comes first (indexes 0, 1)
    EXPECT_EQ(lower, 2);
    const int upper = AddParticleDesc("B", "2");
    // Both entries named b stay in the registry. The name index now runs Alpha (1), B (3), Zeta
    // (0), b (4), b (2), and a search returns the first of the equals, 4.
    const int again = AddParticleDesc("b", "3");
    const int tilde = AddParticleDesc("~", "4");
    EXPECT_EQ(FindParticleDesc("b", false), again);
    EXPECT_EQ(FindParticleDesc("B", false), upper);
    EXPECT_EQ(FindParticleDesc("~", false), tilde);
    EXPECT_EQ(FindParticleDesc("Alpha", false), 1);
    // "a" would sort between Zeta and b, so this is a miss in the middle of the index rather than
    // at an end.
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
    // The path serves as the new entry's name as well, so the plain name search finds it from now
    // on.
    EXPECT_EQ(FindParticleDesc("data/fx/A.ptc", false), 2);
    EXPECT_EQ(FindParticleDesc("data/fx/A.ptc", true), 2);
}

TEST_F(FxRegistryTest, ParticleFileIsReadOnceThroughTheLibrary)
{
    // The content is arbitrary because the fake library stands in for the parser; only the real
    // module needs a well-formed file.
    folder.Write("data/fx/a.ptc", "bytes");
    UseFakeLibrary();
    IParticleFile* file = GetParticleFile("Alpha");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(fake.loads, 1);
    EXPECT_EQ(fake.files[0]->finished, 1) << "finish loading after a load";
    EXPECT_EQ(GetParticleFile("Alpha"), file);
    // The path leads to the entry already registered as Alpha, so the same object comes back and
    // the load count stays at 1.
    EXPECT_EQ(GetParticleFile("data/fx/a.ptc"), file) << "a file path for an effect name";
    EXPECT_EQ(fake.loads, 1);

    // Load replaces the file without asking whether one is held, so a pointer obtained earlier
    // must not be used after it.
    GetParticleDesc(1)->Load(); // again: the old file goes first
    EXPECT_EQ(fake.files[0]->unloaded, 1);
    EXPECT_EQ(fake.files[0]->released, 1);
    EXPECT_EQ(GetParticleDesc(1)->m_loadedFile, fake.files[1]);

    fake.refuse = true;
    EXPECT_EQ(GetParticleFile("data/fx/other.ptc"), nullptr);
    EXPECT_EQ(GetParticleFile(""), nullptr);
    EXPECT_EQ(GetParticleFile(nullptr), nullptr);
}

TEST_F(FxRegistryTest, FileThatCannotBeReadIsTriedOnceAndLoggedOnce)
{
    UseFakeLibrary();
    logSetLevel(0);
    ::testing::internal::CaptureStdout();
    // Three rounds ask for two files each, six requests in all, yet only the first round reaches
    // the library: a failed entry is remembered through m_loadFailed.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GetParticleFile("Zeta"), nullptr) << "z.ptc is not there";
        cSimplePyro unknown("NoSuchEffect"); // an unknown name: a file path never read
        EXPECT_EQ(unknown.GetInstanceCount(), 0);
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Put back at once, so that level 0 does not carry over into later tests.
    logSetLevel(kLogLevelUnread);
    EXPECT_EQ(fake.loads, 2) << "each file tried once";
    EXPECT_EQ(out, "particle effect Zeta: data/fx/z.ptc could not be read; the effect stays "
                   "silent\nparticle effect NoSuchEffect: NoSuchEffect could not be read; the "
                   "effect stays silent\n");
    EXPECT_TRUE(GetParticleDesc(0)->m_loadFailed);
    EXPECT_EQ(GetParticleDescCount(), 3) << "the unknown name registered once";

    // The file's appearance changes nothing by itself, since the entry is still marked as failed;
    // the explicit Load gets past the mark and a success clears it.
    folder.Write("data/fx/z.ptc", "bytes");
    GetParticleDesc(0)->Load(); // an explicit load tries again
    EXPECT_NE(GetParticleFile("Zeta"), nullptr);
    EXPECT_FALSE(GetParticleDesc(0)->m_loadFailed);
}

TEST_F(FxRegistryTest, RegistryFromTheSpecExampleAndItsNameIndex)
{
    // Here [main] is in lower case and names a file, yet it is left out like [Main] in SetUp, so
    // the section is skipped in either spelling. [c] is left out for having no file.
    EffectsIni("[b]\nname=data/fx/b.ptc\n[a]\nname=data/fx/a.ptc\n[main]\nname=data/fx/m.ptc\n"
               "[c]\nstartTimeout=1\n");
    ResetPyroEffects();
    EXPECT_STREQ(GetPyroEffectsIni(), "");
    // Loaded ini files are dropped as well, so the next load takes the text written above and not
    // a copy of the one from SetUp.
    iniFreeAll();
    ::testing::internal::CaptureStdout();
    LoadPyroEffects();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "data/fx/b.ptc\ndata/fx/a.ptc\n");
    ASSERT_EQ(GetParticleDescCount(), 2);
    EXPECT_EQ(GetParticleDescInNameOrder(0), 1) << "a";
    EXPECT_EQ(GetParticleDescInNameOrder(1), 0) << "b";
    EXPECT_EQ(GetParticleDescInNameOrder(2), -1);
    // The new entry has index 2 and the name order becomes a (2), a (1), b (0). The path added
    // below takes index 3, which makes four.
    const int second = AddParticleDesc("a", "data/fx/a2.ptc");
    EXPECT_EQ(GetParticleDescInNameOrder(0), second) << "before the first a";
    EXPECT_EQ(GetParticleDescInNameOrder(1), 1);
    EXPECT_EQ(FindParticleDesc("A", false), -1);
    const int byFile = FindParticleDesc("data/fx/new.ptc", true);
    EXPECT_EQ(FindParticleDesc("data/fx/new.ptc", true), byFile) << "registered once";
    EXPECT_EQ(FindParticleDesc("data/fx/new.ptc", false), byFile) << "and found by name";
    EXPECT_EQ(GetParticleDescCount(), 4);
}

TEST_F(FxRegistryTest, NameIndexStaysInByteOrderAcrossManyInsertions)
{
    ResetPyroEffects();
    ::testing::internal::CaptureStdout();
    LoadPyroEffects();
    ::testing::internal::GetCapturedStdout();
    std::vector<std::string> names;
    // A fixed seed gives the same names on every run. Unsigned arithmetic wraps by definition, so
    // the sequence does not depend on the platform.
    uint32_t state = 7;
    for (int i = 0; i < 300; ++i) { // past the first capacity of 100; repeats included
        state = state * 214013u + 2531011u;
        // A letter from A to h and a digit from 0 to 6 allow 280 names, so 300 insertions must
        // contain repeats.
        names.push_back(std::string(1, char('A' + (state >> 16) % 40)) +
                        std::to_string((state >> 8) % 7));
        const int index = AddParticleDesc(names.back().c_str(), "f");
        // The two entries of the effects file hold 0 and 1, hence the offset of 2.
        ASSERT_EQ(index, i + 2);
        ASSERT_GE(FindParticleDesc(names.back().c_str(), false), 0) << names.back();
        EXPECT_STREQ(GetParticleDesc(FindParticleDesc(names.back().c_str(), false))->m_name,
                     names.back().c_str());
    }
    const int count = GetParticleDescCount();
    for (int i = 1; i < count; ++i) {
        const char* before = GetParticleDesc(GetParticleDescInNameOrder(i - 1))->m_name;
        const char* here = GetParticleDesc(GetParticleDescInNameOrder(i))->m_name;
        // Equal neighbours are allowed because repeated names each keep their own entry.
        ASSERT_LE(std::strcmp(before, here), 0) << i;
    }
    // The misses fall before the first name, between names and after the last: "@" is the byte
    // just below A, and Z9 has a digit that is never generated.
    for (const char* absent : {"", "@", "A", "Z9", "zz", "\x7f"})
        EXPECT_EQ(FindParticleDesc(absent, false), -1) << absent;
}

TEST_F(FxRegistryTest, WithTheModuleADemoStyleFileLoads)
{
    Particles("data/fx/a.ptc", {dotEmitter("Dot"), dotEmitter("Second")});
    IParticleFile* file = GetParticleFile("Alpha");
    ASSERT_NE(file, nullptr) << "the module beside the program reads the file";
    ASSERT_EQ(file->GetEmitterCount(), 2);
    EXPECT_STREQ(file->GetEmitter(1)->GetName(), "Second");
    // Refusal shows as a null file, with no message box for the player.
    folder.Write("data/fx/z.ptc", "BPFX broken");
    EXPECT_EQ(GetParticleFile("Zeta"), nullptr) << "a damaged file is refused";
    EXPECT_TRUE(boxes.empty());
}

} // namespace
