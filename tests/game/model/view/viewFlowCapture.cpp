// The flow's level steps as the view asks for them: noted by name, in call order.
#include "viewTestKit.h"

std::vector<std::string>& viewFlowCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

extern "C" {
void __wrap__Z10LeaveLevelv()
{
    viewFlowCalls().push_back("LeaveLevel");
    gameOnLevelExit(); // the exit hook, as the flow's leave runs it first
}
void __wrap__Z10StartLevelv()
{
    viewFlowCalls().push_back("StartLevel");
}
void __wrap__Z16OpenLevelLoadingv()
{
    viewFlowCalls().push_back("OpenLevelLoading");
}
void __wrap__Z13OpenLevelMenuv()
{
    viewFlowCalls().push_back("OpenLevelMenu");
}
void __wrap__Z10OnLevelWoni(int level)
{
    viewFlowCalls().push_back("OnLevelWon " + std::to_string(level));
}
void __wrap__Z14PlayLevelMusicv()
{
    viewFlowCalls().push_back("PlayLevelMusic");
}
}
