// The frame profiler.
#include "core/util/cProfiler.h"

#include "engine/fonts/font.h"
#include "engine/graphics/grDraw.h"
#include "platform/os/osClock.h"

#include <cstdio>

namespace Core {

namespace {

// Measures nested stretches of code and draws their figures as rows of text. Begin steps from the
// current section down to a child of the given name, made on first use, and starts it; End stops
// it and steps back to its parent. The calls must therefore pair up and nest. Sections stay in the
// tree after they end, gathering count, average and maximum over the run, and Draw walks that tree
// from the section it is given.
constexpr int kProfilerRow = 40;
constexpr int kProfilerRowWidth = 500;
constexpr uint32_t kProfilerBack = 0xFF000000u;

float gMsPerTick = 0.0f; // 1000 / the counter's frequency, read when the profiler is made

} // namespace

cProfilerSection::cProfilerSection(const char* sectionName, cProfilerSection* sectionParent)
    : name(sectionName), parent(sectionParent)
{
}

// Deletes the whole subtree, since each child does the same for its own children.
cProfilerSection::~cProfilerSection()
{
    for (int i = 0; i < children.Count(); ++i)
        delete children.At(static_cast<unsigned>(i));
}

cProfilerSection* cProfilerSection::GetChild(const char* childName)
{
    for (int i = 0; i < children.Count(); ++i)
        if (children.At(static_cast<unsigned>(i))->name == childName)
            return children.At(static_cast<unsigned>(i));
    auto* child = new cProfilerSection(childName, this);
    children.PushBack(child);
    return child;
}

void cProfilerSection::Start()
{
    // Counted at the start, so Stop already divides by a count that includes this run.
    ++count;
    start = static_cast<int64_t>(osPerfCounter());
}

void cProfilerSection::Stop()
{
    const double elapsed =
        static_cast<double>(static_cast<int64_t>(osPerfCounter()) - start) * gMsPerTick;
    // A running mean that needs no stored sum: runs of 2, 4 and 6 ms give 2, then 3, then 4.
    if (count > 0)
        average += (elapsed - average) / count;
    if (elapsed > maximum)
        maximum = elapsed;
}

cProfiler::cProfiler()
{
    // Stop scales by this, so it is set before any section can be timed. A frequency of 10000000
    // gives 0.0001 ms per tick.
    gMsPerTick = 1000.0f / static_cast<float>(osPerfFrequency());
    root = new cProfilerSection("Main", nullptr);
    current = root;
}

cProfiler* cProfiler::Get()
{
    static cProfiler* profiler = new cProfiler(); // lives to the end of the run
    return profiler;
}

void cProfiler::Begin(const char* name)
{
    if (!current)
        return;
    current = current->GetChild(name);
    current->Start();
}

void cProfiler::End()
{
    if (!current)
        return;
    current->Stop();
    // The root has no parent: an End without its Begin there leaves current null, and from then on
    // Begin and End do nothing.
    current = current->parent;
}

// The point is shared by the whole walk and never moves back: every row stands 40 pixels
// further right than the one before it, and a child's row is followed by an empty row.
void cProfiler::Draw(cProfilerSection* section, gPoint& position, CGraphFont* font)
{
    if (!section)
        return;
    // Copied because position moves on before the children are drawn.
    const int x = position.x, y = position.y;
    grFillRect(x, y, x + kProfilerRowWidth, y + kProfilerRow, kProfilerBack);
    char text[32];
    const float textY = static_cast<float>(y + 10);
    fontDrawTextPlainUtf8(font, static_cast<float>(x + 10), textY, section->name, -1, 0, 0);
    std::snprintf(text, sizeof(text), "%.3f", section->average);
    fontDrawTextPlainUtf8(font, static_cast<float>(x + 100), textY, text, -1, 0, 0);
    std::snprintf(text, sizeof(text), "%.3f", section->maximum);
    fontDrawTextPlainUtf8(font, static_cast<float>(x + 200), textY, text, -1, 0, 0);
    std::snprintf(text, sizeof(text), "%d", section->count);
    fontDrawTextPlainUtf8(font, static_cast<float>(x + 300), textY, text, -1, 0, 0);
    position.x += kProfilerRow;
    position.y += kProfilerRow;
    for (int i = 0; i < section->children.Count(); ++i) {
        Draw(section->children.At(static_cast<unsigned>(i)), position, font);
        // From (0, 0), a root with two childless children draws them at (40, 40) and (80, 120).
        position.y += kProfilerRow;
    }
}

} // namespace Core

// Closes whichever section was begun last; no name is compared.
void profilerEnd()
{
    Core::cProfiler::Get()->End();
}
