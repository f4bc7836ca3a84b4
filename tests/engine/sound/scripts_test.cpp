// Sounds scripts: keys and their defaults, warnings, variants, copies per play, unloading.
#include "engine/config/iniApi.h"
#include "platform/os/osMessageBox.h"
#include "soundLibKit.h"

namespace {

// Fixture for script tests: a script is written as t.ini, loaded into the sound library of
// SoundLibTest, and the resulting sounds are looked up by section name. Message boxes are captured
// in boxes, so warnings can be compared as text.
class ScriptTest : public SoundLibTest {
protected:
    void SetUp() override
    {
        SoundLibTest::SetUp();
        // Without the hook a warning would go to a real message box. The lambda holds this, so
        // TearDown has to remove it before the fixture dies.
        osSetMessageBoxHook([this](const std::string& text, const std::string& caption, unsigned) {
            boxes.push_back(caption + ": " + text);
            return OS_IDOK;
        });
        // Each file is 4410 samples at 44100 Hz, 0.1 s, with the constant value 1000, so sounds
        // mixed together can be counted from the output level.
        for (const char* f : {"m.wav", "s.wav", "n.wav", "a.wav", "b.wav", "c.wav"})
            WriteWav(f, std::vector<int16_t>(4410, 1000));
    }
    void TearDown() override
    {
        osSetMessageBoxHook(nullptr);
        iniFreeAll();
        SoundLibTest::TearDown();
    }

    // The text is preceded by the UTF-8 byte order mark, so each script here also needs the parser
    // to skip it before the first section header.
    void Script(const std::string& text) { folder.Write("t.ini", "\xEF\xBB\xBF" + text); }

