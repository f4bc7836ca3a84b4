// Damaged and hostile ".anm2" input: the reader stops at the end of the data, checks counts
// and lengths, and refuses files that nest in a cycle or too deep.
#include "anmTestKit.h"

#include <cstring>

namespace {

using namespace anmtest;

// The tests share what AnimTest supplies: the work folder, and the stream that Parse reads
// through. IsEnded and Remaining describe that stream, so they are checked straight after the
// Parse they belong to.
class AnmDamage : public AnimTest {};

// The start of an end record: tag 999, length 0, the channel count.
std::string EndHead(int channels)
{
    // Written by hand so that the count can disagree with what follows. The caller appends the
    // channel blocks and the child count itself.
    std::string out;
    anm2PutInt(out, 999);
    anm2PutInt(out, 0);
    anm2PutInt(out, channels);
    return out;
}

// A node with every kind of content: records, a symbol, keys with texts, children.
std::string RichFile()
{
    sAnm2Node root = Node("root");
    // The keys array counts from 0 but channels count from 1: keys[0] is channel 1, which is why
    // the cut test below finds two keys in GetChannel(1).
    root.keys[0] = {Key(0.0f, 1.0f), Key(1.0f, 2.0f)};
    sAnm2Key sound = Key(0.5f, 0.0f);
    sound.text = "menu_click";
    root.keys[9] = {sound};
    root.children = {Node("a", 5), Node("b", 21)};
    root.children[0].keys[4] = {Key(0.0f, 1.0f)};
    root.children[1].keys[20] = {Key(3.0f, 4.0f)};
    std::string bytes;
    anm2IntRecord(bytes, 2, 4);
    anm2ByteRecord(bytes, 20, 1);
    // The glyph node must follow the tag 20 record directly, since its bytes are read as the
    // symbol. The text record after it belongs to the root again.
    bytes += anm2EncodeNode(Node("glyph", 2));
    anm2TextRecord(bytes, 11, "#TEXT");
    return bytes + anm2EncodeNode(root);
}

TEST_F(AnmDamage, EveryCutOfAFileEndsTheRead)
{
    const std::string whole = RichFile();
    std::unique_ptr<N_Animation> complete = Parse(whole);
    // A complete file leaves IsEnded false, so the flag reports a read past the data and not
    // merely that the last byte was used. The checks in the loop mean something only because of
    // this.
    EXPECT_FALSE(stream.IsEnded());
    EXPECT_EQ(ChildNames(*complete), (std::vector<std::string>{"a", "b"}));
    // Starts with an empty input and stops one byte short of the whole file.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::unique_ptr<N_Animation> node = Parse(whole.substr(0, cut));
        EXPECT_TRUE(stream.IsEnded());
        // Only an upper bound, as the number of children reached depends on where the cut falls.
        EXPECT_LE(node->m_children.Count(), 2);
    }
    // Cut inside the first child: the records before it stay as read.
    std::string childName;
    // The whole encoded name record is searched for, because the letter alone could match
    // elsewhere in the bytes.
    anm2TextRecord(childName, 10, "a");
    const size_t cut = whole.find(childName) + childName.size();
    // If the record were not found, the sum above would wrap round to a small number, so this
    // check has to come before cut is used.
    ASSERT_NE(whole.find(childName), std::string::npos);
    std::unique_ptr<N_Animation> node = Parse(whole.substr(0, cut));
    // These values come from the records and channel blocks of the root, which all stand before
    // its first child.
    EXPECT_EQ(node->m_frameCount, 4);
    EXPECT_STREQ(node->m_textKey, "#TEXT");
    EXPECT_STREQ(node->m_name, "root");
    EXPECT_EQ(node->GetChannel(1)->Count(), 2);
}

