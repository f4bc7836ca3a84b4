// The whale's and the nets' fades as drawn on the recorder: the alpha falls with the fade's
// progress; a whale whose fade has ended is not drawn at all.
#include "game/map/mapDrawKit.h"

#include "game/objects/creatures/sea/cWhale.h"
#include "game/objects/creatures/sea/cWhaleGrid.h"

#include <vector>

namespace {

class SeaQuestDraw : public MapDrawTest {
protected:
    // The alpha of every textured quad one draw of the object makes.
    std::vector<uint32_t> Alphas(Map::cObject& object)
    {
        const Map::sDrawContext context;
        std::vector<uint32_t> out;
        for (const sCapturedDraw& d : CaptureDraws([&] { object.Draw(&context); }))
            if (d.textured)
                for (size_t i = 0; i + 3 < d.vertices.size(); i += 4)
                    out.push_back(d.vertices[i].diffuse >> 24);
        return out;
    }
    // The object shows the solid picture in slot 0 at (300, 400).
    template <class T> void Place(T& object)
    {
        object.anims[0].sprite = SolidSprite("sea.png", 20, 20);
        object.currentAnim = 0;
        object.x = 300;
        object.y = 400;
    }
    template <class T> void Forget(T& object) { object.anims[0].sprite = nullptr; }
};

TEST_F(SeaQuestDraw, TheWhaleFadesAndThenIsNotDrawn)
{
    Map::cWhale whale;
    Place(whale);
    EXPECT_EQ(Alphas(whale), (std::vector<uint32_t>{255}));
    whale.fading = true;
    whale.fadeTimer.SetPeriod(700);
    whale.fadeTimer.Start(175);
    EXPECT_EQ(Alphas(whale), (std::vector<uint32_t>{191})) << "a quarter faded";
    whale.visible = false;
    EXPECT_TRUE(Alphas(whale).empty()) << "gone, though still on the map";
    Forget(whale);
}

TEST_F(SeaQuestDraw, ANetFadesWithItsTimer)
{
    Map::cWhaleGrid net;
    Place(net);
    net.fading = true;
    net.fadeTimer.SetPeriod(500);
    net.fadeTimer.Start(250);
    EXPECT_EQ(Alphas(net), (std::vector<uint32_t>{127}));
    Forget(net);
}

} // namespace
