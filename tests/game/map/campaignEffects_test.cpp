// The demo campaign against the effects file: every particle effect that an object of a campaign
// level asks for (by its class's own name or by a key of its level section) is a section of
// data/fx/pyroeffects.ini whose particle file the build made. A missing one plays nothing and
// the log calls it unreadable.
#include "campaignDataKit.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace campaignData;

// Particle files are looked for here, among the build's output, while the effects file and the
// maps are read from the source data in kData.
const std::string kBuildData = BRASK_BUILD_DATA;

// Where a class asks for an effect.
enum class Where {
    Always,     // on every level the class stands on
    Underwater, // only on the levels under the water
    // Together with Underwater this splits the levels in two: an effect with a land and a water
    // form has one row for each, as OreGeneratorSmoke and OreGeneratorBubbles do.
    OnLand,     // only on the other levels
};

// One effect that a class asks for. A row counts for a section when class, sub-type and kind of
// level all match; a class with several effects has several rows.
struct sClassEffect {
    // Compared in full with the class name of the creation row, namespace included. Rows with ""
    // are taken once per level, before its sections are read.
    const char* className; // the creation table's class; "" for what every level has
    // Compared exactly as the map file writes it, since the reader lowers the case of keys but not
    // of values. A section without a sub-type matches only rows with null here.
    const char* subType;   // only sections of this sub-type; null for any
    Where where;
    // Must equal the section name in the effects file letter for letter, as the lookup in the test
    // minds the case.
    const char* effect;
};

