// The creation table of the object factory.
#include "game/map/objectCreation.h"

#include "core/util/cAllocator.h"
#include "core/util/strHash.h"
#include "game/fx/cBubbles.h"
#include "game/fx/cCaustic.h"
#include "game/fx/cDarkness.h"
#include "game/fx/cColdEffect.h"
#include "game/fx/cDarkFog.h"
#include "game/fx/cDrumFire.h"
#include "game/fx/cEffect.h"
#include "game/fx/cEvilSmoke.h"
#include "game/fx/cFlies.h"
#include "game/fx/cFlyingMessage.h"
#include "game/fx/cFloatingIcon.h"
#include "game/fx/cHighlighter.h"
#include "game/fx/cIcon.h"
#include "game/fx/cLight.h"
#include "game/fx/cLightEffect.h"
#include "game/fx/cMagicTree.h"
#include "game/fx/cMultiply.h"
#include "game/fx/cReflection.h"
#include "game/fx/cTentacles.h"
#include "game/fx/cTorch.h"
#include "game/fx/cTree.h"
#include "game/fx/cTrollCloud.h"
#include "game/fx/cWeather.h"
#include "game/interface/cBar.h"
#include "game/interface/cFocusMarker.h"
#include "game/interface/cObjectHintMarker.h"
#include "game/interface/cObjectInfo.h"
#include "game/interface/cUpgradeInfo.h"
#include "game/interface/cUpgradeLevel.h"
#include "game/interface/cUpgradeTrumpets.h"
#include "game/map/cBack.h"
#include "game/map/cDaughtersSpell.h"
#include "game/map/cObject.h"
#include "game/map/cPathHelper.h"
#include "game/map/cPerson.h"
#include "game/objects/creatures/errands/cAutumnChains.h"
#include "game/objects/creatures/wild/cBats.h"
#include "game/objects/creatures/quests/cBatHeart.h"
#include "game/objects/creatures/quests/cCageHeart.h"
#include "game/objects/creatures/quests/cCaveWithKey.h"
#include "game/objects/creatures/quests/cChestHeart.h"
#include "game/objects/creatures/quests/cIceHeart.h"
#include "game/objects/creatures/quests/cJumpingHeart.h"
#include "game/objects/creatures/wild/cBigSpider.h"
#include "game/objects/creatures/wild/cBigWolf.h"
#include "game/objects/creatures/builders/cCastle.h"
#include "game/objects/creatures/quests/cChestGorn.h"
#include "game/objects/creatures/dragons/cDome.h"
#include "game/objects/creatures/dragons/cDragon.h"
#include "game/objects/creatures/dragons/cDragon23.h"
#include "game/objects/creatures/dragons/cDragon26.h"
#include "game/objects/creatures/dragons/cDragonEgg.h"
#include "game/objects/creatures/builders/cDrums.h"
#include "game/objects/creatures/quests/cKeyDoor.h"
#include "game/objects/creatures/quests/cKeyPart.h"
#include "game/objects/creatures/scenes/cLazyWorker.h"
#include "game/objects/creatures/wild/cEagle.h"
#include "game/objects/creatures/wild/cEaglePortal.h"
#include "game/objects/creatures/wild/cForesterCrow.h"
#include "game/objects/creatures/wild/cGopher.h"
#include "game/objects/creatures/scenes/cGiant20.h"
#include "game/objects/creatures/scenes/cGiant28.h"
#include "game/objects/creatures/scenes/cGiantFood.h"
#include "game/objects/creatures/scenes/cGiant_10lvl.h"
#include "game/objects/creatures/sea/cMermaidJail.h"
#include "game/objects/creatures/sea/cMermaidSea.h"
#include "game/objects/creatures/sea/cWhale.h"
#include "game/objects/creatures/sea/cWhaleGrid.h"
#include "game/objects/creatures/witches/cHorseWitch.h"
#include "game/objects/creatures/witches/cIceWitch.h"
#include "game/objects/creatures/errands/cMonk.h"
#include "game/objects/creatures/errands/cMushroomKing.h"
#include "game/objects/creatures/errands/cRedhood13.h"
#include "game/objects/creatures/errands/cRedhood16.h"
#include "game/objects/creatures/errands/cSickAnimal.h"
#include "game/objects/creatures/witches/cWitch12.h"
#include "game/objects/creatures/builders/cMainBuilder21.h"
#include "game/objects/creatures/scenes/cWolf44.h"
#include "game/objects/creatures/errands/cFireBrother.h"
#include "game/objects/creatures/wild/cMovingButterfly.h"
#include "game/objects/creatures/wild/cSimpleCreature.h"
#include "game/objects/creatures/sea/cSquidward.h"
#include "game/objects/creatures/sea/cSuperBonus.h"
#include "game/objects/creatures/scenes/cTroll.h"
#include "game/objects/creatures/sea/cMermanUnderwater.h"
#include "game/objects/creatures/sea/cOctopus.h"
#include "game/objects/creatures/witches/cWitch17.h"
#include "game/objects/creatures/scenes/cMerman.h"
#include "game/objects/creatures/scenes/cRagnarHorn.h"
#include "game/objects/creatures/scenes/cRagnar_lvl1.h"
#include "game/objects/creatures/errands/cRedhood.h"
#include "game/objects/creatures/scenes/cRollo28.h"
#include "game/objects/creatures/scenes/cRollo4.h"
#include "game/objects/creatures/scenes/cRollo_25.h"
#include "game/objects/creatures/errands/cUnfaced.h"
#include "game/objects/creatures/errands/cWinterIce.h"
#include "game/objects/creatures/witches/cWitchCutScene.h"
#include "game/objects/creatures/witches/cWitch_37lvl.h"
#include "game/objects/creatures/witches/cWitch_47lvl.h"
#include "game/objects/creatures/witches/cWitch_8lvl.h"
#include "game/objects/creatures/builders/cBuilder.h"
#include "game/objects/creatures/builders/cHouse.h"
#include "game/objects/creatures/builders/cMainBuilder.h"
#include "game/objects/creatures/errands/cWhiteWolf.h"
#include "game/objects/obstacles/cAppearObstacle.h"
#include "game/objects/buildings/cAppleTree.h"
#include "game/objects/obstacles/cArm.h"
#include "game/objects/obstacles/cArmDoor.h"
#include "game/objects/obstacles/cAutumnRock.h"
#include "game/objects/buildings/cBarn.h"
#include "game/objects/obstacles/cBarrikade.h"
#include "game/objects/buildings/cBerry.h"
#include "game/objects/obstacles/cBigBridge.h"
#include "game/objects/obstacles/cBigIce.h"
#include "game/objects/bonuses/cBonus.h"
#include "game/objects/bonuses/cBonusIceStatue.h"
#include "game/objects/bonuses/cBonusPlace.h"
#include "game/objects/bonuses/cBonusRespawn.h"
#include "game/objects/obstacles/cBrokenPathPatch.h"
#include "game/objects/bonuses/cCatapult.h"
#include "game/objects/bonuses/cCollectionItem.h"
#include "game/objects/buildings/cBuildingMine.h"
#include "game/objects/obstacles/cCaveBlock.h"
#include "game/objects/obstacles/cCaveCover.h"
#include "game/objects/obstacles/cDarkRoadcrack.h"
#include "game/objects/buildings/cDaughtersTent.h"
#include "game/objects/obstacles/cDoors.h"
#include "game/objects/obstacles/cDryTree.h"
#include "game/objects/obstacles/cFallingObstacle.h"
#include "game/objects/obstacles/cFallingStalactite.h"
#include "game/objects/bonuses/cFire.h"
#include "game/objects/buildings/cFishingPlace.h"
#include "game/objects/buildings/cFoodBush.h"
#include "game/objects/buildings/cFoodGenerator.h"
#include "game/objects/buildings/cFountain.h"
#include "game/objects/obstacles/cGatewall.h"
#include "game/objects/obstacles/cGiantCover.h"
#include "game/objects/buildings/cGoldGenerator.h"
#include "game/objects/buildings/cIceHouse.h"
#include "game/objects/buildings/cIceRoses.h"
#include "game/objects/obstacles/cIceStone.h"
#include "game/objects/obstacles/cMegaBridge.h"
#include "game/objects/obstacles/cMegaBridgeHandrail.h"
#include "game/objects/buildings/cMoneyChanger.h"
#include "game/objects/obstacles/cMultiStep.h"
#include "game/objects/buildings/cMushroom.h"
#include "game/objects/obstacles/cObstacleCreature.h"
#include "game/objects/buildings/cOreGenerator.h"
#include "game/objects/bonuses/cSeaBonus.h"
#include "game/objects/bonuses/cSeid.h"
#include "game/objects/obstacles/cShip.h"
#include "game/objects/buildings/cSimpleRoses.h"
#include "game/objects/bonuses/cSlowDown.h"
#include "game/objects/obstacles/cSnowball.h"
#include "game/objects/obstacles/cStoneAndSpring.h"
#include "game/objects/obstacles/cStoneMan.h"
#include "game/objects/obstacles/cStoneWall.h"
#include "game/objects/buildings/cTavern.h"
#include "game/objects/bonuses/cTotem.h"
#include "game/objects/bonuses/cTripleBonus.h"
#include "game/objects/buildings/cWarehouse.h"
#include "game/objects/buildings/cWell.h"
#include "game/objects/bonuses/cWindHole.h"

