// What the demo data draws for each creature, character, person and object family, held to one
// picture per family:
//   - A record of the animation list belongs to the family its name begins with, up to its first
//     '_' (Dragon23_Fire: Dragon23; Hammer0: Hammer0). A picture drawn by the records of two
//     families is refused unless one family is the other's variant or both are variants of one
//     family (kVariants, each with its reason). Records added as light (additive) picture no one.
//   - A creature or character of a campaign level (a section whose class lives in
//     game/objects/creatures, or an obstacle creature) draws the families its keys name, and the
//     creature files name theirs. A family drawn for two kinds of creature is refused unless one
//     kind is the other's variant or both are variants of one kind (kSameCreature). A kind is its
//     class, with its sub-type for a class that several sub-types make.
//   - A building of a campaign level (a "building" section) draws the families its keys name. A
//     family drawn for two kinds of building (sub-types) is refused unless one kind is the other's
//     variant or both are variants of one kind (kSameBuilding), or any building may draw it
//     (kAnyBuilding).
//   - A node animation a campaign object draws (a key of its section, or of an object file under
//     data/, naming an ".anm2") draws pictures of its own: none of the generic demo pictures
//     (anim/demo/), none drawn by the records of a family its keys do not name. Additive nodes
//     (highlights) may draw any picture.
//   - Any other object of a campaign level (an obstacle, a bonus, a quest's thing) draws the
//     families its keys name; its kind is its type and sub-type with the name the player reads.
//     A section no class makes is a plain object and draws as well. Buildings count as one kind
//     and creatures as another, the tests above holding them apart.
//     A family drawn for two kinds is refused unless one kind is the other's variant or both are
//     variants of one kind (kSameThing), or any object may draw it (kAnyThing).
//   - An object of a campaign level (a section with a type, in any file the level loads) draws a
//     picture of its own in each of its states: not only glows (additive records and nodes), and
//     no animation slot of it is a glow alone, unless the slot's glow is drawn with the object's
//     picture (kGlowWithPicture) or the object is a light (kDrawnAsLight).
//   - A person (a section of data/person/persons.ini; its kind is its sub-type) draws the families
//     its keys name. A family, taken with its variants (kVariants), drawn for two kinds of person,
//     or for a person and any kind of a campaign level or a creature file, is refused unless one
//     kind is the other's variant or both are variants of one kind (kSamePerson).
#include "campaignDataKit.h"
#include "tools/demodata/animDescription.h"
#include "tools/demodata/anm2Description.h"

#include "game/objects/creatures/builders/cBuilder.h"
#include "game/objects/creatures/errands/cWhiteWolf.h"
#include "game/objects/creatures/wild/cEaglePortal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>

