// The tables of the burning and the lasting effects' checks (burningEffects.h, lastingEffects.h)
// name what the game has: each class a class of the creation table, each section a section of
// its level's map.ini, and each level of the things that burn a campaign level that has what the
// row names (its slot then sees it carry a fire). A row that names nothing would let nothing
// through, or hold nothing.
#include "burningEffects.h"
#include "game/map/campaignDataKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(BurningEffectsKit, TheTablesNameClassesAndSectionsOfTheGame)
{
    const std::set<std::string> classes = campaignData::creationClasses();
    ASSERT_FALSE(classes.empty());
    const std::vector<int> levels = campaignData::campaignLevels();
    const auto inCampaign = [&](int level) {
        return std::find(levels.begin(), levels.end(), level) != levels.end();
    };
    const auto placed = campaignData::classesInLevels(levels);
    for (const burningEffects::sBurningClass& row : burningEffects::kBurningClasses) {
        const auto sections = placed.find(row.className);
        const std::string prefix = std::to_string(row.level) + ":";
        EXPECT_TRUE(sections != placed.end() &&
                    std::any_of(sections->second.begin(), sections->second.end(),
                                [&](const std::string& at) { return at.rfind(prefix, 0) == 0; }))
            << "no campaign level " << row.level << " has a " << row.className << " (" << row.why
            << ")";
    }
    for (const lastingEffects::sHeldFlame& row : lastingEffects::kHeldFlames)
        EXPECT_TRUE(classes.count(row.className)) << row.className << " (" << row.where << ")";
    for (const burningEffects::sBurningSection& row : burningEffects::kBurningSections) {
        EXPECT_TRUE(inCampaign(row.level)) << "level " << row.level << " is no campaign level";
        EXPECT_NE(campaignData::findSection(
                      campaignData::readIni(campaignData::levelMap(row.level)), row.section),
                  nullptr)
            << "level " << row.level << ": [" << row.section << "] (" << row.why << ")";
    }
}

} // namespace
