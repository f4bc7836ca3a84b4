// Sharing fonts through the manager: keys, references, aliases, release, failures.
#include "engine/files/cResManager.h"
#include "engine/fonts/cFontNG.h"
#include "engine/graphics/grSprite.h"
#include "fontTestKit.h"

namespace {

// Loads fonts through the shared manager and follows them by key and reference count. WriteFont
// puts a one-letter font and its page image into the temporary folder; fontLoad then registers the
// font or hands back the one already held under the same key, and the entry goes when the last
// reference is released. The manager is a singleton, so the counts rely on the fixture destroying
// it after each test. Fonts are told apart by their line spacing, which fontGetHeight returns.
class ManagerTest : public FontTest {
protected:
    // The path must use forward slashes. "data/fonts/a.fxml" gives the folder "data/fonts/"; for
    // "f.fxml" no slash is found, npos + 1 wraps to 0 and the folder is empty. Fonts in one folder
    // share page.png, which is rewritten with the same picture.
    void WriteFont(const std::string& path, int lineSpacing)
    {
        const std::string folder = path.substr(0, path.find_last_of('/') + 1);
        work.Write(path,
                   fxmlText("biggest=\"90\" lineSpacing=\"" + std::to_string(lineSpacing) + "\"",
                            fxmlPage("page.png"), fxmlSymbol(65, 0, 0, 0, 5, 1)));
        work.Write(folder + "page.png", pagePng(64, 64, {{0, 0, 5, 10, 0xFFFFFFFFu}}));
    }
};

TEST_F(ManagerTest, NamesDifferingInCaseAndSlashesShareOneFont)
{
    WriteFont("data/fonts/mixed.fxml", 14);
    CGraphFont* first = fontLoad("Data/Fonts/Mixed.fxml");
    ASSERT_NE(first, nullptr);
    CGraphFont* second = fontLoad("data\\fonts\\mixed.fxml");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(fontFind("DATA/fonts/MIXED.fxml"), first);
    EXPECT_EQ(first->GetRefCount(), 2) << "finding adds no reference";
    EXPECT_EQ(fontGetManager()->Count(), 1);

    // Two loads need two releases: after the first the entry must still be there, after the second
    // it must be gone.
    fontRelease(first);
    EXPECT_EQ(fontFind("data/fonts/mixed.fxml"), first);
    fontRelease(second);
    EXPECT_EQ(fontFind("data/fonts/mixed.fxml"), nullptr);
    EXPECT_EQ(fontGetManager()->Count(), 0);

    // The third load reads the file again.
    WriteFont("data/fonts/mixed.fxml", 30);
    CGraphFont* third = fontLoad("data/fonts/mixed.fxml");
    ASSERT_NE(third, nullptr);
    // 30 instead of the earlier 14 shows that nothing of the released font was reused.
    EXPECT_EQ(fontGetHeight(third), 30);
    EXPECT_EQ(third->GetRefCount(), 1);
    fontRelease(third);
}

TEST_F(ManagerTest, AnAliasIsTheKey)
{
    WriteFont("data/fonts/textfont.fxml", 16);
    // The alias takes the place of the path as the key, so looking up the path afterwards finds
    // nothing.
    CGraphFont* font = fontLoad("data/fonts/textfont.fxml", "", "TextFont");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(fontFind("textfont"), font);
    EXPECT_EQ(fontFind("data/fonts/textfont.fxml"), nullptr);
    // No file called "anything" exists. The key is looked up before any file is read, so the
    // registered font comes back with a second reference.
    EXPECT_EQ(fontLoad("anything", nullptr, "TEXTFONT"), font);
    EXPECT_EQ(font->GetRefCount(), 2);
    // Gives back the two references, one from each fontLoad above.
    fontGetManager()->ReleaseByName("textFont");
    fontGetManager()->ReleaseByName("textFont");
    EXPECT_EQ(fontFind("textfont"), nullptr);
    fontGetManager()->ReleaseByName("textFont"); // nothing registered: nothing happens
}

TEST_F(ManagerTest, AnyExtensionFindsTheFxml)
{
    WriteFont("data/fonts/textfont.fxml", 16);
    // There is no TextFont.png in the folder, so the font can only have come from the .fxml of the
    // same name.
    CGraphFont* font = fontLoad("data/fonts/TextFont.png");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsGlyphFont());
    EXPECT_EQ(fontGetHeight(font), 16);
    fontRelease(font);
}

TEST_F(ManagerTest, PropertiesOfTheKeyGiveTheQualityButNotTheFile)
{
    WriteFont("data/fonts/title.fxml", 22);
    // The properties entry for Title points at this file. Its height of 40 would show if that path
    // were followed instead of the name passed to fontLoad.
    WriteFont("data/other/other.fxml", 40);
    work.Write("data/resources.xml",
               "<properties><fonts_properties>"
               "<font name=\"Title\" path=\"data/other/other.fxml\" quality=\"3\"/>"
               "</fonts_properties></properties>");
    // Must come before fontLoad, because the quality reaches the page sprite while the font is
    // loading.
    cResManager::Instance()->Load();
    CGraphFont* font = fontLoad("data/fonts/title.fxml", nullptr, "Title");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(fontGetHeight(font), 22) << "read from the name given";
    const CBaseSprite* page = grFindSprite("data\\fonts\\page.png");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_quality, 3);
    fontRelease(font);
}

