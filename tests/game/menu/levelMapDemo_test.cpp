// The demo level map: its background and the characters of won levels play their node
// animations, the pictures drawn from their windows' top left (the road revealed from the map's
// left edge); the map's pictures stay loaded for the next opening.
#include "core/anim/N_Animation.h"
#include "core/ui/UINewAnimWnd.h"
#include "core/ui/UIScrollWnd.h"
#include "core/util/gameScreen.h"
#include "engine/graphics/grSprite.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/ui/uiApi.h"
#include "game/menu/UICollectionButton.h"
#include "game/menu/UICollectionItemInfo.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UILevelMenuButton.h"
#include "game/model/appFlow.h"
#include "game/model/cProfile.h"
#include "menuTestKit.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class LevelMapDemo : public MenuTest {
protected:
    // The level map opened from the running game and stepped once; null when it did not open.
    Menu::UILevelMenu* OpenedMap()
    {
        // The screen can already be fetched after OpenLevelMenu, as the drawing test does; the
        // step adds one frame, so the callers look at a map that has been updated once.
        OpenLevelMenu();
        Step();
        return ScreenAs<Menu::UILevelMenu>();
    }
};

TEST_F(LevelMapDemo, CharactersOfWonLevelsPlayTheirAnimations)
{
    ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\n"));
    cProfile* const profile = cProfile::Instance();
    // Levels count from 1 and the list from 0, so level 5 is written at index 4, in the list of
    // the profile's current mode. The wins are entered before the map is opened, because the test
    // looks at the characters straight after the opening.
    for (const int level : {5, 15, 23})
        profile->lw.At(static_cast<unsigned>(profile->mode)).At(level - 1) = 1;
    auto* const menu = OpenedMap();
    ASSERT_NE(menu, nullptr);
    UIWnd* const scroll = menu->FindChild("ScrollFrame");
    ASSERT_NE(scroll, nullptr);
    // A missing child and a child of another class both give null here, so the one assertion below
    // covers both.
    auto* const back = dynamic_cast<Core::UINewAnimWnd*>(scroll->FindChild("Back"));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->GetAnimation(), nullptr);
    for (const char* name : {"Babulka", "russalko", "Dragon"}) {
        auto* const character = dynamic_cast<Core::UINewAnimWnd*>(scroll->FindChild(name));
        ASSERT_NE(character, nullptr) << name;
        EXPECT_NE(character->GetAnimation(), nullptr) << name;
        EXPECT_FALSE(character->IsStopped()) << name;
        // An animation can be present and not stopped and still stand still; comparing the time
        // across one step shows that it advances.
        const float before = character->GetTime();
        Step();
        EXPECT_GT(character->GetTime(), before) << name << " runs";
    }
}

TEST_F(LevelMapDemo, TheMapPicturesStayLoadedForTheNextOpening)
{
    ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\n"));
    // Gives null when the frame, the window or its animation is missing. The first result is
    // asserted not to be null, so the later comparison with the second map cannot pass on two
    // nulls.
    const auto mapSprite = [](Menu::UILevelMenu& menu) -> CBaseSprite* {
        UIWnd* const scroll = menu.FindChild("ScrollFrame");
        auto* const back =
            scroll ? dynamic_cast<Core::UINewAnimWnd*>(scroll->FindChild("Back")) : nullptr;
        return back && back->GetAnimation() ? back->GetAnimation()->m_sprite : nullptr;
    };
    // The maps are made directly instead of through OpenLevelMenu, so that the test decides when
    // the first one ends, before the second loads.
    auto* first = new Menu::UILevelMenu();
    first->Load("data/menu/UILevelMenu.ini", "Main");
    CBaseSprite* const picture = mapSprite(*first);
    ASSERT_NE(picture, nullptr);
    // The name is copied while the map is alive. After the delete the old pointer is compared but
    // not followed, so the check holds even if the picture had been freed.
    const std::string name = grGetSpriteName(picture);
    delete first;
    EXPECT_EQ(grFindSprite(name.c_str()), picture) << "kept after the map closed";

    Menu::UILevelMenu second;
    second.Load("data/menu/UILevelMenu.ini", "Main");
    EXPECT_EQ(mapSprite(second), picture) << "found, not decoded again";
}

// The capturing device is made by the first graphics start of the process: a suite of its own.
class LevelMapDrawing : public LevelMapDemo {};

