// The creatures of the campaign that leave the map while the level goes on, as a person sees them
// go: driven off, each plays its leaving slot, then its gone slot for the rest of the level. What
// is drawn for it (objectPictureKit.h) shrinks or fades away over the leaving slot, and nothing of
// it is drawn once it is gone.
#include "game/interface/objectPictureKit.h"
#include "game/objects/creatures/dragons/cDragon26.h"
#include "game/objects/creatures/scenes/cGiant20.h"
#include "game/scenario/levelScenario.h"

#include <ostream>
#include <string>

namespace {

// How the level drives the creature off.
enum class DriveOff {
    Order, // a Worker ordered to it (the giant taken as a bonus, the troll scared off)
    Calm,  // the daughters' spell done and the overlay faded out: the dragon flies off
};

struct sLeaving {
    int level;
    const char* section;
    int leavingSlot;
    int goneSlot;
    DriveOff driveOff;
};

void PrintTo(const sLeaving& c, std::ostream* out)
{
    *out << c.section << " of level " << c.level;
}

// The dragon of level 26 past its spell: the stage its overlay's fading out ends in.
void calm(Map::cObject& creature)
{
    auto* dragon = dynamic_cast<Map::cDragon26*>(&creature);
    ASSERT_NE(dragon, nullptr);
    dragon->stage = 4;
    dragon->SetAnimation(4, false);
    dragon->RestartAnimTimer();
}

class CampaignLeaving : public LevelScenario, public ::testing::WithParamInterface<sLeaving> {};

TEST_P(CampaignLeaving, TheCreatureIsSeenToLeaveAndNothingOfItStays)
{
    const sLeaving& c = GetParam();
    ASSERT_TRUE(LoadLevel(c.level));
    ASSERT_TRUE(StartPlay());
    Map::cObject* creature = Find(c.section);
    ASSERT_NE(creature, nullptr);
    const size_t standing = objectPicture::pictureOf(*creature).seen.size();
    ASSERT_GT(standing, 0u) << "nothing of it is drawn as the level starts";

    if (c.driveOff == DriveOff::Order)
        ASSERT_TRUE(Click(c.section));
    else
        calm(*creature);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(
        RunUntil([&] { return creature->currentAnim == c.leavingSlot; }, 30000, "its leaving"));
    const size_t first = objectPicture::pictureOf(*creature).seen.size();
    size_t last = first;
    while (creature->currentAnim == c.leavingSlot && Now() < 120000) {
        last = objectPicture::pictureOf(*creature).seen.size();
        Step();
    }
    ASSERT_EQ(creature->currentAnim, c.goneSlot) << "its leaving does not end";
    EXPECT_GT(2 * first, standing) << "it is gone at once: its leaving shows too little of it";
    EXPECT_LT(2 * last, standing) << "its leaving ends with " << last << " of the " << standing
                                  << " pixels seen of it standing: it is not seen to go";

    Run(3000);
    EXPECT_EQ(creature->currentAnim, c.goneSlot);
    EXPECT_FALSE(creature->IsRemoved()) << "it stays on the map, drawn as gone";
    EXPECT_EQ(objectPicture::pictureOf(*creature).seen.size(), 0u) << "gone, it is still drawn";
}

INSTANTIATE_TEST_SUITE_P(Creatures, CampaignLeaving,
                         ::testing::Values(sLeaving{21, "Giant201", Map::GIANT20_SLOT_LEAVING,
                                                    Map::GIANT20_SLOT_GONE, DriveOff::Order},
                                           sLeaving{27, "Troll1", 2, 3, DriveOff::Order},
                                           sLeaving{26, "Dragon26", 4, 5, DriveOff::Calm}),
                         [](const ::testing::TestParamInfo<sLeaving>& info) {
                             return std::string(info.param.section) + "OfLevel" +
                                    std::to_string(info.param.level);
                         });

} // namespace
