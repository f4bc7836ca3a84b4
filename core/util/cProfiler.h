// The frame profiler: named sections timed with the performance counter (osPerfCounter), kept
// as a tree under the root section "Main" and drawn over the game on request. Sections are told
// apart by the address of their name, not by its text, so each section is named by one constant
// text. Game-loop thread only; the profiler lives from its first use to the end of the run.
#pragma once

#include "engine/base/gPoint.h"
#include "engine/base/gSmallArray.h"

#include <cstdint>

class CGraphFont;

namespace Core {

class cProfilerSection {
public:
    cProfilerSection(const char* name, cProfilerSection* parent);
    ~cProfilerSection(); // deletes the children
    cProfilerSection(const cProfilerSection&) = delete;
    cProfilerSection& operator=(const cProfilerSection&) = delete;

    // The child whose name is this very pointer; a new one (appended) when there is none.
    cProfilerSection* GetChild(const char* name);
    void Start(); // the count raised, the counter read
    void Stop();  // the run folded into the average and the maximum

    int32_t count = 0;
    double maximum = 0.0; // ms
    double average = 0.0; // ms, the running mean of every run
    int64_t start = 0;    // counter at the last entry
    const char* name;
    cProfilerSection* parent;
    gSmallArray<cProfilerSection*, 5> children; // in order of first entry
};

class cProfiler {
public:
    // The single profiler, made on first use with its root "Main" as the current section.
    static cProfiler* Get();

    // The current section's child of that name becomes current and is started; nothing once
    // the walk has left the root.
    void Begin(const char* name);
    // The current section is stopped and its parent becomes current; ending the root leaves no
    // current section, after which Begin and End do nothing.
    void End();
    // The section and its subtree at the point, which moves on (see cProfiler.cpp): per row a
    // black box 500 x 40, then the name, the average and the maximum ("%.3f" ms) and the count.
    static void Draw(cProfilerSection* section, gPoint& position, CGraphFont* font);

    cProfilerSection* current = nullptr;
    cProfilerSection* root = nullptr;

private:
    cProfiler();
};

} // namespace Core

// Core::cProfiler::Get()->End().
void profilerEnd();