#include <new>

namespace {

// The class built in the allocator's memory (its heap-owned bit cleared: deleting it only
// destroys it), or on the heap without an allocator. Every arena class stays below the arena's
// block size, which refuses larger pieces.
template <class T> Map::cObject* mapMake(cAllocator* allocator)
{
    // Checked while compiling, once for each class the table names. It cannot see the row's arena
    // or heap value, so classes in kRowHeap rows must stay below the block size too. A class that
    // grows to the block size stops the build here.
    static_assert(sizeof(T) < cArenaAllocator::kBlockSize, "too big for the level arena");
    // The allocator argument alone decides where the object lives. On this path the heap-owned
    // flag stays as the constructor left it, since an ordinary delete has to give the memory back.
    if (!allocator)
        return new T();
    void* memory = allocator->Alloc(static_cast<int32_t>(sizeof(T)));
    // Placement new must not be given a null address, because the constructor would then write
    // through it. The creator returns null instead, so whoever calls it has to be ready for no
    // object, even when the row was found.
    if (!memory)
        return nullptr;
    // This takes no memory of its own; it runs the constructor in the piece just obtained. The
    // object must therefore not outlive the allocator's memory. Both paths use the same T() form,
    // so a class starts with the same initial values whichever way it is made.
    T* object = new (memory) T();
    // This has to come after construction: before it there is no object to call, and a flag set
    // earlier could be overwritten by the constructor. Without the call, deleting the object could
    // try to return arena memory to the heap.
    object->SetFlag(Map::OBJECT_HEAP_OWNED, false);
    // The pointer is converted to Map::cObject here, so a class can be used in a row only if it
    // derives from it, whichever namespace it sits in. The common return type is also what lets
    // the creators of different classes share one column of the table.
    return object;
}

// The fourth value of a row. mapMake does not receive it and follows its allocator argument, so
// this value takes effect only through the code that reads the row and decides what to pass to the
// creator.
constexpr bool kRowArena = true;
// For such a row the matching call is a creator given a null allocator, which leads to plain new.
// Given an allocator, the same creator would still build in the allocator's memory, whatever the
// row says.
constexpr bool kRowHeap = false;

// In the order the rows are tried. A row that lists several names gives one row per name.
const std::vector<sCreationRow> gCreationRows = {
    {"person", "DaughtersSpell", "Map::cDaughtersSpell", kRowArena, mapMake<Map::cDaughtersSpell>},
    {"person", nullptr, "Map::cPerson", kRowArena, mapMake<Map::cPerson>},
    {"simple", "back", "Map::cBack", kRowArena, mapMake<Map::cBack>},
    {"simple", "tree", "Map::cTree", kRowArena, mapMake<Map::cTree>},
    {"simple", "bigbridgebackside", "Map::cBigBridgeBackSide", kRowArena,
     mapMake<Map::cBigBridgeBackSide>},
    {"simple", "reflection", "Map::cReflection", kRowArena, mapMake<Map::cReflection>},
    {"simple", "multiply", "Map::cMultiply", kRowArena, mapMake<Map::cMultiply>},
    {"totem", nullptr, "Map::cTotem", kRowArena, mapMake<Map::cTotem>},
    {"seid", nullptr, "Map::cSeid", kRowArena, mapMake<Map::cSeid>},
    {"FoodBush", nullptr, "Map::cFoodBush", kRowArena, mapMake<Map::cFoodBush>},
    {"FishingPlace", nullptr, "Map::cFishingPlace", kRowArena, mapMake<Map::cFishingPlace>},
    {"creature", "simple", "Map::cSimpleCreature", kRowArena, mapMake<Map::cSimpleCreature>},
    {"creature", "moving", "Map::cMovingCreature", kRowArena, mapMake<Map::cMovingCreature>},
    {"creature", "butterfly", "Map::cMovingButterfly", kRowArena, mapMake<Map::cMovingButterfly>},
    {"evilstone", nullptr, "Map::cStoneAndSpring", kRowHeap,
     mapMake<Map::cStoneAndSpring>},
    {"brokenPath", "dryTree", "Map::cDryTree", kRowHeap, mapMake<Map::cDryTree>},
    {"brokenPath", "barrikada1", "Map::cBarrikade", kRowArena, mapMake<Map::cBarrikade>},
    {"brokenPath", "barrikada2", "Map::cBarrikade", kRowArena, mapMake<Map::cBarrikade>},
    {"brokenPath", "barrikada3", "Map::cBarrikade", kRowArena, mapMake<Map::cBarrikade>},
    {"brokenPath", "barrikada4", "Map::cBarrikade", kRowArena, mapMake<Map::cBarrikade>},
    {"brokenPath", "fallingstalactite", "Map::cFallingStalactite", kRowArena,
     mapMake<Map::cFallingStalactite>},
    {"brokenPath", "fallingobstacle", "Map::cFallingObstacle", kRowArena,
     mapMake<Map::cFallingObstacle>},
    {"brokenPath", "squidwardobstacle", "Map::cFallingObstacle", kRowArena,
     mapMake<Map::cFallingObstacle>},
    {"brokenPath", "iceobstacle", "Map::cFallingObstacle", kRowArena,
     mapMake<Map::cFallingObstacle>},
    {"brokenPath", "bigbridge", "Map::cBigBridge", kRowHeap, mapMake<Map::cBigBridge>},
    {"brokenPath", "doors", "Map::cDoors", kRowHeap, mapMake<Map::cDoors>},
    {"brokenPath", "armdoor", "Map::cArmDoor", kRowHeap, mapMake<Map::cArmDoor>},
    {"brokenPath", "darkroadcrack", "Map::cDarkRoadcrack", kRowHeap,
     mapMake<Map::cDarkRoadcrack>},
    {"brokenPath", nullptr, "Map::cBrokenPathPatch", kRowHeap, mapMake<Map::cBrokenPathPatch>},
    {"bonusPlace", nullptr, "Map::cBonusPlace", kRowHeap, mapMake<Map::cBonusPlace>},
    {"triplebonus", nullptr, "Map::cTripleBonus", kRowHeap, mapMake<Map::cTripleBonus>},
    {"bonus", "creature", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "slug", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "evilfolks", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "pirate", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "angler", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "meduse", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "scat", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "wolf", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "evilflower", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "spider", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "skeleton", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "ghost", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "necro", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "yeti", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "lizardman", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "boar", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "grif", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "windelem", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "scorpion", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "stoneelemental", "Map::cObstacleCreature", kRowHeap,
     mapMake<Map::cObstacleCreature>},
    {"bonus", "waterelem", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "fireelem", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "dragonmini", "Map::cObstacleCreature", kRowHeap, mapMake<Map::cObstacleCreature>},
    {"bonus", "catapult", "Map::cCatapult", kRowHeap, mapMake<Map::cCatapult>},
    {"bonus", nullptr, "Map::cBonus", kRowHeap, mapMake<Map::cBonus>},
    {"berry", "berry", "Map::cBerry", kRowHeap, mapMake<Map::cBerry>},
    {"berry", "mushroom", "Map::cMushroom", kRowHeap, mapMake<Map::cMushroom>},
    {"berry", "redhood", "Map::cRedhood", kRowHeap, mapMake<Map::cRedhood>},
    {"moneyChanger", nullptr, "Map::cMoneyChanger", kRowArena, mapMake<Map::cMoneyChanger>},
    {"building", "barn", "Map::cBarn", kRowArena, mapMake<Map::cBarn>},
    {"building", "DaughtersTent", "Map::cDaughtersTent", kRowArena, mapMake<Map::cDaughtersTent>},
    {"building", "OreGenerator", "Map::cOreGenerator", kRowArena, mapMake<Map::cOreGenerator>},
    {"building", "FoodGenerator", "Map::cFoodGenerator", kRowArena, mapMake<Map::cFoodGenerator>},
    {"building", "GoldGenerator", "Map::cGoldGenerator", kRowArena, mapMake<Map::cGoldGenerator>},
    {"building", "WarriorHut", "Map::cHunterBuilding", kRowArena, mapMake<Map::cHunterBuilding>},
    {"building", "ExorcistHut", "Map::cHunterBuilding", kRowArena, mapMake<Map::cHunterBuilding>},
    {"building", "CracksmanHut", "Map::cHunterBuilding", kRowArena, mapMake<Map::cHunterBuilding>},
    {"building", "RagnarHut", "Map::cHunterBuilding", kRowArena, mapMake<Map::cHunterBuilding>},
    {"building", "AquamanHut", "Map::cHunterBuilding", kRowArena, mapMake<Map::cHunterBuilding>},
    {"building", "DragonHut", "Map::cHunterBuilding", kRowArena, mapMake<Map::cHunterBuilding>},
    {"building", "cBuildingMine", "Map::cBuildingMine", kRowArena, mapMake<Map::cBuildingMine>},
    {"building", "warehouse", "Map::cWarehouse", kRowArena, mapMake<Map::cWarehouse>},
    {"building", "tavern", "Map::cTavern", kRowArena, mapMake<Map::cTavern>},
    {"floatingicon", nullptr, "Map::cFloatingIcon", kRowArena, mapMake<Map::cFloatingIcon>},
    {"icon", "bar", "Icon::cOperationBar", kRowHeap, mapMake<Icon::cOperationBar>},
    {"icon", "operation", "Icon::cOperationBar", kRowHeap, mapMake<Icon::cOperationBar>},
    {"icon", "UpgradeTrumpets", "Icon::cUpgradeTrumpets", kRowHeap, mapMake<Icon::cUpgradeTrumpets>},
    {"icon", "objectHintMarker", "Icon::cObjectHintMarker", kRowArena, mapMake<Icon::cObjectHintMarker>},
    {"icon", "upgradeLevel", "Icon::cUpgradeLevel", kRowArena, mapMake<Icon::cUpgradeLevel>},
    {"icon", "hint", "Icon::cObjectInfo", kRowHeap, mapMake<Icon::cObjectInfo>},
    {"icon", "focusMarker", "Icon::cFocusMarker", kRowHeap, mapMake<Icon::cFocusMarker>},
    {"icon", "upgradeHint", "Icon::cUpgradeInfo", kRowArena, mapMake<Icon::cUpgradeInfo>},
    {"icon", nullptr, "Map::cIcon", kRowHeap, mapMake<Map::cIcon>},
    {"fx", "flyingMessage", "Fx::cFlyingMessage", kRowHeap, mapMake<Fx::cFlyingMessage>},
    {"fx", "flies", "Fx::cFlies", kRowArena, mapMake<Fx::cFlies>},
    {"fx", "darkness", "Fx::cDarkness", kRowArena, mapMake<Fx::cDarkness>},
    {"fx", "rain", "Fx::cRain", kRowArena, mapMake<Fx::cRain>},
    {"fx", "snow", "Fx::cSnow", kRowArena, mapMake<Fx::cSnow>},
    {"fx", "caustic", "Fx::cCaustic", kRowArena, mapMake<Fx::cCaustic>},
    {"fx", "evilsmoke", "Map::cEvilSmoke", kRowArena, mapMake<Map::cEvilSmoke>},
    {"fx", "mapeffect", "Map::cEffect", kRowArena, mapMake<Map::cEffect>},
    {"fx", "drumfire", "Map::cDrumFire", kRowArena, mapMake<Map::cDrumFire>},
    {"gatewall", nullptr, "Map::cGatewall", kRowHeap, mapMake<Map::cGatewall>},
    {"WhiteWolf", nullptr, "Map::cWhiteWolf", kRowHeap, mapMake<Map::cWhiteWolf>},
    {"troll", nullptr, "Map::cTroll", kRowHeap, mapMake<Map::cTroll>},
    {"trollCloud", nullptr, "Map::cTrollCloud", kRowHeap, mapMake<Map::cTrollCloud>},
    {"drums", nullptr, "Map::cDrums", kRowHeap, mapMake<Map::cDrums>},
    {"Snowball", nullptr, "Map::cSnowball", kRowHeap, mapMake<Map::cSnowball>},
    {"heart", "IceHeart", "Map::cIceHeart", kRowHeap, mapMake<Map::cIceHeart>},
    {"heart", "ChestHeart", "Map::cChestHeart", kRowHeap, mapMake<Map::cChestHeart>},
    {"heart", "JumpingHeart", "Map::cJumpingHeart", kRowHeap, mapMake<Map::cJumpingHeart>},
    {"heart", "CageHeart", "Map::cCageHeart", kRowHeap, mapMake<Map::cCageHeart>},
    {"heart", "cave", "Map::cCaveWithKey", kRowHeap, mapMake<Map::cCaveWithKey>},
    {"heart", "BatHeart", "Map::cBatHeart", kRowHeap, mapMake<Map::cBatHeart>},
    {"MagicTree", nullptr, "Map::cMagicTree", kRowArena, mapMake<Map::cMagicTree>},
    {"AutumnChains", nullptr, "Map::cAutumnChains", kRowArena,
     mapMake<Map::cAutumnChains>},
    {"AutumnRock", nullptr, "Map::cAutumnRock", kRowArena, mapMake<Map::cAutumnRock>},
    {"WinterIce", nullptr, "Map::cWinterIce", kRowArena, mapMake<Map::cWinterIce>},
    {"tentacles", nullptr, "Map::cTentacles", kRowArena, mapMake<Map::cTentacles>},
    {"fountain", nullptr, "Map::cFountain", kRowArena, mapMake<Map::cFountain>},
    {"cavecover", nullptr, "Map::cCaveCover", kRowArena, mapMake<Map::cCaveCover>},
    {"caveblock", nullptr, "Map::cCaveBlock", kRowArena, mapMake<Map::cCaveBlock>},
    {"house", nullptr, "Map::cHouse", kRowArena, mapMake<Map::cHouse>},
    {"builder", nullptr, "Map::cBuilder", kRowArena, mapMake<Map::cBuilder>},
    {"mainbuilder", nullptr, "Map::cMainBuilder", kRowArena, mapMake<Map::cMainBuilder>},
    {"mainbuilder21", nullptr, "Map::cMainBuilder21", kRowArena, mapMake<Map::cMainBuilder21>},
    {"megabridge", nullptr, "Map::cMegaBridge", kRowArena, mapMake<Map::cMegaBridge>},
    {"megabridgehandrail", nullptr, "Map::cMegaBridgeHandrail", kRowArena,
     mapMake<Map::cMegaBridgeHandrail>},
    {"giant_10lvl", nullptr, "Map::cGiant_10lvl", kRowArena,
     mapMake<Map::cGiant_10lvl>},
    {"castle", nullptr, "Map::cCastle", kRowArena, mapMake<Map::cCastle>},
    {"Witch_1lvl", nullptr, "Map::cWitch_1lvl", kRowArena, mapMake<Map::cWitch_1lvl>},
    {"Witch_8lvl", nullptr, "Map::cWitch_8lvl", kRowArena, mapMake<Map::cWitch_8lvl>},
    {"Witch_33lvl", nullptr, "Map::cWitch_33lvl", kRowArena, mapMake<Map::cWitch_33lvl>},
    {"Witch_37lvl", nullptr, "Map::cWitch_37lvl", kRowArena, mapMake<Map::cWitch_37lvl>},
    {"Witch_47lvl", nullptr, "Map::cWitch_47lvl", kRowArena, mapMake<Map::cWitch_47lvl>},
    {"gopher", nullptr, "Map::cGopher", kRowArena, mapMake<Map::cGopher>},
    {"eagle", nullptr, "Map::cEagle", kRowArena, mapMake<Map::cEagle>},
    {"portal", "eagleportal", "Map::cEaglePortal", kRowArena, mapMake<Map::cEaglePortal>},
    {"windhole", nullptr, "Map::cWindHole", kRowArena, mapMake<Map::cWindHole>},
    {"roses_bush", nullptr, "Map::cIceRoses", kRowHeap, mapMake<Map::cIceRoses>},
    {"bonusicestatue", nullptr, "Map::cBonusIceStatue", kRowArena, mapMake<Map::cBonusIceStatue>},
    {"unfaced", nullptr, "Map::cUnfaced", kRowArena, mapMake<Map::cUnfaced>},
    {"arm", nullptr, "Map::cArm", kRowArena, mapMake<Map::cArm>},
    {"stoneman", nullptr, "Map::cStoneMan", kRowArena, mapMake<Map::cStoneMan>},
    {"bigspider", nullptr, "Map::cBigSpider", kRowArena, mapMake<Map::cBigSpider>},
    {"highlighter", nullptr, "Map::cHighlighter", kRowArena, mapMake<Map::cHighlighter>},
    {"rollo_25", nullptr, "Map::cRollo_25", kRowArena, mapMake<Map::cRollo_25>},
    {"merman", nullptr, "Map::cMerman", kRowArena, mapMake<Map::cMerman>},
    {"bonusrespawn", nullptr, "Map::cBonusRespawn", kRowArena, mapMake<Map::cBonusRespawn>},
    {"pathhelper", nullptr, "Map::cPathHelper", kRowArena, mapMake<Map::cPathHelper>},
    {"simpleroses", nullptr, "Map::cSimpleRoses", kRowArena,
     mapMake<Map::cSimpleRoses>},
    {"appear_obstacle", nullptr, "Map::cAppearObstacle", kRowArena,
     mapMake<Map::cAppearObstacle>},
    {"fireforwell", nullptr, "Map::cFire", kRowArena, mapMake<Map::cFire>},
    {"well", nullptr, "Map::cWell", kRowArena, mapMake<Map::cWell>},
    {"firetorch", nullptr, "Map::cFireTorch", kRowArena, mapMake<Map::cFireTorch>},
    {"fireroses", nullptr, "Map::cFireRoses", kRowArena, mapMake<Map::cFireRoses>},
    {"bats", nullptr, "Map::cBats", kRowArena, mapMake<Map::cBats>},
    {"stonewall", nullptr, "Map::cStoneWall", kRowArena, mapMake<Map::cStoneWall>},
    {"icehouse", nullptr, "Map::cIceHouse", kRowArena, mapMake<Map::cIceHouse>},
    {"icestone", nullptr, "Map::cIceStone", kRowArena, mapMake<Map::cIceStone>},
    {"dome", nullptr, "Map::cDome", kRowArena, mapMake<Map::cDome>},
    {"dragon", nullptr, "Map::cDragon", kRowArena, mapMake<Map::cDragon>},
    {"coldeffect", nullptr, "Map::cColdEffect", kRowArena, mapMake<Map::cColdEffect>},
    {"bigice", nullptr, "Map::cBigIce", kRowArena, mapMake<Map::cBigIce>},
    {"forestercrow", nullptr, "Map::cForesterCrow", kRowArena, mapMake<Map::cForesterCrow>},
    {"chestgorn", nullptr, "Map::cChestGorn", kRowArena, mapMake<Map::cChestGorn>},
    {"Ragnar1", nullptr, "Map::cRagnar_lvl1", kRowArena, mapMake<Map::cRagnar_lvl1>},
    {"lazywork", nullptr, "Map::cLazyWorker", kRowArena, mapMake<Map::cLazyWorker>},
    {"appletree", nullptr, "Map::cAppleTree", kRowArena, mapMake<Map::cAppleTree>},
    {"multistep", nullptr, "Map::cMultiStep", kRowArena, mapMake<Map::cMultiStep>},
    {"light", nullptr, "Map::cLight", kRowArena, mapMake<Map::cLight>},
    {"ragnarhorn", nullptr, "Map::cRagnarHorn", kRowArena, mapMake<Map::cRagnarHorn>},
    {"ship", nullptr, "Map::cShip", kRowArena, mapMake<Map::cShip>},
    {"rollo4", nullptr, "Map::cRollo4", kRowArena, mapMake<Map::cRollo4>},
    {"seabonus", nullptr, "Map::cSeaBonus", kRowArena, mapMake<Map::cSeaBonus>},
    {"bubbles", nullptr, "Map::cBubbles", kRowArena, mapMake<Map::cBubbles>},
    {"mermaidsea", nullptr, "Map::cMermaidSea", kRowArena, mapMake<Map::cMermaidSea>},
    {"mushroomking", nullptr, "Map::cMushroomKing", kRowArena, mapMake<Map::cMushroomKing>},
    {"witch12", nullptr, "Map::cWitch12", kRowArena, mapMake<Map::cWitch12>},
    {"superbonus", nullptr, "Map::cSuperBonus", kRowArena, mapMake<Map::cSuperBonus>},
    {"redhood13", nullptr, "Map::cRedhood13", kRowArena, mapMake<Map::cRedhood13>},
    {"keypart", nullptr, "Map::cKeyPart", kRowArena, mapMake<Map::cKeyPart>},
    {"keydoor", nullptr, "Map::cKeyDoor", kRowArena, mapMake<Map::cKeyDoor>},
    {"redhood16", nullptr, "Map::cRedhood16", kRowArena, mapMake<Map::cRedhood16>},
    {"giant20", nullptr, "Map::cGiant20", kRowArena, mapMake<Map::cGiant20>},
    {"monk", nullptr, "Map::cMonk", kRowArena, mapMake<Map::cMonk>},
    {"horsewitch", nullptr, "Map::cHorseWitch", kRowArena, mapMake<Map::cHorseWitch>},
    {"dragon23", nullptr, "Map::cDragon23", kRowArena, mapMake<Map::cDragon23>},
    {"dragon26", nullptr, "Map::cDragon26", kRowArena, mapMake<Map::cDragon26>},
    {"egg23", nullptr, "Map::cDragonEgg", kRowArena, mapMake<Map::cDragonEgg>},
    {"icewitch", nullptr, "Map::cIceWitch", kRowArena, mapMake<Map::cIceWitch>},
    {"giant28", nullptr, "Map::cGiant28", kRowArena, mapMake<Map::cGiant28>},
    {"giantfood", nullptr, "Map::cGiantFood", kRowArena, mapMake<Map::cGiantFood>},
    {"rollo28", nullptr, "Map::cRollo28", kRowArena, mapMake<Map::cRollo28>},
    {"giantcover", nullptr, "Map::cGiantCover", kRowArena, mapMake<Map::cGiantCover>},
    {"catcher", nullptr, "Map::cSlowDown", kRowArena, mapMake<Map::cSlowDown>},
    {"mermaidjail", nullptr, "Map::cMermaidJail", kRowArena, mapMake<Map::cMermaidJail>},
    {"mermanunderwater", nullptr, "Map::cMermanUnderwater", kRowArena,
     mapMake<Map::cMermanUnderwater>},
    {"squidward", nullptr, "Map::cSquidward", kRowArena, mapMake<Map::cSquidward>},
    {"octopus", nullptr, "Map::cOctopus", kRowArena, mapMake<Map::cOctopus>},
    {"whale", nullptr, "Map::cWhale", kRowArena, mapMake<Map::cWhale>},
    {"whalegrid", nullptr, "Map::cWhaleGrid", kRowArena, mapMake<Map::cWhaleGrid>},
    {"bigwolf", nullptr, "Map::cBigWolf", kRowArena, mapMake<Map::cBigWolf>},
    {"night", nullptr, "Map::cDarkFog", kRowHeap, mapMake<Map::cDarkFog>},
    {"torch", nullptr, "Map::cTorch", kRowArena, mapMake<Map::cTorch>},
    {"firebrother", nullptr, "Map::cFireBrother", kRowArena, mapMake<Map::cFireBrother>},
    {"wolf44", nullptr, "Map::cWolf44", kRowArena, mapMake<Map::cWolf44>},
    {"sickanimal", nullptr, "Map::cSickAnimal", kRowArena, mapMake<Map::cSickAnimal>},
    {"collection_item", nullptr, "Map::cCollectionItem", kRowArena, mapMake<Map::cCollectionItem>},
    {"witch17", nullptr, "Map::cWitch17", kRowArena, mapMake<Map::cWitch17>},
    {"lighteffect", nullptr, "Map::cLightEffect", kRowArena, mapMake<Map::cLightEffect>},
};

// The hashes of one row's two names, kept apart from the row so that a lookup compares two
// integers instead of strings. An entry carries no link to its row: the shared index is the only
// tie between them.
struct sCreationIds {
    // Compared with the wanted type id, so callers must pass ids made by the same hash as
    // strHashSafe.
    uint32_t type;
    // Means something only if the row names a sub-type. For a row with a null sub-type the value
    // is stored but the lookup does not read it.
    uint32_t subType;
};

// Entry i belongs to gCreationRows[i]. The vector starts empty, which also marks that the hashing
// has not been done, and after the first fill it is as long as the table. The rows are const, so
// the hashes do not go out of date and need no refresh.
std::vector<sCreationIds> gCreationIds;

} // namespace