namespace {

using namespace campaignData;
namespace fs = std::filesystem;

const fs::path kSource = fs::path(BRASK_SOURCE_DATA) / "..";

struct sVariant {
    const char* variant;
    const char* of;
    const char* reason;
};

// Record families that draw another family's picture.
const sVariant kVariants[] = {
    {"SickDeer", "Deer", "the sick deer is a deer, shivering until it is healed"},
    {"Chains", "Deer", "the charmed deer the chains hold is a deer until the spell is lifted"},
    {"Lazy", "Worker", "the lazy worker, roused, walks off as a Worker"},
    {"MagicTree", "Tree", "the magic tree is the swaying tree; its magic is the particle effect"},
    {"ChestHeart", "Chest", "the chest that holds a heart is a chest"},
    {"Light", "Lamp", "a light is the lamp's glow without its post"},
    {"Dragon23", "Dragon", "the dragon of level 23 is a dragon"},
    {"Dragon26", "Dragon", "the dragon of level 26 is a dragon"},
    {"Giant10", "Giant20", "the giant of level 10 is of the giant folk of level 20"},
    {"Giant28", "Giant20", "the giants of level 28 are of the giant folk of level 20"},
    {"Wolf44", "Wolf", "the wolf of level 44 is the grey wolf"},
    {"Errand", "Redhood", "the errands' girls in red hoods (levels 13 and 16) are red hoods"},
};

// Kinds of creature drawn by one family.
const sVariant kSameCreature[] = {
    {"Map::cRedhood16", "Map::cRedhood13", "the girl in a red hood of level 16 is the one of 13"},
    {"Map::cRollo4", "Map::cRollo28", "Rollo of level 4 is Rollo"},
    {"Map::cRollo_25", "Map::cRollo28", "Rollo of level 25 is Rollo"},
    {"Map::cMainBuilder21", "Map::cMainBuilder",
     "the main builder of level 21 is the main builder"},
    {"Map::cObstacleCreature/wolf", "Map::cBigWolf", "a wolf in a Worker's way is a wolf"},
    {"Map::cMermanUnderwater", "Map::cMerman", "the merman under the water is the merman"},
    {"Map::cWitch_47lvl", "Map::cWitch_37lvl", "the witch on foot of level 47 is the witch of 37"},
    {"Map::cCageHeart", "Map::cBatHeart", "the heart in the cage is a heart"},
    {"Map::cJumpingHeart", "Map::cBatHeart", "the jumping heart is a heart"},
};

// Kinds of building drawn by one family.
const sVariant kSameBuilding[] = {
    {"warehouse", "barn", "the warehouse is a barn: a store of the level's goods"},
    {"GoldGenerator", "cBuildingMine", "the gold generator is a mine that digs by itself"},
    {"OreGenerator", "cBuildingMine", "the ore workshop is a mine that digs by itself"},
};

// Families any kind of building may draw.
const std::map<std::string, std::string> kAnyBuilding = {
    {"HutSite", "the site of a barn-sized building: foundation, posts and the first logs"},
};

// Kinds of object drawn by one family.
const sVariant kSameThing[] = {
    {"berry/berry #NAME_BERRY", "FoodBush/bush #NAME_BUSH",
     "the berries that come with the rain grow on a berry bush"},
    {"fireroses/fireroses #NAME_FIREROSES", "simpleroses/simpleroses #NAME_ROSES",
     "the fire roses are roses, burning until the fire burns out"},
    {"brokenPath/darkroadcrack #NAME_ROAD", "brokenPath/roadcrack #NAME_ROAD",
     "the dark road is a road broken another way; its light is a glow added over it"},
    {"brokenPath/bigbridge #NAME_ROAD", "brokenPath/roadcrack #NAME_ROAD",
     "the broken crossing of the river is a road broken another way"},
    {"multistep/multistep #NAME_CROSSING", "brokenPath/roadcrack #NAME_ROAD",
     "the crossing mended and then upgraded is a road broken another way"},
    {"brokenPath/fallingstalactite", "brokenPath/roadcrack #NAME_ROAD",
     "the path the fallen stalactite lies across is a road broken another way"},
    {"brokenPath/squidwardobstacle", "brokenPath/roadcrack #NAME_ROAD",
     "the path the fallen rock lies across is a road broken another way"},
    {"fireforwell/fireforwell #NAME_FIRE", "brokenPath/roadcrack #NAME_ROAD",
     "the fire burns on the crossing; burnt out, it leaves the road"},
    {"simple/road", "brokenPath/roadcrack #NAME_ROAD",
     "the stretch of road a fire burns on, left when the fire has gone, is a road"},
    {"simple/burntroses", "fireroses/fireroses #NAME_FIREROSES",
     "the singed bush the rain leaves where the fire roses stood is that rose bush"},
    {"brokenPath/dryTree #NAME_DRYTREE", "simple/tree",
     "the dry tree by the barn is a tree, sawn down by the Workers"},
};

// Families any kind of object may draw.
const std::map<std::string, std::string> kAnyThing = {
    {"Rock", "a rock falling from the heights: any obstacle may drop one"},
};

// Kinds of person, and persons and the other kinds, drawn by one family and its variants.
const sVariant kSamePerson[] = {
    {"Map::cLazyWorker", "person Worker", "the lazy worker, roused, joins the Workers"},
};

// Creature classes that live outside game/objects/creatures.
const std::map<std::string, std::string> kCreaturesElsewhere = {
    {"Map::cObstacleCreature", "the creatures in a Worker's way: wolves, necromancers, dragons"},
};

// The creature files and the class that draws their records.
const std::map<std::string, std::string> kCreatureFiles = {
    {Map::kBuildersFile, "Map::cBuilder"},
    {Map::kWhiteWolfFile, "Map::cWhiteWolf"},
    {Map::cEaglePortal::kEagleFile, "Map::cEagle"},
};

std::string familyOf(const std::string& record)
{
    return record.substr(0, record.find('_'));
}

std::vector<sAnimRecord> records()
{
    std::ifstream in(std::string(BRASK_DEMO_SRC) + "/animations.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<sAnimRecord> list;
    std::string error;
    EXPECT_TRUE(animParseList(text.str(), list, error)) << error;
    return list;
}

// The names grouped by the variant table: a name and every name it is a variant of (or that is
// a variant of it, or of the same name) fall into one group.
std::vector<std::set<std::string>> groups(const std::set<std::string>& names, const sVariant* table,
                                          size_t rows)
{
    std::map<std::string, std::string> root;
    for (const std::string& name : names)
        root[name] = name;
    const auto find = [&root](std::string name) {
        while (root.count(name) && root[name] != name)
            name = root[name];
        return name;
    };
    for (size_t i = 0; i < rows; ++i) {
        root.emplace(table[i].variant, table[i].variant);
        root.emplace(table[i].of, table[i].of);
        root[find(table[i].variant)] = find(table[i].of);
    }
    std::map<std::string, std::set<std::string>> byRoot;
    for (const std::string& name : names)
        byRoot[find(name)].insert(name);
    std::vector<std::set<std::string>> result;
    for (auto& [top, members] : byRoot)
        result.push_back(members);
    return result;
}

std::string listed(const std::vector<std::set<std::string>>& parts,
                   const std::map<std::string, std::string>& notes = {})
{
    std::string text;
    for (const std::set<std::string>& part : parts) {
        text += text.empty() ? "" : "; ";
        std::string members;
        for (const std::string& name : part) {
            members += (members.empty() ? "" : ", ") + name;
            if (notes.count(name))
                members += " (" + notes.at(name) + ")";
        }
        text += members;
    }
    return text;
}

// Class name -> the kind its creation row makes.
std::string kindOf(const sCreationRow& row)
{
    size_t rows = 0;
    for (const sCreationRow& other : mapCreationRows())
        rows += std::string(other.className) == row.className ? 1 : 0;
    if (rows < 2)
        return row.className;
    return std::string(row.className) + "/" + (row.subType ? row.subType : "*");
}

std::set<std::string> creatureClasses()
{
    std::set<std::string> classes;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "game/objects/creatures")) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".h" && file.size() > 3 && file[0] == 'c' &&
            std::isupper(static_cast<unsigned char>(file[1])))
            classes.insert("Map::" + entry.path().stem().string());
    }
    for (const auto& [name, why] : kCreaturesElsewhere)
        classes.insert(name);
    return classes;
}