// One textured rectangle of a frame: its top left corner, its size and the viewport it was drawn
// under, which serves as its clip.
struct sLevelMapQuad {
    float x, y, w, h;
    sRenderViewport clip;
};

TEST_F(LevelMapDrawing, PicturesStandAtTheirWindowsTopLeftAndTheRoadGrowsFromTheLeft)
{
    // Called before the launch, since the launch starts the graphics and the device is chosen
    // then.
    rdUseDrawCapture();
    ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\n"));
    cProfile* const profile = cProfile::Instance();
    for (const int level : {5, 15, 23})
        profile->lw.At(static_cast<unsigned>(profile->mode)).At(level - 1) = 1;
    OpenLevelMenu();
    auto* const menu = ScreenAs<Menu::UILevelMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(StepUntilShown(menu));
    // The draws of the opening are dropped and one step is captured, so quads holds a single
    // frame. With more frames each character would be found several times and the count of one
    // below would fail.
    rdCapturedDraws().clear();
    Step();
    std::vector<sLevelMapQuad> quads;
    // Four vertices make a quad, the first its top left and the fourth its opposite corner. Draws
    // without a texture are skipped whole, and an incomplete tail is left out: of 10 vertices the
    // quads at 0 and 4 are taken.
    for (const sCapturedDraw& draw : rdCapturedDraws())
        for (size_t q = 0; draw.textured && q + 3 < draw.vertices.size(); q += 4)
            quads.push_back({draw.vertices[q].x, draw.vertices[q].y,
                             draw.vertices[q + 3].x - draw.vertices[q].x,
                             draw.vertices[q + 3].y - draw.vertices[q].y, draw.viewport});
    // Captured draws do not tell which window made them, so a picture is recognised by its size,
    // to within half a pixel.
    const auto ofSize = [&](float w, float h) {
        std::vector<sLevelMapQuad> found;
        for (const sLevelMapQuad& q : quads)
            if (std::fabs(q.w - w) < 0.5f && std::fabs(q.h - h) < 0.5f)
                found.push_back(q);
        return found;
    };
    UIWnd* const scroll = menu->FindChild("ScrollFrame");
    ASSERT_NE(scroll, nullptr);
    auto* const back = dynamic_cast<Core::UINewAnimWnd*>(scroll->FindChild("Back"));
    ASSERT_NE(back, nullptr);
    // The picture's rectangle as drawn this frame: from the window's top left, 2048 x 700.
    N_Animation* const picture = back->GetAnimation();
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->m_quad[0], back->m_x, 0.5f) << "from the window's top left";
    EXPECT_NEAR(picture->m_quad[1], back->m_y, 0.5f);
    // m_quad holds x and y pairs, and the corner opposite the first is the third pair, at 4 and 5.
    // The captured vertices are ordered differently: there it is the fourth.
    EXPECT_NEAR(picture->m_quad[4], back->m_x + 2048.0f, 0.5f);
    EXPECT_NEAR(picture->m_quad[5], back->m_y + 700.0f, 0.5f);
    // The road under its clip: the whole picture's place, shown from the map's left edge.
    N_Animation* const road = picture->FindNode("road");
    ASSERT_NE(road, nullptr);
    EXPECT_NEAR(road->m_quad[0], back->m_x, 0.5f);
    EXPECT_NEAR(road->m_quad[1], back->m_y, 0.5f);
    // A viewport narrower than 1024 marks a clipped quad. The flag is needed because the loop
    // checks nothing when no quad is clipped, and the test would then pass without a road.
    bool clipped = false;
    for (const sLevelMapQuad& q : quads)
        if (q.clip.width < 1024u) {
            clipped = true;
            EXPECT_EQ(q.clip.x, back->m_x) << "revealed from the map's left edge";
            EXPECT_EQ(q.clip.y, back->m_y);
            EXPECT_LT(q.clip.width, 200u) << "the first slabs only";
        }
    EXPECT_TRUE(clipped) << "the road drawn under its clip";
    const struct {
        const char* name;
        float w, h;
    } characters[] = {{"Babulka", 80, 100}, {"russalko", 90, 70}, {"Dragon", 140, 100}};
    // The three sizes differ from one another, so each finds its own character. Exactly one match
    // is required: none means it was not drawn, and a second would leave its place in doubt.
    for (const auto& c : characters) {
        const UIWnd* window = scroll->FindChild(c.name);
        ASSERT_NE(window, nullptr) << c.name;
        const std::vector<sLevelMapQuad> drawn = ofSize(c.w, c.h);
        ASSERT_EQ(drawn.size(), 1u) << c.name;
        EXPECT_NEAR(drawn[0].x, window->m_x, 0.5f) << c.name;
        // The height may be off by the 4 pixels of the bob plus the usual half pixel.
        EXPECT_NEAR(drawn[0].y, window->m_y, 4.5f) << c.name << " (bobbing by up to 4)";
    }
}


