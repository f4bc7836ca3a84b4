// Demo level 1 loaded by the map's loading steps: ids, children, the fog and the hint marker,
// the statistics line, the drawing order, the path finder's watch and the road crack's removal
// opening the fog.
#include "factoryTestKit.h"

#include "core/util/cBinaryStream.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"
#include "core/fx/cSimplePyro.h"
#include "core/fx/fxTestKit.h"
#include "game/fx/cWeather.h"
#include "game/fx/cDarkFog.h"
#include "game/fx/cLightEffect.h"
#include "game/map/cFog.h"
#include "game/map/cPathFinder.h"
#include "game/map/mapLevel.h"
#include "game/rules/gameEvents.h"
#include "support/rdDrawCapture.h"

#include <string>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

class LevelEventRecorder : public Game::cObserver {
public:
    void OnEvent(const Game::cEvent& event) override { events.push_back(event); }
    std::vector<Game::cEvent> events;
};

class LevelOne : public WideCaptureTest {
protected:
    void SetUp() override
    {
        WideCaptureTest::SetUp();
    }
    // The demo data; with obstacle, level 1's map.ini with isObstacle=1 in RoadCrack1.
    void Prepare(bool obstacle, const char* level = "1")
    {
        const std::string folder = std::string("data/maps/") + level;
        path = folder + "/map.ini";
        if (!obstacle) {
            LinkDemoData();
        } else {
            LinkDemoData("maps");
            for (const char* file : {"maps/1/map.bin", "maps/1/backgray.jpg", "maps/1/_backgray.png"})
                LinkDemoFile(file);
            std::ifstream in(std::string(BRASK_DATA_DIR) + "/maps/1/map.ini", std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::string ini = text.str();
            const std::string section = "[RoadCrack1]\n";
            const size_t at = ini.find(section);
            ASSERT_NE(at, std::string::npos);
            ini.insert(at + section.size(), "isObstacle=1\n");
            work.Write("data/maps/1/map.ini", ini);
        }
        SetSwitches("Game_Dump_Map_Statistics=1\n");
        LoadAnimationRecords();
        cMap::Init(0);
        cMap::Init(1);
        OpenLog();
        sections = mapBeginLevel(path.c_str(), (folder + "/map.bin").c_str());
        cMap::Create();
    }
    // Runs the map's loading steps from..to-1.
    void Steps(int from, int to)
    {
        for (int step = from; step < to; ++step)
            EXPECT_FALSE(cMap::LoadStep(path.c_str(), step)) << step;
    }
    int Id(const char* name) const
    {
        const Map::cObject* object = gMap->FindByName(name);
        return object ? object->id : -1;
    }
    std::vector<int> ChildIds(int parent) const
    {
        std::vector<int> ids;
        for (const Map::cObject* object : gMap->drawOrder)
            if (object->parentId == parent)
                ids.push_back(object->id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::string path;
    int sections = 0;
};

std::vector<int> idRange(int first, int last)
{
    std::vector<int> ids;
    for (int i = first; i <= last; ++i)
        ids.push_back(i);
    return ids;
}

TEST_F(LevelOne, SixteenStepsGiveTheObjectsTheirIds)
{
    Prepare(false);
    ASSERT_EQ(sections, 13);
    Steps(0, 13);
    EXPECT_EQ(gMap->Count(), 52);
    EXPECT_EQ(gMap->FindById(Map::cFog::kFogId), nullptr);
    Steps(13, 15); // the path grid, an empty step
    EXPECT_EQ(gMap->Count(), 52);
    Steps(15, 16);

    struct sIds {
        const char* name;
        int id;
        std::vector<int> children;
    } expected[] = {{"Back", 1, {}},
                    {"Barn1", 2, idRange(3, 10)},
                    {"Food1", 11, idRange(12, 14)},
                    {"RoadCrack1", 15, idRange(16, 18)},
                    {"OreMine1", 19, idRange(20, 27)},
                    {"FoodGen1", 28, idRange(29, 36)},
                    {"GoldBag1", 37, idRange(38, 40)},
                    {"Witch1", 41, {}},
                    {"Totem11", 42, idRange(43, 45)},
                    {"EvilSmoke1", 46, {}},
                    {"Ragnar1", 47, {}},
                    {"LazyWorker1", 48, idRange(49, 51)},
                    {"Exit1", 52, {}}};
    for (const sIds& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Id(e.name), e.id);
        EXPECT_EQ(ChildIds(e.id), e.children);
    }
    const Map::cObject* marker = gMap->FindByType("icon", "objectHintMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->id, 53);
    EXPECT_EQ(gMap->FindById(10000), gFog);
    EXPECT_EQ(gMap->Count(), 54);
    EXPECT_EQ(gFog->Grid().AreaCount(), 1);
    EXPECT_EQ(gNightObject, nullptr);
    EXPECT_NE(LogText().find("[cMap]objects amount -- 54\n"), std::string::npos);
    // Steps past the end do nothing.
    Steps(16, 18);
    EXPECT_EQ(gMap->Count(), 54);
}

TEST_F(LevelOne, FrameDrawsTheBackgroundThenTheFogThenTheObjectsByY)
{
    Prepare(false);
    Steps(0, sections + 3);
    ASSERT_NE(gFog->Image(), nullptr);
    rdCapturedDraws().clear();
    ASSERT_TRUE(grBeginScene());
    gMap->Draw();
    grEndScene();

    EXPECT_STREQ(gMap->drawOrder[0]->name.c_str(), "Back");
    EXPECT_EQ(gMap->drawOrder[1], gFog);
    const Map::cObject* arrow = gMap->FindByType("icon", "objectHintMarker");
    const int32_t iconType = Map::mapNameId("icon");
    float lastY = gMap->drawOrder[2]->y;
    bool iconsBegun = false;
    for (int i = 3; i < gMap->Count(); ++i) {
        const Map::cObject* object = gMap->drawOrder[i];
        if (object->IsHidden())
            continue;
        if (object == arrow) {
            EXPECT_EQ(object->layer, 100) << "the hint arrow over everything";
            continue;
        }
        if (object->typeId == iconType) { // bars, hints and plates alike
            EXPECT_EQ(object->layer, 95) << "the icons over the objects";
            iconsBegun = true;
            continue;
        }
        EXPECT_FALSE(iconsBegun) << "an object after the icons: " << i;
        EXPECT_EQ(object->layer, 0) << i;
        EXPECT_GE(object->y, lastY) << i;
        lastY = object->y;
    }

    // The background (its pieces, a quad each), then the fog (cells 73 to 137 of rows 0 to 76),
    // then the objects' quads. Each row is the clear column 73, the fogged column 74 and the
    // column 138 that ends the run: the fogged columns between hold the same colours as both
    // neighbours, add no pixels and are left out of the strip. The rows hold the same colours as
    // the rows above and below, upper and lower alike: one strip from the top of row 0 to the
    // bottom of row 76 gives their pixels.
    const std::vector<sCapturedDraw>& draws = rdCapturedDraws();
    const size_t fogStrip = 2 * 3, fogRows = 1;
    size_t firstStrip = 0;
    while (firstStrip < draws.size() && draws[firstStrip].vertices.size() != fogStrip)
        ++firstStrip;
    ASSERT_GT(firstStrip, 0u);
    ASSERT_GT(draws.size(), firstStrip + fogRows);
    float left = 1e9f, right = -1e9f, bottom = -1e9f;
    for (size_t i = 0; i < firstStrip; ++i) {
        EXPECT_TRUE(draws[i].textured);
        EXPECT_EQ(draws[i].vertices.size(), 4u);
        for (const sCapturedVertex& v : draws[i].vertices) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            bottom = std::max(bottom, v.y);
        }
    }
    EXPECT_FLOAT_EQ(left, 0.0f); // map x -171 on the wide screen
    EXPECT_FLOAT_EQ(right, 1366.0f);
    EXPECT_FLOAT_EQ(bottom, 768.0f);
    const sCapturedDraw& fog = draws[firstStrip];
    EXPECT_EQ(fog.type, static_cast<uint32_t>(RD_PT_TRIANGLESTRIP));
    ASSERT_EQ(fog.vertices.size(), fogStrip);
    const float columnX[3] = {730.0f, 740.0f, 1370.0f};
    for (size_t k = 0; k < fogStrip; ++k) {
        EXPECT_FLOAT_EQ(fog.vertices[k].x, columnX[k / 2]) << k;
        EXPECT_FLOAT_EQ(fog.vertices[k].y, k % 2 ? 770.0f : 0.0f) << k;
        EXPECT_EQ(fog.vertices[k].diffuse >> 24, k < 2 ? 0u : 255u) << k;
    }
    for (size_t i = firstStrip + fogRows; i < draws.size(); ++i) {
        EXPECT_TRUE(draws[i].textured) << i;
        EXPECT_EQ(draws[i].vertices.size() % 4, 0u) << i;
    }
}

TEST_F(LevelOne, RoadCrackRemovalOpensTheFogAndFreesTheWay)
{
    Prepare(true);
    LevelEventRecorder recorder;
    registry.Subscribe(GameEvent::ObjectReachableAgain, &recorder);
    Steps(0, sections + 3);
    registry.Subscribe(GameEvent::TotemDarkens, gFog);
    registry.Subscribe(GameEvent::FogAreaOpens, gFog);

    Map::cObject* road = gMap->FindByName("RoadCrack1");
    ASSERT_NE(road, nullptr);
    EXPECT_TRUE(road->HasFlag(Map::OBJECT_OBSTACLE));
    std::vector<int> watched(gPathFinder->WatchedBuildings().begin(),
                             gPathFinder->WatchedBuildings().end());
    std::sort(watched.begin(), watched.end());
    EXPECT_EQ(watched, (std::vector<int>{Id("OreMine1"), Id("FoodGen1")}));
    EXPECT_EQ(gPathFinder->BarnId(), Id("Barn1"));
    EXPECT_TRUE(gFog->IsFogged(gPoint{700 + 171, 300}));
    EXPECT_FALSE(gFog->IsFogged(gPoint{300 + 171, 560}));

    road->Remove(); // GameEvent::FogAreaOpens: radii 500 and 400 around (510, 390), at once
    EXPECT_FALSE(gFog->IsFogged(gPoint{700 + 171, 300}));
    EXPECT_TRUE(gFog->Grid().AllOpened());
    EXPECT_TRUE(recorder.events.empty());
    gMap->Update(25);
    std::vector<int> told;
    for (const Game::cEvent& e : recorder.events)
        told.push_back(e.objectId);
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<int>{Id("OreMine1"), Id("FoodGen1")}));
    EXPECT_EQ(gMap->FindByName("RoadCrack1"), nullptr);

