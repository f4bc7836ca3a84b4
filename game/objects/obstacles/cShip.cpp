// The ship: a multi-step object drawn with its node animation once launched.
#include "game/objects/obstacles/cShip.h"

#include "core/anim/N_Animation.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <string>

namespace Map {

// Shows a multi-step object until a scene event launches it, then replaces that look with a node
// animation played on a clock of its own. LoadFromIni builds the animations, OnEvent clears
// hidden, and from then on Update advances time, which Draw passes to animation 0. The object owns
// the loaded animations and frees them here and before each reload.
cShip::~cShip()
{
    for (N_Animation*& anim : nodeAnims) {
        delete anim;
        anim = nullptr;
    }
}

bool cShip::LoadFromIni(const char* file, const char* section)
{
    // The call names cSubjectObject and not the direct base cMultiStep, so maxState is read here.
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    maxState = iniGetInt(file, section, "maxState", kMultiStepDefaultMax);
    animationDirectory.Set(iniGetString(file, section, "animationDirectory", ""));
    for (int i = 0; i < kShipNodeAnimations; ++i) {
        const std::string key = "newAnim" + std::to_string(i);
        newAnim[i].Set(iniGetString(file, section, key.c_str(), ""));
        // A second load would otherwise leak the earlier animation, and the null keeps Draw off a
        // freed one when the new name is empty.
        delete nodeAnims[i];
        nodeAnims[i] = nullptr;
        if (newAnim[i].Length() == 0)
            continue;
        // The strings are joined as they stand, so the separator has to come from the ini values.
        const std::string path = std::string(animationDirectory.c_str()) + newAnim[i].c_str();
        nodeAnims[i] = new N_Animation(0);
        nodeAnims[i]->Load(path.c_str(), nullptr, 1, animationDirectory.c_str());
        nodeAnims[i]->m_visible = 1;
        for (int c = 0; c < nodeAnims[i]->m_children.Count(); ++c)
            nodeAnims[i]->m_children[c]->SetFlagTree(1);
    }
    return true;
}

void cShip::RegisterInLists(Game::cEventRegistry* registry)
{
    cMultiStep::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::ShipDown, this);
}

void cShip::OnEvent(const Game::cEvent& event)
{
    cMultiStep::OnEvent(event);
    if (event.type == GameEvent::ShipDown)
        hidden = false;
}

bool cShip::Update(int dt)
{
    const bool removed = cMultiStep::Update(dt);
    // The clock stays at 0 until the launch, so the animation starts from its beginning.
    if (!hidden)
        time += static_cast<float>(dt) / 1000.0f;
    return removed;
}

void cShip::Draw(const sDrawContext* context)
{
    if (hidden) {
        cMultiStep::Draw(context);
        return;
    }
    if (!mapContextUsable(context) || !nodeAnims[0])
        return;
    nodeAnims[0]->Draw(time,
                       static_cast<float>(static_cast<int32_t>(x) + gameSideOffset() +
                                          context->x + kShipDrawShiftX),
                       static_cast<float>(static_cast<int32_t>(y) + context->y), 1.0f,
                       objectScale, objectScale, 0.0f);
}

} // namespace Map
