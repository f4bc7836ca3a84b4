// The ".anm2" reader: the tag table, the end record, symbols and children.
#include "anmTestKit.h"

#include <functional>

namespace {

using namespace anmtest;

// One row of the reader table: the bytes of a complete node and a check to run after parsing. The
// check also gets the stream, so a row can assert where reading stopped and not just what landed
// in the node.
struct ReaderCase {
    const char* what;
    std::string bytes;
    std::function<void(N_Animation& node, const cAnmStream& stream)> check;
};

// Rows put NameRecord("after") behind a record under test: if that record consumed too many or too
// few bytes, the name would be read from the wrong place and m_name would not be "after".
std::string NameRecord(const std::string& name)
{
    std::string out;
    anm2TextRecord(out, 10, name);
    return out;
}

std::vector<ReaderCase> ReaderCases()
{
    std::vector<ReaderCase> cases;
    {
        sAnm2Node node = Node("scale", 5);
        // keys is indexed from 0 while channel numbers start at 1, so keys[4] fills channel 5. The
        // count stops at 5, so no bytes exist for channel 13 and its keys have to come from the
        // reader.
        node.keys[4] = {Key(1.0f, 1.5f), Key(2.0f, 2.5f)};
        cases.push_back({"count 5: channel 13 copies the keys of channel 5", anm2EncodeNode(node),
                         [](N_Animation& n, const cAnmStream&) {
                             using P = std::vector<std::pair<float, float>>;
                             EXPECT_EQ(Keys(n, 13), (P{{1.0f, 1.5f}, {2.0f, 2.5f}}));
                             // Compares pointers, not values: equal keys in separate objects mean
                             // that changing a key of channel 13 leaves channel 5 alone.
                             EXPECT_NE((*n.GetChannel(13))[0], (*n.GetChannel(5))[0]) << "copies";
                         }});
    }
    {
        sAnm2Node node = Node("scale", 13);
        // The same keys as in the row before, but now the count reaches 13, so channel 13 has a
        // block of its own. An empty block still counts, and channel 5 must not be copied over it.
        node.keys[4] = {Key(1.0f, 1.5f), Key(2.0f, 2.5f)};
        cases.push_back({"count 13 with an empty channel 13 keeps it empty", anm2EncodeNode(node),
                         [](N_Animation& n, const cAnmStream&) {
                             EXPECT_EQ(n.GetChannel(13)->Count(), 0);
                             EXPECT_EQ(n.GetChannel(5)->Count(), 2);
                         }});
    }
    {
        std::vector<std::vector<sAnm2Key>> channels(21);
        channels[20] = {Key(0.5f, 21.0f)};
        std::string bytes = NameRecord("wide");
        anm2PutEnd(bytes, 25, channels, 1); // 21 blocks, nothing for 22 to 25
        // A reader that followed the count of 25 would take the child's bytes for the blocks of
        // channels 22 to 25 and lose the child.
        bytes += anm2EncodeNode(Node("child", 0));
        cases.push_back({"count 25 reads channels 1 to 21, then the child count", bytes,
                         [](N_Animation& n, const cAnmStream& s) {
                             EXPECT_EQ(Keys(n, 21), (std::vector<std::pair<float, float>>{{0.5f, 21.0f}}));
                             EXPECT_EQ(ChildNames(n), std::vector<std::string>{"child"});
                             // All bytes are consumed, yet the stream does not count as ended:
                             // stopping exactly at the last byte is not the same as running out of
                             // bytes.
                             EXPECT_FALSE(s.IsEnded());
                             EXPECT_EQ(s.Remaining(), 0);
                         }});
    }
    // A new node has m_visible 1, so the 0 in both rows comes from the record. The presence of the
    // tag hides the node; the payload byte has no say.
    for (uint8_t payload : {uint8_t(1), uint8_t(0)}) {
        std::string bytes;
        anm2ByteRecord(bytes, 9, payload);
        cases.push_back({payload ? "tag 9 with byte 1 hides" : "tag 9 with byte 0 hides too",
                         bytes + EmptyEnd(),
                         [](N_Animation& n, const cAnmStream&) { EXPECT_EQ(n.m_visible, 0); }});
    }
    {
        std::string bytes;
        anm2PutInt(bytes, 3);
        anm2PutInt(bytes, 12); // the length is not used for tag 3
        // The value 7 takes 4 bytes. Had the length of 12 been followed, 8 more would go, which
        // are the tag and the length of the name record behind it.
        anm2PutInt(bytes, 7);
        cases.push_back({"tag 3 with length 12 reads 4 bytes", bytes + NameRecord("after") + EmptyEnd(),
                         [](N_Animation& n, const cAnmStream&) {
                             EXPECT_EQ(n.m_textAlignX, 7);
                             EXPECT_STREQ(n.m_name, "after");
                         }});
    }
    {
        std::string bytes;
        anm2PutInt(bytes, 500);
        anm2PutInt(bytes, 6);
        // The literal is appended as a C string, which ends at the first zero byte, so the six
        // filler bytes are nonzero to match the length of 6 written before them.
        bytes += "\x01\x02\x03\x04\x05\x06";
        cases.push_back({"tag 500 with length 6 skips 6 bytes", bytes + NameRecord("after") + EmptyEnd(),
                         [](N_Animation& n, const cAnmStream&) { EXPECT_STREQ(n.m_name, "after"); }});
    }
    {
        std::string bytes;
        anm2ByteRecord(bytes, 20, 0);
        cases.push_back({"tag 20 with byte 0 reads no node", bytes + NameRecord("after") + EmptyEnd(),
                         [](N_Animation& n, const cAnmStream&) {
                             EXPECT_EQ(n.m_symbol, nullptr);
                             EXPECT_EQ(n.m_hasSymbol, 0);
                             EXPECT_STREQ(n.m_name, "after");
                         }});
    }
    {
        sAnm2Node glyph = Node("glyph", 1);
        glyph.keys[0] = {Key(0.25f, 3.0f)};
        std::string bytes;
        anm2ByteRecord(bytes, 20, 1);
        // The nested node is appended after the record is finished, so the record's length cannot
        // cover it. The reader has to run up to the nested node's own end record and then go on
        // with the outer tags.
        bytes += anm2EncodeNode(glyph); // directly after the byte
        cases.push_back({"tag 20 with byte 1 reads a whole nested node", bytes + NameRecord("after") + EmptyEnd(),
                         [](N_Animation& n, const cAnmStream&) {
                             ASSERT_NE(n.m_symbol, nullptr);
                             EXPECT_EQ(n.m_hasSymbol, 1);
                             EXPECT_EQ(n.m_symbol->m_parent, &n);
                             EXPECT_STREQ(n.m_symbol->m_name, "glyph");
                             EXPECT_EQ(Keys(*n.m_symbol, 1), (std::vector<std::pair<float, float>>{{0.25f, 3.0f}}));
                             EXPECT_STREQ(n.m_name, "after");
                             EXPECT_TRUE(n.m_children.Count() == 0);
                         }});
    }
    {
        std::string bytes = NameRecord("first");
        anm2TextRecord(bytes, 11, "#KEY");
        anm2TextRecord(bytes, 12, "missing.png");
        // The fields are filled first and then given empty strings, so a null afterwards shows
        // clearing and not a start value. Clearing the text key also puts m_textIndex at -1.
        anm2TextRecord(bytes, 10, "");
        anm2TextRecord(bytes, 11, "");
        anm2TextRecord(bytes, 12, "");
        cases.push_back({"a string of length 0 clears name and text key, keeps the sprite file",
                         bytes + EmptyEnd(), [](N_Animation& n, const cAnmStream&) {
                             EXPECT_EQ(n.m_name, nullptr);
                             EXPECT_EQ(n.m_textKey, nullptr);
                             EXPECT_EQ(n.m_textIndex, -1);
                             EXPECT_STREQ(n.m_spriteFile, "missing.png");
                             EXPECT_EQ(n.m_sprite, nullptr);
                         }});
    }
    {
        std::string bytes;
        anm2IntRecord(bytes, 1, 4);
        anm2IntRecord(bytes, 2, 3);
        anm2IntRecord(bytes, 4, -1);
        anm2IntRecord(bytes, 5, 1);
        anm2IntRecord(bytes, 6, 2);
        anm2FloatRecord(bytes, 7, 2.5f);
        // Tags 8, 15 and 27 carry 0 because the fields checked for them start at 1 in a new node;
        // a 1 would pass even if the record were ignored.
        anm2ByteRecord(bytes, 8, 0);
        anm2ByteRecord(bytes, 14, 1);
        anm2IntRecord(bytes, 15, 0);
        anm2FloatRecord(bytes, 16, 0.75f);
        // Tags 17, 25 and 26 carry 9, which no check below expects. Their payloads still have to
        // be consumed, or the records after them would be read from the wrong offset.
        anm2ByteRecord(bytes, 17, 9);
        anm2ByteRecord(bytes, 18, 1);
        anm2ByteRecord(bytes, 19, 1);
        anm2FloatRecord(bytes, 21, 1.25f);
        anm2FloatRecord(bytes, 22, 0.125f);
        anm2ByteRecord(bytes, 23, 1);
        anm2ByteRecord(bytes, 24, 1);
        anm2ByteRecord(bytes, 25, 9);
        anm2ByteRecord(bytes, 26, 9);
        anm2ByteRecord(bytes, 27, 0);
        anm2PutInt(bytes, 0); // tag 0, length 0
        anm2PutInt(bytes, 0);
        cases.push_back({"the fixed payloads", bytes + NameRecord("after") + EmptyEnd(),
                         [](N_Animation& n, const cAnmStream&) {
                             EXPECT_EQ(n.m_copyNameCounter, 4);
                             EXPECT_EQ(n.m_frameCount, 3);
                             EXPECT_EQ(n.m_textAlignY, -1);
                             EXPECT_EQ(n.m_kind, 1);
                             EXPECT_EQ(n.m_copyCount, 2);
                             EXPECT_EQ(n.m_loopPeriod, 2.5f);
                             EXPECT_EQ(n.m_normalBlend, 0);
                             EXPECT_EQ(n.m_clipChildren, 1);
                             EXPECT_EQ(n.m_multiLine, 0);
                             EXPECT_EQ(n.m_textShape, 0.75f);
                             EXPECT_EQ(n.m_loop, 1);
                             EXPECT_EQ(n.m_texelInset, 1);
                             EXPECT_EQ(n.m_textStart, 1.25f);
                             EXPECT_EQ(n.m_charDelay, 0.125f);
                             EXPECT_EQ(n.m_absoluteScaleX, 1);
                             EXPECT_EQ(n.m_absoluteScaleY, 1);
                             EXPECT_EQ(n.m_scaledLineHeight, 0);
                             EXPECT_STREQ(n.m_name, "after");
                         }});
    }
    return cases;
}

class AnmReader : public AnimTest {};

TEST_F(AnmReader, TagTableAndEndRecord)
{
    for (const ReaderCase& c : ReaderCases()) {
        SCOPED_TRACE(c.what);
        // Parse leaves the fixture's stream where reading stopped, which is why the row's check
        // and the line after it can look at it.
        std::unique_ptr<N_Animation> node = Parse(c.bytes);
        c.check(*node, stream);
        EXPECT_FALSE(stream.IsEnded()) << "a complete node ends at its end record";
    }
}

TEST_F(AnmReader, KeysCarryEveryFieldAndAppendToTheChannel)
{
    // The four easing numbers differ from one another (0.5, -1, 1.5 and 2), so mixing up start and
    // end, or slope and tangent, would fail the checks. The three colour parts differ for the same
    // reason.
    sAnm2Key sound = Key(0.5f, 2.0f);
    sound.random = 0.25f;
    sound.colour[0] = 10;
    sound.colour[1] = 20;
    sound.colour[2] = 30;
    sound.mode = 2;
    sound.endSlope = 0.5f;
    sound.endTangent = -1.0f;
    sound.startSlope = 1.5f;
    sound.startTangent = 2.0f;
    sound.text = "menu_click";
    std::vector<std::vector<sAnm2Key>> channels(21);
    channels[9] = {sound};
    std::string bytes;
    anm2PutEnd(bytes, 10, channels, 0);
    std::unique_ptr<N_Animation> node = Parse(bytes);
    ASSERT_EQ(node->GetChannel(10)->Count(), 1);
    const N_Key& key = *(*node->GetChannel(10))[0];
    EXPECT_EQ(key.m_time, 0.5f);
    EXPECT_EQ(key.m_value, 2.0f);
    EXPECT_EQ(key.m_randomAmplitude, 0.25f);
    EXPECT_EQ(key.m_baseValue, 0.0f);
    EXPECT_EQ(key.m_colour[0], 10);
    EXPECT_EQ(key.m_colour[1], 20);
    EXPECT_EQ(key.m_colour[2], 30);
    EXPECT_EQ(key.m_colour[3], 0);
    EXPECT_EQ(key.m_easing.m_mode, 2);
    EXPECT_EQ(key.m_easing.m_endTimeSlope, 0.5f);
    EXPECT_EQ(key.m_easing.m_endValueTangent, -1.0f);
    EXPECT_EQ(key.m_easing.m_startTimeSlope, 1.5f);
    EXPECT_EQ(key.m_easing.m_startValueTangent, 2.0f);
    EXPECT_STREQ(key.m_text, "menu_click");

    // Clone hands back a new key that the caller must delete, here through the unique_ptr. Its
    // text is a separate string, so either key can go first without leaving the other with a
    // dangling m_text.
    std::unique_ptr<N_Key> copy(key.Clone());
    EXPECT_STREQ(copy->m_text, "menu_click");
    EXPECT_NE(copy->m_text, key.m_text) << "a deep copy";
    EXPECT_EQ(copy->m_easing.m_startValueTangent, 2.0f);
    EXPECT_EQ(copy->m_colour[2], 30);

    // A channel block read on its own empties the array it fills.
    std::string block;
    anm2PutChannel(block, {Key(1.0f, 1.0f), Key(2.0f, 2.0f)});
    stream.SetBytes(block.data(), static_cast<int>(block.size()));
    gArray<N_Key*> keys;
    // One key is put in first so that emptying can be seen: if the block's 2 keys were appended,
    // the count would be 3.
    keys.PushBack(new N_Key());
    anmReadKeys(&stream, keys);
    ASSERT_EQ(keys.Count(), 2) << "the array is emptied first";
    EXPECT_EQ(keys[1]->m_time, 2.0f);
    for (N_Key* k : keys)
        delete k;
}

TEST_F(AnmReader, ChildrenInFileOrderWithTheirParentAndSortTracksValue)
{
    sAnm2Node root = Node("root");
    root.children = {Node("a"), Node("b"), Node("c")};
    root.children[1].children = {Node("b1")};
    // The folder and the value 1 are given once, for the root. The checks on b1, two levels down,
    // show that both are handed on to nested nodes.
    std::unique_ptr<N_Animation> node = Parse(anm2EncodeNode(root), "data/anim/", 1);
    EXPECT_EQ(ChildNames(*node), (std::vector<std::string>{"a", "b", "c"}));
    N_Animation* b = node->m_children[1];
    EXPECT_EQ(b->m_parent, node.get());
    ASSERT_EQ(b->m_children.Count(), 1);
    EXPECT_EQ(b->m_children[0]->m_parent, b);
    EXPECT_EQ(b->m_children[0]->m_sortTracks, 1);
    EXPECT_STREQ(b->m_children[0]->m_folder, "data/anim/");
    EXPECT_EQ(node->m_parent, nullptr);
}

TEST_F(AnmReader, FindNodeLooksAtDirectChildrenFirst)
{
    sAnm2Node root = Node("root");
    sAnm2Node fishing0 = Node("fishing0");
    fishing0.children = {Node("fishing1")};
    // The unnamed child stands in front, so the search has to step over it to reach fishing0. It
    // also gives FindNode("") something it could match by mistake.
    root.children = {Node(""), fishing0, Node("other")};
    std::unique_ptr<N_Animation> node = Parse(anm2EncodeNode(root));
    N_Animation* grandchild = node->m_children[1]->m_children[0];
    EXPECT_EQ(node->FindNode("fishing1"), grandchild);

    root.children.push_back(Node("fishing1"));
    // Assigning the new tree deletes the old one, so grandchild must not be used from here on. The
    // name now occurs twice, below child 1 and as child 3; a plain depth-first walk would return
    // the one below child 1.
    node = Parse(anm2EncodeNode(root));
    EXPECT_EQ(node->FindNode("fishing1"), node->m_children[3]) << "a direct child comes first";
    EXPECT_EQ(node->FindNode("Fishing1"), nullptr) << "case-sensitive";
    EXPECT_EQ(node->FindNode("root"), nullptr) << "the node itself is not searched";
    EXPECT_EQ(node->FindNode(""), nullptr);
    EXPECT_EQ(node->FindNode(nullptr), nullptr);

    // SetFlagTree goes down the tree and leaves the parent alone, while Show changes one node.
    // After hiding a tree, Show on its top node therefore leaves the nodes below it hidden.
    node->m_children[1]->SetFlagTree(0);
    EXPECT_EQ(node->m_children[1]->m_visible, 0);
    EXPECT_EQ(node->m_children[1]->m_children[0]->m_visible, 0);
    EXPECT_EQ(node->m_visible, 1);
    node->m_children[1]->Show();
    EXPECT_EQ(node->m_children[1]->m_visible, 1);
    EXPECT_EQ(node->m_children[1]->m_children[0]->m_visible, 0) << "Show is for one node";

    // Channel numbers run from 1 to 21 and number n is m_channels[n - 1]; a number just outside
    // the range gives null.
    EXPECT_EQ(node->GetChannel(0), nullptr);
    EXPECT_EQ(node->GetChannel(22), nullptr);
    EXPECT_EQ(node->GetChannel(21), &node->m_channels[20]);
}

TEST_F(AnmReader, DefaultsOfANewNode)
{
    // These are the values before a record touches the node, so they decide what a file gets when
    // it leaves a record out: without tag 8, for example, m_normalBlend stays 1.
    N_Animation node("Symbol", 0);
    EXPECT_STREQ(node.m_name, "Symbol");
    EXPECT_EQ(node.m_textIndex, -1);
    EXPECT_EQ(node.m_currentTrack, -1);
    EXPECT_EQ(node.m_durationChannels, 13);
    EXPECT_EQ(node.m_frameCount, 1);
    EXPECT_EQ(node.m_normalBlend, 1);
    EXPECT_EQ(node.m_visible, 1);
    EXPECT_EQ(node.m_multiLine, 1);
    EXPECT_EQ(node.m_textShape, 1.0f);
    EXPECT_EQ(node.m_scaledLineHeight, 1);
    EXPECT_EQ(node.m_lastTime, -1.0f);
    EXPECT_EQ(node.m_inheritedScaleX, 1.0f);
    EXPECT_EQ(node.m_opacity, 1.0f);
    ASSERT_NE(node.m_quad, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(node.m_quad[i], 0.0f);
    EXPECT_EQ(node.m_world.m[0], 1.0f);
    EXPECT_EQ(node.m_world.m[4], 1.0f);
    EXPECT_EQ(node.m_world.m[8], 1.0f);
    EXPECT_EQ(node.m_children.Capacity(), 5);
    EXPECT_EQ(node.m_channels[20].Capacity(), 5);
}

} // namespace
