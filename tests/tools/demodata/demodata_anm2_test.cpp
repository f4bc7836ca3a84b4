// demodata anm2: every demo description reads back through the node-animation reader (nodes,
// flags, keys of every channel, child order, tracks), and broken descriptions are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/anim/N_Animation.h"
#include "core/anim/N_Key.h"
#include "core/anim/PlayTrack.h"
#include "engine/base/cSingleton.h"
#include "support/tempWorkFolder.h"
#include "tools/demodata/anm2Description.h"
#include "tools/demodata/anm2Writer.h"

namespace {

namespace fs = std::filesystem;

// Turns node-animation descriptions into files and compares what N_Animation loads from them with
// the parsed description, node by node and key by key. The parser's result serves as the expected
// value, so other tests pin the parser itself with short descriptions whose fields are checked one
// by one. ExpectNode walks both trees together and calls ExpectKey for the keys of each channel.
// Tests that load a file do so in a temporary working folder and destroy the engine's singletons
// afterwards.
fs::path DescriptionFolder()
{
    return fs::path(BRASK_FIXTURES).parent_path().parent_path() / "tools" / "demo-src" / "anm2";
}

// Reads in binary mode so that the text reaches the parser unchanged. A file that cannot be opened
// gives an empty string.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Floats are compared exactly, without a tolerance, so the file must carry each value through
// without rounding. A null text in the loaded key counts as equal to an empty one in the
// description.
void ExpectKey(const N_Key& got, const sAnm2Key& want)
{
    EXPECT_EQ(got.m_time, want.time);
    EXPECT_EQ(got.m_value, want.value);
    EXPECT_EQ(got.m_randomAmplitude, want.random);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(got.m_colour[i], want.colour[i]);
    EXPECT_EQ(got.m_easing.m_mode, want.mode);
    EXPECT_EQ(got.m_easing.m_endTimeSlope, want.endSlope);
    EXPECT_EQ(got.m_easing.m_endValueTangent, want.endTangent);
    EXPECT_EQ(got.m_easing.m_startTimeSlope, want.startSlope);
    EXPECT_EQ(got.m_easing.m_startValueTangent, want.startTangent);
    EXPECT_EQ(std::string(got.m_text ? got.m_text : ""), want.text);
}

// Compares one node and then calls itself for the symbol and the children, extending where so that
// a failure shows its path in the tree. An ASSERT leaves only the current call: a mismatch deep
// down ends that node's checks, and the caller goes on with the next sibling.
void ExpectNode(N_Animation& got, const sAnm2Node& want, const std::string& where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(std::string(got.m_name ? got.m_name : ""), want.name);
    EXPECT_EQ(std::string(got.m_spriteFile ? got.m_spriteFile : ""), want.sprite);
    EXPECT_EQ(got.m_frameCount, want.frames);
    EXPECT_EQ(got.m_kind, want.kind);
    // Two flags are stored the other way round: an additive node has m_normalBlend 0, and a hidden
    // one has m_visible 0.
    EXPECT_EQ(got.m_normalBlend, want.additive ? 0 : 1);
    EXPECT_EQ(got.m_visible, want.hidden ? 0 : 1);
    EXPECT_EQ(got.m_loop, want.loop ? 1 : 0);
    // A node that does not loop must load with period 0, whatever period its description holds.
    EXPECT_EQ(got.m_loopPeriod, want.loop ? want.loopPeriod : 0.0f);
    EXPECT_EQ(std::string(got.m_textKey ? got.m_textKey : ""), want.textKey);
    EXPECT_EQ(std::string(got.m_fontFile ? got.m_fontFile : ""), want.font);
    EXPECT_EQ(got.m_textAlignX, want.alignX);
    EXPECT_EQ(got.m_textAlignY, want.alignY);
    EXPECT_EQ(got.m_multiLine, want.multiLine);
    EXPECT_EQ(got.m_textStart, want.textStart);
    EXPECT_EQ(got.m_charDelay, want.charDelay);
    EXPECT_EQ(got.m_copyCount, want.copies);
    EXPECT_EQ(got.m_clipChildren, want.clip ? 1 : 0);
    EXPECT_EQ(got.m_texelInset, want.texelInset ? 1 : 0);
    EXPECT_EQ(got.m_hasSymbol, want.symbol.empty() ? 0 : 1);
    // The description keeps the symbol in a vector that is either empty or holds one node; the
    // loaded node has a flag and a pointer, and both must agree with it.
    if (want.symbol.empty()) {
        EXPECT_EQ(got.m_symbol, nullptr);
    } else {
        ASSERT_NE(got.m_symbol, nullptr);
        EXPECT_EQ(got.m_symbol->m_parent, &got);
        ExpectNode(*got.m_symbol, want.symbol.front(), where + "/Symbol");
    }
    // Channels are numbered from 1 but stored from 0, so channel 5 is keys[4]. For a node with 5
    // channels, c = 13 is therefore compared with keys[4], and channels 6 to 12 with their own
    // lists.
    for (int c = 1; c <= kAnmChannelCount; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        // Below 13 channels the reader gives scale y the keys of scale x.
        const std::vector<sAnm2Key>& keys =
            c == 13 && want.channelCount < 13 ? want.keys[4] : want.keys[c - 1];
        const gArray<N_Key*>& channel = *got.GetChannel(c);
        // The counts must match before the loop, which indexes the loaded channel by the
        // description's key count.
        ASSERT_EQ(channel.Count(), static_cast<int>(keys.size()));
        for (size_t k = 0; k < keys.size(); ++k)
            ExpectKey(*channel[static_cast<int>(k)], keys[k]);
    }
    // Children are compared by position, so a changed order fails even when the same nodes are
    // present.
    ASSERT_EQ(got.m_children.Count(), static_cast<int>(want.children.size()));
    for (size_t i = 0; i < want.children.size(); ++i) {
        N_Animation& child = *got.m_children[static_cast<int>(i)];
        // The link back to the parent is not part of the description; the reader has to set it.
        EXPECT_EQ(child.m_parent, &got);
        ExpectNode(child, want.children[i], where + "/" + want.children[i].name);
    }
}

TEST(DemodataAnm2, EveryDemoFileReadsBackToItsDescription)
{
    int files = 0;
    for (const auto& entry : fs::directory_iterator(DescriptionFolder())) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = ReadText(entry.path());
        sAnm2File description;
        std::string error;
        // The text is parsed here for the expected values and again inside anm2MakeAll, which
        // takes the text and not the parsed form.
        ASSERT_TRUE(anm2ParseDescription(text, description, error)) << error;

        // Made anew for each description, so files from one pass cannot satisfy the existence
        // checks of the next.
        TempWorkFolder work; // the game folder: the made files below it
        std::vector<std::string> written;
        ASSERT_TRUE(anm2MakeAll(text, work.Path().string(), written, error)) << error;
        // One description gives two files: the animation and the play list whose path
        // anm2PlayListPath derives from it.
        ASSERT_EQ(written.size(), 2u);
        EXPECT_TRUE(work.Exists(description.path));
        EXPECT_TRUE(work.Exists(anm2PlayListPath(description.path)));

        // The sprites are not made here: the nodes keep their sprite files and load nothing.
        const std::string folder = fs::path(description.path).parent_path().string() + "/";
        {
            // The inner block ends the life of root before appDestroySingletons runs, so no loaded
            // node outlives the singletons.
            N_Animation root(0);
            root.Load(description.path.c_str(), nullptr, 1, folder.c_str());
            ExpectNode(root, description.root, description.path);
            ASSERT_EQ(root.m_tracks.Count(), static_cast<int>(description.tracks.size()));
            for (size_t i = 0; i < description.tracks.size(); ++i) {
                const PlayTrack& got = *root.m_tracks[static_cast<int>(i)];
                EXPECT_STREQ(got.m_name, description.tracks[i].name.c_str());
                // A description track has only a name and two times, so the other two texts must
                // stay null.
                EXPECT_EQ(got.m_secondText, nullptr);
                EXPECT_EQ(got.m_thirdText, nullptr);
                EXPECT_EQ(got.m_start, description.tracks[i].start);
                EXPECT_EQ(got.m_end, description.tracks[i].end);
            }
        }
        appDestroySingletons();
        ++files;
    }
    // A lower bound, so that new demo files need no change here while an empty or wrong folder
    // still fails.
    EXPECT_GE(files, 7);
}

