// Deep copies, instantiation with random variation and its reset, and sound keys.
#include "anmNodeKit.h"
#include "anmTestKit.h"

#include "engine/base/strText.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"
#include "engine/sound/soundFiles.h"
#include "platform/os/osClock.h"

namespace {

using namespace anmtest;

// The generator's states after state 0: x 214013 + 2531011 (mod 2^32), draws (state >> 16) & 0x7FFF.
std::vector<int> Draws(uint32_t state, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic supplies the wrap at 2^32. From state 0 the next state is 2531011,
        // and 2531011 >> 16 gives the draw 38.
        state = state * 214013u + 2531011u;
        out.push_back(int((state >> 16) & 0x7FFF));
    }
    return out;
}

// Spreads a draw of 0 to 32767 over value - amplitude up to just below value + amplitude: 0 gives
// the lower end and 16384 gives value itself. For value 10, amplitude 2 and draw 38 it is 10 +
// 0.0046 - 2 = 8.0046.
float Varied(float value, float amplitude, int r)
{
    return value + static_cast<float>(r) * 2.0f * amplitude / 32768.0f - amplitude;
}

std::vector<std::string> Names(const gArray<N_Animation*>& nodes)
{
    std::vector<std::string> out;
    // A null name must not reach the std::string constructor, so unnamed nodes get a placeholder.
    for (const N_Animation* node : nodes)
        out.push_back(node->m_name ? node->m_name : "(none)");
    return out;
}

TEST(AnmCopies, CopiesAreNumberedFromTheNodesCounter)
{
    N_Animation node("petal", 0);
    node.m_copyCount = 2;
    int state = 0;
    // The caller's state pointer is returned as it was given. The two copies use up the numbers 0
    // and 1, which leaves the counter at 2.
    EXPECT_EQ(node.Instantiate(&state), &state);
    EXPECT_EQ(Names(node.m_copies), (std::vector<std::string>{"Object0", "Object1"}));
    EXPECT_EQ(node.m_copyNameCounter, 2);
    for (const N_Animation* copy : node.m_copies) {
        EXPECT_EQ(copy->m_copyCount, 0) << "copies carry no copy count";
        EXPECT_EQ(copy->m_parent, nullptr);
        EXPECT_EQ(copy->m_instantiated, 1);
    }

    N_Animation counted("c", 0);
    counted.m_copyNameCounter = 3;
    // The first argument is a floor for the number and the third asks for a numbered name. The
    // counter 3 is below the floor 5, so it is raised to 5 + 1 = 6, used for the name and then
    // moved on to 7.
    std::unique_ptr<N_Animation> copy(counted.Clone(5, 0, 1));
    EXPECT_STREQ(copy->m_name, "Object6");
    EXPECT_EQ(counted.m_copyNameCounter, 7);
    std::unique_ptr<N_Animation> named(counted.Clone(0, 0, 0));
    EXPECT_STREQ(named->m_name, "c") << "the name copied";
    EXPECT_EQ(counted.m_copyNameCounter, 8) << "the counter runs either way";
}