    std::vector<std::string> boxes;
};

// Three sections differ in which file keys they have: music wins over sound, and sound over name.
// [main] supplies every key a section leaves out, and a key in the section wins even when its
// value is 0, as with mode=0 in [two] and loop=0 in [one].
TEST_F(ScriptTest, FileKeysAndDefaultsFromMain)
{
    Script(
        "[main]\nmode=1\nloop=1\nmaxvolume=0.5\nminvolume=0.1\npan=0.3\nmaxfrq=2\nminfrq=0.5\nr=3\n"
        "[all]\nmusic=m.wav\nsound=s.wav\nname=n.wav\n"
        "[two]\nsound=s.wav\nname=n.wav\nmode=0\nmaxvolume=0.8\n"
        "[one]\nname=n.wav\nloop=0\nonce=1\nr=-2\nmaxfrq=0\n");
    sndLoadScript("t.ini");
    EXPECT_EQ(sndFindSound("main"), nullptr); // defaults only
    sSound* all = sndFindSound("all");
    sSound* two = sndFindSound("TWO");
    sSound* one = sndFindSound("one");
    ASSERT_TRUE(all && two && one);
    EXPECT_STREQ(all->variants[0].fileName, "m.wav");
    EXPECT_STREQ(two->variants[0].fileName, "s.wav");
    EXPECT_STREQ(one->variants[0].fileName, "n.wav");

    EXPECT_EQ(all->Kind(), SND_KIND_MUSIC);
    EXPECT_TRUE(all->flags & SND_FLAG_LOOP);
    EXPECT_FALSE(all->flags & SND_FLAG_ONCE);
    const sSoundVariant& v = all->variants[0];
    EXPECT_FLOAT_EQ(v.maxVolume, 0.5f);
    EXPECT_FLOAT_EQ(v.minVolume, 0.1f);
    EXPECT_FLOAT_EQ(v.panFactor, 0.3f);
    EXPECT_FLOAT_EQ(v.maxFrequency, 2.0f);
    EXPECT_FLOAT_EQ(v.minFrequency, 0.5f);
    // The radius is kept squared: r=3 gives 9, and r=-2 in [one] gives 4, so the sign is lost.
    EXPECT_EQ(v.radius, 9);
    EXPECT_NE(v.reader, nullptr); // music: streamed

    EXPECT_EQ(two->Kind(), SND_KIND_SOUND);
    EXPECT_FLOAT_EQ(two->variants[0].maxVolume, 0.8f);
    EXPECT_FLOAT_EQ(two->variants[0].minVolume, 0.1f);
    EXPECT_NE(two->variants[0].buffer, nullptr);
    EXPECT_EQ(two->variants[0].reader, nullptr); // a small sound: static

    EXPECT_FALSE(one->flags & SND_FLAG_LOOP);
    EXPECT_TRUE(one->flags & SND_FLAG_ONCE);
    EXPECT_EQ(one->variants[0].radius, 4);
    EXPECT_FLOAT_EQ(one->variants[0].maxFrequency, 1.0f); // maxfrq 0: both 1
    EXPECT_FLOAT_EQ(one->variants[0].minFrequency, 1.0f);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ScriptTest, PanAndMaxVolumeAboveOneWarnOnceAndClamp)
{
    Script("[main]\n[loud]\nsound=a.wav\npan=1.5\nmaxvolume=2\n");
    sndLoadScript("t.ini");
    sSound* loud = sndFindSound("loud");
    ASSERT_NE(loud, nullptr);
    EXPECT_FLOAT_EQ(loud->variants[0].panFactor, 1.0f);
    EXPECT_FLOAT_EQ(loud->variants[0].maxVolume, 1.0f);
    const std::vector<std::string> expected = {"Warning: Sounds script: pan>1",
                                               "Warning: Sounds script: maxVolume>1"};
    // Comparing the whole list fixes the number of warnings, their wording and their order, pan
    // before volume.
    EXPECT_EQ(boxes, expected);
    sSound* copy = sndGetSound("loud", SND_KIND_SOUND); // copies warn no more
    EXPECT_FLOAT_EQ(copy->variants[0].panFactor, 1.0f);
    EXPECT_EQ(boxes.size(), 2u);
}

// nameN and eventN name other sections, whose file and settings become variant N. [A], [B] and [C]
// stand after the sections that refer to them, so a reference may point forward in the script.
TEST_F(ScriptTest, VariantSections)
{
    Script("[main]\n"
           "[pick]\nname0=A\nevent0=B\nname1=C\n"
           "[many]\nname0=A\nname1=B\nname2=C\nname3=A\nname4=B\nname5=C\nname6=A\nname7=B\n"
           "name8=C\nname9=A\n"
           "[gap]\nname0=A\nname2=B\n"
           "[none]\n"
           "[A]\nsound=a.wav\n[B]\nsound=b.wav\nmaxvolume=0.7\n[C]\nsound=c.wav\npan=-0.5\n");
    sndLoadScript("t.ini");
    sSound* pick = sndFindSound("pick");
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->VariantCount(), 2);
    EXPECT_STREQ(pick->variants[0].fileName, "b.wav"); // event0 beats name0
    EXPECT_FLOAT_EQ(pick->variants[0].maxVolume, 0.7f);
    EXPECT_STREQ(pick->variants[1].fileName, "c.wav");
    EXPECT_FLOAT_EQ(pick->variants[1].panFactor, -0.5f);
    EXPECT_LT(pick->VariantIndex(), 2);

