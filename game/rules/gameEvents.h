// The game event numbers: the shared vocabulary of everything on a level. The numbers are
// the contract (level task files name them); each comment gives the meaning and the fields
// the poster fills (point = `x` and `y`). Numbers absent here are neither posted nor heard
// by any class, though an event task may wait for one of them.
#pragma once

namespace GameEvent {
enum : int {
    LevelModelStarted = 1,      // level model started: level, mode, score table and time limit set
    TaskCompleted = 2,          // a level task is completed (point, param0 task id, param1 tag id,
                                // param2)
    TaskReopened = 3,           // a completed task became open again (point, param0 task id, param1
                                // tag id, param2)
    TaskProgress = 4,           // a level task made progress (param0 task id, point)
    TaskRowsLayout = 5,         // a level task asks the task panel to lay its rows out again
    AllTasksCompleted = 6,      // the level is won (param0 1 when forced by the debug win action)
    WorkersLeaveByExit = 7,     // workers are to leave through an exit object (nameId of that
                                // object)
    TimeGoldHurry = 8,          // time bar: 10 s of the gold band left
    TimeSilverHurry = 9,        // time bar: 10 s of the silver band left
    TimeLevelHurry = 10,        // time bar: 10 s of the level time left
    TimeGoldPassed = 11,        // time bar: the gold time has passed (three stars lost)
    TimeSilverPassed = 12,      // time bar: the silver time has passed (two stars lost)
    LevelLost = 13,             // level lost: the level time ran out
    PlayStopped = 14,           // play stopped: queue emptied, selections cleared (win or loss)
    GameMinute = 15,            // one game minute passed (period MinuteTime)
    LevelFinished = 16,         // level finished: the result record is filled (win and loss)
    FirstWorkerFree = 17,       // the first Worker is free: the level waits for the player's start
    SceneStarted = 18,          // a scripted scene starts: level, minute and bonus timers stand
                                // still
    SceneOver = 19,             // the scripted scene is over: the timers run again
    ShowQuestDialog = 20,       // show quest dialog param0 in the quest window
    TipShown = 21,              // a tip is shown
    TipClosed = 22,             // the shown tip was closed (param0 tip number, param1 1 when tips
                                // were switched off)
    BonusAffordable = 23,       // a bonus became affordable (bonus panel)
    ObjectJoinedMap = 24,       // a map object joined the map (objectId)
    ObjectRemoved = 25,         // a map object was removed (objectId, nameId; a closed wind hole:
                                // no objectId, nameId, typeId, subTypeId, point, param0 1)
    QuestAddressesSubjects = 26, // a quest object addresses the subjects whose name id is nameId
    ObjectCompleted = 27,       // an object was repaired, cleared or completed (objectId, nameId,
                                // typeId, subTypeId, point; param0 1 marks a scene object)
    WitchTotemExploded = 28,    // a witch totem exploded (point)
    UpgradeOrdered = 29,        // a building upgrade was ordered (objectId, nameId, point)
    BuildingUpgraded = 30,      // a building was upgraded (objectId, nameId, typeId, subTypeId,
                                // point, param0 1 silent, param1 new level)
    BuildingBuilt = 31,         // a building was built (objectId, nameId, typeId = its sub-type id,
                                // point, param0 1 silent)
    BuildingBroke = 33,         // a building broke down (point, param0 1 silent); an exhausted
                                // mine: no fields
    IconClicked = 34,           // an icon was clicked (objectId icon, objectId2 owner, typeId icon
                                // sub-type, param1 click flag)
    FogAreaOpens = 35,          // a fog area opens (objectId, point, param0..param3 radii and
                                // times, param4 1)
    TotemDarkens = 36,          // a totem darkens its area (objectId, point, param0..param4)
    TotemBlownUp = 39,          // a totem was blown up (point)
    SeidActivated = 40,         // a seid stone was activated (point)
    Unposted41 = 41,            // none posted (the view subscribes for its tips)
    ProductionDelivered = 42,   // a production building delivered resources (resourceKind, amount,
                                // point)
    SummerCageStep = 43,        // a scene step of the summer cage
    ChainedDeerStep = 44,       // a scene step of the chained deer
    AutumnRockBroken = 45,      // the autumn rock was broken (point)
    FrozenGirlStep = 46,        // a scene step of the frozen girl
    SnowballRollEnded = 47,     // a snowball roll ended (param0, point)
    BonusAppeared = 48,         // a bonus appeared in a bonus place (point)
    ObjectReachableAgain = 50,  // a watched object became reachable again (objectId, nameId)
    TimedWorkStarted = 51,      // a timed work phase started (objectId, objectId2, param0 duration
                                // ms)
    RainStarts = 52,            // rain starts
    RainStops = 53,             // rain stops
    SnowStarts = 54,            // snow starts (param0)
    SnowStops = 55,             // snow stops
    Unposted56 = 56,            // none posted (the workers controller listens)
    TreeOutOfFog = 57,          // a tree came out from under the fog
    Witch37SendsSnow = 58,      // the witch of level 37 sends snow down the slope
    KeyDoorOpened = 61,         // the key door was opened (point)
    PersonStartsWalk = 62,      // a person starts walking a path (objectId, typeId kind id, param0
                                // 1 going home)
    PersonArrived = 63,         // a person reached the end of its walk (objectId person, objectId2
                                // target, typeId kind id, resourceKind and amount its cargo)
    PersonSentHome = 64,        // a person is sent home with what it carries (objectId,
                                // resourceKind, amount, point)
    CargoDelivered = 65,        // a worker delivered its cargo at home (objectId, resourceKind,
                                // amount, point)
    PersonSentToObject = 66,    // a person is sent to a named object, the exit or a scene target
                                // (objectId)
    WorkerWaitOver = 68,        // a waiting worker's wait ran out (objectId)
    BarnEntranceOver = 69,      // a Worker's barn entrance is over (objectId)
    PersonLeavesHome = 70,      // a person leaves its home (point = the barn, param0 1 appearance
                                // timer ran out)
    PersonCameOut = 71,         // a person came out on the map (objectId holds the kind id, not the
                                // id)
    WorkerCreated = 72,         // a new Worker was created with the barn as its home
    PersonNoPath = 73,          // a walking person found no path and was sent home (objectId,
                                // objectId2 target)
    PersonWalkedStep = 74,      // a person walked one step (param0 speed x 1000)
    AquamanMoved = 75,          // an Aquaman moved (param0, param1 its point)
    LevelTimerStarted = 76,     // the level timer started (level start)
    ProductionChanged = 77,     // a production counter changed (resourceKind, amount 0)
    ResourcesChanged = 78,      // resource amounts changed
    ResourcesAdded = 79,        // resources added (resourceKind, amount, param0 1 when gathered,
                                // point)
    ResourcesSpent = 80,        // resources spent (resourceKind, amount, param0 1)
    ShowResourceSource = 81,    // show where a missing resource comes from (resourceKind)
    MoneyExchanged = 82,        // the money changer exchanged resources (point)
    ObjectGathered = 83,        // an object was picked up or gathered (objectId, nameId, typeId,
                                // subTypeId, resourceKind, amount, point)
    BonusPlaceGave = 84,        // a bonus place gave resources (resourceKind, amount, nameId)
    MineGave = 85,              // a mine gave resources (resourceKind, amount, point)
    FeatherPicked = 86,         // feather picked (scored; none posted)
    QuillBroughtHome = 87,      // a worker brought a quill home (objectId, point)
    BerriesPicked = 88,         // berries were picked (objectId, typeId, subTypeId, point)
    BerriesBroughtHome = 89,    // a worker brought berries home
    HeartPicked = 90,           // a heart, rose or chest was picked (objectId, typeId, subTypeId,
                                // point)
    HeartBroughtHome = 91,      // a worker brought a heart or a chest home
    MushroomBroughtHome = 92,   // a worker brought a mushroom home (objectId, point)
    CagedHeartFreed = 93,       // the caged heart was freed
    HeartChestOpened = 94,      // the heart chest was opened
    WarehouseLevel = 95,        // the warehouse reached level param1: the game minute is MinuteTime
                                // - param0
    KeyPartTaken = 96,          // a key part or mushroom was taken (objectId, objectId2, typeId,
                                // subTypeId, point)
    RedhoodStep = 97,           // a red hood scene step
    DrumsBeat = 98,             // drums: the beat timer fired
    DrumsLastStage = 99,        // drums: the last drum stage began
    DrumsStarted = 100,         // drums: the drums started
    Witch47FlewAway = 101,      // the witch of level 47 flew away
    Witch47Step = 102,          // a scene step of the witch of level 47
    WinterIceUncharmed = 103,   // the winter ice was uncharmed
    Witch33Step = 104,          // a scene step of the witch of level 33
    TrollFed = 105,             // the troll was fed (objectId, typeId, subTypeId, point)
    TrollCloudStep = 106,       // a scene step of the troll cloud
    DrivenAway = 108,           // a creature or obstacle was driven away (nameId, typeId,
                                // subTypeId, point, param0 1)
    Unposted109 = 109,          // none posted (the model subscribes)
    BarnGift = 110,             // a gift of resources at the barn (resourceKind, amount, point)
    SubjectClicked = 111,       // a subject was clicked (objectId, nameId, typeId, subTypeId,
                                // point)
    NoPathFromBarn = 112,       // no path from the barn to the clicked object (objectId, point)
    OrderUnpaid = 113,          // an order on a subject cannot be paid (objectId)
    UpgradeUnpaid = 114,        // a building upgrade cannot be paid (objectId)
    BonusNotNow = 115,          // a bonus cannot be taken now (resourceKind)
    WorkerKindMissing = 116,    // a worker kind is missing for the clicked object (typeId = worker
                                // kind)
    MapPressed = 117,           // the player pressed on the map
    ViewIdle = 118,             // the view's idle timer fired while no tip is shown
    AllResourcesAtCap = 119,    // Food, Ore and Gold are all at their caps (param0 extra capacity)
    ResourceAtCap = 120,        // one resource reached its cap (resourceKind)
    Score3000 = 121,            // level score reached 3000
    Score5000 = 122,            // level score reached 5000
    Score10000 = 123,           // level score reached 10000
    AchPadClicked = 124,        // an achievement pad was clicked
    CreatureClicked1 = 125,     // an ambient creature was clicked (first kind)
    CreatureClicked2 = 126,     // an ambient creature was clicked (second kind)
    CreatureClicked3 = 127,     // an ambient creature was clicked (third kind)
    CreatureClicked4 = 128,     // an ambient creature was clicked (fourth kind)
    WarriorAttacksBonus = 129,  // a Warrior arrived at a bonus object and attacks it (point)
    ExorcistCastsOnBonus = 130, // an Exorcist arrived at a bonus object and casts on it (point)
    DragonBreathesFire = 131,   // the dragon hero breathes fire at an object (point)
    Unposted132 = 132,          // none posted (the model subscribes)
    Unposted133 = 133,          // none posted (the model subscribes)
    Unposted134 = 134,          // none posted (the model subscribes)
    Unposted135 = 135,          // none posted (the model subscribes)
    CaveKeyFound = 136,         // a key was found in a cave
    FoundEmpty = 137,           // a cave or mask was found empty (objectId, typeId, subTypeId,
                                // point)
    KeyBroughtHome = 138,       // a worker brought a key home
    BonusUsed = 139,            // a bonus was used (bonus points spent)
    NoBonusQuiet = 140,         // no bonus was used for the quiet period of 180000 ms
    BonusWorker = 141,          // bonus Worker used
    BonusSpeedOn = 142,         // bonus Speed on
    BonusSpeedOver = 143,       // bonus Speed over
    BonusFastGenOn = 144,       // bonus FastGen on
    BonusFastGenOver = 145,     // bonus FastGen over
    BonusRespawn = 146,         // bonus Respawn_bonus_places used
    BonusTimeStopOn = 147,      // bonus TimeStop on: the level timer stops
    BonusTimeStopOver = 148,    // bonus TimeStop over: the level timer runs again
    BonusTimeStopEnding = 149,  // bonus TimeStop ends in 600 ms (the frozen bar breaks)
    BonusMoreResourcesOn = 150, // bonus More_Resources on
    BonusMoreResourcesOver = 151, // bonus More_Resources over
    BonusFastOperationsOn = 152, // bonus Fast_Operations on: operations run twice as fast
    BonusFastOperationsOver = 153, // bonus Fast_Operations over
    BonusGift = 154,            // bonus Gift used
    ForesterCrowFlew = 156,     // the forester crow flew on (objectId, nameId, typeId, subTypeId,
                                // point)
    MainBuilderCalls = 157,     // the main builder calls the builders (nameId)
    BuilderWorks = 158,         // a builder works on a house (nameId, value1, param0 10000)
    GiantHitBridge = 159,       // the giant hit the bridge
    MushroomKingStep = 180,     // a scene step of the mushroom king
    Unposted183 = 183,          // none posted (the model subscribes)
    Unposted187 = 187,          // none posted (the model subscribes)
    WitchCasts = 195,           // a witch casts on the level (nameId)
    WolvesAppear = 196,         // wolves appear (point)
    InputLock = 197,            // input lock changed (param0 1 locked)
    RosesBroughtHome = 198,     // a worker brought roses home
    IceStatueBroken = 199,      // the bonus ice statue with the prize was broken (objectId, typeId,
                                // subTypeId, point)
    MaskBroken = 200,           // a mask was broken (objectId, typeId, subTypeId, point)
    DoorOpened = 201,           // a door opened (objectId, nameId, typeId, subTypeId, point)
    ScriptedSceneStarts = 202,  // a scripted scene starts (param0 duration ms, param1 1 without a
                                // timed end)
    ScriptedSceneEnds = 203,    // a scripted scene ends, or gets duration param0 when positive
                                // (param1 1)
    MermanStep = 204,           // a scene step of the merman (nameId, typeId, subTypeId, point,
                                // param0 1)
    Rollo25Step = 205,          // a scene step of Rollo of level 25
    HydraDefeated = 206,        // the hydra was defeated (objectId, typeId, subTypeId, point)
    UnfacedGotMasks = 207,      // the unfaced got its masks (nameId, typeId, subTypeId, point,
                                // param0)
    UnfacedAsksMasks = 208,     // the unfaced asks for masks (nameId, typeId, subTypeId, point,
                                // param0)
    IndirectStarted = 209,      // a fire or indirect operation started (objectId, nameId, typeId,
                                // subTypeId, point)
    IndirectCompleted = 210,    // a fire was put out or an indirect operation completed (same
                                // fields)
    FireTorchOut = 211,         // a fire torch was put out (objectId, nameId, typeId, subTypeId,
                                // point)
    AirBrotherCast = 212,       // the air brother cast (no live poster)
    WaterBrotherCast = 213,     // the water brother cast (no live poster)
    StoneManBrotherCast = 214,  // the stone man brother cast (none posted)
    IceStoneBroken = 215,       // an ice stone was broken (objectId, nameId, typeId, subTypeId,
                                // point)
    DomeOpened = 216,           // the dome was opened (objectId, nameId, typeId, subTypeId, point)
    DragonDefeated = 217,       // the dragon was defeated (objectId, nameId, typeId, subTypeId,
                                // point)
    BrotherTotemStep = 219,     // a scene step of the brother totem (objectId)
    EagleStep = 220,            // a scene step of the eagle (objectId, typeId, subTypeId, point)
    RespawnBonusUsed = 221,     // a respawning bonus was used (nameId, typeId, subTypeId, point,
                                // param0 1)
    SoulFreed = 222,            // a soul was freed (point, param0 1)
    RagnarRousesWorker = 223,   // Ragnar of level 1 rouses the lazy worker
    RagnarHornBlown = 225,      // Ragnar's horn was blown (objectId, nameId, typeId, subTypeId,
                                // point)
    ShipDown = 226,             // the ship went down (param1 1)
    SeaMermaidFreed = 227,      // the sea mermaid was freed (point)
    Giant20Step = 228,          // a scene step of the giant of level 20 (objectId, nameId, typeId,
                                // subTypeId, point)
    Giant20Dead = 229,          // the giant of level 20 is dead (objectId, nameId, typeId,
                                // subTypeId, point)
    MonksTalked = 230,          // the monks were talked to
    ObstacleFell = 231,         // a falling obstacle fell (nameId)
    Dragon23GotEgg = 232,       // the dragon of level 23 got its egg (nameId)
    IceWitchDefeated = 233,     // the ice witch was defeated (nameId, typeId, subTypeId, point,
                                // param0 1)
    Dragon26Step = 234,         // a scene step of the dragon of level 26 (nameId)
    GiantsFight = 235,          // giants fight for the food
    Giant28Step = 236,          // a scene step of a giant of level 28
    GiantFoodReady = 237,       // the giant food is ready
    Unposted238 = 238,          // none posted (the giant cover listens)
    JailedMermaidFreed = 239,   // the jailed mermaid was freed (nameId, typeId, subTypeId, point,
                                // param0 1)
    TrapCaught = 240,           // a trap caught a worker (objectId, nameId, typeId, subTypeId,
                                // point)
    TrapReleased = 241,         // a trap released a worker (objectId, nameId, typeId, subTypeId,
                                // point)
    MermanUnderwaterStep = 242, // a scene step of the underwater merman (objectId, nameId, typeId,
                                // subTypeId, point)
    SuperBonusTaken = 243,      // the super bonus was taken (objectId, nameId, typeId, subTypeId,
                                // point)
    WhaleGridRemoved = 244,     // the whale grid was removed (nameId, typeId, subTypeId, point)
    WhaleWentAway = 245,        // the whale went away (nameId, typeId, subTypeId, point, param0)
    WhaleStep = 246,            // a scene step of the whale (nameId, typeId, subTypeId, point,
                                // param0 1)
    WhaleRepaired = 247,        // the whale was repaired (nameId, typeId, subTypeId, point, param0
                                // 1)
    Wolf44Step = 248,           // a scene step of the wolf of level 44 (param1 1)
    WaitingBuildingBuilt = 249, // a building that waited for a worker stands built (objectId,
                                // objectId2, nameId); event 31 follows
    BigWolfFed = 250,           // the big wolf was fed (nameId, typeId, subTypeId, point)
    CollectionItemFound = 251,  // a collection item was found (nameId, typeId, subTypeId, point,
                                // param0 item)
    BigWolfStep = 252,          // a scene step of the big wolf (point)
    WolfDefeated = 253,         // the wolf was defeated (nameId, typeId, subTypeId, point)
    WolfCaught = 254,           // the wolf was caught (nameId, typeId, subTypeId, point)
    TreeFolkCast = 255,         // the tree folk cast (objectId, nameId, typeId, subTypeId, point)
    Dragon23Fire = 256,         // the dragon of level 23 breathes fire
    Dragon23FireAtForge = 257,  // the dragon of level 23 breathes fire at the forge
    Count = 258                 // registry lists: types 0..257
};
} // namespace GameEvent
