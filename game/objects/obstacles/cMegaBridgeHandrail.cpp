// The mega bridge's handrail: its description, its track and its drawing.
#include "game/objects/obstacles/cMegaBridgeHandrail.h"

#include "core/anim/N_Animation.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/objects/obstacles/cMegaBridge.h"
#include "game/objects/obstacles/megaBridgeShared.h"

namespace Map {

namespace {

// Shows the handrail as a separate node animation whose track the bridge picks through SetState,
// while UpdateAnimation advances its own time and Draw paints it at the point computed as for the
// bridge. It keeps no state value of its own, only the current track.
constexpr const char* kHandrailFile = "data/maps/tiles/megabridge/handrail.ini";
constexpr const char* kHandrailSection = "Handrail";

} // namespace

cMegaBridgeHandrail::cMegaBridgeHandrail()
{
    // The bridge alone takes the mouse; it passes its highlight on to the handrail.
    SetFlag(OBJECT_CLICKABLE, false);
}

cMegaBridgeHandrail::~cMegaBridgeHandrail()
{
    delete nodeAnim;
}

void cMegaBridgeHandrail::LoadDescription()
{
    animationDirectory.Set(iniGetString(kHandrailFile, kHandrailSection, "animationDirectory", ""));
    newAnim.Set(iniGetString(kHandrailFile, kHandrailSection, "newAnim", ""));
    delete nodeAnim;
    // The old track belonged to the deleted animation; left in place, it would dangle until the
    // next SetState.
    trackNode = nullptr;
    nodeAnim = megaBridgeLoadAnimation(animationDirectory.c_str(), newAnim.c_str());
}

cMegaBridge* cMegaBridgeHandrail::GetOwner() const
{
    // Null for an unset id, for an object no longer found and for one that is not a bridge.
    return gMap && ownerId != -1 ? dynamic_cast<cMegaBridge*>(gMap->FindById(ownerId)) : nullptr;
}

void cMegaBridgeHandrail::SetState(MegaBridgeState n)
{
    // A state without a handrail track leaves trackNode null, and Draw then shows nothing.
    trackNode = megaBridgeSwitchTrack(nodeAnim, trackNode, megaBridgeHandrailTrack(n));
    // Instantiated again, as the bridge's, from the bridge's random state.
    if (cMegaBridge* owner = GetOwner(); owner && nodeAnim)
        nodeAnim->Instantiate(&owner->randomState);
    time = 0.0f;
}

void cMegaBridgeHandrail::OnLevelLoaded()
{
    if (nodeAnim)
        nodeAnim->m_visible = 1;
    cObject::OnLevelLoaded();
}

bool cMegaBridgeHandrail::UpdateAnimation(int dt)
{
    time = megaBridgeAdvanceTrack(trackNode, time, dt);
    return cObject::UpdateAnimation(dt);
}

void cMegaBridgeHandrail::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context) || !nodeAnim || !trackNode)
        return;
    const gPoint point = megaBridgeDrawPoint(*this, *context);
    nodeAnim->Draw(time, static_cast<float>(point.x), static_cast<float>(point.y), 1.0f, 1.0f, 1.0f,
                   0.0f);
}

} // namespace Map
