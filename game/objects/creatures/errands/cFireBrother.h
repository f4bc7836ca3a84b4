// Map::cFireBrother (type and sub-type "firebrother"): the level character who keeps a fire.
// Objects that need fire (ice stones, ice houses, torches, lights) ask him with CanAct, then
// AddTarget; for each, in the order they asked, he calls a Worker to himself
// (OperationKind::GetResource, 1000 ms, the target's repair cost reserved, the Worker kept), lets
// it take fire (slot 2) and hands it to the target's QueueIndirectOperation. He lights the night
// layer around him. A brother loaded with showDialog=1 starts waiting for the dialog: the player's
// click orders a Worker to him (OperationKind::Repair); its arrival opens quest dialog 44 and, the
// dialog time later, he is ready. The lists hold object and person ids: a target gone by the
// hand-over is skipped. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gSmallArray.h"
#include "game/fx/cLightSource.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum class FireBrotherState : int32_t {
    WaitingForDialog = 0, // his quest dialog not yet shown: he takes no target
    Ready = 1,
};

// Animation slots of the fire brother.
enum : int {
    BROTHER_SLOT_IDLE = 0,
    BROTHER_SLOT_GESTURE = 1,
    BROTHER_SLOT_CAST = 2,
};

constexpr int32_t kFireBrotherDefaultRadius = 200;
constexpr float kFireBrotherDefaultIntensity = 2.5f;
constexpr int32_t kFireBrotherFireMs = 1000; // a Worker takes fire
constexpr int32_t kFireBrotherDialogQuest = 44;

class cFireBrother : public cSubjectObject {
public:
    cFireBrother();
    ~cFireBrother() override; // his light leaves the night layer

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, then showDialog (from the section of his name), intensity and radius
    // (both 0 when missing).
    bool LoadFromIni(const char* file, const char* section) override;
    bool CanCancelByClick() override; // false
    // The gestures, the dialog's end, the hand-over, the next order, then the subject's update.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // the fire kept at him, then the subject's
    // The worker kind, "MapFire", slot 0, the first gesture, waiting for the dialog with
    // showDialog, his light.
    void OnLevelLoaded() override;
    bool OnClick(bool byPlayer) override; // waiting for the dialog: the subject's click road
    void Remove() override;               // his light out of the night layer, then the removal
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    bool IsOperable() override;                           // waiting for the dialog
    // True when ready; else the missing resources of the dialog order (a repair).
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // null
    // State 1: the cast cuts any gesture and the person joins the arrived workers. State 0: the
    // dialog timer and GameEvent::ShowQuestDialog (quest 44).
    bool OnWorkerArrived(int32_t personId) override;
    // State 1: Allowed. State 0: the player's allowed order takes a Worker to him
    // (OperationKind::Repair, deliver), Refused when it cannot be paid.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Virtual operations added, in slot order ----------------------------------------------
    virtual void AddTarget(cObject* asking); // its id joins the waiting targets; null: nothing
    virtual bool CanAct();                   // ready and reachable from the workers' homes
    virtual void SetRadius(int32_t value);
    virtual int32_t GetRadius();
    virtual void SetIntensity(float value);
    virtual float GetIntensity();

    // ---- Data, in order -----------------------------------------------------------------------
    FireBrotherState state = FireBrotherState::Ready;
    Core::cTimer gestureTimer;
    Core::cTimer gestureEndTimer;
    Core::cTimer dialogTimer;
    bool busy = false;                       // an order of his own is running
    gSmallArray<int32_t, 4> waitingTargets;  // object ids, in the order they asked
    gSmallArray<int32_t, 4> servedTargets;   // object ids of the running orders
    gSmallArray<int32_t, 4> arrivedWorkers;  // person ids that took fire
    bool showDialog = false;
    int32_t radius = kFireBrotherDefaultRadius;
    float intensity = kFireBrotherDefaultIntensity;
    cLightSource light;

private:
    void StartGestureWait(); // slot 0 and a new wait of 10000..20000 ms
    void HandOver();         // the fire-carrier to the first served target
    void StartOrder();       // a Worker called for the first waiting target
};

} // namespace Map
