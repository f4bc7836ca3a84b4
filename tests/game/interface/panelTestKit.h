// Shared pieces of the panel tests (resource counters, bonus panel, achievement pop-ups): the
// level scenario kit with the interface on (the real demo layouts, animations and sounds), the
// root's panels by name, the mouse on the root, and a tiny level whose balance a test writes.
#pragma once

#include "game/interface/UIAchievementInterface.h"
#include "game/interface/UIBonusInterface.h"
#include "game/interface/UIBonusOnLevel.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UIResourceInterface.h"
#include "game/interface/UIResourceValue.h"
#include "game/scenario/levelScenario.h"
#include "engine/ui/uiApi.h"
#include "interfaceSoundCapture.h"

#include <string>
#include <vector>

// The sounds of that name played so far (caught at the link), in order.
inline std::vector<sInterfaceSoundCall> panelSoundsNamed(const std::string& name)
{
    std::vector<sInterfaceSoundCall> found;
    for (const sInterfaceSoundCall& call : interfaceSoundCalls())
        if (call.name == name)
            found.push_back(call);
    return found;
}

// A level of the barn alone (room for the workers) with the balance the test gives.
inline constexpr int kPanelTinyLevel = 150;

class PanelScenario : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseInterface();
        interfaceSoundCalls().clear();
    }

    Interface::UIResourceInterface* Resources()
    {
        return dynamic_cast<Interface::UIResourceInterface*>(Panel("ResourceInterface"));
    }
    Interface::UIBonusInterface* Bonuses()
    {
        return dynamic_cast<Interface::UIBonusInterface*>(Panel("BonusInterface"));
    }
    Interface::UIAchievementInterface* Achievements()
    {
        return dynamic_cast<Interface::UIAchievementInterface*>(Panel("AchievementInterface"));
    }
    static UIWnd* Panel(const char* name) { return gInterface ? gInterface->FindChild(name) : nullptr; }

    // The mouse moved to the point, pressed and released there, as the view hands it to the root.
    static void MoveMouse(int x, int y) { gInterface->OnMouseMove(0, uiMakePoint(x, y)); }
    static void ClickAt(int x, int y)
    {
        MoveMouse(x, y);
        gInterface->OnPress(1, uiMakePoint(x, y));
        gInterface->OnRelease(1, uiMakePoint(x, y));
    }

    // The tiny level with a [Bonuses] section of these lines; loaded.
    bool LoadTinyLevel(const std::string& bonuses, int mode = 0)
    {
        WriteLevelFile(kPanelTinyLevel, "map.ini", kScenarioBarnSection);
        WriteLevelFile(kPanelTinyLevel, "balance.ini",
                       "[Main]\ntLevelTime=300000\nMinuteTime=12000\n[Resources]\nWorker=1\n"
                       "[ResourcesMax]\nWorker=10\nFood=30\nOre=30\nGold=30\n[Bonuses]\n" +
                           bonuses);
        return LoadLevel(kPanelTinyLevel, mode);
    }
};
