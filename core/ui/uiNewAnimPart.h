// The part both node-animation widgets share: the animation read from the "anim" key with the
// resource folder of "animationDirectory", where it is drawn (animX, animY) and its time in
// seconds. Without an animation every call below does nothing: a track counts as absent and the
// duration as 0, so the widget keeps its timing.
#pragma once

class N_Animation;

namespace Core {

constexpr int kUINewAnimPathBytes = 100; // "anim" and "animationDirectory": 99 characters

struct sUINewAnimPart {
    sUINewAnimPart() = default;
    sUINewAnimPart(const sUINewAnimPart&) = delete;
    sUINewAnimPart& operator=(const sUINewAnimPart&) = delete;
    ~sUINewAnimPart(); // deletes the animation

    // "animationDirectory", "anim" (a longer value leaves its field empty and names the section
    // in the log); a non-empty "anim" replaces the animation by a new root loaded from it
    // (N_Animation::Load(path, none, 1, folder), then SetFlagTree(1)); then "animX", "animY".
    void Load(const char* file, const char* section);

    // ---- The animation's calls, skipped without one ------------------------------------------
    bool HasTrack(const char* name) const;
    void SelectTrack(const char* name);
    float TrackStart() const; // the selected track's start; 0 without an animation
    float TrackEnd() const;   // the selected track's end; 0 without an animation
    float Duration() const;   // N_Animation::CalcDuration; 0 without an animation
    void StopSounds();        // the whole tree's
    void Instantiate(int* state);
    void ResetInstances();
    void UpdateSounds(float from, float to);
    void Draw(float t, float x, float y, float opacity);

    N_Animation* anim = nullptr;
    char name[kUINewAnimPathBytes] = {};
    char folder[kUINewAnimPathBytes] = {};
    int animX = 0, animY = 0;
    float time = 0.0f; // seconds
};

} // namespace Core