    EXPECT_EQ(sndFindSound("many")->VariantCount(), 8); // eight at most
    EXPECT_EQ(sndFindSound("gap")->VariantCount(), 1);  // the list ends at the first gap
    // A section without any file still becomes a sound with one variant. Starting it must do
    // nothing rather than fail.
    sSound* none = sndFindSound("none");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->VariantCount(), 1);
    sndStart(none, 0);
    EXPECT_FALSE(sndIsPlaying(none));

    // Copies choose their variant: over many plays both turn up.
    int seen[2] = {0, 0};
    for (int i = 0; i < 40; ++i) {
        sSound* s = sndGetSound("pick", SND_KIND_SOUND);
        ++seen[s->VariantIndex()];
        // Freeing each copy at once keeps the list from growing by 40 sounds.
        sndFreeSound(s);
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST_F(ScriptTest, CopiesPerPlayAndOnceSounds)
{
    Script("[main]\n[tick]\nsound=a.wav\n[solo]\nsound=b.wav\nonce=1\n");
    sndLoadScript("t.ini");
    sSound* a = sndPlay("tick", SND_KIND_SOUND);
    sSound* b = sndPlay("tick", SND_KIND_SOUND);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isCopy && b->isCopy);
    EXPECT_TRUE(sndIsPlaying(a) && sndIsPlaying(b));
    // Each copy contributes 1000, so 2000 shows that the second play neither replaced nor
    // restarted the first.
    EXPECT_EQ(Render(10)[0], 2000); // both at once

    sSound* solo = sndFindSound("solo");
    // A once sound is played through its template instead of a copy. That is why a second play can
    // be refused with null, and why the AUTO flag, which marks sounds to be freed when finished,
    // must stay off.
    EXPECT_EQ(sndPlay("solo", SND_KIND_SOUND), solo); // the sound itself
    EXPECT_FALSE(solo->flags & SND_FLAG_AUTO);
    // Moves the cursor off the start; at 0 a restart would leave the same position and go
    // unnoticed.
    Render(100);
    uint32_t cursor = 0;
    solo->Current()->buffer->GetCurrentPosition(&cursor, nullptr);
    EXPECT_EQ(sndPlay("solo", SND_KIND_SOUND), nullptr); // refused while it plays
    uint32_t still = 0;
    solo->Current()->buffer->GetCurrentPosition(&still, nullptr);
    EXPECT_EQ(still, cursor); // not restarted
    // With the 100 frames before, this passes the end of the 4410-frame file. The sound has then
    // stopped by itself and may be played again.
    Render(4410);
    EXPECT_EQ(sndPlay("solo", SND_KIND_SOUND), solo);
}

// Both sections use one file, spelled in different case. Sounds are told apart by section name, so
// the second is a template with its own volume, not a copy of the first.
TEST_F(ScriptTest, SectionsSharingAFileAreSoundsOfTheirOwn)
{
    Script("[main]\n[first]\nsound=a.wav\n[second]\nsound=A.WAV\nmaxvolume=0.5\n");
    sndLoadScript("t.ini");
    sSound* first = sndFindSound("first");
    sSound* second = sndFindSound("second");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_FALSE(second->isCopy);
    EXPECT_FLOAT_EQ(second->variants[0].maxVolume, 0.5f);
    EXPECT_NE(sndPlay("second", SND_KIND_SOUND), nullptr);
}

// Unloading must stop copies wherever they stand in the list. The filler holds the first slot
// while the template is added; once freed, that slot goes to the copy, which then precedes its
// template.
TEST_F(ScriptTest, UnloadFreesTemplatesAndStopsTheirCopies)
{
    Script("[main]\n[tick]\nsound=a.wav\nloop=1\n");
    sSound* filler = sndGetSound("b.wav", SND_KIND_SOUND); // takes the first slot
    sndLoadScript("t.ini");
    sndFreeSound(filler); // the first slot is free again
    sSound* copy = sndGetSound("tick", SND_KIND_SOUND);
    sndStart(copy, 1);
    ASSERT_EQ(sndLib().list[0], copy); // the copy stands before its template
    sndUnloadScript("t.ini");
    EXPECT_EQ(sndFindSound("tick"), nullptr); // the template is gone
    // The copy is stopped but not freed, since the caller still holds its pointer. It stays listed
    // until it is released and a later play clears it away, which leaves just the newly played
    // a.wav.
    ASSERT_TRUE(sndIsListed(copy));
    EXPECT_FALSE(sndIsPlaying(copy));
    EXPECT_EQ(sndGetSound("tick", SND_KIND_SOUND), nullptr);
    sndRelease(copy);
    sndPlay("a.wav", SND_KIND_SOUND); // frees finished automatic sounds
    EXPECT_EQ(ListedCount(), 1);
}

} // namespace
