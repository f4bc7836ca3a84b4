// Flow steps asked for from window handlers, run once the handlers have returned.
#include "game/model/appFlow.h"

#include <deque>

namespace {

// The argument matters only to OnLevelWon; the other steps ignore it.
struct sFlowStepRequest {
    FlowStep step;
    int argument;
};

// A count rather than a flag, because handler scopes can nest; steps wait until the outermost one
// has ended.
int g_handlerDepth = 0;
std::deque<sFlowStepRequest> g_flowSteps;

void flowRunStep(const sFlowStepRequest& request)
{
    switch (request.step) {
    case FlowStep::LeaveLevel:
        LeaveLevel();
        break;
    case FlowStep::OnLevelWon:
        OnLevelWon(request.argument);
        break;
    case FlowStep::StartLevel:
        StartLevel();
        break;
    case FlowStep::OpenLevelLoading:
        OpenLevelLoading();
        break;
    case FlowStep::OpenLevelMenu:
        OpenLevelMenu();
        break;
    }
}

} // namespace

cFlowHandlerScope::cFlowHandlerScope()
{
    ++g_handlerDepth;
}

cFlowHandlerScope::~cFlowHandlerScope()
{
    --g_handlerDepth;
}

bool appFlowInHandlers()
{
    return g_handlerDepth > 0;
}

bool appDeferFlowStep(FlowStep step, int argument)
{
    // False means nothing was queued, and the caller has to run the step itself.
    if (g_handlerDepth <= 0)
        return false;
    g_flowSteps.push_back({step, argument});
    return true;
}

void appRunDeferredFlowSteps()
{
    // Both conditions are tested anew after each step, since a step may queue others; those run in
    // this same call, in the order asked.
    while (g_handlerDepth <= 0 && !g_flowSteps.empty()) {
        // Copied and removed before it runs, so the request stays valid and a nested call cannot
        // run it twice.
        const sFlowStepRequest request = g_flowSteps.front();
        g_flowSteps.pop_front();
        flowRunStep(request);
    }
}

int appDeferredFlowStepCount()
{
    return static_cast<int>(g_flowSteps.size());
}

// Returns a copy in running order, without the arguments; the queue stays unchanged.
std::vector<FlowStep> appDeferredFlowSteps()
{
    std::vector<FlowStep> steps;
    for (const sFlowStepRequest& request : g_flowSteps)
        steps.push_back(request.step);
    return steps;
}

void appDropDeferredFlowSteps()
{
    g_flowSteps.clear();
}