// A text node drawn without a symbol shows as much of its text as its frame channel (6) says:
// every demo text node reaches more than 0 there, or its words never show.
void ExpectTextShows(const sAnm2Node& node, const std::string& where)
{
    const std::string here = where + "/" + node.name;
    // Nodes with a symbol are left out, because the frame channel rule holds only for text drawn
    // without one.
    if (!node.textKey.empty() && node.symbol.empty()) {
        bool shows = false;
        // Slot 6 - 1 is channel 6. One key above 0 is enough, at whatever time it stands; a
        // channel without keys counts as never showing.
        for (const sAnm2Key& key : node.keys[6 - 1])
            shows = shows || key.value > 0.0f;
        EXPECT_TRUE(shows) << here << ": text " << node.textKey << " never shows";
    }
    for (const sAnm2Node& child : node.children)
        ExpectTextShows(child, here);
}

// Works on the parsed descriptions alone: nothing is written or loaded.
TEST(DemodataAnm2, EveryDemoTextNodeShowsItsText)
{
    for (const auto& entry : fs::directory_iterator(DescriptionFolder())) {
        sAnm2File description;
        std::string error;
        ASSERT_TRUE(anm2ParseDescription(ReadText(entry.path()), description, error)) << error;
        ExpectTextShows(description.root, entry.path().filename().string());
    }
}