// The effect names written in the classes.
const sClassEffect kClassEffects[] = {
    // The workers and the level's own interface.
    {"", nullptr, Where::OnLand, "RunningTrail"},
    {"", nullptr, Where::Underwater, "RunningTrailBubbles"},
    {"", nullptr, Where::Underwater, "RunningTrailBubblesSmall"},
    {"", nullptr, Where::Always, "TaskFlare"},
    {"", nullptr, Where::Always, "BonusAvailable"},
    {"", nullptr, Where::Always, "BonusEnd"},
    {"", nullptr, Where::Always, "StarTrail"},
    {"", nullptr, Where::Always, "StarHit"},
    {"", nullptr, Where::Always, "FireWork"},
    {"", nullptr, Where::Always, "BonusLevelUnlock"},
    // Buildings.
    {"Map::cBarn", nullptr, Where::Always, "RepairDust_big"},
    {"Map::cBarn", nullptr, Where::Always, "UpgradeTrumpets"},
    {"Map::cFoodGenerator", nullptr, Where::Always, "Bonus2X"},
    {"Map::cGoldGenerator", nullptr, Where::Always, "Bonus2X"},
    {"Map::cOreGenerator", nullptr, Where::Always, "Bonus2X"},
    {"Map::cOreGenerator", nullptr, Where::OnLand, "OreGeneratorSmoke"},
    {"Map::cOreGenerator", nullptr, Where::Underwater, "OreGeneratorBubbles"},
    {"Map::cBuildingMine", "goldmine", Where::Always, "GoldMineDust"},
    {"Map::cBuildingMine", "oremine", Where::Always, "OreMineDust"},
    {"Map::cFountain", nullptr, Where::Always, "Fountain"},
    {"Map::cIceHouse", nullptr, Where::Always, "Unice_Big"},
    {"Map::cTavern", nullptr, Where::Always, "TavernTransform"},
    {"Map::cWell", nullptr, Where::Always, "RepairDust_small"},
    {"Map::cBerry", nullptr, Where::Always, "Berry"},
    {"Map::cHouse", nullptr, Where::Always, "RepairDust_big"},
    // Resources and bonuses.
    {"Map::cFoodBush", nullptr, Where::Always, "ResourceCollecting"},
    // What a worker carries home in his bag.
    {"Map::cSimpleRoses", nullptr, Where::Always, "RosesInBag"},
    {"Map::cIceRoses", nullptr, Where::Always, "RosesInBag"},
    {"Map::cCastle", nullptr, Where::Always, "RosesInBag"},
    {"Map::cAutumnChains", nullptr, Where::Always, "BerryInBag"},
    {"Map::cBerry", "berry", Where::Always, "BerryInBag"},
    {"Map::cMushroom", "mushroom", Where::Always, "QuillInBag"},
    {"Map::cChestGorn", nullptr, Where::Always, "QuillInBag"},
    {"Map::cCaveWithKey", nullptr, Where::Always, "QuillInBag"},
    {"Map::cBatHeart", nullptr, Where::Always, "HeartInBag"},
    {"Map::cCageHeart", nullptr, Where::Always, "HeartInBag"},
    {"Map::cChestHeart", nullptr, Where::Always, "HeartInBag"},
    {"Map::cIceHeart", nullptr, Where::Always, "HeartInBag"},
    {"Map::cJumpingHeart", nullptr, Where::Always, "HeartInBag"},
    {"Map::cWinterIce", nullptr, Where::Always, "HeartInBag"},
    {"Map::cBonusPlace", nullptr, Where::Always, "ResourceRespawn"},
    {"Map::cBonusPlace", nullptr, Where::Always, "BonusRespawn"},
    {"Map::cBonusRespawn", nullptr, Where::Always, "BonusRespawnUse"},
    {"Map::cBonusIceStatue", nullptr, Where::Always, "IceSparkles"},
    {"Map::cCatapult", nullptr, Where::Always, "CatapultExplode"},
    {"Map::cCatapult", nullptr, Where::Always, "Explosion_Boom"},
    {"Map::cCatapult", nullptr, Where::Always, "Explosion_Smoke"},
    {"Map::cCatapult", nullptr, Where::Always, "ExplosiveFire"},
    {"Map::cFire", nullptr, Where::Always, "ExorcistSpell"},
    {"Map::cSeid", nullptr, Where::Always, "SeidActivation"},
    {"Map::cTotem", "polip", Where::Always, "Bubbles"},
    {"Map::cTotem", "polip", Where::Always, "TotemExplosionWB"},
    {"Map::cTotem", "watertotem", Where::Always, "TotemExplosionWB"},
    {"Map::cTotem", "totem", Where::Always, "TotemExplosion"},
    {"Map::cTotem", nullptr, Where::Always, "SunShine"},
    // Obstacles.
    {"Map::cArm", nullptr, Where::Always, "RepairDust_small"},
    {"Map::cBarrikade", nullptr, Where::Always, "Explosion_Boom"},
    {"Map::cBarrikade", nullptr, Where::Always, "Explosion_Smoke"},
    {"Map::cBigBridge", nullptr, Where::Always, "RepairDust_big"},
    {"Map::cBrokenPathPatch", nullptr, Where::Always, "RepairDust_small"},
    {"Map::cBrokenPathPatch", nullptr, Where::Always, "SunShine"},
    {"Map::cCaveBlock", nullptr, Where::Always, "RepairDust_small"},
    {"Map::cFallingObstacle", nullptr, Where::Always, "Squid"},
    {"Map::cGatewall", nullptr, Where::Always, "RepairDust_big"},
    {"Map::cIceStone", nullptr, Where::Always, "Unice"},
    {"Map::cIceStone", nullptr, Where::Always, "TotemExplosionSnow"},
    {"Map::cObstacleCreature", nullptr, Where::Always, "WolvesAppear"},
    {"Map::cStoneAndSpring", nullptr, Where::Always, "RepairDust_small"},
    {"Map::cStoneAndSpring", "evilstone", Where::Always, "EvilStone"},
    {"Map::cStoneWall", nullptr, Where::Always, "RepairDust_big"},
    // Lights and scenery.
    {"Map::cLightEffect", nullptr, Where::Always, "MapFire"},
    {"Map::cFireBrother", nullptr, Where::Always, "MapFire"},
    {"Map::cMagicTree", nullptr, Where::Always, "MagicTree"},
    {"Map::cTrollCloud", nullptr, Where::Always, "TrollCloud"},
    {"Map::cPathHelper", nullptr, Where::Always, "TaskFlare"},
    // Creatures and characters.
    {"Map::cAutumnChains", nullptr, Where::Always, "ChainsDeerEffect"},
    {"Map::cAutumnChains", nullptr, Where::Always, "ChainsGirlAppear"},
    {"Map::cAutumnChains", nullptr, Where::Always, "SunShine"},
    {"Map::cBatHeart", nullptr, Where::Always, "Heart"},
    {"Map::cBatHeart", nullptr, Where::Always, "HeartBats"},
    {"Map::cCageHeart", nullptr, Where::Always, "CageMagicExplosion"},
    {"Map::cCageHeart", nullptr, Where::Always, "CageMagicSparkle"},
    {"Map::cCaveWithKey", nullptr, Where::Always, "GateGlow"},
    {"Map::cChestHeart", nullptr, Where::Always, "Heart"},
    {"Map::cDome", nullptr, Where::Always, "DomeLight"},
    {"Map::cDragon", nullptr, Where::Always, "DragonDead"},
    {"Map::cDragon23", nullptr, Where::Always, "DragonFires"},
    {"Map::cDragon23", nullptr, Where::Always, "DragonFiresForge"},
    {"Map::cDrums", nullptr, Where::Always, "HeadHit"},
    {"Map::cDrums", nullptr, Where::Always, "Rain"},
    {"Map::cForesterCrow", nullptr, Where::Always, "ForesterCrow"},
    {"Map::cForesterCrow", nullptr, Where::Always, "ForesterCrowRespawn"},
    {"Map::cForesterCrow", nullptr, Where::Always, "ForesterCrowStop"},
    {"Map::cGiantFood", nullptr, Where::Always, "MushroomBurnout"},
    {"Map::cHorseWitch", nullptr, Where::Always, "SwordCastLight"},
    {"Map::cIceHeart", nullptr, Where::Always, "Heart"},
    {"Map::cIceHeart", nullptr, Where::Always, "HeartFreezing"},
    {"Map::cIceHeart", nullptr, Where::Always, "IceHeart"},
    {"Map::cIceHeart", nullptr, Where::Always, "IceHeart_blow"},
    {"Map::cIceWitch", nullptr, Where::Always, "ExorcistSpell"},
    {"Map::cIceWitch", nullptr, Where::Always, "IceCircle"},
    {"Map::cIceWitch", nullptr, Where::Always, "IceWitchCast"},
    {"Map::cJumpingHeart", nullptr, Where::Always, "Heart"},
    {"Map::cKeyDoor", nullptr, Where::Always, "GateGlow"},
    {"Map::cMermanUnderwater", nullptr, Where::Always, "MermanCast"},
    {"Map::cMermanUnderwater", nullptr, Where::Always, "MermanDisappear"},
    {"Map::cOctopus", nullptr, Where::Always, "OctopusFall"},
    {"Map::cOctopus", nullptr, Where::Always, "OctopusLeft"},
    {"Map::cOctopus", nullptr, Where::Always, "OctopusRight"},
    {"Map::cSickAnimal", nullptr, Where::Always, "GirlsPowerHit"},
    {"Map::cSquidward", nullptr, Where::Always, "SquidCastLight"},
    {"Map::cSuperBonus", nullptr, Where::Always, "ObstacleDust"},
    {"Map::cSuperBonus", nullptr, Where::Always, "TreeFolk17Cast"},
    {"Map::cTroll", nullptr, Where::Always, "TrollSmoke"},
    {"Map::cUnfaced", nullptr, Where::Always, "UnfacedSpell"},
    {"Map::cWhale", nullptr, Where::Always, "WhaleHeal"},
    {"Map::cWhiteWolf", nullptr, Where::Always, "WhiteWolfRun"},
    {"Map::cWinterIce", nullptr, Where::Always, "HeartInBag"},
    {"Map::cWinterIce", nullptr, Where::Always, "IceExplode2"},
    {"Map::cWinterIce", nullptr, Where::Always, "IceGirlAppear"},
    {"Map::cWinterIce", nullptr, Where::Always, "IceSparkles"},
    {"Map::cWitch12", nullptr, Where::Always, "TotemExplosionWB"},
    {"Map::cWitch12", nullptr, Where::Always, "WitchBatsExplosion"},
    {"Map::cWitch17", nullptr, Where::Always, "Witch17Cast"},
    {"Map::cWitch_1lvl", nullptr, Where::Always, "WitchAppear"},
    {"Map::cWitch_33lvl", nullptr, Where::Always, "WitchAppear"},
    {"Map::cWitch_37lvl", nullptr, Where::Always, "Snowslip"},
    {"Map::cWitch_47lvl", nullptr, Where::Always, "WarriorAttack"},
    {"Map::cWitch_47lvl", nullptr, Where::Always, "WitchBatsExplosion"},
    {"Map::cWitch_47lvl", nullptr, Where::Always, "WitchFireball"},
    {"Map::cWitch_8lvl", nullptr, Where::Always, "WitchAirTrail"},
    {"Map::cWitch_8lvl", nullptr, Where::Always, "WitchAreaSpell"},
    {"Map::cWitch_8lvl", nullptr, Where::Always, "WitchFireball"},
    {"Map::cWolf44", nullptr, Where::Always, "BlueFire"},
    {"Map::cWolf44", nullptr, Where::Always, "Wolf44CastLight"},
    {"Map::cWolf44", nullptr, Where::Always, "Wolf44_Explosion"},
};

