// The flow's next screens, caught on their way from the level menu.
#include "levelMenuTestKit.h"

std::vector<std::string>& levelMenuFlowCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

extern "C" {
void __wrap__Z18StartSelectedLevelv()
{
    levelMenuFlowCalls().push_back("StartSelectedLevel");
}
void __wrap__Z12OpenMainMenuv()
{
    levelMenuFlowCalls().push_back("OpenMainMenu");
}
}
