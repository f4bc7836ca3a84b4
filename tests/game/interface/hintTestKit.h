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
#include "game/model/cWorkersController.h"
#include "game/rules/cResourceStore.h"
#include "game/scenario/levelScenario.h"
#include "engine/graphics/CBaseSprite.h"
#include "game/fx/fxQuadCapture.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace hinttest {

using sQuad = gamefxtest::sDrawnQuad;

// The textured quads of what draw() draws inside one scene of the capturing device.
inline std::vector<sQuad> drawnQuads(const std::function<void()>& draw)
{
    return gamefxtest::QuadCapture().Frame(draw);
}

// The quad covers the rectangle.
inline bool isQuad(const sQuad& q, int x, int y, int w, int h)
{
    return q.left == x && q.top == y && q.width == w && q.height == h;
}

inline bool hasQuad(const std::vector<sQuad>& quads, int x, int y, int w, int h)
{
    return std::any_of(quads.begin(), quads.end(),
                       [&](const sQuad& q) { return isQuad(q, x, y, w, h); });
}

class LevelOneHints : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        ASSERT_TRUE(LoadLevel(1));
        ASSERT_TRUE(StartPlay());
        // Level 1 opens with Ragnar's scene, during which hovers and clicks are not taken.
        ASSERT_TRUE(PassOpeningScene("Ragnar1"));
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
    // The broken road repaired (its Food given), so that the Workers reach the far side.
    void OpenTheRoad()
    {
        gResourceStore->amounts[ResourceKind::Food] = 5;
        ASSERT_TRUE(Click("RoadCrack1"));
        ASSERT_TRUE(RunUntil(
            [this] { return gWorkersController->CanReach(Find("FoodGen1")->id, true, 0, false); },
            30000, "the road repaired"));
    }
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