TEST(FamilyPictures, EachPictureIsDrawnForOneFamilyAndItsVariants)
{
    const std::vector<sAnimRecord> list = records();
    ASSERT_FALSE(list.empty());
    std::set<std::string> families;
    std::map<std::string, std::set<std::string>> drawnFor; // picture -> families
    for (const sAnimRecord& record : list) {
        families.insert(familyOf(record.name));
        if (!record.flags[6])
            drawnFor[record.path].insert(familyOf(record.name));
    }
    for (const sVariant& row : kVariants) {
        EXPECT_TRUE(families.count(row.variant)) << row.variant << " is no family of the records";
        EXPECT_TRUE(families.count(row.of)) << row.of << " is no family of the records";
    }
    for (const auto& [picture, drawers] : drawnFor) {
        const auto parts = groups(drawers, kVariants, std::size(kVariants));
        EXPECT_EQ(parts.size(), 1u) << picture << " is drawn for families that are not variants "
                                    << "of one another: " << listed(parts);
    }
}

TEST(FamilyPictures, EachFamilyIsDrawnForOneCreatureAndItsVariants)
{
    std::set<std::string> names;
    for (const sAnimRecord& record : records())
        names.insert(record.name);
    const std::set<std::string> classes = creatureClasses();
    ASSERT_TRUE(classes.count("Map::cDragon"));

    std::map<std::string, std::set<std::string>> drawnBy; // family -> kinds
    std::map<std::string, std::string> shownAs;           // kind -> the names a player reads
    const auto draws = [&](const std::string& kind,
                           const std::map<std::string, std::string>& keys) {
        for (const auto& [key, value] : keys)
            if (names.count(value))
                drawnBy[familyOf(value)].insert(kind);
    };
    for (int level : campaignLevels()) {
        for (const auto& [section, keys] : readIni(levelMap(level))) {
            const sCreationRow* row = sectionCreationRow(keys);
            if (!row || !classes.count(row->className))
                continue;
            const std::string kind = kindOf(*row);
            if (keys.count("name") && shownAs[kind].find(keys.at("name")) == std::string::npos)
                shownAs[kind] += (shownAs[kind].empty() ? "" : " ") + keys.at("name");
            draws(kind, keys);
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "data/creatures")) {
        if (entry.path().extension() != ".ini")
            continue;
        const std::string file = fs::relative(entry.path(), kSource).generic_string();
        ASSERT_TRUE(kCreatureFiles.count(file)) << file << " is read by no class of the table";
        for (const auto& [section, keys] : readIni(entry.path().string()))
            draws(kCreatureFiles.at(file), keys);
    }
    for (const sVariant& row : kSameCreature) {
        for (const std::string kind : {row.variant, row.of})
            EXPECT_TRUE(classes.count(kind.substr(0, kind.find('/'))))
                << kind << " is no creature class";
    }
    for (const auto& [family, kinds] : drawnBy) {
        const auto parts = groups(kinds, kSameCreature, std::size(kSameCreature));
        EXPECT_EQ(parts.size(), 1u) << family << " is drawn for creatures that are not variants "
                                    << "of one another: " << listed(parts, shownAs);
    }
}

