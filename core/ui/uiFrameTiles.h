// Helpers shared by the frame widgets (UIFrame, UIFrameExt, UIFrameV): their picture keys,
// their draw state and the pieces they draw.
#pragma once

#include "engine/graphics/sRenderState.h"

class CBaseSprite;
class UIWnd;

namespace Core {

// grLoadSpriteResource of the key's value; null for an empty or missing name.
CBaseSprite* uiFrameLoadSprite(const char* file, const char* section, const char* key);
// Loads each key into its slot, releasing what the slot held.
void uiFrameLoadSprites(const char* file, const char* section, const char* const keys[],
                        CBaseSprite* slots[], int count);
void uiFrameReleaseSprites(CBaseSprite* slots[], int count); // and empties the slots
bool uiFrameHasAll(CBaseSprite* const slots[], int count);

// Texture colour; alpha from the texture while the window is opaque, else modulated by it.
sRenderState uiFrameDrawState(const UIWnd& window);

// Draws pieces in the window colour at time 0.
class cFramePainter {
public:
    explicit cFramePainter(const UIWnd& window);
    // The whole sprite into (x, y, w, h); negative sizes mirror.
    void Whole(int x, int y, int w, int h, CBaseSprite* sprite) const;
    // The source (0, 0, sw, sh) into (x, y, w, h).
    void Cut(int x, int y, int w, int h, CBaseSprite* sprite, int sw, int sh) const;
    void At(int x, int y, CBaseSprite* sprite) const; // the whole sprite 1:1

private:
    sRenderState m_state;
    uint32_t m_color;
};

} // namespace Core