TEST_F(AnmDamage, AChildCountLargerThanTheChildrenStopsAtTheEnd)
{
    std::string bytes;
    // Five children are announced and one follows. The read of the second fails at the end of the
    // data and must not leave an empty node in the list.
    anm2PutEnd(bytes, 0, {}, 5);
    bytes += anm2EncodeNode(Node("only", 0));
    std::unique_ptr<N_Animation> node = Parse(bytes);
    EXPECT_EQ(ChildNames(*node), std::vector<std::string>{"only"});
    EXPECT_TRUE(stream.IsEnded());
}

TEST_F(AnmDamage, NegativeCountsAndLengthsReadNothing)
{
    std::string bytes;
    // A first name is read so that the negative length after it has something to clear.
    anm2TextRecord(bytes, 10, "old");
    anm2PutInt(bytes, 10);
    anm2PutInt(bytes, -5); // name: nothing read, the name cleared
    anm2PutInt(bytes, 500);
    anm2PutInt(bytes, -8); // unknown tag: nothing skipped
    bytes += EndHead(-3);  // channel count: no blocks, the child count follows
    anm2PutInt(bytes, 1);
    // This end record is the single child announced above. Its first channel has a negative key
    // count and its second a valid key, which shows that reading goes on at the right byte.
    bytes += EndHead(2);
    anm2PutInt(bytes, 0);
    anm2PutInt(bytes, -1); // key count of channel 1
    anm2PutChannel(bytes, {Key(1.0f, 9.0f)});
    anm2PutInt(bytes, -4); // child count
    std::unique_ptr<N_Animation> node = Parse(bytes);
    EXPECT_FALSE(stream.IsEnded());
    // Nothing is left over and nothing was read past the end, so each negative number used up
    // exactly its own four bytes. A wrong step anywhere would shift all later values.
    EXPECT_EQ(stream.Remaining(), 0);
    EXPECT_EQ(node->m_name, nullptr);
    ASSERT_EQ(node->m_children.Count(), 1);
    N_Animation* child = node->m_children[0];
    EXPECT_EQ(child->GetChannel(1)->Count(), 0);
    EXPECT_EQ(Keys(*child, 2), (std::vector<std::pair<float, float>>{{1.0f, 9.0f}}));
    EXPECT_EQ(child->m_children.Count(), 0);
}

TEST_F(AnmDamage, LengthsBeyondTheDataStopTheRead)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    {
        std::string b;
        anm2PutInt(b, 10);
        // The largest int: adding it to a read position in 32 bits would overflow, so the length
        // has to be compared with the bytes that remain.
        anm2PutInt(b, 0x7FFFFFFF);
        b += "short";
        cases.push_back({"name", b});
    }
    {
        std::string b;
        anm2PutInt(b, 77);
        anm2PutInt(b, 1 << 30);
        b += "xy";
        cases.push_back({"unknown tag", b});
    }
    {
        std::string b = EndHead(1);
        anm2PutInt(b, 0);
        anm2PutInt(b, 0x7FFFFFFF); // key count
        anm2PutKey(b, Key(0.0f, 1.0f));
        cases.push_back({"key count", b});
    }
    {
        std::string b = EndHead(1);
        anm2PutInt(b, 0);
        anm2PutInt(b, 1);
        sAnm2Key key = Key(0.0f, 1.0f);
        anm2PutKey(b, key);
        // The key has no text, so its encoding ends with a four-byte text length. That is cut off
        // and replaced by a huge one.
        b.resize(b.size() - 4);
        anm2PutInt(b, 1 << 29); // key text length
        b += "abc";
        cases.push_back({"key text", b});
    }
    {
        std::string b = EndHead(0x7FFFFFFF);
        // One valid block follows the huge channel count, so channel 1 may hold one key when the
        // read stops.
        anm2PutChannel(b, {Key(0.0f, 1.0f)});
        cases.push_back({"channel count", b});
    }
    {
        std::string b;
        anm2PutEnd(b, 0, {}, 0x7FFFFFFF);
        cases.push_back({"child count", b});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<N_Animation> node = Parse(c.bytes);
        EXPECT_TRUE(stream.IsEnded());
        // In the "name" case five bytes of text are present, yet no partial name is kept. The
        // other cases contain no name at all.
        EXPECT_EQ(node->m_name, nullptr);
        EXPECT_LE(node->GetChannel(1)->Count(), 1);
        EXPECT_EQ(node->m_children.Count(), 0);
    }
}

