// Map::cEffect: a map object that carries one named particle effect at a point. Placed in the
// level file (type fx, sub-type mapeffect) or spawned by the map (cMap::SpawnEffect), it may wait
// for GameEvent::WitchCasts before it starts, live for a set time, end once the fog no longer
// covers its point, and reports itself finished once its particles are gone; the map then deletes
// it.
//
// Level keys after the base keys: startOnEffect (non-zero: created stopped, started by
// GameEvent::WitchCasts naming the object), effectname, DeleteOutsideFog (non-zero: ends outside
// the fog).
#pragma once

#include "engine/base/gFixedString.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
}

namespace Map {

class cEffect : public cObject {
public:
    cEffect() = default;
    ~cEffect() override; // destroys the effect first
    cEffect(const cEffect&) = delete;
    cEffect& operator=(const cEffect&) = delete;

    // The base's, then: GameEvent::FeatherPicked stops an effect named "Quill" softly;
    // GameEvent::BerriesPicked one named "Berry" whose point is the object's (both truncated);
    // GameEvent::WitchCasts naming the object starts a waiting effect and plays "FireStart" unless
    // the name is "Fire".
    void OnEvent(const Game::cEvent& event) override;
    // The base keys, then the effect's; a named effect is made and, unless waiting, started with
    // no lifetime.
    bool LoadFromIni(const char* file, const char* section) override;
    // With an effect a soft stop (the map deletes the object once its particles are gone);
    // without one the removed bit at once.
    void Remove() override;
    void SetPosition(gPointF point) override; // the effect's position follows
    // The base step, then the effect's; the effect's answer (the base's without an effect).
    bool UpdateAnimation(int dt) override;
    // False without an effect or while waiting. A lifetime above 0 stops the effect softly once
    // reached; with DeleteOutsideFog a playing effect stops softly (and plays "FireDying" unless
    // named "Fire") once the fog no longer covers the point. Whether the effect has stopped.
    bool Update(int dt) override;
    // The effect moved by the render offset only and rendered.
    void Draw(const sDrawContext* context) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // GameEvent::WitchCasts

    // Stores the name, makes the effect of that name placed at the object's whole-number
    // position; an object without an id takes the name id of "eff<n>" (n counts up from 0 for
    // every effect).
    void SetEffect(const char* effectName);

    FxManager::cSimplePyro* effect = nullptr; // owned
    int32_t lifetime = -1;                    // ms; 0 or less: no limit
    int32_t elapsed = 0;                      // ms counted towards the lifetime
    bool waiting = false;
    gFixedString<32> effectName;
    bool deleteOutsideFog = false;

    static int32_t idCounter; // the next n of "eff<n>"
};

// ---- Shared by the effect objects ------------------------------------------------------------
// A new effect of that name with its position at the object's whole-number point; the object
// takes the next "eff<n>" name id when it has no id yet.
FxManager::cSimplePyro* mapMakeObjectEffect(cObject& owner, const char* effectName);
// The lifetime and fog step of an effect object (see cEffect::Update); name is the effect's.
void mapStepEffectLife(cObject& owner, FxManager::cSimplePyro* effect, const char* effectName,
                       int32_t lifetime, int32_t& elapsed, bool deleteOutsideFog, int dt);
// Reads startOnEffect and DeleteOutsideFog of the section; the effectname text ("" when missing).
const char* mapReadEffectKeys(const char* file, const char* section, bool& waiting,
                              bool& deleteOutsideFog);
// After the keys: the named effect made (when a name is given) and, unless the object waits
// for its event, started with no lifetime.
template <class EffectObject>
void mapApplyEffectKeys(EffectObject& object, const char* effectName)
{
    if (effectName[0] != '\0')
        object.SetEffect(effectName);
    if (!object.waiting) {
        object.lifetime = -1;
        if (object.effect)
            object.effect->Start();
    }
}

} // namespace Map
