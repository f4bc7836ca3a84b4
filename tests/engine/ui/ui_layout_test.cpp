// The window keys of a layout section: every key with its default, reloads and effect sections.
#include "uiTestSupport.h"

#include "engine/config/iniApi.h"
#include "platform/os/osMessageBox.h"
#include "support/tempWorkFolder.h"

#include <cmath>

namespace {

// Loads windows from sections of an INI file written on the spot and checks what ends up in their
// fields. Each test writes its sections with Layout(), calls Load() or Reload() on one or more
// windows and reads position, size, text, flags, flip bits or effect back. The temporary folder
// and the INI cache are shared by these steps, so the text has to be written before the load that
// depends on it. The cases cover given and missing keys, missing sections and a missing file.
constexpr const char* kFile = "data/menu/layout.ini";

class UILayout : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // Message boxes are answered with 1 at once, so one that opens during a load cannot hold
        // up the run.
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        // The table behind name=#DEMO_OK: a text that starts with # is looked up here, and this
        // key gives Okay.
        work.Write("data/translation.ini", "\xEF\xBB\xBF#DEMO_OK=Okay\n");
    }
    void TearDown() override
    {
        // Tests share the path in kFile, so text cached by one must not be found by the next.
        iniFreeAll();
        // An empty function replaces the hook, so it does not carry over into later tests.
        osSetMessageBoxHook({});
        UITest::TearDown();
    }
    // Writes the layout file (with a byte-order mark) and drops the cached copy.
    void Layout(const std::string& text)
    {
        // Dropped before the write, so that the next load has to read the new text instead of an
        // earlier copy of the same path.
        iniFreeAll();
        work.Write(kFile, "\xEF\xBB\xBF" + text);
    }
    TempWorkFolder work;
};

TEST_F(UILayout, EveryKeyAndItsDefault)
{
    Layout("[Full]\nx=12\ny=-34\nxs=56\nys=78\nname=#DEMO_OK\nselect=3\nxalign=-1\nyalign=1\n"
           "sndNormalActive=menu_hover\nsndActivePress=a_name_longer_than_fifteen\n"
           "effect=FullIn\n"
           "[FullIn]\ntype=5\nperiod=750\nx=400\ny=300\nscale=1.5\nrotate=90\n"
           "[Empty]\n");
    UIWnd full, empty;
    full.Load(kFile, "Full");
    empty.Load(kFile, "Empty");

    EXPECT_STREQ(full.GetName(), "Full");
    EXPECT_STREQ(full.GetIniName(), kFile);
    EXPECT_STREQ(full.GetIniSection(), "Full");
    EXPECT_EQ(full.m_x, 12);
    EXPECT_EQ(full.m_y, -34);
    // A first load stores the position twice: m_x and m_y place the window, m_iniX and m_iniY keep
    // what the file said. The two pairs part on a reload.
    EXPECT_EQ(full.m_iniX, 12);
    EXPECT_EQ(full.m_iniY, -34);
    EXPECT_EQ(full.m_xs, 56);
    EXPECT_EQ(full.m_ys, 78);
    EXPECT_EQ(std::u16string(full.GetText()), u"Okay") << "a #KEY is looked up";
    EXPECT_EQ(full.GetSelect(), 3);
    EXPECT_EQ(full.m_xalign, -1);
    EXPECT_EQ(full.m_yalign, 1);
    EXPECT_STREQ(full.m_sndNormalActive, "menu_hover");
    EXPECT_STREQ(full.m_sndActivePress, "a_name_longer_t") << "cut to 15 characters";
    ASSERT_NE(full.m_effect, nullptr);
    EXPECT_EQ(full.m_effect->type, 5);
    EXPECT_EQ(full.m_effect->period, 750);
    // FullIn has no start key, so this is a default beside values that were given.
    EXPECT_EQ(full.m_effect->start, 0);
    EXPECT_EQ(full.m_effect->x, 400);
    EXPECT_EQ(full.m_effect->y, 300);
    EXPECT_FLOAT_EQ(full.m_effect->scale, 1.5f);
    // The file gives degrees, the field holds radians: 90 * 3.14159 / 180 is about 1.5708. Keep
    // the shortened pi here, since a more exact one shifts the result by about 1.3e-6, more than
    // EXPECT_FLOAT_EQ allows.
    EXPECT_FLOAT_EQ(full.m_effect->rotate, 90 * 3.14159f / 180);

    EXPECT_STREQ(empty.GetName(), "Empty");
    EXPECT_EQ(empty.m_x, 0);
    EXPECT_EQ(empty.m_y, 0);
    EXPECT_EQ(empty.m_xs, 0);
    EXPECT_EQ(empty.m_ys, 0);
    EXPECT_EQ(std::u16string(empty.GetText()), u"");
    EXPECT_EQ(empty.GetSelect(), 0);
    EXPECT_EQ(empty.m_xalign, 0);
    EXPECT_EQ(empty.m_yalign, 0);
    EXPECT_STREQ(empty.m_sndNormalActive, "");
    EXPECT_STREQ(empty.m_sndActivePress, "");
    // Without an effect key there is no effect object at all, unlike an effect key that names a
    // missing section.
    EXPECT_EQ(empty.m_effect, nullptr);
    EXPECT_EQ(empty.m_flip, 0);
    EXPECT_EQ(empty.GetState(), UI_STATE_NORMAL) << "the layout keys leave the state alone";
    for (int i = 0; i < UI_SPRITE_SLOTS; ++i)
        EXPECT_EQ(empty.m_sprites[i], nullptr);
}