TEST_F(AnmDamage, NodesNestAtMostSixtyFourDeep)
{
    // The tree is built from the inside out, each parent taking a copy of what exists so far.
    // After the loop the variable holds the outermost node, n0, with 100 levels in all.
    sAnm2Node deepest = Node("n99", 0);
    for (int i = 98; i >= 0; --i) {
        sAnm2Node parent = Node("n" + std::to_string(i), 0);
        parent.children.push_back(deepest);
        deepest = parent;
    }
    logSetLevel(0);
    // The refusal is checked by its message on stdout, so capturing has to begin before the Parse.
    testing::internal::CaptureStdout();
    std::unique_ptr<N_Animation> node = Parse(anm2EncodeNode(deepest));
    const std::string log = testing::internal::GetCapturedStdout();
    // The root counts as level 1, so a limit of 64 allows 63 steps down the chain.
    int depth = 1;
    for (N_Animation* n = node.get(); n->m_children.Count() > 0; n = n->m_children[0])
        ++depth;
    EXPECT_EQ(depth, kAnmMaxNodeDepth);
    // Refusing a node also ends the stream. Otherwise the bytes of the refused levels would be
    // taken for content of the nodes above them.
    EXPECT_TRUE(stream.IsEnded());
    EXPECT_NE(log.find("nest more than 64"), std::string::npos) << log;

    // Symbols nest the same way.
    std::string symbols;
    // Each tag 20 record opens another symbol inside the one before, so 100 of them need 101 end
    // records: one for each symbol and one for the root.
    for (int i = 0; i < 100; ++i)
        anm2ByteRecord(symbols, 20, 1);
    for (int i = 0; i < 101; ++i)
        symbols += EmptyEnd();
    node = Parse(symbols);
    depth = 1;
    for (N_Animation* n = node.get(); n->m_symbol; n = n->m_symbol)
        ++depth;
    EXPECT_EQ(depth, kAnmMaxNodeDepth);
}

// A file data/anim/<name> whose node reads the sprite file next (tag 12), then a key on
// channel 1 of value.
void WriteNested(TempWorkFolder& folder, const std::string& name, const std::string& next,
                 float value)
{
    std::string bytes;
    // The reference comes before the node's own content, so the keys of the next file are added
    // first and this file's key after them.
    anm2TextRecord(bytes, 12, next);
    sAnm2Node node = Node("", 1);
    node.keys[0] = {Key(0.0f, value)};
    folder.Write("data/anim/" + name, bytes + anm2EncodeNode(node));
}

TEST_F(AnmDamage, AFileNamingItselfIsNotReadAgain)
{
    WriteNested(folder, "self.anm2", "self.anm2", 1.0f);
    logSetLevel(0);
    testing::internal::CaptureStdout();
    std::unique_ptr<N_Animation> node = LoadRoot("data/anim/self.anm2");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_STREQ(node->m_name, "data/anim/self.anm2");
    // The single key shows two things: the body was not read a second time, and the refused
    // reference did not stop the rest of the file from being read.
    EXPECT_EQ(Keys(*node, 1), (std::vector<std::pair<float, float>>{{0.0f, 1.0f}}));
    EXPECT_NE(log.find("data/anim/self.anm2 is already being read"), std::string::npos) << log;
}

