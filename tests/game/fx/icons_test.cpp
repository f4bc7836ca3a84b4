// Map icons: the screen clamp, clicks, drawing with the highlight pass and the refresh flag, the
// floating icon's bob, and the highlighter.
#include "fxQuadCapture.h"

#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "game/fx/cFloatingIcon.h"
#include "game/fx/cHighlighter.h"
#include "game/fx/cIcon.h"
#include "game/interface/cObjectHintMarker.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"
#include "platform/os/osMessageBox.h"
#include "game/hintArrowTargets.h"

namespace {

using namespace gamefxtest;
using Map::cIcon;

// Tests the map icons and the highlighter through what they draw, post and mark. Drawing runs
// inside a scene on the capturing device and comes back as quads with place and colour; clicks end
// up in a recorder subscribed to the fixture's own event registry. The highlighter tests add named
// objects and a hint marker to a real map, then follow the highlight flag and the marker's target.
// The map, the registry pointer and the screen values are globals, so every test sets them up and
// puts them back.
class IconRecorder : public Game::cObserver {
public:
    void OnEvent(const Game::cEvent& event) override { events.push_back(event); }
    std::vector<Game::cEvent> events;
};

class Icons : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Message boxes are answered with 1 at once, so a failing load cannot hold up the run with
        // a dialog.
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        gEventRegistry = &registry;
        registry.Subscribe(GameEvent::IconClicked, &recorder);
        cMap::Create();
    }
    void TearDown() override
    {
        // The map goes while the registry pointer is still set. The pointer is cleared next,
        // because the registry is a member and ends with the fixture.
        cMap::Destroy();
        gEventRegistry = nullptr;
        // Does nothing in the tests that never opened a screen.
        capture.Stop();
        gameSetScreenValues(1024, 768, 0);
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
    }
    void Screen(int width)
    {
        // The third value is the shift that centres the 1024 wide layout: 171 for a width of 1366
        // and 0 for 1024.
        gameSetScreenValues(width, 768, (width - 1024) / 2);
        capture.Start(folder, width);
    }
    // The icon at (300, 400), clear of every panel, showing the picture.
    static void Place(cIcon& icon, CBaseSprite* sprite)
    {
        icon.x = 300;
        icon.y = 400;
        // Both animations get the picture, so an icon draws whichever one is current.
        icon.anims[0].sprite = sprite;
        icon.anims[1].sprite = sprite;
    }
    std::vector<sDrawnQuad> Draw(Map::cObject& object, int alpha = 255)
    {
        Map::sDrawContext context;
        context.alpha = alpha;
        return capture.Frame([&] { object.Draw(&context); });
    }

    TempWorkFolder folder;
    QuadCapture capture;
    Game::cEventRegistry registry;
    IconRecorder recorder;
};

