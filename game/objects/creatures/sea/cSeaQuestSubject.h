// Map::cSeaQuestSubject: what the sea's quest objects (the mermaid jail, the mermaid of level 8,
// the stranded whale and its nets) share. Each is freed by one repair (OperationKind::Repair) that
// one worker of the section's workerType carries out, ordered by the player's click when the
// class's precondition holds. The level key flipX mirrors the object; the child script is the
// obstacles' icon script. Game-loop thread only.
#pragma once

#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr const char* kSeaQuestChildScript = "data/obstacles/icons.ini";
constexpr const char* kSeaQuestSoundsFile = "data/obstacles/sounds.ini";
constexpr int32_t kSeaQuestOpenDelayMs = 580; // from the worker's arrival to the opening

class cSeaQuestSubject : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    bool Load(Core::cBinaryStream& stream) override; // the object's fields, then the flip
    bool LoadFromIni(const char* file, const char* section) override; // the subject's, flipX
    void Save(Core::cBinaryStream& stream) override;
    void SaveToIni(const char* file) override; // the object's keys, flipX and childScript
    void GetChildScriptIni(char* out, int size) override;
    void OnLevelLoaded() override; // the object's, then the worker kind id from workerType
    // The subject's status; Ready becomes Impossible when the operation is not allowed.
    OperationStatus GetOperationStatus() override;
    bool IsOperable() override; // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // the repair's
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // null
    // The player's order while OrderAllowed: the repair with walk, work and release 2, 9, 2
    // (Started), or Refused when the store cannot pay; otherwise the subject's answer.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Added --------------------------------------------------------------------------------
    virtual bool OrderAllowed() const { return true; }
    // Slot 1 played once and held, mirrored by the flip, never reversed; the timer restarts
    // with its length.
    void PlayOpening(Core::cTimer& timer);
    // Posts the event with the name, type and sub-type ids, the point and param0 = value.
    void PostStep(int type, int32_t value) const;
    // The subject's drawing with the alpha left by the fade (none once the fade has ended).
    void DrawFaded(const sDrawContext* context, const Core::cTimer& fade);
};

} // namespace Map
