// Map::cSubjectObject: the map object on which workers carry out operations (buildings,
// resource sources, bonuses, obstacles, creatures, characters, the workers themselves). It adds
// the operation record with its table, the worker kind and count it needs, the signs and the
// refusal sound of the player's clicks, two optional particle effects, the disappearing fade
// and the subject's level keys. Game::IPersonOperationSubject is the record's way back.
//
// Files: cSubjectObject.cpp (data, keys, events, update), cSubjectObject_operation.cpp (the
// operation side), cSubjectObject_click.cpp (the click road). Game-loop thread only.
#pragma once

#include "core/anim/cAnimationPlayer.h"
#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/IPersonOperationSubject.h"
#include "game/map/cObject.h"
#include "game/map/cOperation.h"
#include "game/map/operationAnswers.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
}

namespace Map {

constexpr int kSubjectDisappearMs = 500;
constexpr int kSubjectDefaultWorkAction = 8; // "gather"

// The style of the information panel shown over a subject (GetInfoKind).
enum class InfoKind : int32_t {
    Plain = 0,    // the common panel
    Dwelling = 1, // a dwelling's: the barn, the heroes' huts
    Mine = 2,     // the mine's
};

class cSubjectObject : public cObject, public Game::IPersonOperationSubject {
public:
    // The name of the child that marks the subject while the player points at it.
    static constexpr const char* kFocusMarkerChild = "focusMarker";

    cSubjectObject();           // clickable; the record reports its steps to this subject
    ~cSubjectObject() override; // the effects and the record's worker list
    cSubjectObject(const cSubjectObject&) = delete;
    cSubjectObject& operator=(const cSubjectObject&) = delete;

    // ---- Overrides of Map::cObject ------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override;
    // The object's keys, then workerType, the operation table, personVisibleState, name (its
    // text from the default section of "data/translation.ini"), deleteOnGamePlayFinished and
    // cursor; then the refusal sound.
    bool LoadFromIni(const char* file, const char* section) override;
    // Busy while the record works; Impossible without a path or the means to pay; Ready with a
    // free worker and the record idle; else WaitingForWorkers.
    OperationStatus GetOperationStatus() override;
    const char16_t* GetDisplayName() override;
    const char* GetNameKey() override;
    int GetCursor() override; // 0 when closed
    // Both effects, the disappear fade (Remove at its end), then the object's.
    bool UpdateAnimation(int dt) override;
    // The object's update, the sounds, the record; a Finished record runs OnOperationComplete;
    // the signs.
    bool Update(int dt) override;
    // Through the disappear fade's alpha; the sign at the bound box's top-left corner; the
    // effects.
    void Draw(const sDrawContext* context) override;
    void OnLevelLoaded() override; // the worker kind id from workerType
    // The player's order: refused with GameEvent::WorkerKindMissing, GameEvent::NoPathFromBarn or
    // GameEvent::OrderUnpaid and the refusal feedback, or handed to TryStartOperation. Whether an
    // operation started.
    bool OnClick(bool byPlayer) override;
    void RequestWorkers() override;
    void CancelOperation() override;
    // GameEvent::PlayStopped, GameEvent::PersonArrived, GameEvent::PersonNoPath,
    // GameEvent::PersonSentToObject, GameEvent::QuestAddressesSubjects,
    // GameEvent::BonusFastOperationsOn and GameEvent::BonusFastOperationsOver, in this order.
    void RegisterInLists(Game::cEventRegistry* registry) override;
    // False when closed or waiting for workers (Started or Walking); else the hint child (unless
    // working) and, when operable, the focus marker are shown and the clicked flag cleared.
    bool OnMouseOver(gPoint point) override;
    // Hides the hint child (through its own fade after a refusal) and the focus marker.
    void OnMouseOut(gPoint point) override;