TEST(FamilyPictures, EachFamilyIsDrawnForOneBuildingAndItsVariants)
{
    std::set<std::string> names;
    for (const sAnimRecord& record : records())
        names.insert(record.name);
    std::set<std::string> kinds;
    for (const sCreationRow& row : mapCreationRows())
        if (std::string(row.type) == "building" && row.subType)
            kinds.insert(row.subType);
    ASSERT_TRUE(kinds.count("barn"));

    std::map<std::string, std::set<std::string>> drawnBy; // family -> kinds
    std::map<std::string, std::string> shownAs;           // kind -> the names a player reads
    for (int level : campaignLevels()) {
        for (const auto& [section, keys] : readIni(levelMap(level))) {
            const auto type = keys.find("type");
            const auto subType = keys.find("subtype");
            if (type == keys.end() || subType == keys.end())
                continue;
            const sCreationRow* row = mapFindCreationRow(strHashSafe(type->second.c_str()),
                                                         strHashSafe(subType->second.c_str()));
            if (!row || std::string(row->type) != "building" || !row->subType)
                continue;
            const std::string kind = row->subType;
            if (keys.count("name") && shownAs[kind].find(keys.at("name")) == std::string::npos)
                shownAs[kind] += (shownAs[kind].empty() ? "" : " ") + keys.at("name");
            for (const auto& [key, value] : keys)
                if (names.count(value) && !kAnyBuilding.count(familyOf(value)))
                    drawnBy[familyOf(value)].insert(kind);
        }
    }
    for (const sVariant& row : kSameBuilding) {
        EXPECT_TRUE(kinds.count(row.variant)) << row.variant << " is no kind of building";
        EXPECT_TRUE(kinds.count(row.of)) << row.of << " is no kind of building";
    }
    for (const auto& [family, reason] : kAnyBuilding)
        EXPECT_TRUE(names.count(family)) << family << " is no record";
    for (const auto& [family, drawers] : drawnBy) {
        const auto parts = groups(drawers, kSameBuilding, std::size(kSameBuilding));
        EXPECT_EQ(parts.size(), 1u) << family << " is drawn for buildings that are not variants "
                                    << "of one another: " << listed(parts, shownAs);
    }
}