// Keys of a level section that name an effect (read without regard to case).
const char* const kEffectKeys[] = {"effectname", "effectname2", "effname", "effect"};

// A bonus worked by a person of this kind plays that kind's effect.
struct sWorkerEffect {
    // The value of the section's workertype key, matched with regard to case.
    const char* workerType;
    const char* effect;
};
// Kinds of worker not listed here ask for no effect of their own.
const sWorkerEffect kWorkerEffects[] = {
    {"Warrior", "WarriorAttack"},
    {"Exorcist", "ExorcistSpell"},
};

// Decides between the land and water rows of kClassEffects. The list is kept by hand: a level put
// under water must be added, or its water effects go unchecked and its land effects are asked for
// instead.
bool isUnderwaterLevel(int level)
{
    for (int underwater : {5, 6, 7, 8, 9, 30, 31, 33, 35, 36})
        if (level == underwater)
            return true;
    return false;
}

// Tells whether a row counts on this level.
bool appliesTo(Where where, int level)
{
    // Once Always is ruled out, two values remain and one comparison serves both. OnLand on level
    // 10 gives false == false, so it applies; on level 5 it gives false == true, so it does not. A
    // further value of Where would be treated as OnLand.
    return where == Where::Always || (where == Where::Underwater) == isUnderwaterLevel(level);
}