TEST_F(UILayout, SelectKeepsItsLowTwoBits)
{
    Layout("[S3]\nselect=3\n[S4]\nselect=4\n[S5]\nselect=5\n");
    // Only value & 3 is stored: 4 is binary 100 and leaves 0, 5 is binary 101 and leaves 1.
    const struct {
        const char* section;
        int select;
    } cases[] = {{"S3", 3}, {"S4", 0}, {"S5", 1}};
    for (const auto& c : cases) {
        UIWnd w;
        // Set before the load, so the check below shows that Load() writes the select bits and
        // nothing else in m_flags.
        w.m_flags = UI_FLAG_HIDDEN | UI_FLAG_EDIT_SELECTED;
        w.Load(kFile, c.section);
        EXPECT_EQ(w.GetSelect(), c.select) << c.section;
        EXPECT_EQ(w.m_flags & ~UI_FLAG_SELECT_MASK, UI_FLAG_HIDDEN | UI_FLAG_EDIT_SELECTED)
            << "the other flags stay";
    }
}

TEST_F(UILayout, ALongSectionNameGivesTheFirstTwentyThreeCharacters)
{
    const std::string section = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    Layout("[" + section + "]\nx=5\n");
    UIWnd w;
    w.Load(kFile, section.c_str());
    EXPECT_STREQ(w.GetName(), "ABCDEFGHIJKLMNOPQRSTUVW");
    // The section string keeps its 30 characters while the name is cut after W, the 23rd letter. x
    // is still found, so the lookup goes by the full string.
    EXPECT_STREQ(w.GetIniSection(), section.c_str());
    EXPECT_EQ(w.m_x, 5);
}

// Flip keys count only with their state key set, and only when exactly 1; a load never clears
// a flip bit. A state sprite that cannot be loaded leaves its slot empty and the size as it is.
TEST_F(UILayout, FlipKeysAndStateSprites)
{
    Layout("[W]\nnormal=data/menu/none.png\nnormal_flip_x=1\nnormal_flip_y=2\n"
           "active=data/menu/none.png\nactive_flip_y=1\n"
           "ignore_flip_x=1\n"
           "press=data/menu/none.png\npress_flip_x=0\n"
           "[Sized]\nxs=100\nnormal=data/menu/none.png\n");
    UIWnd w;
    w.m_flip = 0x08; // press mirrored from before
    w.Load(kFile, "W");
    // normal_flip_x sets bit 1 and active_flip_y bit 6. normal_flip_y is 2 and ignore_flip_x has
    // no ignore key, so neither counts, and press_flip_x=0 leaves the old 0x08: 2 + 64 + 8 = 74.
    EXPECT_EQ(w.m_flip, (1 << 1) | (1 << 6) | 0x08);
    EXPECT_EQ(w.m_sprites[1], nullptr);
    EXPECT_EQ(w.m_xs, 0);
    EXPECT_EQ(w.m_ys, 0);
    UIWnd sized;
    sized.Load(kFile, "Sized");
    EXPECT_EQ(sized.m_xs, 100) << "a size in the file is kept";
}

