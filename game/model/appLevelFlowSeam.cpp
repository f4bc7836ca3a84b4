// Placeholder bodies of the flow's level steps (appLevelFlow.h) until the application flow
// provides them: each only logs that it was asked for. Delete this file when the flow lands.
#include "game/model/appLevelFlow.h"

#include "engine/base/logMessage.h"

void LeaveLevel()
{
    logMessage(1, "[Flow] LeaveLevel: no flow yet\n");
}

void StartLevel()
{
    logMessage(1, "[Flow] StartLevel: no flow yet\n");
}

void OpenLevelLoading()
{
    logMessage(1, "[Flow] OpenLevelLoading: no flow yet\n");
}

void OpenLevelMenu()
{
    logMessage(1, "[Flow] OpenLevelMenu: no flow yet\n");
}

void OnLevelWon(int level)
{
    logMessage(1, "[Flow] OnLevelWon %d: no flow yet\n", level);
}

void PlayLevelMusic()
{
    logMessage(1, "[Flow] PlayLevelMusic: no flow yet\n");
}