TEST(AnmCopies, ADeepCopyTakesTheListedFieldsKeysChildrenSymbolAndTracks)
{
    N_Animation node("n", 1);
    node.m_textAlignX = 1;
    node.m_textAlignY = -1;
    node.m_normalBlend = 0;
    node.m_visible = 0;
    node.m_kind = 1;
    node.m_loop = 1;
    node.m_loopPeriod = 2.5f;
    node.m_frameCount = 3;
    node.m_textStart = 0.5f;
    node.m_charDelay = 0.25f;
    node.m_absoluteScaleX = node.m_absoluteScaleY = 1;
    node.m_scaledLineHeight = 0;
    node.m_copyCount = 4;
    // The fields that a copy leaves out are also set away from their defaults here; otherwise the
    // checks further down could not tell a copied value from a default.
    node.m_clipChildren = node.m_texelInset = 1;
    node.m_multiLine = 0;
    node.m_textShape = 3.0f;
    node.m_hasSymbol = 1;
    node.m_symbol = new N_Animation("Symbol", 0);
    node.m_symbol->m_parent = &node;
    AddKey(*node.m_symbol, 1, 0.0f, 9.0f);
    // Each channel's value is its own number, so keys copied into the wrong channel would show up
    // in the comparison.
    for (int c = 1; c <= kAnmChannelCount; ++c)
        AddKey(node, c, 0.5f, static_cast<float>(c))->m_randomAmplitude = 0.25f;
    (*node.GetChannel(10))[0]->m_text = nullptr;
    N_Animation* child = Adopt(node, new N_Animation("leaf", 0));
    AddKey(*child, 2, 1.0f, 4.0f);
    PlayTrack* track = new PlayTrack();
    track->m_start = 1.0f;
    track->m_end = 2.0f;
    node.m_tracks.PushBack(track);
    node.m_currentTrack = 0;

    std::unique_ptr<N_Animation> copy(node.Clone(0, 0, 0));
    EXPECT_EQ(copy->m_sortTracks, 1);
    EXPECT_EQ(copy->m_textAlignX, 1);
    EXPECT_EQ(copy->m_textAlignY, -1);
    EXPECT_EQ(copy->m_normalBlend, 0);
    EXPECT_EQ(copy->m_visible, 0);
    EXPECT_EQ(copy->m_kind, 1);
    EXPECT_EQ(copy->m_loop, 1);
    EXPECT_EQ(copy->m_loopPeriod, 2.5f) << "a looping copy keeps its period";
    EXPECT_EQ(copy->m_frameCount, 3);
    EXPECT_EQ(copy->m_textStart, 0.5f);
    EXPECT_EQ(copy->m_charDelay, 0.25f);
    EXPECT_EQ(copy->m_absoluteScaleX, 1);
    EXPECT_EQ(copy->m_absoluteScaleY, 1);
    EXPECT_EQ(copy->m_scaledLineHeight, 0);
    EXPECT_EQ(copy->m_copyCount, 4);
    EXPECT_EQ(copy->m_hasSymbol, 1);
    // Not copied: the defaults.
    EXPECT_EQ(copy->m_clipChildren, 0);
    EXPECT_EQ(copy->m_texelInset, 0);
    EXPECT_EQ(copy->m_multiLine, 1);
    EXPECT_EQ(copy->m_textShape, 1.0f);
    EXPECT_EQ(copy->m_currentTrack, -1);
    EXPECT_EQ(copy->m_instantiated, 0);

    for (int c = 1; c <= kAnmChannelCount; ++c) {
        ASSERT_EQ(copy->GetChannel(c)->Count(), 1) << c;
        const N_Key* key = (*copy->GetChannel(c))[0];
        EXPECT_NE(key, (*node.GetChannel(c))[0]) << "a key of its own";
        EXPECT_EQ(key->m_value, static_cast<float>(c));
        EXPECT_EQ(key->m_randomAmplitude, 0.25f);
    }
    ASSERT_NE(copy->m_symbol, nullptr);
    EXPECT_NE(copy->m_symbol, node.m_symbol);
    // The copied symbol has to point up to the new node. Keeping the old parent would tie the copy
    // to the lifetime of the original.
    EXPECT_EQ(copy->m_symbol->m_parent, copy.get());
    EXPECT_EQ(Keys(*copy->m_symbol, 1), (std::vector<std::pair<float, float>>{{0.0f, 9.0f}}));
    ASSERT_EQ(copy->m_children.Count(), 1);
    EXPECT_STREQ(copy->m_children[0]->m_name, "leaf");
    EXPECT_EQ(copy->m_children[0]->m_parent, copy.get());
    EXPECT_EQ(Keys(*copy->m_children[0], 2), (std::vector<std::pair<float, float>>{{1.0f, 4.0f}}));
    ASSERT_EQ(copy->m_tracks.Count(), 1);
    EXPECT_NE(copy->m_tracks[0], track);
    EXPECT_EQ(copy->m_tracks[0]->m_end, 2.0f);

    // With 1 as the second argument the copy count is dropped, so the node's 4 becomes 0 in the
    // clone.
    std::unique_ptr<N_Animation> dropped(node.Clone(0, 1, 1));
    EXPECT_EQ(dropped->m_copyCount, 0);
    EXPECT_EQ(dropped->m_children[0]->m_copyCount, 0);
    EXPECT_EQ(dropped->m_symbol->m_copyCount, 0);
}

