// The builder: its walks between the houses and home, and its building.
#include "game/objects/creatures/builders/cBuilder.h"

#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/map/mapDirection.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

// Moves a builder from house to house and then home. A MainBuilderCalls event naming its main
// builder starts a walk; when Update sees the walk end, the builder either builds at the house or
// rests at home. The end of buildTimer advances houseIndex and starts the next walk, and an index
// without a house name means home. animKind is the state that Update branches on, and together
// with direction it selects the animation to advance and draw.
constexpr const char* kBuilderKindNames[BUILDER_KINDS] = {"idle0", "idle1", "move", "build0",
                                                          "build1"};
constexpr const char* kBuilderSection = "Builder";
constexpr int kBuilderHousePathMode = 1;
constexpr int kBuilderHomePathMode = 3;

// nearest(a logged draw of 0..1) is 0.
bool builderDrawsZero()
{
    return Random::getPeriod(0, 1, false) == 0;
}

} // namespace

int32_t cBuilder::sNextSupportPoint = 0;

cBuilder::cBuilder()
{
    // The walker borrows the move set by pointer, so it uses whatever LoadAnimationsFromIni later
    // puts into that member.
    walker.set = &anims[BUILDER_MOVE];
}

bool cBuilder::LoadAnimationsFromIni(const char*, const char*)
{
    // The arguments are ignored: every builder reads its animations from the same file and
    // section, in the order of the kind indices.
    for (int kind = 0; kind < BUILDER_KINDS; ++kind)
        anims[kind].LoadFromIni(kBuildersFile, kBuilderSection, kBuilderKindNames[kind]);
    return true;
}

bool cBuilder::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    mainBuilderName.Set(iniGetString(file, section, "MainBuilder", ""));
    houseNames[0].Set(iniGetString(file, section, "FirstHouse", ""));
    houseNames[1].Set(iniGetString(file, section, "SecondHouse", ""));
    return true;
}

void cBuilder::SaveToIni(const char* file)
{
    cObject::SaveToIni(file);
    // The object's name is the section written to, so an unnamed builder has nowhere to store
    // these keys.
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetString(file, name.c_str(), "MainBuilder", mainBuilderName.c_str(), false);
    iniSetString(file, name.c_str(), "FirstHouse", houseNames[0].c_str(), false);
    iniSetString(file, name.c_str(), "SecondHouse", houseNames[1].c_str(), false);
}

void cBuilder::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    // The counter is static and would otherwise carry over from the previous level.
    sNextSupportPoint = 0;
    // Remembered as home: StartWalk returns here when no house name is left.
    startPoint = gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    animKind = builderDrawsZero() ? BUILDER_IDLE1 : BUILDER_IDLE0;
    const int32_t frames = Player(animKind, direction).FrameCount();
    // Shifting by 15 divides by 32768, which scales the draw to a frame: a draw of 16384 with 8
    // frames gives frame 4. Builders can thus begin at different points of the idle loop.
    SetKindAnimation(animKind, direction, (Random::Draw(true, "") * frames) >> 15);
}

void cBuilder::RegisterInLists(Game::cEventRegistry* registry)
{
    if (registry)
        registry->Subscribe(GameEvent::MainBuilderCalls, this);
}

void cBuilder::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    // The call is matched by name id, so one event sets off all the subscribed builders that name
    // the same main builder.
    if (event.type == GameEvent::MainBuilderCalls && event.nameId == mapNameId(mainBuilderName.c_str()))
        StartWalk();
}

Core::cAnimationPlayer& cBuilder::Player(int kind, int d)
{
    if (kind < 0 || kind >= BUILDER_KINDS)
        return mapEmptyAnimationPlayer();
    return anims[kind].Get(d);
}

void cBuilder::SetKindAnimation(int kind, int d, int frame)
{
    mapStartPlayerAtFrame(Player(kind, d), frame);
}

bool cBuilder::HasHouseName() const
{
    // False past the last house as well as for an empty name; both send the builder home.
    return houseIndex >= 0 && houseIndex < kBuilderHouses && houseNames[houseIndex].Length() > 0;
}

cObject* cBuilder::FindHouse() const
{
    if (!gMap || !HasHouseName())
        return nullptr;
    return gMap->FindByName(houseNames[houseIndex].c_str());
}