    // ---- Virtual operations added, in slot order ----------------------------------------------
    virtual bool WantsWorkerFromHome(); // false
    virtual InfoKind GetInfoKind();     // Plain
    virtual bool IsInfoAvailable();     // true
    virtual bool IsExchange();          // false
    // Empties the text and returns it.
    virtual char16_t* GetProgress(char16_t* text, float* fraction, bool* flag);
    virtual void SetUnreachableSign(bool on);
    virtual void SetOrdered(bool on);
    virtual bool IsOperable(); // false
    // Whether the player can pay; the base leaves the outputs alone and answers true.
    virtual bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                                  Game::cResources* third);
    virtual void GetHintKeys(const char** title, const char** spend, const char** get);
    virtual bool IsOperationAllowed(); // true
    virtual bool WaitsForAllWorkers(); // false
    // Without a workers controller false; all: workers of the kind, else free ones, at least as
    // many as required.
    virtual bool HasEnoughWorkers(bool all);
    virtual bool IsReachable(bool fromHome, bool freeOnly);
    virtual bool LacksResources(); // not GetOperationCost
    virtual const char* GetHint(); // null
    virtual const char* GetBlockedHint();
    virtual void StartEffect(int index); // placed at the subject and started
    virtual void StopEffect(int index);
    // Obstacle off, its path cells freed, removed after the 500 ms fade.
    virtual void Disappear();
    // Takes an arrival for the record (hiding the hint child); false for id -1 or a refusal.
    virtual bool OnWorkerArrived(int32_t personId);
    // Shows the hint child again while hovered and open; true.
    virtual bool OnOperationComplete();
    // The base starts nothing: Allowed while the record is idle and workers are free (or the
    // mode is not Normal, or no workers controller exists); else Refused.
    virtual StartAnswer TryStartOperation(bool byPlayer);
    virtual void RefuseFeedback();
    // Pays the kind's cost and starts the record at the scaled time; whether it started.
    virtual bool StartOperation(int kind);
    virtual void OnOperationNotAllowed(); // nothing
    // A character sent to this subject has arrived (the lazy worker); true, nothing done.
    virtual bool OnCharacterArrived();

    // ---- Game::IPersonOperationSubject --------------------------------------------------------
    void OnWorkStep(int step, int personId) override; // the record continues

    // ---- Non-virtual operations ---------------------------------------------------------------
    void ShowSign(bool yes); // restarts that sign; sign shown = yes
    void Close();            // the children hidden unless closed already; closed
    // The sign to draw now and whether as its last frame (see ChooseSign).
    struct sSignChoice {
        Core::cAnimationPlayer* sign = nullptr; // null: nothing
        bool lastFrame = false;
    };
    // The unreachable sign's last frame; a running yes sign; the yes sign's last frame while
    // shown; a running no sign; the no sign's last frame while held; nothing.
    sSignChoice ChooseSign();
    void DrawSign(gPoint point);
    // The store holds at least the kind's cost in each resource.
    bool CanAfford(int kind) const;
    // Starts a get-resource operation whose workers deliver what they gather, with these walk
    // and work actions and release mode; whether it started.
    bool StartDelivery(int walkAction, int workAction, int releaseMode);
    // Into out: the kind's cost when costUnlessClicked is set and the subject is not clicked,
    // else the shortfall per resource (never below 0). Whether the store can pay.
    bool GetMissingResources(int kind, Game::cResources* out, bool costUnlessClicked) const;
    // Record Walking with as many workers as required.
    bool IsWaitingForWorkers() const;
    // CancelOperation when the person is one of the record's workers.
    void CancelIfAssigned(int32_t personId);
    // The child named by GetHintChildName, or null.
    cObject* FindHintChild();

    // ---- Data, in order -----------------------------------------------------------------------
    Game::cOperation operation;
    Game::cOperationTable operationTable;
    int32_t workAction = kSubjectDefaultWorkAction;
    gFixedWString<100> displayName;
    gFixedString<100> nameKey;
    int32_t workerKindId = 0; // name id of workerType; 0: "Worker"
    gFixedString<100> workerType;
    int32_t requiredWorkers = 1;
    bool needsFreeWorkers = false; // a click needs the required workers free at once
    bool clicked = false;
    bool closed = false; // no clicks, hover or cursor
    Core::cAnimationPlayer yesSign;
    Core::cAnimationPlayer noSign;
    Core::cAnimationPlayer unreachableSign;
    Core::cTimer noSignHold;
    bool signShown = false;
    int32_t refusalCount = 0;
    Core::cObjectSounds sounds;
    int32_t refusalSoundsPlayed = 0;
    Core::cTimer refusalSoundTimer;
    FxManager::cSimplePyro* effects[2] = {nullptr, nullptr};
    int32_t cursor = 0;
    Core::cTimer disappearTimer;
    bool deleteWhenPlayEnds = false;
    bool unreachable = false;
};

} // namespace Map