// Effect name -> the first "level:section" (or "level: <class>") that asks for it.
std::map<std::string, std::string> effectsTheCampaignAsksFor()
{
    // Keyed by effect, so an effect that many objects share is checked and reported once.
    std::map<std::string, std::string> asked;
    // Keeps the first asker and passes over later ones. An empty name, from a key written without
    // a value, asks for nothing.
    const auto ask = [&](const std::string& effect, const std::string& who) {
        if (!effect.empty() && !asked.count(effect))
            asked[effect] = who;
    };
    // Levels come in slot order, so the asker named in a failure is on the earliest slot that
    // needs the effect.
    for (int level : campaignLevels()) {
        const std::string at = std::to_string(level) + ":";
        // Rows without a class need no object on the map. On level 5 this asks for both
        // RunningTrailBubbles effects but not for RunningTrail, noted as "5: every level".
        for (const sClassEffect& row : kClassEffects)
            if (!*row.className && appliesTo(row.where, level))
                ask(row.effect, at + " every level");
        for (const auto& [section, keys] : readIni(levelMap(level))) {
            const auto type = keys.find("type");
            // A section without a type makes no object, so its effect keys are passed over too.
            if (type == keys.end())
                continue;
            const std::string sub = sectionSubType(keys);
            // Null when the table has no row for this type and sub-type. The class rows are then
            // skipped, but the effect keys and the worker kind below still count.
            const sCreationRow* made = sectionCreationRow(keys);
            // The whole table is searched, as several rows may match: a Map::cTotem of sub-type
            // "polip" asks for Bubbles, TotemExplosionWB and, through the row with null, SunShine.
            for (const sClassEffect& row : kClassEffects)
                if (made && row.className == std::string(made->className) &&
                    (!row.subType || sub == row.subType) && appliesTo(row.where, level))
                    ask(row.effect, at + section);
            // The reader stores keys in lower case, so these names must be lower case to be found.
            // They count for a section of any class.
            for (const char* key : kEffectKeys)
                if (keys.count(key))
                    ask(keys.at(key), at + section + " (" + key + ")");
            // A section with workertype=Warrior asks for WarriorAttack, whatever class it makes
            // and on top of its class's own effects.
            if (keys.count("workertype"))
                for (const sWorkerEffect& worker : kWorkerEffects)
                    if (keys.at("workertype") == worker.workerType)
                        ask(worker.effect,
                            at + section + " (worked by a " + worker.workerType + ")");
        }
    }
    return asked;
}

TEST(CampaignEffects, EveryEffectTheLevelsAskForIsDescribed)
{
    const tIni effects = readIni(kData + "/fx/pyroeffects.ini");
    // A file that cannot be read gives an empty list; stopping here avoids reporting every effect
    // as missing.
    ASSERT_FALSE(effects.empty());
    std::map<std::string, std::string> described; // exact section name -> particle file
    // A section without a name key has no particle file and is left out, so an effect that needs
    // it is reported as missing. Should a section name occur twice, the later one counts.
    for (const auto& [section, keys] : effects)
        if (keys.count("name"))
            described[section] = keys.at("name");

    const auto asked = effectsTheCampaignAsksFor();
    // Without this, a campaign that yields no levels would leave nothing to check and the test
    // would pass.
    ASSERT_FALSE(asked.empty());
    std::string missing;
    // Two failures are told apart: no section of that name, reported with the asker, and a section
    // whose particle file does not open, reported with the file.
    for (const auto& [effect, who] : asked) {
        // The particle path loses its part up to the first slash before the build directory is put
        // in front: "a/b" is looked for as "b". Without a slash, find gives npos, npos + 1 wraps
        // to 0, and the whole name is kept.
        const auto found = described.find(effect);
        if (found == described.end())
            missing += "\n  " + effect + " (asked by level " + who + ")";
        else if (!std::ifstream(kBuildData + "/" +
                                found->second.substr(found->second.find('/') + 1))
                      .good())
            missing += "\n  " + effect + ": no particle file " + found->second;
    }
    // Checked once after the loop, so a single run lists every effect at fault.
    EXPECT_TRUE(missing.empty()) << "effects the demo campaign asks for and cannot play:"
                                 << missing;
}

} // namespace