// Output path ("data/...") -> the node animation its description makes.
std::map<std::string, sAnm2File> nodeAnimations()
{
    std::map<std::string, sAnm2File> found;
    for (const auto& entry : fs::directory_iterator(fs::path(BRASK_DEMO_SRC) / "anm2")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sAnm2File file;
        std::string error;
        EXPECT_TRUE(anm2ParseDescription(text.str(), file, error)) << entry.path() << ": " << error;
        found[file.path] = file;
    }
    return found;
}

// The sprites of a node and its children, additive ones left out.
void spritesOf(const sAnm2Node& node, std::set<std::string>& sprites)
{
    if (!node.sprite.empty() && !node.additive)
        sprites.insert(node.sprite);
    for (const sAnm2Node& child : node.children)
        spritesOf(child, sprites);
    for (const sAnm2Node& child : node.symbol)
        spritesOf(child, sprites);
}

TEST(FamilyPictures, CampaignNodeAnimationsDrawPicturesOfTheirOwn)
{
    std::set<std::string> names;
    std::map<std::string, std::set<std::string>> drawnFor; // picture -> families
    for (const sAnimRecord& record : records()) {
        names.insert(record.name);
        if (!record.flags[6])
            drawnFor[fs::path(record.path).lexically_normal().generic_string()].insert(
                familyOf(record.name));
    }
    const std::map<std::string, sAnm2File> animations = nodeAnimations();
    ASSERT_TRUE(animations.count("data/anim/megabridge/bridge.anm2"));

    // "where: section" -> its keys, for the campaign levels' sections and the object files.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> objects;
    for (int level : campaignLevels())
        for (const auto& [section, keys] : readIni(levelMap(level)))
            objects.push_back({"level " + std::to_string(level) + ": " + section, keys});
    // Object files: every ini under data/ but the menus' and the levels' own (data/maps/<n>).
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "data")) {
        const std::string file = fs::relative(entry.path(), kSource).generic_string();
        if (entry.path().extension() != ".ini" || file.rfind("data/menu/", 0) == 0 ||
            file.rfind("data/interface/", 0) == 0 ||
            std::isdigit(
                static_cast<unsigned char>(entry.path().parent_path().filename().string()[0])))
            continue;
        for (const auto& [section, keys] : readIni(entry.path().string()))
            objects.push_back({file + ": " + section, keys});
    }

    size_t drawn = 0;
    for (const auto& [where, keys] : objects) {
        std::set<std::string> own; // the record families the object's keys name
        for (const auto& [key, value] : keys)
            if (names.count(value))
                own.insert(familyOf(value));
        const std::string directory =
            keys.count("animationdirectory") ? keys.at("animationdirectory") : "";
        std::set<std::string> named; // its ".anm2" files, once each
        for (const auto& [key, value] : keys)
            if (value.size() > 5 && lower(value.substr(value.size() - 5)) == ".anm2")
                named.insert(value);
        for (const std::string& value : named) {
            const auto animation = animations.count(value) ? animations.find(value)
                                                           : animations.find(directory + value);
            ASSERT_NE(animation, animations.end())
                << where << " names " << value << ", which no description makes";
            ++drawn;
            std::set<std::string> sprites;
            spritesOf(animation->second.root, sprites);
            for (const std::string& sprite : sprites) {
                const std::string picture =
                    fs::path(directory + sprite).lexically_normal().generic_string();
                EXPECT_NE(picture.rfind("data/anim/demo/", 0), 0u)
                    << where << " (" << value << ") draws the generic demo picture " << picture;
                if (!drawnFor.count(picture))
                    continue;
                std::set<std::string> all = drawnFor.at(picture);
                all.insert(own.begin(), own.end());
                for (const std::set<std::string>& part :
                     groups(all, kVariants, std::size(kVariants))) {
                    const bool ours = std::any_of(part.begin(), part.end(), [&](const auto& name) {
                        return own.count(name) > 0;
                    });
                    EXPECT_TRUE(ours)
                        << where << " (" << value << ") draws " << picture << ", the picture of "
                        << listed({part}) << ", a family it does not name";
                }
            }
        }
    }
    EXPECT_GT(drawn, 0u);
}

