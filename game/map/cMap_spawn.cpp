// The level map: one-shot effects and the flying witch.
#include "game/map/cMap.h"

#include "core/fx/cSimplePyro.h"
#include "game/fx/cEffect.h"
#include "game/objects/creatures/witches/cFlyingWitch.h"
#include "game/rules/cEventRegistry.h"

// The effect is in the map before its layer and position are set; the next Sort or Draw puts it in
// its place.
Map::cEffect* cMap::SpawnEffect(const char* name, int32_t layer, int32_t lifetime, gPoint point)
{
    if (!name || !*name)
        return nullptr;
    Map::cEffect* const effect = new Map::cEffect();
    effect->SetEffect(name);
    AddObject(effect);
    effect->layer = layer;
    effect->SetPositionInt(point);
    effect->lifetime = lifetime;
    // The inner effect can be null after SetEffect; the object then stays in the map without being
    // started.
    if (effect->effect)
        effect->effect->Start();
    if (gEventRegistry) {
        gEventRegistry->Subscribe(GameEvent::FeatherPicked, effect);
        gEventRegistry->Subscribe(GameEvent::BerriesPicked, effect);
    }
    return effect;
}

Map::cObject* cMap::SpawnFlyingWitch()
{
    Map::cFlyingWitch* const witch = new Map::cFlyingWitch();
    witch->LoadFromIni(Map::cFlyingWitch::kFile, Map::cFlyingWitch::kSection);
    AddObject(witch);
    // The level-wide linking does not reach a witch spawned later, so she is linked here, once she
    // is in the map.
    witch->OnLevelLoaded();
    return witch;
}