TEST_F(ManagerTest, RetainAndReleaseCountReferences)
{
    WriteFont("f.fxml", 16);
    CGraphFont* font = fontLoad("f.fxml");
    ASSERT_NE(font, nullptr);
    // fontRetain returns its argument, null included, so it can be used inside an expression.
    EXPECT_EQ(fontRetain(font), font);
    EXPECT_EQ(font->GetRefCount(), 2);
    fontRelease(font);
    EXPECT_EQ(fontFind("f.fxml"), font);
    fontRelease(font);
    EXPECT_EQ(fontFind("f.fxml"), nullptr);
    EXPECT_EQ(fontRetain(nullptr), nullptr);
    fontRelease(nullptr);
}

TEST_F(ManagerTest, AFontThatDoesNotLoadIsNotRegistered)
{
    work.Write("data/fonts/bad.fxml", "<?xml version=\"1.0\"?><nothing/>");
    EXPECT_EQ(fontLoad("data/fonts/bad.fxml"), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "FONT LOADING ERROR: data/fonts/bad.fxml");
    EXPECT_EQ(fontGetManager()->Count(), 0);
    EXPECT_EQ(fontFind("data/fonts/bad.fxml"), nullptr);
}

TEST_F(ManagerTest, NothingFoundGivesNoFont)
{
    // An absent file, an empty name and a null name all give null rather than a font.
    EXPECT_EQ(fontLoad("data/fonts/absent.png"), nullptr);
    EXPECT_EQ(fontGetManager()->Count(), 0);
    EXPECT_EQ(fontLoad(""), nullptr);
    EXPECT_EQ(fontLoad(nullptr), nullptr);
    EXPECT_EQ(fontFind(nullptr), nullptr);
}

TEST_F(ManagerTest, DestroyingTheManagerReleasesEachFontOnce)
{
    WriteFont("a.fxml", 10);
    WriteFont("b.fxml", 12);
    CGraphFont* once = fontLoad("a.fxml");
    CGraphFont* twice = fontLoad("b.fxml");
    // b.fxml now has two references and a.fxml one. Destroying the manager takes one from each, so
    // a.fxml is deleted and its pointer must not be used after that.
    fontRetain(twice);
    ASSERT_NE(once, nullptr);
    ASSERT_NE(twice, nullptr);
    appDestroySingletons();
    EXPECT_EQ(cFontManager::InstanceIfExists(), nullptr);
    // The font with a reference left outlives the manager; its last release deletes it
    // without making a new manager.
    EXPECT_EQ(twice->GetRefCount(), 1);
    EXPECT_EQ(fontGetHeight(twice), 12);
    fontRelease(twice);
    EXPECT_EQ(cFontManager::InstanceIfExists(), nullptr);
}

// A sprite description file names fonts by section: loading it registers the font under the
// section name, unloading it releases that font.
TEST_F(ManagerTest, SpriteDescriptionFilesLoadAndReleaseFontsBySection)
{
    WriteFont("data/fonts/textfont.fxml", 16);
    // The text starts with a UTF-8 byte order mark, which must not hide the section header right
    // behind it.
    work.Write("data/fonts/fonts.ini",
               "\xEF\xBB\xBF[TextFont]\nname=data/fonts/textfont.fxml\nfont=1\n");
    grLoadSprites("data/fonts/fonts.ini");
    CGraphFont* font = fontFind("textfont");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(fontGetHeight(font), 16);
    // The single reference belongs to the loaded description file, as fontFind adds none;
    // unloading the file therefore frees the font.
    EXPECT_EQ(font->GetRefCount(), 1);
    grUnloadSprites("data/fonts/fonts.ini");
    EXPECT_EQ(fontFind("textfont"), nullptr);
    EXPECT_EQ(fontGetManager()->Count(), 0);
}

TEST_F(ManagerTest, RegisterSetsAndRemoveErasesAnEntry)
{
    cFontManager* manager = fontGetManager();
    cFontNG* font = new cFontNG("x.fxml");
    manager->Register("Some/Key", font);
    EXPECT_EQ(manager->Find("some\\key"), font);
    // The same key in another spelling replaces the entry, so the count stays at 1.
    manager->Register("some/key", font);
    EXPECT_EQ(manager->Count(), 1);
    // Takes out only the entry; the font itself lives on and is still valid for the calls below.
    manager->Remove(font);
    EXPECT_EQ(manager->Find("some/key"), nullptr);
    manager->Remove(font);       // not registered: nothing happens
    cFontManager::Release(font); // the last reference deletes it
}

} // namespace