TEST_F(UILayout, ReloadKeepsPlacementAndTextUnlessGiven)
{
    Layout("[W]\nx=10\ny=20\nxs=30\nys=40\nname=First\nxalign=1\neffect=E\n[E]\ntype=1\n"
           "[Child]\nname=Kid\n");
    UIWnd w;
    w.Load(kFile, "W");
    auto* child = new cProbeWnd("Child");
    child->Load(kFile, "Child");
    w.AddChild(child);
    // Kept to show that the reload leaves the same object in place, although W then names another
    // effect.
    UIWndEffect* const effect = w.m_effect;

    // The values of W all change and its name key is gone, so a field that still has its old value
    // was left alone by the reload.
    Layout("[W]\nx=11\ny=21\nxs=31\nys=41\nxalign=-1\neffect=Other\n[Other]\ntype=2\n"
           "[Child]\nname=Grown\n");
    w.Reload(0);
    EXPECT_EQ(w.m_x, 10) << "a reload does not move the window";
    EXPECT_EQ(w.m_y, 20);
    EXPECT_EQ(w.m_iniX, 11) << "the INI position is updated";
    EXPECT_EQ(w.m_iniY, 21);
    EXPECT_EQ(w.m_xs, 30);
    EXPECT_EQ(w.m_ys, 40);
    EXPECT_EQ(std::u16string(w.GetText()), u"First") << "an empty name keeps the text";
    EXPECT_EQ(w.m_xalign, -1) << "other keys are read again";
    EXPECT_EQ(w.m_effect, effect) << "the effect is read on a first load only";
    EXPECT_EQ(std::u16string(child->GetText()), u"Grown") << "children reload too";

    // A first load again: no name empties the text, a new effect replaces the old one.
    w.Load(kFile, "W");
    // Load() moves the window where Reload() did not: from 10 to 11.
    EXPECT_EQ(w.m_x, 11);
    EXPECT_EQ(std::u16string(w.GetText()), u"");
    ASSERT_NE(w.m_effect, nullptr);
    EXPECT_EQ(w.m_effect->type, 2);
}

TEST_F(UILayout, AWindowNeverLoadedReloadsOnlyItsChildren)
{
    Layout("[Child]\nname=Kid\n");
    UIWnd w;
    // This window has no section to read again, so text set by hand has to survive the reload.
    w.SetText(u"kept");
    auto* child = new UIWnd();
    child->Load(kFile, "Child");
    w.AddChild(child);
    // Overwrites the loaded text, so Kid can come back only if the child's section is read again.
    child->SetText(u"changed");
    w.Reload(0);
    EXPECT_EQ(std::u16string(w.GetText()), u"kept");
    EXPECT_EQ(std::u16string(child->GetText()), u"Kid");
}

TEST_F(UILayout, EffectSectionDefaults)
{
    Layout("[A]\neffect=OnlyType\n[OnlyType]\ntype=1\n"
           "[B]\neffect=Negative\n[Negative]\ntype=3\nscale=-2\nrotate=-180\n"
           "[C]\neffect=Missing\n");
    UIWnd a, b, c;
    a.Load(kFile, "A");
    b.Load(kFile, "B");
    c.Load(kFile, "C");
    ASSERT_NE(a.m_effect, nullptr);
    EXPECT_EQ(a.m_effect->type, 1);
    EXPECT_EQ(a.m_effect->period, 0);
    // A missing scale gives 0, not 1.
    EXPECT_EQ(a.m_effect->scale, 0.0f);
    EXPECT_EQ(a.m_effect->rotate, 0.0f);
    EXPECT_EQ(a.m_effect->x, 0);
    ASSERT_NE(b.m_effect, nullptr);
    EXPECT_EQ(b.m_effect->scale, 0.0f) << "a negative scale becomes 0";
    // Unlike a negative scale, a negative angle is kept: -180 degrees become about -3.14159.
    EXPECT_NEAR(b.m_effect->rotate, -3.14159f, 1e-5f);
    ASSERT_NE(c.m_effect, nullptr) << "a missing section gives an effect of defaults";
    EXPECT_EQ(c.m_effect->type, 0);
    EXPECT_TRUE(c.IsEffectGateClosed()) << "type 0 swallows every input";
}

TEST_F(UILayout, AMissingFileLeavesTheDefaults)
{
    UIWnd w;
    w.Load("data/menu/absent.ini", "Main");
    // The name comes from the section argument, so it is set even without a file to read.
    EXPECT_STREQ(w.GetName(), "Main");
    EXPECT_EQ(w.m_xs, 0);
    EXPECT_EQ(w.m_effect, nullptr);
}

} // namespace
