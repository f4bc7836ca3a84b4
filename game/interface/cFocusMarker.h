// Icon::cFocusMarker (type icon, sub-type focusMarker): the marker a subject object shows over
// itself while the player points at it (child "focusMarker"). It draws the animation slot named
// by the number of its owner's operation status (Map::OperationStatus: Ready 0,
// WaitingForWorkers 1, Impossible 3; Busy 4 and above nothing), gently pulsing. Starts hidden
// and not clickable.
#pragma once

#include "core/util/cTimedValue.h"
#include "game/map/cObject.h"

namespace Icon {

constexpr int kFocusPulseMs = 1000;
constexpr float kFocusPulseAmplitude = 0.1f;
constexpr int kFocusNoStatus = 4; // the status index that draws nothing

class cFocusMarker : public Map::cObject {
public:
    cFocusMarker(); // hidden, not clickable, status 4

    // The base keys, then isSmall, scale (0 reads as 1), isGreen (status 0) and isSaveble.
    bool LoadFromIni(const char* file, const char* section) override;
    bool Load(Core::cBinaryStream& stream) override; // the four values as Save writes them
    void Save(Core::cBinaryStream& stream) override;
    void SaveToIni(const char* file) override; // the four keys in the section of its name
    cObject* Clone() override;                 // small flag and scale kept, status 4
    void SetHidden(bool hidden) override;
    bool UpdateAnimation(int dt) override; // the base step, then the pulse
    // The base's timers; while shown the owner's operation status becomes the status index.
    bool Update(int dt) override;
    // The status slot at the screen point, alpha 255, scale = scale - sin(pulse) x 0.1.
    void Draw(const Map::sDrawContext* context) override;
    void OnLevelLoaded() override; // the base step, then the pulse starts (0 to pi, 1000 ms)
    bool OnClick(bool byPlayer) override; // false

    // The drawn scale now.
    float PulsedScale() const;

    bool small = false;
    bool green = false;
    bool saveable = false;
    int32_t status = kFocusNoStatus;
    float scale = 1.0f;
    Core::cTimedValue pulse;
};

} // namespace Icon
