// Demo level 1 played through the scenario kit with the interface, for the icons over its
// objects: hovering through the model, the icons of an owner, the factory's tooltip panel and
// the textured quads of a draw on the capturing recorder.
#pragma once

#include "game/interface/cBar.h"
#include "game/interface/cHintInfo.h"
#include "game/interface/cObjectInfo.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cSubjectObject.h"
#include "game/model/cGameModel.h"
#include "game/scenario/levelScenario.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grDevice.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace hinttest {

// A textured quad drawn: its rectangle (rounded) and first vertex colour.
struct sQuad {
    int x, y, w, h;
    uint32_t colour;
    bool operator==(const sQuad&) const = default;
};

inline std::vector<sQuad> capturedQuads()
{
    std::vector<sQuad> quads;
    for (const sCapturedDraw& d : rdCapturedDraws()) {
        if (!d.textured)
            continue;
        for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
            const sCapturedVertex& a = d.vertices[i];
            const sCapturedVertex& b = d.vertices[i + 1];
            const sCapturedVertex& c = d.vertices[i + 2];
            quads.push_back({int(std::lround(std::min(a.x, b.x))), int(std::lround(std::min(a.y, c.y))),
                             int(std::lround(std::fabs(b.x - a.x))),
                             int(std::lround(std::fabs(c.y - a.y))), a.diffuse});
        }
    }
    return quads;
}

// The quads of what draw() draws inside one scene.
inline std::vector<sQuad> drawnQuads(const std::function<void()>& draw)
{
    rdCapturedDraws().clear();
    if (!grBeginScene())
        return {};
    draw();
    grEndScene();
    return capturedQuads();
}

inline bool hasQuad(const std::vector<sQuad>& quads, int x, int y, int w, int h)
{
    return std::any_of(quads.begin(), quads.end(), [&](const sQuad& q) {
        return q.x == x && q.y == y && q.w == w && q.h == h;
    });
}

class LevelOneHints : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        ASSERT_TRUE(LoadLevel(1));
        ASSERT_TRUE(StartPlay());
        UseInterface();
    }
    // The player points at the object (null: at nothing), as the view hands it to the model.
    void Hover(const char* name)
    {
        Game::cAction action;
        action.kind = name ? Game::ActionKind::HoverObject : Game::ActionKind::HoverNone;
        if (name) {
            Map::cObject* object = Find(name);
            action.objectId = object ? object->id : -1;
            action.x = object ? static_cast<int32_t>(object->x) : 0;
            action.y = object ? static_cast<int32_t>(object->y) : 0;
        }
        gGameModel->OnAction(action);
    }
    Map::cSubjectObject* Owner(const char* name) { return Get<Map::cSubjectObject>(name); }
    Icon::cObjectInfo* HintOf(const char* name)
    {
        Map::cSubjectObject* owner = Owner(name);
        return owner ? dynamic_cast<Icon::cObjectInfo*>(owner->FindHintChild()) : nullptr;
    }
    Icon::cBar* BarOf(const char* name)
    {
        Map::cSubjectObject* owner = Owner(name);
        return owner ? dynamic_cast<Icon::cBar*>(owner->FindChildByName("bar")) : nullptr;
    }
    static Icon::cHintInfo* Panel() { return gObjectFactory ? gObjectFactory->hintInfo : nullptr; }
    // The icon drawn alone with the map's plain context.
    static std::vector<sQuad> DrawIcon(Map::cObject* icon)
    {
        return drawnQuads([icon] {
            const Map::sDrawContext context;
            icon->Draw(&context);
        });
    }
};

} // namespace hinttest