// The demo's slots lie 37 pixels apart along the road: no slot's stars (one, two or three of
// them) lie over another slot's button or stars.
TEST_F(LevelMapDemo, NoSlotsStarsLieOverAnotherSlot)
{
    ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\n"));
    cProfile* const profile = cProfile::Instance();
    // The remainder gives 1 to 3 and changes from slot to slot: level 1 gets 2, level 2 gets 3,
    // level 3 gets 1. So neighbours on the road differ and all three star layouts are tried. It is
    // set before the map is opened.
    for (int level = 1; level <= 50; ++level)
        profile->lp.At(static_cast<unsigned>(profile->mode)).At(static_cast<unsigned>(level - 1)) =
            1 + level % 3;
    auto* const menu = OpenedMap();
    ASSERT_NE(menu, nullptr);
    UIWnd* const scroll = menu->FindChild("ScrollFrame");
    ASSERT_NE(scroll, nullptr);
    // A slot's round, as centre and radius in pixels, with its star windows. The pointers belong
    // to the map, which must stay open while they are used.
    struct sSlot {
        int cx, cy, radius;
        std::vector<const UIWnd*> stars;
    };
    std::vector<sSlot> slots;
    for (int i = 0; UIWnd* child = scroll->ChildAt(i); ++i) {
        auto* slot = dynamic_cast<Menu::UILevelMenuButton*>(child);
        if (!slot)
            continue;
        // The round is centred in the slot's window, and its radius is the root of radiusSq to the
        // nearest pixel, for instance 1936 to 44.
        sSlot s{slot->m_x + slot->m_xs / 2, slot->m_y + slot->m_ys / 2,
                static_cast<int>(std::lround(std::sqrt(static_cast<float>(slot->radiusSq)))), {}};
        // Finding "Star" at position 0 is a test for the beginning of the name, so Star12 and
        // Star21 both count.
        for (int k = 0; UIWnd* part = slot->ChildAt(k); ++k)
            if (std::string(part->GetName()).rfind("Star", 0) == 0)
                s.stars.push_back(part);
        slots.push_back(s);
    }
    ASSERT_EQ(slots.size(), 50u);
    // Clamping the centre into the rectangle gives the rectangle's pixel nearest to it; they
    // overlap when that pixel is nearer than the radius. For pixels 100 to 119 and a centre at 150
    // the nearest is 119, 31 away. A centre inside gives distance 0. The window must be at least
    // one pixel wide and high, as std::clamp needs its low bound not above its high one.
    const auto overCircle = [](const UIWnd* r, const sSlot& c) {
        const int x = std::clamp(c.cx, int(r->m_x), r->m_x + r->m_xs - 1);
        const int y = std::clamp(c.cy, int(r->m_y), r->m_y + r->m_ys - 1);
        return (x - c.cx) * (x - c.cx) + (y - c.cy) * (y - c.cy) < c.radius * c.radius;
    };
    // Edges that touch do not overlap: a window from 0 with width 20 and one starting at 20 are
    // apart.
    const auto overlap = [](const UIWnd* a, const UIWnd* b) {
        return a->m_x < b->m_x + b->m_xs && b->m_x < a->m_x + a->m_xs &&
               a->m_y < b->m_y + b->m_ys && b->m_y < a->m_y + a->m_ys;
    };
    int starred = 0;
    for (size_t a = 0; a < slots.size(); ++a) {
        if (slots[a].stars.empty())
            continue; // a slot of no demo level shows none
        ++starred;
        // Every ordered pair is visited, because the test of a star against a round is not the
        // same with the slots exchanged. Pairs of stars are met twice, which does no harm.
        for (size_t b = 0; b < slots.size(); ++b) {
            if (a == b)
                continue;
            for (const UIWnd* star : slots[a].stars) {
                EXPECT_FALSE(overCircle(star, slots[b]))
                    << star->GetName() << " of slot " << a + 1 << " over slot " << b + 1;
                for (const UIWnd* other : slots[b].stars)
                    EXPECT_FALSE(overlap(star, other))
                        << "stars of slots " << a + 1 << " and " << b + 1;
            }
        }
    }
    // With fewer than two starred slots no star would ever be compared with another slot's star.
    EXPECT_GE(starred, 2) << "the demo levels' slots show their stars";
}


