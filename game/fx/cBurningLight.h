// Map::cBurningLight: what the lights that the fire brother lights share, Map::cLightEffect
// (type "lighteffect", burning from level load unless made unlit) and Map::cTorch (type "torch",
// burning out after its timeout). An indirect subject that, while burning, owns a light source
// registered with the level's night layer and draws a glow (animation slot 1). An unlit light
// registers a weak light as soon as something else lights its spot; lighting it (the fire
// brother's person finishing the operation) gives it its full light.
//
// The light is taken out of the night layer by Remove and, should the object be deleted without
// it, by the destructor. Files: cBurningLight.cpp (light, update, drawing), cBurningLight_operation.cpp
// (clicks, the operation and its completion). Game-loop thread only.
#pragma once

#include "game/fx/cLightSource.h"
#include "game/fx/sLightGlow.h"
#include "game/map/cIndirectSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kLightBurnOutMs = 1500;
constexpr int32_t kLightOperationMs = 1000;
constexpr float kLightBurnOutFloor = 100.0f; // the radius a burning-out light shrinks to
constexpr float kWeakLightIntensity = 0.7f;
constexpr float kWeakLightRadius = 70.0f;

enum : int32_t { LIGHT_UNLIT = 0, LIGHT_BURNING = 1, LIGHT_BURNING_OUT = 2 };

class cBurningLight : public cIndirectSubjectObject {
public:
    ~cBurningLight() override; // the light leaves the night layer
    cBurningLight(const cBurningLight&) = delete;
    cBurningLight& operator=(const cBurningLight&) = delete;

    // ---- Overrides ----------------------------------------------------------------------------
    // The indirect subject's keys, then clickCountMax, intensity, radius and timeout (0 when
    // missing); the state by the class (ReadState).
    bool LoadFromIni(const char* file, const char* section) override;
    // A weak light once something else lights the spot (while unregistered), the glow, the
    // burning out (BurnsOut), the shrinking radius, then the subject's update.
    bool Update(int dt) override;
    // The indirect subject's drawing; burning: slot 1 with the glow alpha; then DrawOwnFire.
    void Draw(const sDrawContext* context) override;
    // The indirect subject's, then PrepareFire and slot 0; burning: the light filled and handed
    // to the night layer, the timeout started, the glow restarted.
    void OnLevelLoaded() override;
    // The subject's; unlit: the full light (registered now when it never was), the timeout,
    // burning, GameEvent::ObjectCompleted (param0 1), the glow. Lit again: the full radius, the
    // timeout again, burning with the children hidden. True.
    bool OnOperationComplete() override;
    // The light out of the night layer, then the object's removal (fog area,
    // GameEvent::ObjectRemoved).
    void Remove() override;
    // The subject's status; Ready becomes Impossible while not operable.
    OperationStatus GetOperationStatus() override;
    bool IsOperable() override;        // unlit or burning out
    // True while burning; else whether the store can pay OperationKind::GetResource (burning out)
    // or OperationKind::Repair.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    bool OnWorkerArrived(int32_t personId) override; // the base's; "TurnTorch" when taken
    // The subject's answer; a player's allowed click on a light that is not burning: Refused
    // when the store cannot pay OperationKind::Repair, else the children hidden (once), the fire
    // brother asked, the yes sign; Allowed.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // Kind 1 (burning out) or 2 of 1000 ms with the person at no cost, queued once.
    bool QueueIndirectOperation(int32_t personId) override;
    bool CanActNow() override;      // a fire brother that can act
    void ActOnTarget() override;    // the object handed to the fire brother
    void SetWorkActions() override; // 26, 27, 2

    // ---- Virtual operations added, in slot order ----------------------------------------------
    virtual void SetRadius(int32_t value);
    virtual int32_t GetRadius();
    virtual void SetTimeout(int32_t value);
    virtual int32_t GetTimeout();
    virtual void SetIntensity(float value);
    virtual float GetIntensity();
    virtual void SetClickCountMax(int32_t value);
    virtual int32_t GetClickCountMax();
    virtual bool IsUnlit();
    virtual void SetUnlit(bool unlit); // unlit, else burning
    // The first map object of type and sub-type "firebrother", or null.
    virtual cObject* GetFireBrother();

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = LIGHT_BURNING;
    int32_t clickCountMax = 3;
    int32_t timeout = 10000; // ms a lit torch burns before it burns out
    int32_t radius = 200;
    float intensity = 2.5f;
    bool registered = false; // the light has been handed to the night layer
    cLightSource light;
    Core::cTimer timeoutTimer;
    Core::cTimer burnOutTimer;
    sLightGlow glow;

protected:
    cBurningLight(); // not clickable

    // ---- Class hooks --------------------------------------------------------------------------
    virtual int32_t ReadState(const char* file, const char* section) = 0;
    virtual void PrepareFire() = 0; // at level load, after the base's effect
    virtual bool BurnsOut() = 0;    // the timeout ends the full light
    virtual void DrawOwnFire(const sDrawContext* context);

    // The light filled at the object's game-screen point.
    void FillLight(float strength, float reach);
    // The light handed to the level's night layer when there is one; whether it was.
    bool RegisterLight();
};

} // namespace Map
