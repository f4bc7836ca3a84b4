// The demo campaign against the creation table: the levels the level map's slots name, and
// every class of the table standing in one of their map.ini files.
#include "campaignDataKit.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace campaignData;

// Classes that no level section makes: the game builds them itself (all but the floating icon,
// which nothing makes).
const std::map<std::string, std::string> kMadeByCode = {
    {"Map::cPerson", "the workers, made by the workers controller from the persons table"},
    {"Map::cDaughtersSpell", "a person kind, made by the workers controller for the daughters' tent"},
    {"Map::cIcon", "a child of its owner, made from the icon tables"},
    {"Map::cFloatingIcon", "an icon created hidden and shown only by an owner; no owner makes "
                           "one, and a level section's one would never show"},
    {"Icon::cOperationBar", "a child of its owner, made from the icon tables"},
    {"Icon::cUpgradeTrumpets", "a child of its owner, made from the icon tables"},
    {"Icon::cUpgradeLevel", "a child of its owner, made from the icon tables"},
    {"Icon::cObjectInfo", "a child of its owner, made from the icon tables"},
    {"Icon::cFocusMarker", "a child of its owner, made from the icon tables"},
    {"Icon::cUpgradeInfo", "a child of its owner, made from the icon tables"},
    {"Icon::cObjectHintMarker", "made by the map when it links a loaded level"},
    {"Fx::cFlyingMessage", "made for each flying message"},
    {"Map::cBigBridgeBackSide", "made by its big bridge"},
    {"Map::cMegaBridgeHandrail", "made by its mega bridge"},
};

TEST(CampaignCoversEveryClass, EverySlotNamesALevelWithItsFiles)
{
    const std::vector<int> levels = campaignLevels();
    // With no levels the loop would check nothing and the test would pass.
    ASSERT_FALSE(levels.empty());
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Only the upper bound needs a check, as campaignLevels drops numbers below 1.
        EXPECT_LE(level, 50);
        for (const char* file : {"map.ini", "task.ini", "balance.ini"})
            EXPECT_TRUE(std::ifstream(kData + "/maps/" + std::to_string(level) + "/" + file).good())
                << file;
        // Catches a map.ini that opens but holds no section, which the check for the file alone
        // lets through.
        EXPECT_FALSE(readIni(levelMap(level)).empty());
    }
}

// Keeps the exception list in step with the table: an entry whose class was renamed or removed
// fails here, with its reason in the message.
TEST(CampaignCoversEveryClass, ClassesMadeByCodeAreClassesOfTheTable)
{
    const std::set<std::string> classes = creationClasses();
    for (const auto& [name, reason] : kMadeByCode)
        EXPECT_TRUE(classes.count(name)) << name << " (" << reason << ") is no class of the table";
}

TEST(CampaignCoversEveryClass, EveryClassOfTheTableStandsInACampaignLevel)
{
    const auto found = classesInLevels(campaignLevels());
    std::vector<std::string> missing;
    // A class is missing only if no section makes it and the exception list does not name it;
    // being in both is no error. A new class in the table therefore needs either a section in a
    // campaign level or an entry in that list.
    for (const std::string& name : creationClasses())
        if (!found.count(name) && !kMadeByCode.count(name))
            missing.push_back(name);
    std::string list;
    // The names are gathered first so that one run reports all of them, in the set's sorted order.
    for (const std::string& name : missing)
        list += "\n  " + name;
    EXPECT_TRUE(missing.empty()) << missing.size() << " classes in no campaign level:" << list;
}

} // namespace
