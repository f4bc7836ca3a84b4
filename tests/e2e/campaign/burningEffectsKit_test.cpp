// The tables of the burning and the lasting effects' checks (burningEffects.h, lastingEffects.h)
// name what the game has: each class a class of the creation table, each section a section of
// its level's map.ini. A row that names nothing would let nothing through, or hold nothing.
#include "burningEffects.h"
#include "game/map/campaignDataKit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(BurningEffectsKit, TheTablesNameClassesAndSectionsOfTheGame)
{
    const std::set<std::string> classes = campaignData::creationClasses();
    ASSERT_FALSE(classes.empty());
    for (const burningEffects::sBurningClass& row : burningEffects::kBurningClasses)
        EXPECT_TRUE(classes.count(row.className)) << row.className << " (" << row.why << ")";
    for (const lastingEffects::sHeldFlame& row : lastingEffects::kHeldFlames)
        EXPECT_TRUE(classes.count(row.className)) << row.className << " (" << row.where << ")";
    for (const burningEffects::sBurningSection& row : burningEffects::kBurningSections)
        EXPECT_NE(campaignData::findSection(
                      campaignData::readIni(campaignData::levelMap(row.level)), row.section),
                  nullptr)
            << "level " << row.level << ": [" << row.section << "] (" << row.why << ")";
}

} // namespace