// The scroll arrows stand clear of the slots: wherever the map is scrolled, no arrow on the
// screen (sliding or shown) overlaps a slot's button (the square about its round).
TEST_F(LevelMapDemo, TheScrollArrowsStandClearOfTheSlots)
{
    ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\n"));
    auto* const menu = OpenedMap();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(StepUntilShown(menu));
    auto* const scroll = dynamic_cast<Core::UIScrollWnd*>(menu->FindChild("ScrollFrame"));
    ASSERT_NE(scroll, nullptr);
    const UIWnd* const arrows[] = {menu->FindChild("LeftArrow"), menu->FindChild("RightArrow")};
    ASSERT_NE(arrows[0], nullptr);
    ASSERT_NE(arrows[1], nullptr);
    const int screenW = gameScreenWidth();
    // The offset is 0 at the map's left end and goes negative as the map moves left, down to the
    // content's width less the screen's. A content of 2048 on a screen of 1024 would end at -1024.
    const int end = -(scroll->m_contentW - screenW);
    ASSERT_LT(end, 0) << "the map scrolls";
    int arrowsSeen = 0;
    for (int offset = 0; offset >= end; offset -= 4) {
        // ScrollBy takes a distance, so the difference from the present offset is passed. This
        // reaches the wanted offset wherever the map stood, also on the first pass. The step
        // afterwards lets the arrows follow the new position before they are measured.
        scroll->ScrollBy(offset - scroll->m_offsetX, 0);
        Step();
        for (const UIWnd* arrow : arrows) {
            // An arrow wholly past the left or right edge is not seen and may lie over a slot
            // there; one that is partly in view is checked.
            if (arrow->m_x + arrow->m_xs <= 0 || arrow->m_x >= screenW)
                continue;
            ++arrowsSeen;
            for (int i = 0; UIWnd* child = scroll->ChildAt(i); ++i) {
                auto* slot = dynamic_cast<Menu::UILevelMenuButton*>(child);
                if (!slot)
                    continue;
                const int r = static_cast<int>(std::lround(std::sqrt(float(slot->radiusSq))));
                const int cx = slot->m_x + slot->m_xs / 2, cy = slot->m_y + slot->m_ys / 2;
                // The square about the round is a little stricter than the round itself, as its
                // corners count too. Touching edges are allowed.
                const bool over = arrow->m_x < cx + r && cx - r < arrow->m_x + arrow->m_xs &&
                                  arrow->m_y < cy + r && cy - r < arrow->m_y + arrow->m_ys;
                EXPECT_FALSE(over) << arrow->GetName() << " over slot " << slot->label
                                   << " with the map at " << offset;
            }
        }
    }
    // Counts each arrow at each offset where it is in view, so the test cannot pass with the
    // arrows hidden for most of the way.
    EXPECT_GT(arrowsSeen, 200) << "the arrows show while the map scrolls";
}

// The slots past the campaign (no level to play) that stand on the map look alike: the same
// button picture and the same number shown or not. The demo's slots 34 to 45 showed their
// numbers while the bonus slots 46 to 50, on the same road, showed none in other colours.
TEST_F(LevelMapDemo, TheSlotsPastTheCampaignLookAlike)
{
    ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\n"));
    auto* const menu = OpenedMap();
    ASSERT_NE(menu, nullptr);
    auto* const scroll = dynamic_cast<Core::UIScrollWnd*>(menu->FindChild("ScrollFrame"));
    ASSERT_NE(scroll, nullptr);
    // Puts what is compared into one string, which also makes a failure readable. The picture is
    // the one for state 0, the state that a locked slot's button takes; a missing one is written
    // as "(none)". A null text and an empty one both count as blank.
    const auto look = [](Menu::UILevelMenuButton* slot) {
        const UIWnd* button = slot->FindChild("Button");
        const UIWnd* number = slot->FindChild("Level");
        std::string picture = button && button->m_sprites[0] && button->m_sprites[0]->GetName()
                                  ? button->m_sprites[0]->GetName()
                                  : "(none)";
        return picture + (number && number->GetText() && number->GetText()[0] ? " numbered"
                                                                               : " blank");
    };
    std::string first;
    int pastCampaign = 0;
    for (int i = 0; UIWnd* child = scroll->ChildAt(i); ++i) {
        auto* slot = dynamic_cast<Menu::UILevelMenuButton*>(child);
        // The level is 0 when there is nothing to play, while label still holds the slot's number
        // for the failure message.
        if (!slot || slot->level != 0)
            continue;
        // Changes the centre from the screen to the map by taking off the frame's position and the
        // scroll offset. A centre at 300, with the frame at 0 and the offset at -500, is at 800 on
        // the map.
        const int cx = slot->m_x + slot->m_xs / 2 - scroll->m_x - scroll->m_offsetX;
        if (cx < 0 || cx >= scroll->m_contentW)
            continue; // off the map: never seen
        ++pastCampaign;
        // The first slot found sets the look for the others. look never gives an empty string, so
        // this happens once.
        if (first.empty())
            first = look(slot);
        EXPECT_EQ(look(slot), first) << "slot " << slot->label;
    }
    EXPECT_GT(pastCampaign, 0) << "the road goes on past the campaign";
}