// Hands out the table itself, not a copy, in the order in which lookups try the rows. The table
// does not change after it is built, so references and pointers to its rows stay valid while the
// program runs.
const std::vector<sCreationRow>& mapCreationRows()
{
    return gCreationRows;
}

// Does its work on the first call and returns at once on later ones. mapFindCreationRow calls it
// too, so calling it beforehand merely moves the cost of hashing to an earlier moment, such as a
// loading step. Nothing here locks, so the first call has to finish before another thread looks up
// a row.
void mapHashCreationRows()
{
    // A filled vector means the work is done. Without this test each lookup would append another
    // full set of hashes: the answers would stay the same, as the search reads just the first set,
    // but the vector would grow with every object looked up.
    if (!gCreationIds.empty())
        return;
    // One entry per row is about to be added, so the space is taken once and the vector is not
    // moved while it fills.
    gCreationIds.reserve(gCreationRows.size());
    // Each row adds exactly one entry, in table order. Skipping a row here, even one without a
    // sub-type, would shift the later entries and pair their hashes with the wrong rows.
    for (const sCreationRow& row : gCreationRows)
        gCreationIds.push_back({strHashSafe(row.type), strHashSafe(row.subType)});
}

// Searches from the top and returns the first row that fits, so the order of the rows is part of
// the result. For "brokenPath" with "doors" the rows above fail on their sub-type and the cDoors
// row is returned. With a sub-type that no such row lists, the search runs on to the null row and
// gives cBrokenPathPatch. A null row must therefore stand below the named rows of its type: with
// the plain "bonus" row moved to the top of its group, "catapult" would give cBonus.
const sCreationRow* mapFindCreationRow(uint32_t typeId, uint32_t subTypeId)
{
    // Has to come before the loop, which indexes gCreationIds by row number; on the first lookup
    // that vector is still empty.
    mapHashCreationRows();
    // A type id of 0 finds no row, whatever the sub-type. The test stands after the hashing, so
    // even such a call leaves the ids ready for the next one.
    if (typeId == 0)
        return nullptr;
    // The table's size bounds both vectors, since the hashing gave them equal length. The index is
    // needed rather than a plain walk over the rows, because each step reads the row and its
    // hashes together.
    for (size_t i = 0; i < gCreationRows.size(); ++i) {
        // Rows of one type need not stand together, so a mismatch moves on to the next row and
        // does not end the search.
        if (gCreationIds[i].type != typeId)
            continue;
        // Whether a row accepts every sub-type is read from its null pointer, not from the stored
        // hash. So "totem" is found with any sub-type id, 0 included, while "portal" is found only
        // with the id of "eagleportal".
        if (gCreationRows[i].subType && gCreationIds[i].subType != subTypeId)
            continue;
        // Points into the table, so the caller must not delete it, and it stays valid after later
        // lookups. Several rows can name the same class: "barrikada1" and "barrikada2" return
        // different rows that both build cBarrikade. The creator is not tested here, so a row
        // without one would be returned like any other.
        return &gCreationRows[i];
    }
    // Reached for an unknown type, and also for a known type whose rows all name a sub-type when
    // none of them fits. "building", "berry", "heart" and "fx" have no null row, so an unlisted
    // sub-type of theirs ends here, while an unlisted "icon" has already been given cIcon.
    return nullptr;
}

// Collects the rows that have no creator, which is a way to find classes that the table names but
// cannot build. Each row above has its mapMake, so with the table as it stands the result is
// empty. A row added with a null creator would show up here and would still be found by
// mapFindCreationRow.
std::vector<const sCreationRow*> mapPendingCreationRows()
{
    // Holds pointers to the table's own rows, so the vector can be dropped freely without touching
    // them.
    std::vector<const sCreationRow*> pending;
    // The row has to be taken by reference. With a copy, the address stored below would be that of
    // a loop variable that is gone after the step, not that of the row in the table.
    for (const sCreationRow& row : gCreationRows)
        if (!row.creator)
            pending.push_back(&row);
    // The caller gets its own vector, in table order, built anew on each call; the rows it points
    // to still belong to the table.
    return pending;
}
