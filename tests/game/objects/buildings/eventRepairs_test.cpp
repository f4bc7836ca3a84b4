// Every building of the demo campaign that an event (not a Worker) completes stands completed
// from then on: each building section of the campaign's levels, loaded in the state its level
// starts it in and in each state that waits for a Worker (a site, a ruin), hears every event it
// listens to, once with nothing filled in and once about itself; whenever it reports itself
// repaired or built (GameEvent::ObjectCompleted, GameEvent::BuildingBuilt), it must stand built,
// drawn with its built picture (slot 0) and described with no "Not built" or "Broken".
#include "game/objects/buildingTestKit.h"

#include "game/map/campaignDataKit.h"
#include "game/rules/cEventRegistry.h"

#include <set>
#include <sstream>
#include <tuple>

namespace {

namespace BS = Map::BuildingState;

// One building section of the campaign: what makes its class and what its class reads.
struct sCampaignBuilding {
    std::string where; // "level:section"
    std::string type, subType;
    std::map<std::string, std::string> keys;
};

std::vector<sCampaignBuilding> campaignBuildings(cObjectFactory& factory)
{
    std::vector<sCampaignBuilding> found;
    for (int level : campaignData::campaignLevels()) {
        for (const auto& [section, keys] : campaignData::readIni(campaignData::levelMap(level))) {
            if (!keys.count("type"))
                continue;
            const std::string subType = keys.count("subtype") ? keys.at("subtype") : "";
            Map::cObject* made = factory.Create(keys.at("type").c_str(), subType.c_str());
            const bool building = dynamic_cast<Map::cBuilding*>(made) != nullptr;
            Map::mapDeleteObject(made);
            if (building)
                found.push_back(
                    {std::to_string(level) + ":" + section, keys.at("type"), subType, keys});
        }
    }
    return found;
}

class EventRepairs : public BuildingTest {
protected:
    // The section's building of its class in the state, at (400, 400), joined to the level with
    // the children the building looks for (BuildingTest::Load, without the level's icons file).
    Map::cBuilding* LoadAs(const sCampaignBuilding& b, int state, int id)
    {
        std::string lines = "[Hut]\n";
        for (const auto& [key, value] : b.keys)
            if (key != "x" && key != "y" && key != "state" && key != "childscript")
                lines += key + "=" + value + "\n";
        lines += "x=400\ny=400\nstate=" + std::to_string(state) + "\n";
        work.Write("data/maps/9/map.ini", lines);
        iniFreeAll();
        auto* building =
            dynamic_cast<Map::cBuilding*>(factory.Create(b.type.c_str(), b.subType.c_str()));
        if (!building)
            return nullptr;
        building->id = id;
        building->SetName("Hut");
        EXPECT_TRUE(building->LoadFromIni("data/maps/9/map.ini", "Hut"));
        gMap->AddObject(building);
        int childId = id + 1;
        for (const char* icon : {"waitworkericon", "brokenicon", "upgradeicon"})
            AddChild(new Map::cIcon(), building, childId++, icon);
        for (const char* plain : {"UpgradeTrumpets", "focusMarker", "upgradeLevel", "hint"})
            AddChild(new Map::cObject(), building, childId++, plain)->SetHidden(true);
        building->RegisterInLists(&registry);
        building->OnLevelLoaded();
        return building;
    }
    // Whether the building has reported itself repaired or built since the mark.
    bool ReportedDone(const Map::cBuilding& building, size_t mark) const
    {
        for (size_t i = mark; i < recorder.events.size(); ++i) {
            const Game::cEvent& e = recorder.events[i];
            if ((e.type == GameEvent::ObjectCompleted || e.type == GameEvent::BuildingBuilt) &&
                e.objectId == building.id)
                return true;
        }
        return false;
    }
};

TEST_F(EventRepairs, ABuildingAnEventCompletesStandsCompleted)
{
    const std::vector<sCampaignBuilding> buildings = campaignBuildings(factory);
    ASSERT_FALSE(buildings.empty());
    std::set<std::tuple<std::string, std::string, std::string, int>> tried;
    int heard = 0;
    int id = 100;
    for (const sCampaignBuilding& b : buildings) {
        const int own = b.keys.count("state") ? std::atoi(b.keys.at("state").c_str()) : 0;
        for (const int state : {own, int(BS::NotBuilt), int(BS::Broken)}) {
            const std::string hunter = b.keys.count("hunter") ? b.keys.at("hunter") : "";
            if (!tried.insert({b.type, b.subType, hunter, state}).second)
                continue;
            // The events the building listens to, from the registry's lists.
            gMap->DeleteAll();
            Map::cBuilding* first = LoadAs(b, state, id);
            ASSERT_NE(first, nullptr) << b.where;
            std::vector<int> types;
            for (int type = 0; type < GameEvent::Count; ++type) {
                const gArray<Game::cObserver*>* list = registry.List(type);
                for (int i = 0; list && i < list->Count(); ++i)
                    if ((*list)[i] == first) {
                        types.push_back(type);
                        break;
                    }
            }
            for (const int type : types) {
                for (const bool aboutIt : {false, true}) {
                    gMap->DeleteAll();
                    Map::cBuilding* building = LoadAs(b, state, id);
                    ++heard;
                    const size_t mark = Mark();
                    gamePostEvent(type, [&](Game::cEvent& e) {
                        if (!aboutIt)
                            return;
                        e.objectId = e.objectId2 = building->id;
                        e.nameId = building->nameId;
                        e.typeId = building->typeId;
                        e.subTypeId = building->subTypeId;
                    });
                    if (!ReportedDone(*building, mark))
                        continue;
                    std::ostringstream what;
                    what << "[" << b.where << "] in state " << state << ", event " << type
                         << (aboutIt ? " about it" : "");
                    EXPECT_EQ(building->state, BS::Built) << what.str();
                    EXPECT_EQ(building->currentAnim, 0) << what.str() << ": not drawn built";
                    EXPECT_STREQ(building->GetHint(), "") << what.str();
                }
            }
        }
    }
    EXPECT_GT(heard, 0) << "no building listens to any event";
}

} // namespace