TEST_F(Icons, ClampToScreenKeepsTheIconClearOfThePanels)
{
    struct Case {
        int screen, a, b, w, h;
        gPoint expected;
        const char* what;
    };
    // The first two numbers after the screen width are the position, the next two the size. Ten
    // pixels stay free at the right edge: 1024 - 40 - 10 = 974 and 1366 - 40 - 10 = 1316. An icon
    // of width 10 may go further, to 1346.
    const Case cases[] = {
        {1024, 100, 60, 40, 40, {125, 90}, "top band left of 534, then the left side"},
        {1366, 800, 60, 40, 40, {800, 111}, "top band past the right panel"},
        {1024, 800, 60, 40, 40, {800, 111}, "top band past the right panel, narrow"},
        {1024, 750, 42, 40, 40, {726, 45}, "reaching the right panel: moved left, to the top"},
        {1024, 700, 100, 150, 150, {700, 221}, "reaching the right panel, too wide: below it"},
        {1024, 600, 160, 150, 150, {600, 200}, "reaching past 534, too wide: below the band"},
        {1366, 560, 42, 40, 40, {579, 45}, "reaching past 534: moved right, to the top"},
        {1366, 600, 43, 40, 40, {600, 45}, "clear of 534 at the very top"},
        {1366, 600, 200, 40, 40, {600, 200}, "below the band, clear: unchanged"},
        {1024, 1000, 60, 40, 40, {974, 111}, "right edge after the band: final"},
        {1366, 1340, 500, 40, 40, {1316, 500}, "right edge"},
        {1366, 1355, 500, 10, 10, {1346, 500}, "right edge, narrow icon"},
        {1024, 80, 160, 40, 40, {85, 160}, "left side below 140"},
        {1366, 60, 300, 40, 40, {70, 300}, "left side below 390"},
        {1024, 42, 500, 40, 40, {45, 500}, "left edge"},
        {1024, 100, 500, 40, 40, {100, 500}, "left side, low and clear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameSetScreenValues(c.screen, 768, (c.screen - 1024) / 2);
        cIcon icon;
        icon.boundXS = c.w;
        icon.boundYS = c.h;
        const gPoint p = icon.ClampToScreen(gPoint{c.a, c.b});
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

TEST_F(Icons, ClicksPostTheOwnerOnlyWhileShown)
{
    cIcon icon;
    EXPECT_TRUE(icon.IsHidden()) << "created hidden";
    EXPECT_TRUE(icon.HasFlag(Map::OBJECT_CLICKABLE));
    icon.id = 12;
    icon.parentId = 4;
    icon.SetSubType("brokenicon");
    // OnClick answers false whether or not it posts, so only the recorder tells the two apart.
    EXPECT_FALSE(icon.OnClick(true));
    EXPECT_TRUE(recorder.events.empty());

    icon.SetHidden(false);
    EXPECT_FALSE(icon.OnClick(true));
    ASSERT_EQ(recorder.events.size(), 1u);
    // This reference is good only until the next event: the push may move the vector's contents,
    // so the later click is read through the vector again.
    const Game::cEvent& e = recorder.events[0];
    EXPECT_EQ(e.objectId, 12);
    EXPECT_EQ(e.objectId2, 4);
    EXPECT_EQ(e.typeId, Map::mapNameId("brokenicon"));
    EXPECT_EQ(e.param1, 1);
    EXPECT_FALSE(icon.OnClick(false));
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1].param1, 0);

    gEventRegistry = nullptr;
    EXPECT_FALSE(icon.OnClick(true));
    // Put back before the checks go on, so that only the click above runs without a registry.
    gEventRegistry = &registry;
    EXPECT_EQ(recorder.events.size(), 2u) << "no registry, no event";
}

TEST_F(Icons, DrawingAddsTheHighlightPassAtFullAlphaForNonAdditiveAnimations)
{
    Screen(1366);
    cIcon icon;
    Place(icon, capture.sprite);
    std::vector<sDrawnQuad> quads = Draw(icon);
    ASSERT_EQ(quads.size(), 1u) << "neither shown nor highlighted";
    // The object's position is the middle of the picture: 171 is the shift of the wide screen and
    // 10 half the picture's width.
    EXPECT_EQ(quads[0].left, 300 + 171 - 10);
    EXPECT_EQ(quads[0].colour, 0xFFFFFFFFu);

    icon.Show();
    // Alpha 128 ends up in the top byte of the colour, and below full alpha the highlight pass is
    // left out.
    quads = Draw(icon, 128);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour >> 24, 128u);
    quads = Draw(icon);
    ASSERT_EQ(quads.size(), 2u);
    // The second pass draws the same picture at the same place in the overlay colour.
    EXPECT_EQ(quads[1].colour, uint32_t(icon.overlayColor));
    EXPECT_EQ(quads[1].left, quads[0].left);

    icon.Hide();
    // The flag alone brings the second pass back after Hide, so either of the two is enough.
    icon.SetFlag(Map::OBJECT_HIGHLIGHTED, true);
    EXPECT_EQ(Draw(icon).size(), 2u) << "the highlight flag";
    icon.anims[0].flags |= Core::ANIM_ADDITIVE;
    EXPECT_EQ(Draw(icon).size(), 1u) << "additive";
}