TEST(FamilyPictures, EachFamilyIsDrawnForOneKindOfObjectAndItsVariants)
{
    std::map<std::string, bool> additive; // record -> drawn as light
    for (const sAnimRecord& record : records())
        additive[record.name] = record.flags[6];
    const std::set<std::string> classes = creatureClasses();

    std::set<std::string> kinds;
    std::map<std::string, std::set<std::string>> drawnBy; // family -> kinds
    for (int level : campaignLevels()) {
        for (const auto& [section, keys] : readIni(levelMap(level))) {
            const auto type = keys.find("type");
            if (type == keys.end())
                continue;
            const std::string sub = sectionSubType(keys);
            const sCreationRow* row = sectionCreationRow(keys);
            std::string kind = type->second + "/" + (sub.empty() ? "*" : sub);
            if (keys.count("name"))
                kind += " " + keys.at("name");
            if (row && std::string(row->type) == "building")
                kind = "a building";
            else if (row && classes.count(row->className))
                kind = "a creature";
            kinds.insert(kind);
            for (const auto& [key, value] : keys)
                if (additive.count(value) && !additive.at(value) &&
                    !kAnyThing.count(familyOf(value)))
                    drawnBy[familyOf(value)].insert(kind);
        }
    }
    ASSERT_TRUE(kinds.count("brokenPath/roadcrack #NAME_ROAD"));
    for (const sVariant& row : kSameThing) {
        EXPECT_TRUE(kinds.count(row.variant)) << row.variant << " is no kind of object";
        EXPECT_TRUE(kinds.count(row.of)) << row.of << " is no kind of object";
    }
    for (const auto& [family, reason] : kAnyThing)
        EXPECT_TRUE(
            std::any_of(additive.begin(), additive.end(),
                        [&](const auto& record) { return familyOf(record.first) == family; }))
            << family << " is no family of the records";
    for (const auto& [family, drawers] : drawnBy) {
        const auto parts = groups(drawers, kSameThing, std::size(kSameThing));
        EXPECT_EQ(parts.size(), 1u) << family << " is drawn for objects that are not variants "
                                    << "of one another: " << listed(parts);
    }
}

// Classes of lights and of things made of light: glows alone may draw them.
const std::map<std::string, std::string> kDrawnAsLight = {
    {"Map::cLight", "a decoration light: its glow is all there is of it"},
    {"Map::cLightEffect", "a lamp: its post, and its glow once lit"},
    {"Map::cTorch", "a torch: its stand, and its flame while it burns"},
    {"Fx::cCaustic", "the water's light playing over the sea floor"},
    {"Map::cColdEffect", "the frost creeping in from the screen's edges, drawn as light"},
    {"Map::cDome", "the dome over the dragon is a dome of light, the dragon seen through it"},
};