TEST(AnmCopies, ChildCopiesMoveTheCountersApart)
{
    N_Animation node("n", 0);
    N_Animation* child = Adopt(node, new N_Animation("c", 0));
    child->m_copyNameCounter = 9;
    std::unique_ptr<N_Animation> copy(node.Clone(0, 0, 1));
    // The node's copy is "Object0"; the child, copied with the node's counter 1 as floor,
    // keeps its 9 and is "Object9". Both new nodes start at counter 0: the copy's is not below
    // the child copy's, so the child copy's becomes 1.
    EXPECT_STREQ(copy->m_name, "Object0");
    EXPECT_STREQ(copy->m_children[0]->m_name, "Object9");
    // Numbers are taken from the originals, so it is the original child's counter that moves from
    // 9 to 10 while the copies have counters of their own.
    EXPECT_EQ(child->m_copyNameCounter, 10);
    EXPECT_EQ(copy->m_copyNameCounter, 0);
    EXPECT_EQ(copy->m_children[0]->m_copyNameCounter, 1);

    N_Animation parent("p", 0);
    N_Animation* low = new N_Animation("low", 0);
    low->m_copyNameCounter = 4;
    // AddChild settles the counters as well as the parent link, which the kit's Adopt does not.
    // The parent's 0 is below 4 and becomes 5; the next child comes with 0, the parent's 5 is not
    // below that, and so the child is given 6.
    parent.AddChild(low);
    EXPECT_EQ(low->m_parent, &parent);
    EXPECT_EQ(parent.m_copyNameCounter, 5) << "below the child's: the child's + 1";
    N_Animation* high = new N_Animation("high", 0);
    parent.AddChild(high);
    EXPECT_EQ(high->m_copyNameCounter, 6) << "otherwise the child gets the parent's + 1";
    EXPECT_EQ(parent.m_children.Count(), 2);
}

TEST(AnmCopies, RandomVariationAndReset)
{
    N_Animation node(0);
    N_Key* fixed = AddKey(node, 1, 0.0f, 3.0f);
    N_Key* varied = AddKey(node, 1, 1.0f, 10.0f);
    varied->m_randomAmplitude = 2.0f;
    int state = 0;
    node.Instantiate(&state);
    // The state has advanced by exactly one step although the channel has two keys, which shows
    // that the key without an amplitude used no number.
    EXPECT_EQ(state, 2531011);
    EXPECT_EQ(Draws(0, 1)[0], 38);
    EXPECT_FLOAT_EQ(varied->m_value, 10.0f + 38.0f * 4.0f / 32768.0f - 2.0f);
    EXPECT_NEAR(varied->m_value, 8.0046f, 1e-4f);
    // The authored value is kept beside the varied one; ResetInstances needs it to restore the
    // key.
    EXPECT_EQ(varied->m_baseValue, 10.0f);
    EXPECT_EQ(fixed->m_value, 3.0f) << "amplitude 0: no variation and no draw";

    const float drawn = varied->m_value;
    node.Instantiate(&state);
    EXPECT_EQ(state, 2531011) << "instantiated: nothing the second time";
    EXPECT_EQ(varied->m_value, drawn);
    EXPECT_EQ(node.Instantiate(nullptr), nullptr);

    // A reset puts back the authored value and clears the flag that made the second Instantiate do
    // nothing. The generator state belongs to the caller and is not rewound.
    node.ResetInstances();
    EXPECT_EQ(varied->m_value, 10.0f);
    EXPECT_EQ(node.m_instantiated, 0);
    node.Instantiate(&state);
    EXPECT_FLOAT_EQ(varied->m_value, Varied(10.0f, 2.0f, Draws(2531011u, 1)[0]))
        << "new numbers from where the state stands";

    // A reset of a tree never instantiated keeps the authored values.
    N_Animation fresh(0);
    // AddKey fills in m_value but not m_baseValue, so a reset before the first Instantiate must
    // not replace the 6 with a base value nobody has stored.
    N_Key* authored = AddKey(fresh, 2, 0.0f, 6.0f);
    authored->m_randomAmplitude = 1.0f;
    fresh.ResetInstances();
    EXPECT_EQ(authored->m_value, 6.0f);
}

