// The flying witch: her node animation played back and forth.
#include "game/objects/creatures/witches/cFlyingWitch.h"

#include "core/anim/N_Animation.h"
#include "core/util/gameScreen.h"
#include "engine/app/appClock.h"
#include "engine/config/iniApi.h"

namespace Map {

// Plays one node animation forward and backward without end: UpdateAnimation moves time towards
// target, and Turn reverses speed and sets both for the next pass. The animation object is made in
// LoadFromIni and owned here; while it is null, updating and drawing do nothing.
cFlyingWitch::cFlyingWitch() : randomState(std::make_unique<int>(static_cast<int>(appGetTime())))
{
    SetFlag(OBJECT_CLICKABLE, false);
}

cFlyingWitch::~cFlyingWitch()
{
    delete animation;
}

bool cFlyingWitch::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    anim.Set(iniGetString(file, section, "anim", ""));
    animationDirectory.Set(iniGetString(file, section, "animationDirectory", ""));
    // A repeated load frees the earlier animation first; the pointer is then cleared, so an empty
    // anim leaves nothing stale for the destructor to delete again.
    delete animation;
    animation = nullptr;
    if (anim.Length() > 0) {
        animation = new N_Animation(0);
        animation->Load(anim.c_str(), nullptr, 1, animationDirectory.c_str());
    }
    return true;
}

void cFlyingWitch::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    if (animation)
        target = animation->CalcDuration();
}

bool cFlyingWitch::UpdateAnimation(int dt)
{
    if (!animation)
        return false;
    time += static_cast<float>(dt) / 1000.0f * speed;
    // Multiplying by speed lets one test serve both directions: forward, time 2.1 past target 2.0
    // gives 0.1; backward, time -0.1 past target 0 gives 0.1 too.
    if ((time - target) * speed >= 0.0f)
        Turn();
    return false;
}

void cFlyingWitch::Turn()
{
    animation->SelectTrack(kFlyingWitchTrack);
    animation->ResetInstances(); // the copies are made anew at every turn
    animation->Instantiate(randomState.get());
    speed = -speed;
    const float trackStart = animation->GetTrackStart();
    const float trackEnd = animation->GetTrackEnd();
    target = speed > 0.0f ? trackEnd : trackStart;
    time = speed > 0.0f ? trackStart : trackEnd;
}

void cFlyingWitch::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context) || !animation || IsHidden())
        return;
    animation->Draw(time, static_cast<float>(gameSideOffset() + kFlyingWitchCentreX),
                    static_cast<float>(kFlyingWitchCentreY), 1.0f, 1.0f, 1.0f, 0.0f);
}

} // namespace Map
