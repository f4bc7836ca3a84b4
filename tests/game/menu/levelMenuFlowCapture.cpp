// The flow's next screens, caught on their way from the level menu.
#include "levelMenuTestKit.h"

#include <string>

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
void __wrap__Z12OpenMainMenui(int highScores)
{
    levelMenuFlowCalls().push_back("OpenMainMenu(" + std::to_string(highScores) + ")");
}
}
