// Map::cFog as a map object: identity and ownership, the start-up stages, loading the image and
// the opacities of a level, a missing or short map.bin, drawing the strips, every demo level with
// fog loading its picture.
#include "factoryTestKit.h"

#include "core/util/cAllocator.h"
#include "core/util/cBinaryStream.h"
#include "core/util/strHash.h"
#include "engine/graphics/grDevice.h"
#include "game/map/cFog.h"
#include "game/map/mapLevel.h"
#include "game/model/cProfile.h"
#include "game/rules/gameEvents.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <cmath>

namespace {

class FogObject : public FactoryTest {
protected:
    // Level 1's map.bin in the game folder with fog from column 74 on, clear elsewhere.
    void WriteLevel(int lead = 0)
    {
        work.Write("data/maps/1/map.bin",
                   mapBinBytes(nullptr, [](int c, int, bool) { return c >= 74 ? 1.0f : 0.0f; },
                               lead));
        work.Write("data/maps/1/map.ini", "[A]\ntype=simple\n");
    }
    void LinkFogImages()
    {
        namespace fs = std::filesystem;
        fs::create_directories(work.Path() / "data/maps/1");
        for (const char* name : {"backgray.jpg", "_backgray.png"})
            fs::create_symlink(fs::path(BRASK_DATA_DIR) / "maps/1" / name,
                               work.Path() / "data/maps/1" / name);
    }
    void Begin()
    {
        mapBeginLevel("data/maps/1/map.ini", "data/maps/1/map.bin");
    }
};

TEST_F(FogObject, IdentityLayerAndNoOwnership)
{
    Map::cFog* fog = new Map::cFog();
    EXPECT_EQ(fog->id, 10000);
    EXPECT_EQ(fog->layer, -50);
    EXPECT_FALSE(fog->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_FALSE(fog->HasFlag(Map::OBJECT_HEAP_OWNED));
    EXPECT_FALSE(fog->HasFlag(Map::OBJECT_ARENA_OWNED));
    Map::mapDeleteObject(fog); // the map's deletion leaves it alone
    EXPECT_EQ(fog->id, 10000);
    delete fog;
}

TEST_F(FogObject, StartUpStagesMakeTheFactoryTablesSpeedAndFog)
{
    LinkDemoData();
    cMap::Init(0);
    ASSERT_NE(gObjectFactory, nullptr);
    EXPECT_EQ(gFog, nullptr);
    const cChildObjectTable& tables = gObjectFactory->childTables;
    EXPECT_EQ(tables.Count(strHashSafe("data/buildings/icons.ini"), strHashSafe("barn")), 8);
    EXPECT_EQ(tables.Count(strHashSafe("data/buildings/icons.ini"), strHashSafe("FoodGenerator")), 8);
    EXPECT_EQ(tables.Count(strHashSafe("data/bonus/icons.ini"), strHashSafe("bush")), 3);
    EXPECT_EQ(tables.Count(strHashSafe("data/obstacles/icons.ini"), strHashSafe("roadcrack")), 3);
    EXPECT_FLOAT_EQ(gWorkerBaseSpeed, 0.12f);
    EXPECT_FLOAT_EQ(gWorkerSpeed, 0.12f);
    cMap::Init(1);
    ASSERT_NE(gFog, nullptr);
    EXPECT_EQ(gFog->Grid().Columns(), 140);
    EXPECT_EQ(gFog->Grid().Rows(), 78);
    cMap::Init(2); // nothing
    cMap::Create();
    EXPECT_EQ(gObjectFactory->allocator, gLevelArena);
    EXPECT_EQ(gObjectFactory->nextId, 1);
    cMap::Destroy();
    EXPECT_EQ(gObjectFactory->allocator, nullptr);
    cMap::ReleaseFactoryAndFog();
    EXPECT_EQ(gObjectFactory, nullptr);
    EXPECT_EQ(gFog, nullptr);
}

TEST_F(FogObject, LevelWithoutImageStillAnswersFromItsOpacities)
{
    gameSetScreenValues(1366, 768, 171);
    WriteLevel(100);
    Begin();
    cMap::Init(1);
    gFog->Load();
    EXPECT_EQ(gFog->Image(), nullptr);
    // Map x 569 is grid x 740: column 74.
    EXPECT_TRUE(gFog->IsFogged(gPoint{569 + 171, 300}));
    EXPECT_FALSE(gFog->IsFogged(gPoint{559 + 171, 300}));
    gameSetScreenValues(1024, 768, 0);
    EXPECT_TRUE(gFog->IsFogged(gPoint{569, 300}));
}

TEST_F(FogObject, MissingOrShortMapBinLeavesTheFogClearWithALogLine)
{
    OpenLog();
    WriteLevel();
    Begin();
    cMap::Init(1);
    gFog->Load();
    EXPECT_TRUE(gFog->IsFogged(gPoint{700, 300}));
    work.Write("data/maps/1/map.bin", std::string(kMapTailBytes - 1, '\x40'));
    Begin();
    gFog->Load();
    EXPECT_FALSE(gFog->IsFogged(gPoint{700, 300}));
    work.Remove("data/maps/1/map.bin");
    WriteLevel();
    Begin();
    gFog->Load();
    work.Remove("data/maps/1/map.bin");
    Begin();
    gFog->Load(); // the previous level's fog does not stay
    EXPECT_FALSE(gFog->IsFogged(gPoint{700, 300}));
    const std::string log = LogText();
    EXPECT_NE(log.find("[cMap]map.bin too short (213947 bytes): the fog stays clear"), std::string::npos);
    EXPECT_NE(log.find("[cMap]map.bin missing (0 bytes): the fog stays clear"), std::string::npos);
}

TEST_F(FogObject, LoadStartsTheLevelAfresh)
{
    WriteLevel();
    Begin();
    cMap::Init(1);
    gFog->Load();
    gFog->Grid().SetAreaCount(1);
    Game::cEvent open(GameEvent::FogAreaOpens);
    open.param0 = 50;
    gFog->OnEvent(open);
    gFog->UpdateAnimation(25);
    EXPECT_TRUE(gFog->Grid().FadingOut());
    gFog->Load();
    EXPECT_FALSE(gFog->Grid().AllOpened());
    EXPECT_FALSE(gFog->Grid().FadingOut());
    EXPECT_EQ(gFog->Grid().OpenedCount(), 0);
}

class FogDrawing : public FogObject {
protected:
    void SetUp() override
    {
        FogObject::SetUp();
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        gameSetScreenValues(1366, 768, 171);
    }
    void TearDown() override
    {
        cMap::ReleaseFactoryAndFog();
        grDone(false);
        rdSetSystemFactory(nullptr);
        FogObject::TearDown();
    }
    void Frame(const Map::sDrawContext* context)
    {
        rdCapturedDraws().clear();
        ASSERT_TRUE(grBeginScene());
        gFog->Draw(context);
        grEndScene();
    }
    int windowToken = 0;
};

TEST_F(FogDrawing, OneStripPerRunOverTheFoggedCellsOnTheScreen)
{
    LinkFogImages();
    WriteLevel();
    Begin();
    cMap::Init(1);
    gFog->Load();
    ASSERT_NE(gFog->Image(), nullptr);
    Map::sDrawContext context;
    context.y = 3;
    Frame(&context);
    // Every row on the screen (0 to 76: row 77, y 773..783, lies below it) holds the same run
    // with the same colours, upper and lower alike: one strip from the top of row 0 to the bottom
    // of row 76 gives their pixels.
    const std::vector<sCapturedDraw>& draws = rdCapturedDraws();
    ASSERT_EQ(draws.size(), 1u);
    const sCapturedDraw& d = draws[0];
    EXPECT_TRUE(d.textured);
    EXPECT_EQ(d.type, static_cast<uint32_t>(RD_PT_TRIANGLESTRIP));
    // Columns 73 (clear, the run's left edge) to 137: cell 136 (x 1360..1370) is the last that
    // reaches into the 1366 pixels of the screen. Columns 75 to 136 hold the colours of both
    // neighbours, add no pixels and are left out: columns 73, 74 and 137 stay.
    ASSERT_EQ(d.vertices.size(), 2u * 3u);
    EXPECT_FLOAT_EQ(d.vertices[4].x, 10.0f * 137 - 171 + 171);
    const sCapturedVertex& first = d.vertices[0];
    EXPECT_FLOAT_EQ(first.x, 10.0f * 73 - 171 + 171);
    EXPECT_FLOAT_EQ(first.y, 3.0f);
    EXPECT_FLOAT_EQ(first.u, (10.0f * 73 + 341) / 2048);
    EXPECT_FLOAT_EQ(first.v, 0.0f);
    EXPECT_EQ(first.diffuse >> 24, 0u);
    EXPECT_EQ(d.vertices[2].diffuse, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(d.vertices[1].y, 10.0f * 76 + 13);
    EXPECT_FLOAT_EQ(d.vertices[1].v, 10.0f * 77 / 2048);

    // Cleared around column 100 on every row: two runs, each one strip over the rows.
    for (int r = 0; r < 78; ++r)
        for (bool lower : {false, true})
            for (int c = 95; c <= 105; ++c)
                gFog->Grid().SetAlpha(c, r, lower, 0);
    Frame(&context);
    EXPECT_EQ(rdCapturedDraws().size(), 2u);

    // A row whose colours change downwards in the left run: the left run's strip ends above it,
    // the row is a strip of its own, the rows below it one more; the right run stays one strip.
    gFog->Grid().SetAlpha(80, 40, true, 128);
    Frame(&context);
    EXPECT_EQ(rdCapturedDraws().size(), 3u + 1u);
    gFog->Grid().SetAlpha(80, 40, true, 255);

    gameSetScreenValues(1024, 768, 0); // the mesh follows the side offset
    grSetGameSize(1024, 768);
    Frame(nullptr);
    ASSERT_EQ(rdCapturedDraws().size(), 2u);
    EXPECT_FLOAT_EQ(rdCapturedDraws()[0].vertices[0].x, 10.0f * 73 - 171);
    EXPECT_FLOAT_EQ(rdCapturedDraws()[0].vertices[0].y, 0.0f);
    EXPECT_FLOAT_EQ(rdCapturedDraws()[0].vertices[1].y, 770.0f)
        << "row 77 (y 770..780) lies below the screen";
    EXPECT_FLOAT_EQ(rdCapturedDraws()[1].vertices.back().x, 10.0f * 120 - 171)
        << "cell 119 (x 1019..1029) is the last on the 1024 pixels";
}

// Every demo level whose balance turns the fog on has its fog picture in the built data, and the
// fog loads it: without it the fog hides and clears unseen.
TEST_F(FogDrawing, EveryDemoLevelWithFogLoadsItsPicture)
{
    namespace fs = std::filesystem;
    LinkDemoData();
    cMap::Init(1);
    std::vector<int> fogged;
    for (const fs::directory_entry& entry : fs::directory_iterator("data/maps")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string folder = "data/maps/" + name + "/";
        if (iniGetInt((folder + "balance.ini").c_str(), "Main", "bIsFog", 0) == 0)
            continue;
        SCOPED_TRACE("level " + name);
        fogged.push_back(std::stoi(name));
        for (const char* picture : {"backgray.jpg", "_backgray.png"})
            EXPECT_TRUE(fs::is_regular_file(folder + picture)) << folder << picture;
        cProfile::Instance()->SetCurrentLevel(fogged.back(), false);
        mapBeginLevel((folder + "map.ini").c_str(), (folder + "map.bin").c_str());
        gFog->Load();
        EXPECT_NE(gFog->Image(), nullptr);
    }
    std::sort(fogged.begin(), fogged.end());
    EXPECT_TRUE(std::binary_search(fogged.begin(), fogged.end(), 1)) << "level 1 has fog";
}

TEST_F(FogDrawing, NothingWithoutTheImage)
{
    WriteLevel();
    Begin();
    cMap::Init(1);
    gFog->Load();
    Frame(nullptr);
    EXPECT_TRUE(rdCapturedDraws().empty());
}

} // namespace