TEST(AnmCopies, NumbersAreDrawnCopiesFirstThenChannelsInOrderThenChildren)
{
    // The node: one copy; own keys on channels 7 (rotation) and 8 (opacity); a child's key.
    N_Animation node(0);
    node.m_copyCount = 1;
    N_Key* rotation = AddKey(node, 7, 0.0f, 1.0f);
    N_Key* opacity = AddKey(node, 8, 0.0f, 1.0f);
    N_Animation* child = Adopt(node, new N_Animation(0));
    N_Key* position = AddKey(*child, 1, 0.0f, 50.0f);
    // One varied key on each of two channels and one in the child makes three draws for the copy
    // and three for the originals, hence the six numbers below. Changing the visiting order would
    // change every varied value that a given seed produces.
    rotation->m_randomAmplitude = opacity->m_randomAmplitude = position->m_randomAmplitude = 0.5f;
    int state = 12345;
    node.Instantiate(&state);
    ASSERT_EQ(node.m_copies.Count(), 1);
    const std::vector<int> r = Draws(12345u, 6);
    // The copy (opacity, rotation, then its child), then the node: opacity before rotation.
    const N_Animation* copy = node.m_copies[0];
    // m_channels counts from 0 while GetChannel counts from 1, so index 7 is channel 8, the
    // opacity, and index 6 is channel 7, the rotation. The opacity is drawn first, so the order is
    // not that of the channel numbers.
    EXPECT_FLOAT_EQ((*copy->m_channels[7][0]).m_value, Varied(1.0f, 0.5f, r[0]));
    EXPECT_FLOAT_EQ((*copy->m_channels[6][0]).m_value, Varied(1.0f, 0.5f, r[1]));
    EXPECT_FLOAT_EQ((*copy->m_children[0]->m_channels[0][0]).m_value, Varied(50.0f, 0.5f, r[2]));
    EXPECT_FLOAT_EQ(opacity->m_value, Varied(1.0f, 0.5f, r[3]));
    EXPECT_FLOAT_EQ(rotation->m_value, Varied(1.0f, 0.5f, r[4]));
    EXPECT_FLOAT_EQ(position->m_value, Varied(50.0f, 0.5f, r[5]));
    EXPECT_EQ(child->m_instantiated, 1);

    // The reset empties m_copies too, so the copy pointer taken above is not used past this point.
    node.ResetInstances();
    EXPECT_EQ(node.m_copies.Count(), 0);
    EXPECT_EQ(child->m_instantiated, 0);
    EXPECT_EQ(position->m_value, 50.0f);
}

TEST(AnmCopies, ADamagedCopyCountMakesBoundedCopies)
{
    N_Animation node("big", 0);
    // The node and its 99 children make 100 nodes for each copy, so a budget of 5000 nodes allows
    // 5000 / 100 = 50 copies instead of the million asked for.
    for (int i = 0; i < 99; ++i)
        Adopt(node, new N_Animation(0));
    node.m_copyCount = 1000000;
    int state = 0;
    node.Instantiate(&state);
    EXPECT_EQ(node.m_copies.Count(), 50) << "5000 nodes of 100 each";
    EXPECT_EQ(node.m_instantiated, 1);
}

// Sound keys on the pull device: sounds play while the test renders no output.
class AnmSounds : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        osClockSetManual(true);
        // The driver is chosen before sndInit brings up the device that the tests later render by
        // hand.
        sndSetDriver(SND_DRIVER_PULL, false);
        sndInit();
        ASSERT_NE(sndGetDevice(), nullptr);
        // One channel of 441 samples at 44100 Hz lasts 10 ms.
        folder.Write("data/snd/a.wav", makeWav(1, 44100, 16, pcm16(std::vector<int16_t>(441, 1000))));
    }
    void TearDown() override
    {
        // The node goes first because its m_sounds still refers to sounds of the device that
        // sndDone shuts down.
        node.reset();
        sndDone();
        sndSetDriver(SND_DRIVER_SDL, true);
        osClockSetManual(false);
        AnimTest::TearDown();
    }
    // A sound node with sound keys {time, name}.
    N_Animation* SoundNode(N_Animation* node, const std::vector<std::pair<float, const char*>>& keys)
    {
        node->m_kind = 1;
        // Sound keys live on channel 10 and carry the file name in m_text; their numeric value
        // stays 0.
        for (const auto& k : keys)
            strAssign(&AddKey(*node, 10, k.first, 0.0f)->m_text, k.second);
        return node;
    }
    // A fixture member rather than a local, so that TearDown can release it before the sound
    // system closes.
    std::unique_ptr<N_Animation> node;
};