// Every numbered slot shows its number: the number has a font to be drawn with.
TEST_F(LevelMapDemo, EveryNumberedSlotHasAFontForItsNumber)
{
    ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\n"));
    auto* const menu = OpenedMap();
    ASSERT_NE(menu, nullptr);
    UIWnd* const scroll = menu->FindChild("ScrollFrame");
    ASSERT_NE(scroll, nullptr);
    int numbered = 0;
    for (int i = 0; UIWnd* child = scroll->ChildAt(i); ++i) {
        auto* slot = dynamic_cast<Menu::UILevelMenuButton*>(child);
        // Labels above 45 have no number to draw, so they are passed over here and the count at
        // the end is 45.
        if (!slot || slot->label > 45)
            continue;
        ++numbered;
        const UIWnd* number = slot->FindChild("Level");
        ASSERT_NE(number, nullptr) << "slot " << slot->label;
        const std::string label = std::to_string(slot->label);
        // The label is made of plain digits, so widening it one character at a time gives the same
        // text in UTF-16.
        EXPECT_EQ(std::u16string(number->GetText()), std::u16string(label.begin(), label.end()));
        EXPECT_NE(number->m_font, nullptr) << "slot " << slot->label;
    }
    EXPECT_EQ(numbered, 45);
}

// Pointing at a collection item shows its panel above the item strip, not behind it: the panel's
// frame, as drawn, ends at the strip's top.
TEST_F(LevelMapDemo, TheCollectionItemPanelStandsAboveTheItemStrip)
{
    ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\n"));
    auto* const menu = OpenedMap();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->itemInfo, nullptr);
    int shown = 0;
    for (int i = 0; UIWnd* child = menu->ChildAt(i); ++i) {
        auto* item = dynamic_cast<Menu::UICollectionButton*>(child);
        if (!item)
            continue;
        // Adds the item's number to the failures below, which would otherwise not say which item
        // was pointed at.
        SCOPED_TRACE(item->item);
        // The move is given to the menu, not to the item, so it takes the way a real pointer move
        // takes through the menu to the panel.
        menu->OnMouseMove(0, uiMakePoint(item->m_x + item->m_xs / 2, item->m_y + item->m_ys / 2));
        Step();
        ASSERT_FALSE(menu->itemInfo->IsHidden());
        const UIWnd* frame = menu->itemInfo->FindChild("Frame");
        ASSERT_NE(frame, nullptr);
        // The picture can be taller than its window and then reaches below it, so the larger
        // height counts: a window of 100 with a picture of 120 ends 120 below its top.
        const int drawn = frame->m_sprites[0] ? std::max<int>(frame->m_ys, frame->m_sprites[0]->GetHeight())
                                              : frame->m_ys;
        // y grows downwards, so the panel is above when its bottom is not greater than the strip's
        // top; they may touch.
        EXPECT_LE(frame->m_y + drawn, item->m_y) << "the panel's bottom against the strip's top";
        // The pointer leaves the item before the next is tried, so each item is pointed at afresh.
        menu->OnMouseMove(0, uiMakePoint(500, 300));
        Step();
        ++shown;
    }
    // Without this count the test would pass on a menu that has no collection items.
    EXPECT_EQ(shown, 9);
}

} // namespace
