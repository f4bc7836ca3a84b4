// A node's sprite with its mask, nested ".anm2" files named as sprites, and fonts.
#include "anmTestKit.h"

#include "core/anim/N_AnimationList.h"
#include "engine/fonts/font.h"
#include "engine/fonts/fontTestKit.h"

namespace {

using namespace anmtest;

// Loading a sprite needs the graphics running, so this fixture starts them once the base set-up is
// done. The AnmReader tests get by without.
class AnmResources : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        StartGraphics();
    }
    // The font "data/anim/f.fxml" (line spacing 12) with its page.
    void WriteFont()
    {
        // The page name inside the font is relative to the font's own folder, so f_0.png has to be
        // written next to f.fxml.
        folder.Write("data/anim/f.fxml",
                     fxmlText("name=\"f\" biggest=\"90\" lineSpacing=\"12\"",
                              fxmlPage("f_0.png", 32, 32), fxmlSymbol(65, 0, 0, 0, 6, 1)));
        folder.Write("data/anim/f_0.png", pagePng(32, 32, {}));
    }
};

std::string SpriteRecord(const std::string& file)
{
    std::string out;
    anm2TextRecord(out, 12, file);
    return out;
}

TEST_F(AnmResources, SpriteAndMaskFromTheResourceFolder)
{
    Png("data/anim/a.png", 8, 4);
    // 8 x 4 pixels at one bit each fill 4 bytes, and ByteCount gives 5, one more than that. The
    // file holds 6, so its last byte, 0x66, lies beyond the mask.
    folder.Write("data/anim/a.raw", "\x11\x22\x33\x44\x55\x66");
    std::unique_ptr<N_Animation> node = Parse(SpriteRecord("a.png") + EmptyEnd(), "data/anim/");
    ASSERT_NE(node->m_sprite, nullptr);
    EXPECT_EQ(node->m_sprite, grFindSprite("data/anim/a.png"));
    EXPECT_STREQ(node->m_spriteFile, "a.png");
    ASSERT_NE(node->m_mask, nullptr);
    EXPECT_STREQ(node->m_mask->m_path, "data/anim/a.raw");
    EXPECT_EQ(node->m_mask->m_width, 8);
    EXPECT_EQ(node->m_mask->m_height, 4);
    EXPECT_EQ(node->m_mask->m_period, 1000);
    ASSERT_EQ(node->m_mask->ByteCount(), 5);
    ASSERT_NE(node->m_mask->m_bits, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(node->m_mask->m_bits), 5),
              "\x11\x22\x33\x44\x55");

    // Everything after the first "." gives way to "raw", also a "." of the folder.
    Png("data/anim.old/a.png", 8, 4);
    // The first "." of "data/anim.old/a.png" is in the folder name, so the mask path becomes
    // "data/anim.raw", outside the sprite's own folder. The sprite loads all the same; a mask file
    // that is not there just leaves m_mask null.
    node = Parse(SpriteRecord("a.png") + EmptyEnd(), "data/anim.old/");
    ASSERT_NE(node->m_sprite, nullptr);
    EXPECT_EQ(node->m_mask, nullptr) << "no data/anim.raw yet";
    folder.Write("data/anim.raw", "\x01");
    node = Parse(SpriteRecord("a.png") + EmptyEnd(), "data/anim.old/");
    ASSERT_NE(node->m_mask, nullptr);
    EXPECT_STREQ(node->m_mask->m_path, "data/anim.raw");
}

TEST_F(AnmResources, TheSpriteSizeGoesIntoTheFirstKeysOfWidthAndHeight)
{
    Png("data/anim/big.png", 64, 32);
    sAnm2Node sized = Node("sized", 4);
    sized.keys[2] = {Key(0.0f, 10.0f), Key(1.0f, 20.0f)};
    sized.keys[3] = {Key(0.0f, 10.0f), Key(1.0f, 5.0f)};
    std::unique_ptr<N_Animation> node = Parse(anm2EncodeNode(sized));
    // A null folder keeps the one set by Parse. The sprite's size replaces the value of the first
    // key on channels 3 and 4 (10 and 10 become 64 and 32); key times and later keys stay as they
    // were.
    node->SetSprite("big.png", nullptr);
    ASSERT_NE(node->m_sprite, nullptr);
    EXPECT_EQ(Keys(*node, 3), (std::vector<std::pair<float, float>>{{0.0f, 64.0f}, {1.0f, 20.0f}}));
    EXPECT_EQ(Keys(*node, 4), (std::vector<std::pair<float, float>>{{0.0f, 32.0f}, {1.0f, 5.0f}}));

    // Without keys on both channels nothing is written.
    sized.keys[3].clear();
    // Channel 4 has no key now, so the width is left alone too: both sizes are written or neither.
    node = Parse(anm2EncodeNode(sized));
    node->SetSprite("big.png", nullptr);
    EXPECT_EQ(Keys(*node, 3)[0].second, 10.0f);
}

