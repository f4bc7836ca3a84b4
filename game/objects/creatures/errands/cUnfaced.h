// Map::cUnfaced (level type "unfaced"): a figure that counts three kinds of deeds announced by
// other objects: masks picked (GameEvent::MaskBroken), hydras taken (206) and fire torches put out
// (211). A complete kind casts its spell and is reported (222; the hydras with 207 before it, the
// torches with 208 after it); every further event of a complete kind completes it again. The
// player gives it no orders: a click starts nothing, hovering shows its hints.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Animation slots of the unfaced.
enum : int {
    UNFACED_SLOT_WAITING = 0,
    UNFACED_SLOT_SPELL = 1,
    UNFACED_SLOT_AFTER = 2,
};

constexpr int32_t kUnfacedMasksNeeded = 1; // the count starts at 1: every mask completes it
constexpr int32_t kUnfacedHydrasNeeded = 3;
constexpr int32_t kUnfacedTorchesNeeded = 4;

class cUnfaced : public cSubjectObject {
public:
    cUnfaced();

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // + the sounds, slot 0
    void OnLevelLoaded() override;                                    // the subject's, slot 0
    void RegisterInLists(Game::cEventRegistry* registry) override;    // + 200, 206 and 211
    void OnEvent(const Game::cEvent& event) override; // the subject's, then the deeds
    bool Update(int dt) override;                     // the spell's end, the subject's
    bool OnClick(bool byPlayer) override;             // the plain object's: nothing
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    bool IsOperable() override;                           // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // the repair's (OperationKind::Repair)
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // none

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t masks = 1;
    int32_t hydras = 0;
    int32_t torches = 0;
    Core::cTimer spellTimer;

private:
    void CastSpell();
};

} // namespace Map
