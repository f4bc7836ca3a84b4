// The witches and the crow on the recorder device: each draws its picture once a frame; the ice
// witch's overlay, once shown, adds one picture of its own, and the crow in flight the bird.
#include "game/map/mapDrawKit.h"

#include "game/objects/creatures/wild/cForesterCrow.h"
#include "game/objects/creatures/witches/cHorseWitch.h"
#include "game/objects/creatures/witches/cIceWitch.h"

namespace {

class WitchesDraw : public MapDrawTest {
protected:
    // The textured quads one draw of the object makes.
    size_t QuadsOf(Map::cObject& object)
    {
        const Map::sDrawContext context;
        size_t quads = 0;
        for (const sCapturedDraw& d : CaptureDraws([&] { object.Draw(&context); }))
            if (d.textured)
                quads += d.vertices.size() / 4;
        return quads;
    }
    // The slots of the object get pictures; slot 0 shows.
    void Dress(Map::cObject& object, std::initializer_list<int> slots)
    {
        for (int slot : slots) {
            object.anims[slot].sprite = SolidSprite("w" + std::to_string(slot) + ".png", 8, 8);
            sprites.push_back(&object.anims[slot]);
        }
        object.currentAnim = 0;
        object.x = 300;
        object.y = 400;
    }
    void TearDown() override
    {
        for (Core::cAnimationPlayer* player : sprites)
            player->sprite = nullptr;
        MapDrawTest::TearDown();
    }
    std::vector<Core::cAnimationPlayer*> sprites;
};

TEST_F(WitchesDraw, EachWitchDrawsHerPictureOnce)
{
    Map::cIceWitch ice;
    Dress(ice, {0, 5});
    EXPECT_EQ(QuadsOf(ice), 1u);
    ice.overlayShown = true;
    EXPECT_EQ(QuadsOf(ice), 2u) << "herself and the overlay";

    Map::cHorseWitch horse;
    Dress(horse, {0});
    EXPECT_EQ(QuadsOf(horse), 1u);
}

TEST_F(WitchesDraw, TheCrowDrawsItselfOnceAndInFlightTheBirdBeside)
{
    Map::cForesterCrow crow;
    Dress(crow, {0, 2, 5});
    EXPECT_EQ(QuadsOf(crow), 1u);
    cPath path;
    path.PushBack(sPathPoint{300, 400, 0});
    path.PushBack(sPathPoint{400, 400, 0});
    crow.StartFlight(path);
    EXPECT_EQ(QuadsOf(crow), 2u) << "slot 2 at home and the bird (slot 3 + right)";
}

} // namespace