TEST_F(AnmResources, AFrameCountCutsTheSpriteOverOneSecond)
{
    Png("data/anim/strip.png", 16, 64);
    folder.Write("data/anim/strip.raw", "");
    std::string bytes;
    // The frame count goes before the sprite record because the strip is cut when the sprite is
    // loaded: 64 rows / 4 frames = 16 rows each. The period of 1000 covers all four frames, so
    // each gets 250. The mask keeps the full 64 rows and is created even though its file is empty.
    anm2IntRecord(bytes, 2, 4);
    std::unique_ptr<N_Animation> node = Parse(bytes + SpriteRecord("strip.png") + EmptyEnd());
    ASSERT_NE(node->m_sprite, nullptr);
    EXPECT_EQ(node->m_sprite->GetRowCount(), 4);
    EXPECT_EQ(node->m_sprite->GetHeight(), 16);
    EXPECT_EQ(grGetSpritePeriod(node->m_sprite), 1000);
    ASSERT_NE(node->m_mask, nullptr);
    EXPECT_EQ(node->m_mask->m_totalRows, 64);
    EXPECT_EQ(node->m_mask->m_frameCount, 4);
}

TEST_F(AnmResources, APathThatExistsNeitherItselfNorWithXmlLoadsNothing)
{
    for (const char* file : {"none.png", "none.anm2"}) {
        SCOPED_TRACE(file);
        sAnm2Node keyed = Node("keyed", 1);
        keyed.keys[0] = {Key(0.0f, 5.0f)};
        std::unique_ptr<N_Animation> node = Parse(anm2EncodeNode(keyed));
        // A failed load must leave the node as it was. This matters most for the ".anm2" name,
        // since a successful load would replace the name and keys checked here.
        node->SetSprite(file, nullptr);
        EXPECT_EQ(node->m_sprite, nullptr);
        EXPECT_STREQ(node->m_name, "keyed") << "nothing loaded into the node";
        EXPECT_EQ(Keys(*node, 1).size(), 1u);
    }
    EXPECT_TRUE(boxes.empty());

    // Only the folder and file given: the node keeps no sprite and asks for none.
    N_Animation bare(0);
    // Folder and file may arrive in separate calls, and a null leaves the part set earlier in
    // place. LoadSprite later joins the two kept parts to "data/anim/a.png".
    bare.SetSprite("a.png", nullptr);
    EXPECT_EQ(bare.m_sprite, nullptr);
    EXPECT_STREQ(bare.m_spriteFile, "a.png");
    Png("data/anim/a.png", 4, 4);
    bare.SetSprite(nullptr, "data/anim/");
    EXPECT_EQ(bare.m_sprite, nullptr) << "a folder alone loads nothing";
    bare.LoadSprite(0);
    EXPECT_NE(bare.m_sprite, nullptr);
}

TEST_F(AnmResources, ANestedAnm2ReplacesTheNodeAndTheOuterRecordsActOnIt)
{
    sAnm2Node inner = Node("inner", 1);
    inner.kind = 1;
    inner.keys[0] = {Key(0.5f, 7.0f)};
    inner.children = {Node("innerChild", 0)};
    folder.Write("data/anim/inner.anm2", anm2EncodeNode(inner));
    // The track list is found through the nested file's own name, with ".apl" in place of ".anm2";
    // the outer bytes do not mention it.
    folder.Write("data/anim/inner.apl", aplEncode({{"play", "", "", 0.0f, 1.0f}}));

    std::string outer;
    anm2TextRecord(outer, 10, "outer");
    anm2IntRecord(outer, 6, 3);           // replaced by the nested file
    // The order matters here: reading this record loads the nested file into the node at once, so
    // the name and copy count set before it are lost, while the records after it change the loaded
    // node.
    anm2TextRecord(outer, 12, "inner.anm2");
    anm2ByteRecord(outer, 9, 1);          // acts on the loaded node
    // The tail has no name, because a name would replace "inner" and hide where it came from. Its
    // end record adds one more key on channel 1 and one more child.
    sAnm2Node tail = Node("", 1);
    tail.keys[0] = {Key(1.0f, 100.0f)};
    tail.children = {Node("outerChild", 0)};
    outer += anm2EncodeNode(tail);

    std::string rootBytes;
    anm2TextRecord(rootBytes, 10, "root");
    // The root's end record announces one child, so the bytes of outer are read as that child.
    // Without a parent above the node, the check that m_parent survives the replacement would mean
    // nothing.
    anm2PutEnd(rootBytes, 0, {}, 1);
    std::unique_ptr<N_Animation> top = Parse(rootBytes + outer);
    ASSERT_EQ(top->m_children.Count(), 1);
    N_Animation& node = *top->m_children[0];
    EXPECT_STREQ(node.m_name, "inner");
    EXPECT_EQ(node.m_copyCount, 0);
    EXPECT_EQ(node.m_kind, 1);
    EXPECT_EQ(node.m_visible, 0);
    // Keys of the outer end record are appended behind the nested ones, although anmReadKeys by
    // itself empties the array it fills.
    EXPECT_EQ(Keys(node, 1), (std::vector<std::pair<float, float>>{{0.5f, 7.0f}, {1.0f, 100.0f}}));
    EXPECT_EQ(ChildNames(node), (std::vector<std::string>{"innerChild", "outerChild"}));
    EXPECT_EQ(TrackNames(node), std::vector<std::string>{"play"});
    EXPECT_EQ(node.m_parent, top.get()) << "the node stays in its tree";
    EXPECT_EQ(node.m_children[0]->m_parent, &node);
    EXPECT_STREQ(node.m_folder, "data/anim/");

    // Without a name in the nested file the node takes the nested path.
    inner.name.clear();
    folder.Write("data/anim/inner.anm2", anm2EncodeNode(inner));
    std::unique_ptr<N_Animation> unnamed = Parse(SpriteRecord("inner.anm2") + EmptyEnd());
    EXPECT_STREQ(unnamed->m_name, "data/anim/inner.anm2");
}

