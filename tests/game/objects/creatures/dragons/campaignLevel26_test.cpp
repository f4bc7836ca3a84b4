// Campaign level 26 on the demo data: the tent mended, the daughters' spell sent to the dragon,
// whose flight hands its hut to a Dragon. The hut, a building site until then, stands repaired
// for the rest of the level: drawn as the hut and no longer described as not built.
#include "game/scenario/levelScenario.h"

#include "game/interface/objectPictureKit.h"
#include "game/objects/buildings/cHunterBuilding.h"
#include "game/objects/creatures/dragons/cDragon26.h"
#include "game/rules/gameEvents.h"

namespace {

constexpr int kStepLimitMs = 60000;

// The pixels a person sees of the object, as "x,y" texts (comparable and printable).
std::vector<std::string> seenPixels(Map::cObject& object)
{
    std::vector<std::string> pixels;
    for (const gPoint& p : objectPicture::pictureOf(object).seen)
        pixels.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
    return pixels;
}

class CampaignLevel26 : public LevelScenario {};

TEST_F(CampaignLevel26, TheDragonsHutStandsRepairedOnceTheDragonHasFlownOff)
{
    ASSERT_TRUE(LoadLevel(26));
    ASSERT_TRUE(StartPlay());
    auto* hut = Get<Map::cHunterBuilding>("DragonHut1");
    ASSERT_NE(hut, nullptr);
    const std::vector<std::string> site = seenPixels(*hut);
    ASSERT_FALSE(site.empty());

    ASSERT_TRUE(RunUntil([this] { return AllFree() && Click("DaughtersTent1"); }, kStepLimitMs,
                         "the tent ordered"));
    ASSERT_TRUE(RunUntil([this] { return Heard("DaughtersTent1", GameEvent::ObjectCompleted); },
                         kStepLimitMs, "the tent mended"));
    // The dragon's 5 Food from the bush.
    ASSERT_TRUE(RunUntil(
        [this] {
            if (AllFree() && Amount(ResourceKind::Food) < 5)
                Click("Food1");
            return Amount(ResourceKind::Food) >= 5;
        },
        kStepLimitMs, "Food for the dragon"));
    auto* dragon = Get<Map::cDragon26>("Dragon26");
    ASSERT_TRUE(RunUntil([&] { return dragon->stage == 2 && Click("Dragon26"); }, kStepLimitMs,
                         "the spell sent to the dragon"));
    ASSERT_TRUE(RunUntil([this] { return Heard("DragonHut1", GameEvent::ObjectCompleted); },
                         kStepLimitMs, "the hut repaired"));
    Run(2000);

    const std::vector<std::string> now = seenPixels(*hut);
    EXPECT_TRUE(now != site) << "still drawn as its building site";
    EXPECT_STREQ(hut->GetHint(), "") << "still described as not built";
    // The picture of the hut standing built, drawn from its built state itself.
    hut->SetState(Map::BuildingState::Built, false);
    EXPECT_TRUE(now == seenPixels(*hut)) << "not drawn as the built hut";
}

} // namespace