TEST_F(AnmDamage, ACycleOfFilesIsReadOnce)
{
    WriteNested(folder, "a.anm2", "b.anm2", 1.0f);
    WriteNested(folder, "b.anm2", "A.anm2", 2.0f); // the file layer ignores case
    std::unique_ptr<N_Animation> node = LoadRoot("data/anim/a.anm2");
    // Each opened file sets the name, so the innermost one read, b.anm2, is what remains. Its key
    // also comes first.
    EXPECT_STREQ(node->m_name, "data/anim/b.anm2");
    EXPECT_EQ(Keys(*node, 1), (std::vector<std::pair<float, float>>{{0.0f, 2.0f}, {0.0f, 1.0f}}));
}

TEST_F(AnmDamage, FilesNestAtMostEightDeep)
{
    // Twelve files are more than the limit allows. The last names f12.anm2, which is not written,
    // but the read stops long before it.
    for (int i = 0; i < 12; ++i)
        WriteNested(folder, "f" + std::to_string(i) + ".anm2", "f" + std::to_string(i + 1) + ".anm2",
                    static_cast<float>(i));
    std::unique_ptr<N_Animation> node = LoadRoot("data/anim/f0.anm2");
    EXPECT_STREQ(node->m_name, "data/anim/f7.anm2");
    std::vector<std::pair<float, float>> expected;
    // Innermost file first: f7 adds 7, then f6 adds 6, down to f0 with 0.
    for (int i = kAnmMaxNestedFiles - 1; i >= 0; --i)
        expected.push_back({0.0f, static_cast<float>(i)});
    EXPECT_EQ(Keys(*node, 1), expected);

    // The chain is left when the read ends: the same files read again give the same node.
    std::unique_ptr<N_Animation> again = LoadRoot("data/anim/f0.anm2");
    EXPECT_EQ(Keys(*again, 1), expected);
}

TEST_F(AnmDamage, MaskSizesAreBoundedAndComputedIn64Bits)
{
    // A negative frame count becomes 1, so the rows are the 8 of a single frame and the size is 17
    // bytes.
    C_MaskDesc negative("data/m.raw", 16, 8, -3);
    EXPECT_EQ(negative.m_frameCount, 1);
    EXPECT_EQ(negative.m_totalRows, 8);
    EXPECT_EQ(negative.ByteCount(), 16 * 8 / 8 + 1);

    C_MaskDesc huge("data/m.raw", 32767, 32767, 0x7FFFFFFF);
    // About 7.0e13 rows, far beyond 32 bits. The cast widens the first factor, so the product here
    // is also computed in 64 bits.
    EXPECT_EQ(huge.m_totalRows, int64_t(32767) * 0x7FFFFFFF);
    EXPECT_GT(huge.ByteCount(), C_MaskDesc::kMaskMaxBytes);
    huge.LoadBits();
    EXPECT_EQ(huge.m_bits, nullptr) << "too large: not loaded";

    // Bits as far as the file reaches, zeros after it; a missing file gives zeros.
    folder.Write("data/m.raw", "\xAB\xCD");
    C_MaskDesc shortFile("data/m.raw", 8, 4, 2); // 8 x 8 / 8 + 1 = 9 bytes
    shortFile.LoadBits();
    ASSERT_NE(shortFile.m_bits, nullptr);
    EXPECT_EQ(shortFile.m_bits[0], 0xAB);
    EXPECT_EQ(shortFile.m_bits[1], 0xCD);
    // Index 8 is the last of the nine bytes; the file supplied just the first two.
    for (int i = 2; i < 9; ++i)
        EXPECT_EQ(shortFile.m_bits[i], 0);
    // One row of 8 bits needs 8 / 8 + 1 = 2 bytes, and both are checked.
    C_MaskDesc missing("data/none.raw", 8, 1, 1);
    missing.LoadBits();
    ASSERT_NE(missing.m_bits, nullptr);
    EXPECT_EQ(missing.m_bits[0], 0);
    EXPECT_EQ(missing.m_bits[1], 0);
}

} // namespace
