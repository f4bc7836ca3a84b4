// One frame of the object hint: Icon::cObjectInfo::Draw of the road's hint icon on demo level 1
// (FillHint from the road's answers, then the tooltip panel's layout and drawing) inside a scene
// of the recorder device. Aim: 20 us or less per frame.
#include "engine/graphics/grDevice.h"
#include "game/interface/cObjectInfo.h"
#include "game/map/cMap.h"
#include "game/map/cSubjectObject.h"
#include "game/model/cGameModel.h"
#include "tools/bench/benchDemoFolder.h"
#include "tools/bench/benchLevel.h"

#include <benchmark/benchmark.h>

namespace {

void TooltipDraw(benchmark::State& state)
{
    cBenchLevelFolder level;
    auto* road = level.Open(1) ? dynamic_cast<Map::cSubjectObject*>(gMap->FindByName("RoadCrack1"))
                               : nullptr;
    auto* hint = road ? dynamic_cast<Icon::cObjectInfo*>(road->FindHintChild()) : nullptr;
    if (!hint || !hint->panel) {
        state.SkipWithError("no level 1 road with its hint icon");
        level.Close();
        return;
    }
    hint->SetHidden(false);
    hint->Update(1000); // past the show delay
    const Map::sDrawContext context;
    for (auto _ : state) {
        grBeginScene();
        hint->Draw(&context);
        grEndScene();
    }
    state.counters["panelHeight"] = hint->panel->m_ys;
    level.Close();
}
BENCHMARK(TooltipDraw)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
