// A sprite that shows a render target's texture: one frame of one piece covering the whole
// texture. It holds one reference to its target and is never reloaded from files.
#pragma once

#include "engine/graphics/CBaseSprite.h"

class CRenderTarget;

class CRenderTargetSprite : public CBaseSprite {
public:
    explicit CRenderTargetSprite(CRenderTarget* target); // one reference; loads at once
    ~CRenderTargetSprite() override;                     // gives the reference back

    // The piece's page becomes the target's current texture; sizes follow it.
    void Load(int quality) override;
    bool IsReloadable() override { return false; }
    CRenderTarget* GetTarget() const { return m_target; }

private:
    CRenderTarget* m_target;
};

// A sprite over the target, added to the sprite table without a name.
CRenderTargetSprite* grCreateRenderTargetSprite(CRenderTarget* target);