TEST_F(AnmResources, ReleaseAndClearGiveTheSpriteBack)
{
    Png("data/anim/a.png", 8, 8);
    std::unique_ptr<N_Animation> first = Parse(SpriteRecord("a.png") + EmptyEnd());
    std::unique_ptr<N_Animation> second = Parse(SpriteRecord("a.png") + EmptyEnd());
    CBaseSprite* sprite = grFindSprite("data/anim/a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(first->m_sprite, sprite);
    // Both nodes share one sprite object and hold a reference each. The count goes from 2 to 1 on
    // release, back to 2 on loading again, to 1 when first is deleted and to 0 when second is
    // cleared.
    EXPECT_EQ(sprite->m_refCount, 2);
    first->ReleaseResources(1);
    EXPECT_EQ(first->m_sprite, nullptr);
    EXPECT_EQ(sprite->m_refCount, 1);
    first->LoadSprite(1);
    EXPECT_EQ(sprite->m_refCount, 2) << "loaded again from the file it kept";
    first.reset();
    // Clear goes further than ReleaseResources: it also drops the file name, so the sprite cannot
    // be loaded again from it, and leaves m_quad null.
    second->Clear();
    EXPECT_EQ(grFindSprite("data/anim/a.png"), nullptr) << "the last reference went";
    EXPECT_EQ(second->m_spriteFile, nullptr);
    EXPECT_EQ(second->m_quad, nullptr);
}

// The sprite part and the font part are released alone; a list of roots gives everything back
// and deletes its roots when cleared.
TEST_F(AnmResources, SpritesAndFontsAreReleasedApartAndAListClearsItsRoots)
{
    Png("data/anim/a.png", 8, 8);
    WriteFont();
    std::string fontRecord;
    anm2TextRecord(fontRecord, 13, "f.fxml");
    std::unique_ptr<N_Animation> node = Parse(SpriteRecord("a.png") + fontRecord + EmptyEnd());
    ASSERT_NE(node->m_sprite, nullptr);
    ASSERT_NE(node->m_font, nullptr);
    node->ReleaseSprites(1);
    EXPECT_EQ(node->m_sprite, nullptr);
    EXPECT_EQ(grFindSprite("data/anim/a.png"), nullptr);
    EXPECT_NE(node->m_font, nullptr) << "the font stays";
    // Loaded again so that the check after ReleaseFonts has a sprite to find.
    node->LoadSprite(1);
    node->ReleaseFonts(1);
    EXPECT_EQ(node->m_font, nullptr);
    EXPECT_EQ(fontFind("data/anim/f.fxml"), nullptr);
    EXPECT_NE(node->m_sprite, nullptr) << "the sprite stays";

    N_AnimationList list;
    // release() hands the node to the list, which deletes its roots in Clear; a unique_ptr that
    // still owned the node would delete it a second time.
    list.m_roots.PushBack(node.release());
    list.m_roots.PushBack(Parse(SpriteRecord("a.png") + EmptyEnd()).release());
    ASSERT_EQ(grFindSprite("data/anim/a.png")->m_refCount, 2);
    list.Clear();
    EXPECT_EQ(list.m_roots.Count(), 0);
    EXPECT_EQ(grFindSprite("data/anim/a.png"), nullptr) << "every root's sprite given back";
}

TEST_F(AnmResources, FontsLoadWhenTheirFileExists)
{
    WriteFont();
    std::string bytes;
    anm2TextRecord(bytes, 13, "f.fxml");
    std::unique_ptr<N_Animation> node = Parse(bytes + EmptyEnd());
    ASSERT_NE(node->m_font, nullptr);
    EXPECT_STREQ(node->m_fontFile, "f.fxml");
    EXPECT_EQ(node->m_font->GetHeight(), 12);

    std::string missing;
    anm2TextRecord(missing, 13, "none.fxml");
    std::unique_ptr<N_Animation> without = Parse(missing + EmptyEnd());
    EXPECT_EQ(without->m_font, nullptr);
    EXPECT_TRUE(boxes.empty()) << "a missing font file is not looked for";

    // The node holds the one reference to the font, so this drops the last and fontFind comes back
    // empty. The file name survives, which lets LoadFont bring the font back.
    node->ReleaseResources(0);
    EXPECT_EQ(node->m_font, nullptr);
    EXPECT_EQ(fontFind("data/anim/f.fxml"), nullptr);
    node->LoadFont(1);
    EXPECT_NE(node->m_font, nullptr);
}

} // namespace