    // A vertex the reveal did not reach fades: 255, 242, 229.
    EXPECT_EQ(gFog->Grid().Alpha(139, 0, false), 255);
    gMap->UpdateAnimations(25);
    EXPECT_EQ(gFog->Grid().Alpha(139, 0, false), 242);
    gMap->UpdateAnimations(25);
    EXPECT_EQ(gFog->Grid().Alpha(139, 0, false), 229);
}

} // namespace

namespace {

TEST_F(LevelOne, NightObjectOfLevelFortyFiveLivesWithTheMap)
{
    Prepare(false, "45");
    ASSERT_EQ(sections, 11); // with the collection item
    Steps(0, sections + 3);
    ASSERT_NE(gNightObject, nullptr);
    EXPECT_EQ(gNightObject, gMap->FindByName("Night"));
    ASSERT_EQ(Map::mapNightLayer(), gNightObject) << "the night layer's class";
    EXPECT_EQ(gNightObject->layer, 91) << "its layer at load";
    EXPECT_NE(Map::mapNightLayer()->renderTarget, nullptr);
    // The three lamps burn from the start: their pools are lit, the berry bush among them, the
    // rest of the level is dark.
    Map::cDarkFog* night = Map::mapNightLayer();
    EXPECT_EQ(night->lights.Count(), 3);
    for (const char* name : {"Light1", "Light2", "Light3", "Bush45"}) {
        Map::cObject* lit = gMap->FindByName(name);
        ASSERT_NE(lit, nullptr) << name;
        if (std::string(name).rfind("Light", 0) == 0) {
            EXPECT_NE(dynamic_cast<Map::cLightEffect*>(lit), nullptr) << name;
        }
        EXPECT_FALSE(night->IsDark({int(lit->x), int(lit->y)})) << name;
    }
    EXPECT_TRUE(night->IsDark({1100, 700}));
    EXPECT_TRUE(night->IsDark({-100, 50}));
    EXPECT_EQ(gFog->Grid().AreaCount(), 0);
    cMap::Destroy();
    EXPECT_EQ(gNightObject, nullptr);
}

// Night level 24: what the player works on (the barn, the six ice stones, the ice house, the
// torch and the dome) stands in light from the start, the corners of the map stay dark.
TEST_F(LevelOne, NightLevelTwentyFourShowsWhatThePlayerWorksOn)
{
    Prepare(false, "24");
    Steps(0, sections + 3);
    Map::cDarkFog* night = Map::mapNightLayer();
    ASSERT_NE(night, nullptr);
    for (const char* name : {"Barn1", "Ice1", "Ice2", "Ice3", "Ice4", "Ice5", "Ice6", "IceHouse1",
                             "Torch1", "Dome1"}) {
        Map::cObject* object = gMap->FindByName(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_FALSE(night->IsDark({int(object->x), int(object->y)})) << name;
    }
    EXPECT_TRUE(night->IsDark({1000, 700}));
    EXPECT_TRUE(night->IsDark({20, 80}));
    cMap::Destroy();
}

TEST_F(LevelOne, LevelFortyFiveRainsFifteenSecondsAfterWaitsOfFourToEightDarkeningToSixty)
{
    // The recording particle library stands in for the module: its drops live until told.
    fxtest::cFakeLibrary particles;
    PyroParticles::ILibrary* const before = gPyroLibrary;
    gPyroLibrary = &particles;
    sndSetDriver(SND_DRIVER_PULL, false);
    sndInit();
    Prepare(false, "45");
    FxManager::ResetPyroEffects();
    sndLoadScript("data/snd/gamesounds.ini");
    LevelEventRecorder recorder;
    registry.Subscribe(GameEvent::RainStarts, &recorder);
    registry.Subscribe(GameEvent::RainStops, &recorder);
    Steps(0, sections + 3);
    auto* rain = dynamic_cast<Fx::cRain*>(gMap->FindByName("Rain"));
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->layer, 80);
    EXPECT_EQ(rain->period, 15000);
    EXPECT_EQ(rain->darkOpacity, 60);

    auto step = [] {
        gMap->UpdateAnimations(25);
        gMap->Update(25);
    };
    auto stepUntil = [&](const std::function<bool()>& done) {
        int ms = 0;
        while (!done() && ms < 60000) {
            step();
            ms += 25;
        }
        return ms;
    };
    for (int shower = 0; shower < 2; ++shower) {
        SCOPED_TRACE(shower);
        ASSERT_TRUE(rain->IsHidden());
        const int wait = rain->showerTimer.period;
        EXPECT_GE(wait, 4000);
        EXPECT_LE(wait, 8000);
        const int left = wait - rain->showerTimer.value; // the second wait began at the end
        const int waited = stepUntil([&] { return !rain->IsHidden(); });
        EXPECT_EQ(waited, (left + 24) / 25 * 25);
        ASSERT_EQ(recorder.events.size(), size_t(2 * shower + 1));
        ASSERT_GT(rain->effect->GetInstanceCount(), 0);
        ASSERT_NE(rain->sound, nullptr);
        EXPECT_TRUE(sndIsPlaying(rain->sound));

        // Full strength after 3000 ms: the whole game screen at alpha 60, the sound at volume 1.
        for (int ms = 0; ms < 3000; ms += 25)
            step();
        EXPECT_FLOAT_EQ(rain->tint.value, 60.0f);
        step(); // the volume follows the tint of the step before
        EXPECT_FLOAT_EQ(sndGetVolume(rain->sound), 1.0f);
        rdCapturedDraws().clear();
        ASSERT_TRUE(grBeginScene());
        gMap->Draw();
        grEndScene();
        const std::vector<sCapturedFill> fills = rdCapturedFills();
        EXPECT_EQ(std::count(fills.begin(), fills.end(), sCapturedFill{0, 0, 1366, 768, 0x3C000000u}),
                  1);

        const int rest = stepUntil([&] { return recorder.events.size() == size_t(2 * shower + 2); });
        EXPECT_EQ(3025 + rest, 15000) << "the shower lasts 15 s";
        for (fxtest::cFakeInstance* drop : particles.instances)
            drop->alive = 0; // the falling drops play out
        const int fading = stepUntil([&] { return rain->IsHidden(); });
        EXPECT_EQ(fading, 3000) << "hidden at the animation step after the fade-out's end";
        EXPECT_FLOAT_EQ(rain->tint.value, 0.0f);
        EXPECT_EQ(rain->sound, nullptr) << "stopped and released";
        for (fxtest::cFakeInstance* drop : particles.instances)
            drop->alive = 1;
    }
    cMap::Destroy();
    FxManager::ResetPyroEffects();
    gPyroLibrary = before;
    sndUnloadScript("data/snd/gamesounds.ini");
    sndDone();
    sndSetDriver(SND_DRIVER_SDL, true);
}

} // namespace