TEST_F(Icons, TheRefreshFlagIsKeptPerIconAndDrawnDimmed)
{
    Screen(1024);
    // Two icons live side by side, so a refresh state shared between them would show up in the
    // other one.
    cIcon unpaid;
    cIcon paid;
    Place(unpaid, capture.sprite);
    Place(paid, capture.sprite);
    unpaid.Refresh(true);
    paid.Refresh(false);
    EXPECT_TRUE(unpaid.cannotPay);
    EXPECT_FALSE(paid.cannotPay);
    std::vector<sDrawnQuad> quads = Draw(unpaid);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour, 0xFF000000u | cIcon::kDimmedRgb);
    quads = Draw(unpaid, 100);
    ASSERT_EQ(quads.size(), 1u);
    // 0x64 is the alpha of 100: dimming replaces the colour part and leaves the alpha of the draw
    // alone.
    EXPECT_EQ(quads[0].colour, 0x64000000u | cIcon::kDimmedRgb);
    quads = Draw(paid);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour, 0xFFFFFFFFu);
    unpaid.Refresh(false);
    EXPECT_EQ(Draw(unpaid)[0].colour, 0xFFFFFFFFu);
}

TEST_F(Icons, FloatingIconBobsThreePixelsAndDrawsNothingWhileHidden)
{
    Screen(1024);
    Map::cFloatingIcon icon;
    EXPECT_TRUE(icon.IsHidden());
    EXPECT_FALSE(icon.HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(uint32_t(icon.overlayColor), uint32_t(gColor(50, 50, 25, 25)));
    Place(icon, capture.sprite);
    EXPECT_TRUE(Draw(icon).empty()) << "hidden";

    icon.SetHidden(false);
    // The height before any time has passed is the middle of the bob.
    const int top = Draw(icon).at(0).top;
    // The steps add up to 500, 1500 and 2000: a quarter, three quarters and the whole of one
    // period, so the icon is 3 pixels down, 3 up and back in the middle.
    icon.UpdateAnimation(500);
    EXPECT_EQ(Draw(icon).at(0).top, top + 3);
    icon.UpdateAnimation(1000);
    EXPECT_EQ(Draw(icon).at(0).top, top - 3);
    icon.UpdateAnimation(500);
    EXPECT_EQ(Draw(icon).at(0).top, top) << "one period";

    // Even with the clickable flag set, a floating icon posts no event.
    icon.SetFlag(Map::OBJECT_CLICKABLE, true);
    EXPECT_FALSE(icon.OnClick(true));
    EXPECT_TRUE(recorder.events.empty());
    icon.boundXS = icon.boundYS = 40;
    // The same position, size and width as the first clamp case, so setting the position gives the
    // same (125, 90).
    icon.SetPositionInt(gPoint{100, 60});
    EXPECT_EQ(icon.x, 125.0f) << "kept clear of the panels";
    EXPECT_EQ(icon.y, 90.0f);
    icon.SelectAnimation(true);
    EXPECT_EQ(icon.currentAnim, 1);
    icon.SelectAnimation(false);
    EXPECT_EQ(icon.currentAnim, 0);

    // The copy must keep its real type and its amplitude. It was never added to the map, so the
    // test deletes it.
    Map::cObject* copy = icon.Clone();
    ASSERT_NE(dynamic_cast<Map::cFloatingIcon*>(copy), nullptr);
    EXPECT_EQ(static_cast<Map::cFloatingIcon*>(copy)->bobAmplitude, 3.0f);
    Map::mapDeleteObject(copy);
}

class HighlighterTest : public Icons {
protected:
    void SetUp() override
    {
        // This creates the map, which must exist before objects are added to it.
        Icons::SetUp();
        target = AddNamed(new Map::cObject(), "Barn", 4);
        pointed = AddNamed(new Map::cObject(), "Well", 6);
        marker = new Icon::cObjectHintMarker();
        marker->type.Set("icon");
        marker->typeId = Map::mapNameId("icon");
        marker->SetSubType("objectHintMarker");
        AddNamed(marker, "marker", 7);
        folder.Write("map.ini", "[Hl]\ntarget=Barn\narrow=Well\n[Empty]\nx=1\n");
        // Loaded last, so that the barn, the well and the marker are already on the map when the
        // highlighter hears that the level is loaded.
        highlighter = LoadHighlighter("Hl");
    }
    Map::cObject* AddNamed(Map::cObject* object, const char* text, int32_t id)
    {
        // Name and id are set before the object joins the map, since the tests look it up by them
        // afterwards.
        object->SetName(text);
        object->id = id;
        gMap->AddObject(object);
        return object;
    }
    Map::cHighlighter* LoadHighlighter(const char* section)
    {
        auto* object = new Map::cHighlighter();
        EXPECT_TRUE(object->LoadFromIni("map.ini", section));
        // The steps follow a level load: read the section, join the map, then be told that the
        // level is complete.
        gMap->AddObject(object);
        object->OnLevelLoaded();
        return object;
    }

    Map::cObject* target = nullptr;
    Map::cObject* pointed = nullptr;
    Icon::cObjectHintMarker* marker = nullptr;
    Map::cHighlighter* highlighter = nullptr;
};

TEST_F(HighlighterTest, HoverHighlightsTheTargetAndAClickPointsTheMarker)
{
    EXPECT_STREQ(highlighter->GetTarget(), "Barn");
    EXPECT_STREQ(highlighter->GetArrow(), "Well");
    EXPECT_TRUE(highlighter->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(highlighter->OnMouseOver(gPoint{}));
    EXPECT_TRUE(target->HasFlag(Map::OBJECT_HIGHLIGHTED));
    highlighter->OnMouseOut(gPoint{});
    EXPECT_FALSE(target->HasFlag(Map::OBJECT_HIGHLIGHTED));

    // Hovering marks the target, a click marks the object named by the arrow: here the well, id 6,
    // while the barn stays unmarked.
    EXPECT_FALSE(highlighter->OnClick(true));
    EXPECT_EQ(hintLastTarget(*marker), 6);
    EXPECT_TRUE(hintShown(*marker, 6)) << "forced: shown at once";
    ASSERT_NE(hintTarget(*marker, 6), nullptr);
    EXPECT_EQ(hintTarget(*marker, 6)->count, 0);
    EXPECT_TRUE(pointed->HasFlag(Map::OBJECT_HIGHLIGHTED));
    EXPECT_FALSE(target->HasFlag(Map::OBJECT_HIGHLIGHTED));
    // A second click on the same object adds no new target; it raises the count of the existing
    // one from 0 to 1.
    highlighter->OnClick(true);
    EXPECT_EQ(hintTarget(*marker, 6)->count, 1);
}

TEST_F(HighlighterTest, EmptyNamesDoNothing)
{
    // The section has neither name. The answers to hover and click are the same as with names;
    // only the effects are missing, and the marker's last target stays -1.
    Map::cHighlighter* empty = LoadHighlighter("Empty");
    EXPECT_TRUE(empty->OnMouseOver(gPoint{}));
    EXPECT_FALSE(empty->OnClick(true));
    empty->OnMouseOut(gPoint{});
    EXPECT_EQ(hintLastTarget(*marker), -1);
    for (const Map::cObject* object : {target, pointed})
        EXPECT_FALSE(object->HasFlag(Map::OBJECT_HIGHLIGHTED));
}

TEST_F(HighlighterTest, ATargetThatLeftTheMapIsSkipped)
{
    // The object is gone only after the purge, which the lookup below confirms. The highlighter
    // outlives it and so must not use a pointer from before.
    gMap->DeleteWithChildren(4);
    gMap->PurgeRemoved();
    ASSERT_EQ(gMap->FindById(4), nullptr);
    EXPECT_TRUE(highlighter->OnMouseOver(gPoint{})) << "no freed object touched";
    highlighter->OnMouseOut(gPoint{});
    // The well goes too, so the click finds nothing to point at and the marker keeps -1.
    gMap->DeleteWithChildren(6);
    gMap->PurgeRemoved();
    EXPECT_FALSE(highlighter->OnClick(true));
    EXPECT_EQ(hintLastTarget(*marker), -1);
}

} // namespace
