// The application flow's first steps.
#include "game/model/appFlow.h"

#include "core/ui/UILogo.h"
#include "core/ui/uiScreenSwitch.h"
#include "engine/sound/sndApi.h"
#include "game/model/demoLayout.h"
#include "game/model/demoStartup.h"

namespace {

constexpr const char* kLogoSounds = "data/snd/logoSounds.ini";

} // namespace

void AppStart()
{
    sndInit();
    sndLoadScript(kLogoSounds);
    uiSwitchScreen(UILogo::Create(0), false);
}

void OpenApplicationLoading()
{
    sndUnloadScript(kLogoSounds);
    demoStartupStages();                       // stand-in for the application-loading screen
    uiSwitchScreen(demoLayoutCreate(), false); // transitional: the demo until the menus exist
}
