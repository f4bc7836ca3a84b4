// Drawing pieces of the heart classes: the subject drawn with its own opacity and scale (the
// map's view record untouched), a slot drawn at the object's screen point, the fades' opacities
// and the debug marks of target points. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"

#include <cstdint>

namespace Map {
class cObject;
class cSubjectObject;
struct sDrawContext;
} // namespace Map

// A fade run: the period, the keep-end flag (a finished fade stays faded), started from 0.
void heartRunFade(Core::cTimer& timer, int32_t period);
// (1 - t) x 255 taken to the nearest integer (or truncated), t the timer's progress.
int32_t heartFadeOutAlpha(const Core::cTimer& timer, bool truncated = false);
// nearest(t x 255).
int32_t heartFadeInAlpha(const Core::cTimer& timer);
// The subject's drawing on a copy of the view record with this opacity and the view's scales
// times scale.
void heartDrawSubject(Map::cSubjectObject& subject, const Map::sDrawContext& context, int32_t alpha,
                      float scale = 1.0f);
// The slot's player at the object's screen point plus the slot's offset.
void heartDrawSlot(Map::cObject& object, const Map::sDrawContext& context, int slot);
// 8-pixel squares at the map points (lines between them when joined), from the object's point;
// only while the object's bound drawing is on.
void heartDrawTargets(const Map::cObject& object, const Map::sDrawContext& context,
                      const gPoint* points, int count, bool joined);