struct sGlowSlot {
    const char* className;
    int slot;
    const char* reason;
};

// Animation slots whose glow is drawn with the object's own picture: over, under or beside it.
const sGlowSlot kGlowWithPicture[] = {
    {"Map::cMultiStep", 4, "the glow flickers over the finished look"},
    {"Map::cShip", 4, "the ship is rebuilt in steps: the glow flickers over the finished ship"},
    {"Map::cCastle", 3, "the glow flickers over the finished castle"},
    {"Map::cHouse", 2, "the built house glows over its picture as the lights do"},
    {"Map::cCatapult", 2, "the burning shot in flight, the catapult drawn where it stands"},
    {"Map::cWitch12", 7, "the light under the witch once she has risen"},
    {"Map::cIceWitch", 5, "the fire over the witch from the dragon's attack on"},
    {"Map::cWolf44", 4, "the ring of blue fire under the wolf"},
    {"Map::cWolf44", 5, "a blue fire an Exorcist leaves, the wolf drawn in its place"},
    {"Map::cWolf44", 6, "a blue fire an Exorcist leaves, the wolf drawn in its place"},
    {"Map::cWolf44", 7, "a blue fire an Exorcist leaves, the wolf drawn in its place"},
};

// The files a level's sections come from: its map.ini and the files its "Include" section names
// (paths from the program folder).
std::vector<std::string> levelFiles(int level)
{
    std::vector<std::string> files = {levelMap(level)};
    const auto* include = findSection(readIni(levelMap(level)), "Include");
    for (int i = 0; include && i <= 8 && include->count(std::to_string(i)); ++i) {
        std::string path = lower(include->at(std::to_string(i)));
        std::replace(path.begin(), path.end(), '\\', '/');
        files.push_back((kSource / fs::path(path).lexically_normal()).string());
    }
    return files;
}

// Whether a node animation's nodes draw a picture, and whether they draw a glow.
void nodeDraws(const sAnm2Node& node, bool& picture, bool& glow)
{
    if (!node.sprite.empty())
        (node.additive ? glow : picture) = true;
    for (const sAnm2Node& child : node.children)
        nodeDraws(child, picture, glow);
    for (const sAnm2Node& child : node.symbol)
        nodeDraws(child, picture, glow);
}