TEST(DemodataAnm2, TextCopyClipAndSymbolLines)
{
    sAnm2File file;
    std::string error;
    // Each "end" closes the innermost open node or symbol. That is why spark belongs to the
    // symbol, while after, which follows the symbol's end, is again a child of words.
    ASSERT_TRUE(anm2ParseDescription("anm2 a.anm2\n"
                                     "node root\n"
                                     "  clip\n"
                                     "  node words\n"
                                     "    text KEY\n"
                                     "    align -1 1\n"
                                     "    multiline 0\n"
                                     "    textstart 0.5\n"
                                     "    chardelay 0.25\n"
                                     "    copies 3\n"
                                     "    inset\n"
                                     "    symbol\n"
                                     "      key 2 0 -10\n"
                                     "      node spark\n"
                                     "      end\n"
                                     "    end\n"
                                     "    node after\n"
                                     "    end\n"
                                     "  end\n"
                                     "end\n",
                                     file, error))
        << error;
    EXPECT_TRUE(file.root.clip);
    const sAnm2Node& words = file.root.children.at(0);
    EXPECT_EQ(words.alignX, -1);
    EXPECT_EQ(words.alignY, 1);
    EXPECT_EQ(words.multiLine, 0);
    EXPECT_EQ(words.textStart, 0.5f);
    EXPECT_EQ(words.charDelay, 0.25f);
    EXPECT_EQ(words.copies, 3);
    EXPECT_TRUE(words.texelInset);
    ASSERT_EQ(words.symbol.size(), 1u);
    EXPECT_EQ(words.symbol[0].name, "Symbol");
    // "key 2 0 -10" is channel 2, time 0, value -10, so it is found in slot 1 of the symbol's own
    // channels and not in those of words.
    EXPECT_EQ(words.symbol[0].keys[1][0].value, -10.0f);
    ASSERT_EQ(words.symbol[0].children.size(), 1u) << "the symbol's own child";
    ASSERT_EQ(words.children.size(), 1u) << "a child of the node again after the symbol";
    EXPECT_EQ(words.children[0].name, "after");

    // The symbol's records follow its byte directly, and the node's records go on after it.
    const std::string bytes = anm2EncodeNode(file.root);
    TempWorkFolder work;
    // The stream is a temporary, destroyed at the end of the statement, so the bytes are flushed
    // and the file closed before Load opens it.
    std::ofstream(work.Path() / "a.anm2", std::ios::binary) << bytes;
    N_Animation root(0);
    root.Load("a.anm2", nullptr, 1, "");
    ExpectNode(root, file.root, "a.anm2");
    appDestroySingletons();
}