void cBuilder::FaceWalkDirection(bool restart)
{
    // The walker's view is started anew just at the beginning of a walk; at a waypoint the new
    // direction alone is copied.
    if (restart)
        walker.Show(*this);
    direction = walker.direction;
}

void cBuilder::StartWalk()
{
    if (!gPathFinder)
        return;
    animKind = BUILDER_MOVE;
    const gPoint from{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    cPath path;
    bool found = false;
    if (HasHouseName()) {
        const cObject* house = FindHouse();
        if (!house)
            return;
        // The counter is shared by all builders, so those bound for one house spread over its
        // support points: with 3 points they take 0, 1, 2, then 0 again. The check comes before
        // use because the next house may have fewer points than the last.
        if (sNextSupportPoint >= house->supportsAmount)
            sNextSupportPoint = 0;
        found = gPathFinder->FindPath(&path, from, house->GetSupportPoint(sNextSupportPoint),
                                      kBuilderHousePathMode, nullptr);
        ++sNextSupportPoint;
    } else {
        found = gPathFinder->FindPath(&path, from, startPoint, kBuilderHomePathMode, nullptr);
    }
    if (!found || path.Count() == 0)
        return;
    walker.follower.Start(kBuilderWalkSpeed, path);
    FaceWalkDirection(true);
}

void cBuilder::Rest()
{
    animKind = builderDrawsZero() ? BUILDER_IDLE1 : BUILDER_IDLE0;
    SetKindAnimation(animKind, direction, 0);
}

void cBuilder::StartBuilding()
{
    animKind = builderDrawsZero() ? BUILDER_BUILD1 : BUILDER_BUILD0;
    if (const cObject* house = FindHouse()) {
        // The vector runs from the builder to the house's bound corner: with the builder at x 100,
        // the house at x 140 and boundX 10, dx is 50. If the house is gone, the direction of the
        // walk is kept.
        const int32_t dx = static_cast<int32_t>(house->x) + house->boundX - static_cast<int32_t>(x);
        const int32_t dy = static_cast<int32_t>(house->y) + house->boundY - static_cast<int32_t>(y);
        direction = mapDirectionFromVector(static_cast<float>(dx), static_cast<float>(dy));
    }
    // Taken from the name, not the object, so the event names the house even when it is no longer
    // on the map.
    const int32_t houseId = houseIndex >= 0 && houseIndex < kBuilderHouses
                                ? mapNameId(houseNames[houseIndex].c_str())
                                : 0;
    gamePostEvent(GameEvent::BuilderWorks, [&](Game::cEvent& e) {
        e.nameId = nameId;
        e.value1 = houseId;
        e.param0 = kBuilderBuildMs;
    });
    // Update moves on to the next house when this timer runs out.
    obstacleRunTimer(buildTimer, kBuilderBuildMs);
    SetKindAnimation(animKind, direction, 0);
    PlaySound("BuildersWork");
}

bool cBuilder::Update(int dt)
{
    if (animKind == BUILDER_MOVE && walker.follower.points.Count() > 0) {
        const WalkerStep step = walker.Step(*this, dt);
        // Position is updated before the step's result is handled, because StartBuilding measures
        // the direction to the house from x and y.
        SetPosition(walker.GetPosition());
        if (step == WalkerStep::Waypoint) {
            FaceWalkDirection(false);
        } else if (step == WalkerStep::Ended) {
            if (HasHouseName())
                StartBuilding();
            else
                Rest();
        }
    } else if ((animKind == BUILDER_BUILD0 || animKind == BUILDER_BUILD1) &&
               buildTimer.Update(dt)) {
        // Advanced before StartWalk, which reads the index to choose between the next house and
        // home.
        ++houseIndex;
        StartWalk();
    }
    return cObject::Update(dt);
}

bool cBuilder::UpdateAnimation(int dt)
{
    return Player(animKind, direction).Update(dt);
}

void cBuilder::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    // Rounded to the nearest pixel, where the path and direction code cuts the fraction off; the
    // screen's side offset applies to x alone.
    const gPoint at{static_cast<int32_t>(std::lround(x + static_cast<float>(gameSideOffset()))) +
                        context->x,
                    static_cast<int32_t>(std::lround(y)) + context->y};
    Player(animKind, direction).DrawAtInt(at);
}

} // namespace Map