// The animation slot a key names ("anim3": 3); -1 for any other key.
int slotOf(const std::string& key)
{
    if (key.size() < 5 || key.rfind("anim", 0) != 0 ||
        !std::all_of(key.begin() + 4, key.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return -1;
    return std::stoi(key.substr(4));
}

bool glowWithPicture(const std::string& className, int slot)
{
    return std::any_of(std::begin(kGlowWithPicture), std::end(kGlowWithPicture),
                       [&](const sGlowSlot& row) {
                           return className == row.className && slot == row.slot;
                       });
}

TEST(FamilyPictures, CampaignObjectsDrawMoreThanAGlow)
{
    std::map<std::string, bool> additive; // record -> drawn as light
    for (const sAnimRecord& record : records())
        additive[record.name] = record.flags[6];
    const std::map<std::string, sAnm2File> animations = nodeAnimations();
    std::set<std::string> classes;
    for (const sCreationRow& row : mapCreationRows())
        classes.insert(row.className);
    for (const auto& [name, reason] : kDrawnAsLight)
        EXPECT_TRUE(classes.count(name)) << name << " is no class of the creation table";
    for (const sGlowSlot& row : kGlowWithPicture)
        EXPECT_TRUE(classes.count(row.className))
            << row.className << " is no class of the creation table";

    size_t objects = 0;
    for (int level : campaignLevels()) {
        for (const std::string& file : levelFiles(level)) {
            ASSERT_TRUE(fs::exists(file)) << "level " << level << " loads " << file;
            for (const auto& [section, keys] : readIni(file)) {
                if (!keys.count("type"))
                    continue;
                ++objects;
                const sCreationRow* row = sectionCreationRow(keys);
                const std::string kind =
                    row ? row->className : keys.at("type") + "/" + sectionSubType(keys);
                if (kDrawnAsLight.count(kind))
                    continue;
                const std::string where =
                    "level " + std::to_string(level) + ": " + section + " (" + kind + ")";
                const std::string directory =
                    keys.count("animationdirectory") ? keys.at("animationdirectory") : "";
                bool picture = false;
                bool glow = false;
                std::string glows;
                for (const auto& [key, value] : keys) {
                    const auto animation = animations.count(value)
                                               ? animations.find(value)
                                               : animations.find(directory + value);
                    if (animation != animations.end())
                        nodeDraws(animation->second.root, picture, glow);
                    if (!additive.count(value))
                        continue;
                    if (!additive.at(value)) {
                        picture = true;
                        continue;
                    }
                    glow = true;
                    glows += (glows.empty() ? "" : ", ") + value;
                    const int slot = slotOf(key);
                    EXPECT_TRUE(slot < 0 || glowWithPicture(kind, slot))
                        << where << " shows only a glow in its animation slot " << slot << " ("
                        << value << ")";
                }
                EXPECT_TRUE(picture || !glow)
                    << where << " is drawn only as a glow: "
                    << (glows.empty() ? "the additive nodes of its node animation" : glows);
            }
        }
    }
    EXPECT_GT(objects, 0u);
}

TEST(FamilyPictures, EachFamilyIsDrawnForOneKindOfPersonAndItsVariants)
{
    std::set<std::string> names, families;
    for (const sAnimRecord& record : records()) {
        names.insert(record.name);
        families.insert(familyOf(record.name));
    }
    // A family and its variants draw one character: family -> the families of its group.
    std::map<std::string, std::string> character;
    for (const std::set<std::string>& part : groups(families, kVariants, std::size(kVariants)))
        for (const std::string& family : part)
            character[family] = listed({part});

    std::set<std::string> persons, kinds;
    std::map<std::string, std::set<std::string>> drawnBy; // character -> kinds
    const auto draws = [&](const std::string& kind,
                           const std::map<std::string, std::string>& keys) {
        kinds.insert(kind);
        for (const auto& [key, value] : keys)
            if (names.count(value))
                drawnBy[character.at(familyOf(value))].insert(kind);
    };
    for (const auto& [section, keys] : readIni(kData + "/person/persons.ini")) {
        const std::string kind = "person " + sectionSubType(keys);
        persons.insert(kind);
        draws(kind, keys);
    }
    ASSERT_TRUE(persons.count("person Worker"));
    for (int level : campaignLevels()) {
        for (const auto& [section, keys] : readIni(levelMap(level))) {
            const sCreationRow* row = sectionCreationRow(keys);
            if (row)
                draws(kindOf(*row), keys);
            else if (keys.count("type"))
                draws(keys.at("type") + "/" + sectionSubType(keys), keys);
        }
    }
    for (const auto& [file, kind] : kCreatureFiles)
        for (const auto& [section, keys] : readIni((kSource / file).string()))
            draws(kind, keys);

    for (const sVariant& row : kSamePerson) {
        EXPECT_TRUE(kinds.count(row.variant)) << row.variant << " is no kind of the files read";
        EXPECT_TRUE(kinds.count(row.of)) << row.of << " is no kind of the files read";
    }
    for (const auto& [drawn, drawers] : drawnBy) {
        if (std::none_of(drawers.begin(), drawers.end(),
                         [&](const std::string& kind) { return persons.count(kind) > 0; }))
            continue;
        const auto parts = groups(drawers, kSamePerson, std::size(kSamePerson));
        EXPECT_EQ(parts.size(), 1u)
            << "the records of " << drawn << " are drawn for a person and "
            << "kinds that are not variants of one another: " << listed(parts);
    }
}

} // namespace