TEST(DemodataAnm2, DescriptionDefaultsMakeNodesDrawable)
{
    sAnm2File file;
    std::string error;
    // The root has no settings of its own and shows the plain defaults, pic overrides some of
    // them, and the node named "-" lowers the channel count.
    ASSERT_TRUE(anm2ParseDescription("anm2 a/b.anm2\n"
                                     "track go 0 1.5\n"
                                     "node root\n"
                                     "  node pic\n"
                                     "    sprite pic.png 64 32\n"
                                     "    frames 4\n"
                                     "    key 8 0 0\n"
                                     "    key 8 1 1 ease 0.5 0 2 0 random 0.25\n"
                                     "    colour 2 10 20 30 hold\n"
                                     "    sound 0.5 menu_click\n"
                                     "  end\n"
                                     "  node -\n"
                                     "    channels 5\n"
                                     "  end\n"
                                     "end\n",
                                     file, error))
        << error;
    EXPECT_EQ(file.path, "a/b.anm2");
    EXPECT_EQ(anm2PlayListPath(file.path), "a/b.apl");
    ASSERT_EQ(file.tracks.size(), 1u);
    EXPECT_EQ(file.tracks[0].end, 1.5f);
    const sAnm2Node& root = file.root;
    EXPECT_EQ(root.channelCount, 13);
    // Channels 5, 8 and 13 start with a single key of value 1 when the description says nothing
    // about them.
    for (int c : {5, 8, 13}) {
        ASSERT_EQ(root.keys[c - 1].size(), 1u);
        EXPECT_EQ(root.keys[c - 1][0].value, 1.0f);
    }
    // Slot 8 is channel 9, the colour, which also starts with one key.
    ASSERT_EQ(root.keys[8].size(), 1u);
    EXPECT_EQ(root.keys[8][0].colour[0], 255);
    EXPECT_TRUE(root.keys[2].empty()) << "no size without a sprite";

    ASSERT_EQ(root.children.size(), 2u);
    const sAnm2Node& pic = root.children[0];
    EXPECT_EQ(pic.sprite, "pic.png");
    EXPECT_EQ(pic.frames, 4);
    // The size in the sprite line becomes the keys of channels 3 and 4: "64 32" gives 64 in slot 2
    // and 32 in slot 3.
    EXPECT_EQ(pic.keys[2][0].value, 64.0f);
    EXPECT_EQ(pic.keys[3][0].value, 32.0f);
    // Two key lines give two keys and not three: the starting key goes at the first line, and the
    // second line adds to what the first left.
    ASSERT_EQ(pic.keys[7].size(), 2u) << "the first key line replaces the starting key";
    // "ease 0.5 0 2 0" selects mode 2; its first number is the end slope and its third the start
    // slope.
    EXPECT_EQ(pic.keys[7][1].mode, 2);
    EXPECT_EQ(pic.keys[7][1].endSlope, 0.5f);
    EXPECT_EQ(pic.keys[7][1].startSlope, 2.0f);
    EXPECT_EQ(pic.keys[7][1].random, 0.25f);
    // The colour line replaces the starting colour in the same way: time 2, then the three
    // components 10, 20 and 30, with hold stored as mode 1.
    ASSERT_EQ(pic.keys[8].size(), 1u);
    EXPECT_EQ(pic.keys[8][0].mode, 1);
    EXPECT_EQ(pic.keys[8][0].colour[2], 30);
    // A sound line becomes a key of channel 10 whose text is the sound's name.
    EXPECT_EQ(pic.keys[9][0].text, "menu_click");
    // "-" stands for an empty name. With 5 channels the starting key of channel 13 is gone, though
    // its slot can still be indexed.
    const sAnm2Node& unnamed = root.children[1];
    EXPECT_EQ(unnamed.name, "");
    EXPECT_EQ(unnamed.channelCount, 5);
    EXPECT_TRUE(unnamed.keys[12].empty()) << "above the count";
}

TEST(DemodataAnm2, BrokenDescriptionsAreRefused)
{
    // Each description is broken in one way and paired with a piece of the message it must give,
    // so a refusal for some other reason fails too. Several cases depend on order: a key at time
    // 0.5 after one at time 1, or "channels 0" after a key already stands in channel 1.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"node a\nend\n", "no \"anm2"},
        {"anm2 a.anm\nnode a\nend\n", "anm2 <path.anm2>"},
        {"anm2 a.anm2\nnode a\n", "not closed"},
        {"anm2 a.anm2\nnode a\nend\nnode b\nend\n", "a second root"},
        {"anm2 a.anm2\nend\n", "without an open node"},
        {"anm2 a.anm2\nnode a\n  key 22 0 1\nend\n", "key <channel"},
        {"anm2 a.anm2\nnode a\n  channels 4\n  key 5 0 1\nend\n", "above the channel count"},
        {"anm2 a.anm2\nnode a\n  key 1 1 0\n  key 1 0.5 0\nend\n", "ascending time"},
        {"anm2 a.anm2\nnode a\n  key 1 0 0\n  channels 0\nend\n", "above the count"},
        {"anm2 a.anm2\nnode a\n  wobble\nend\n", "line 3: unknown"},
        {"anm2 a.anm2\ntiming a\ntiming b\n", "a second root"},
        {"anm2 a.anm2\nnode a\ntiming b\nend\n", "a timing node is a root"},
        {"anm2 a.anm2\ntrack - 0 1\ntiming a\n", "track <name>"},
        {"anm2 a.anm2\nframes 2\n", "outside a node"},
        {"anm2 a.anm2\nsymbol\nend\n", "one \"symbol\" inside a node"},
        {"anm2 a.anm2\nnode a\n  symbol\n  end\n  symbol\n  end\nend\n", "one \"symbol\""},
        {"anm2 a.anm2\nnode a\n  copies 101\nend\n", "unknown or malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh objects for each case keep a message or a half-read node of one case from reaching
        // the next.
        sAnm2File file;
        std::string error;
        EXPECT_FALSE(anm2ParseDescription(c.text, file, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