TEST_F(AnmSounds, KeysFireWhenTheTimePassesThem)
{
    node.reset(SoundNode(new N_Animation(0), {{0.0f, "data/snd/a.wav"}, {0.5f, "data/snd/a.wav"},
                                              {0.7f, "missing.wav"}, {0.8f, "no sound"}}));
    // Each step starts where the last one ended. A key fires when from < time <= to: the one at
    // 0.5 starts in 0.4..0.5 and not again in 0.5..0.6, and the key at 0 needs a start below 0.
    // The expected numbers are running totals, as no sound can end while nothing is rendered.
    struct Step {
        float from, to;
        int playing;
    } steps[] = {
        {-1.0f, 0.0f, 1}, // the key at 0
        {0.0f, 0.4f, 1},
        {0.4f, 0.5f, 2},  // the key at 0.5
        {0.5f, 0.6f, 2},
        {0.6f, 1.0f, 2},  // sounds that cannot be found start nothing
    };
    for (const Step& s : steps) {
        node->UpdateSounds(s.from, s.to);
        EXPECT_EQ(node->m_sounds.Count(), s.playing) << s.from << ".." << s.to;
    }
    for (sSound* sound : node->m_sounds)
        EXPECT_TRUE(sndIsPlaying(sound));

    // 10 ms of sound: rendered past its end, it is finished and let go.
    std::vector<int16_t> mix(44100);
    // The 22050 frames rendered are far more than the 441 samples of the file, so both sounds run
    // out.
    ASSERT_EQ(sndGetDevice()->Render(mix.data(), 22050), SND_OK);
    // No key lies between 1.0 and 1.1, so this update can only remove finished sounds.
    node->UpdateSounds(1.0f, 1.1f);
    EXPECT_EQ(node->m_sounds.Count(), 0);
}

TEST_F(AnmSounds, OnlySoundNodesPlayAndStopSoundsReachesTheTree)
{
    node.reset(new N_Animation(0));
    SoundNode(node.get(), {{0.5f, "data/snd/a.wav"}});
    node->m_kind = 0; // a drawn node with sound keys stays silent
    N_Animation* child = Adopt(*node, SoundNode(new N_Animation(0), {{0.5f, "data/snd/a.wav"}}));
    node->m_copyCount = 1;
    int state = 0;
    node->Instantiate(&state);
    N_Animation* copy = node->m_copies[0];
    // The copy is made a sound node so that it is able to play; otherwise its silence after the
    // parent's update would prove nothing.
    copy->m_kind = 1;

    node->UpdateSounds(0.0f, 1.0f);
    EXPECT_EQ(node->m_sounds.Count(), 0);
    EXPECT_EQ(child->m_sounds.Count(), 1);
    EXPECT_EQ(copy->m_sounds.Count(), 0) << "copies are not updated";
    // Called directly, the copy does start its sound, which gives the recursive stop below
    // something to end among the copies as well as the children.
    copy->UpdateSounds(0.0f, 1.0f);
    ASSERT_EQ(copy->m_sounds.Count(), 1);
    sSound* playing = child->m_sounds[0];
    EXPECT_TRUE(sndIsPlaying(playing));

    node->StopSounds(0);
    EXPECT_EQ(child->m_sounds.Count(), 1) << "not recursive";
    node->StopSounds(1);
    EXPECT_EQ(child->m_sounds.Count(), 0);
    EXPECT_EQ(copy->m_sounds.Count(), 0);

    // Passing the same interval again starts the sound again: a key is judged by the two times
    // alone and does not remember having fired.
    child->UpdateSounds(0.0f, 1.0f);
    EXPECT_EQ(child->m_sounds.Count(), 1);
    node->ResetInstances();
    EXPECT_EQ(child->m_sounds.Count(), 0) << "a reset stops the sounds";
}

} // namespace
