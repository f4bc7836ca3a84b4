// The resource-property registry read from "data/resources.xml".
#include "engine/base/cSingleton.h"
#include "engine/config/locText.h"
#include "engine/files/cResManager.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Some records clash: two sprites share a path, two share the name "hero", and two events are
// called "win". The lookups below show which one is kept. One sprite sits in an element called
// "other" and has few attributes.
const char kResources[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<properties>
 <sprites_properties>
  <sprite name="hero" path="data/sprites/hero.png" quality="2" localized="1" anim="true" frames="8" time="400"/>
  <sprite name="heroAgain" path="data/sprites/hero.png" quality="5"/>
  <other name="plain" path="data\sprites\plain.png"/>
  <sprite name="hero" path="data/sprites/hero2.png" quality="7"/>
 </sprites_properties>
 <fonts_properties><font name="big" path="data/fonts/big.fxml" quality="1" localized="yes"/></fonts_properties>
 <sounds_properties>
  <sound name="click" path="data/snd/click.wav" minVol="0.5" maxVol="0.9" minFrq="0.8" maxFrq="1.2" pan="-0.25" once="1"/>
 </sounds_properties>
 <events_properties>
  <event name="win"><s name="fanfare"/><s name="cheer"/><s name="bell"/></event>
  <event name="win"><s name="other"/></event>
 </events_properties>
 <music_properties><track name="menu" path="data/music/menu.ogg" minVol="0.1" maxVol="0.6"/></music_properties>
</properties>
)";

class ResManagerTest : public ::testing::Test {
protected:
    void SetUp() override { locSetLanguage("en"); }
    // Destroying the registry drops its tables, so each test starts with an empty one. Pointers to
    // its records must not be used after this.
    void TearDown() override { appDestroySingletons(); }

    // The file has to be written before Load, which reads it from the work folder. The returned
    // pointer is the shared registry, not a copy.
    cResManager* Loaded()
    {
        folder.Write("data/resources.xml", kResources);
        cResManager::Instance()->Load();
        return cResManager::Instance();
    }

    TempWorkFolder folder;
};

TEST_F(ResManagerTest, NothingIsKnownUntilLoaded)
{
    folder.Write("data/resources.xml", kResources);
    // Creating the registry reads nothing, even with the file in place; only Load fills the
    // tables.
    cResManager* registry = cResManager::Instance();
    EXPECT_EQ(registry->GetSprite("hero"), nullptr);
    EXPECT_EQ(registry->GetSprite("data\\sprites\\hero.png"), nullptr);
    EXPECT_EQ(registry->GetEvent("win"), nullptr);
}

TEST_F(ResManagerTest, MissingOrDamagedFileLeavesTheTablesEmpty)
{
    // A missing file is not fatal: Load returns, and a later Load can try again.
    cResManager::Instance()->Load();
    EXPECT_EQ(cResManager::Instance()->GetSprite("hero"), nullptr);
    // The sprite element is complete, but the elements around it are never closed. The document
    // fails as a whole, so not even this record is taken over.
    folder.Write("data/resources.xml", "<properties><sprites_properties><s name='hero' path='x'/>");
    cResManager::Instance()->Load();
    EXPECT_EQ(cResManager::Instance()->GetSprite("hero"), nullptr);
}

TEST_F(ResManagerTest, RecordsFoundByStoredPathThenByName)
{
    cResManager* registry = Loaded();
    // The XML writes this path with "/", and it is stored with "\", so lookups must use the stored
    // form.
    const sSpriteProperties* byPath = registry->GetSprite("data\\sprites\\hero.png");
    ASSERT_NE(byPath, nullptr);
    EXPECT_STREQ(byPath->path.c_str(), "data\\sprites\\hero.png");
    // Two records have this path, with quality 2 and 5. The 2 shows that the first is kept and the
    // later one does not overwrite it.
    EXPECT_EQ(byPath->quality, 2);
    EXPECT_TRUE(byPath->localized);
    EXPECT_TRUE(byPath->anim);
    EXPECT_EQ(byPath->frames, 8);
    EXPECT_EQ(byPath->time, 400);
    // The first record of a path wins; a later name of the same path finds it.
    EXPECT_EQ(registry->GetSprite("heroAgain"), byPath);
    // Paths are stored with "\" and compared exactly.
    EXPECT_EQ(registry->GetSprite("data/sprites/hero.png"), nullptr);
    // Unlike the file manager's lookup, this one does not lower-case the name.
    EXPECT_EQ(registry->GetSprite("DATA\\SPRITES\\HERO.PNG"), nullptr);
    // A name follows the last record that named it; any element name is a record.
    const sSpriteProperties* hero = registry->GetSprite("hero");
    ASSERT_NE(hero, nullptr);
    // Quality 7 belongs to hero2.png: the later record took over the name "hero". The record of
    // hero.png is still reachable by its path and as "heroAgain".
    EXPECT_EQ(hero->quality, 7);
    const sSpriteProperties* plain = registry->GetSprite("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->quality, 0); // missing attributes read as 0, false, ""
    EXPECT_FALSE(plain->anim);
    // Name and path lead to the same record, not to two copies.
    EXPECT_EQ(registry->GetSprite("data\\sprites\\plain.png"), plain);
}

TEST_F(ResManagerTest, EveryTableReadsItsOwnAttributes)
{
    cResManager* registry = Loaded();
    const sFontProperties* font = registry->GetFont("big");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->quality, 1);
    // The file says "yes" here; "1" and "true" in the other records read as true as well.
    EXPECT_TRUE(font->localized);
    EXPECT_EQ(registry->GetSprite("big"), nullptr); // tables do not mix

    const sSoundProperties* sound = registry->GetSound("data\\snd\\click.wav");
    ASSERT_NE(sound, nullptr);
    // The fractions are parsed from text, so they are compared with a small tolerance instead of
    // exactly.
    EXPECT_FLOAT_EQ(sound->minVol, 0.5f);
    EXPECT_FLOAT_EQ(sound->maxVol, 0.9f);
    EXPECT_FLOAT_EQ(sound->minFrq, 0.8f);
    EXPECT_FLOAT_EQ(sound->maxFrq, 1.2f);
    EXPECT_FLOAT_EQ(sound->pan, -0.25f);
    EXPECT_TRUE(sound->once);

    const sMusicProperties* music = registry->GetMusic("menu");
    ASSERT_NE(music, nullptr);
    EXPECT_STREQ(music->path.c_str(), "data\\music\\menu.ogg");
    EXPECT_FLOAT_EQ(music->maxVol, 0.6f);

    // Events: the sounds of the children in order; the first event of a name wins.
    const sEventProperties* event = registry->GetEvent("win");
    ASSERT_NE(event, nullptr);
    // A wrong count ends the test here, before the indexing below could run past the end.
    ASSERT_EQ(event->sounds.size(), 3u);
    EXPECT_STREQ(event->sounds[0].c_str(), "fanfare");
    EXPECT_STREQ(event->sounds[1].c_str(), "cheer");
    EXPECT_STREQ(event->sounds[2].c_str(), "bell");

    // Loading again adds nothing new and keeps the records handed out in place.
    registry->Load();
    // The pointers themselves are compared, so this shows that code may keep a record's address
    // across another Load.
    EXPECT_EQ(registry->GetEvent("win"), event);
    EXPECT_EQ(registry->GetFont("big"), font);
}

} // namespace
