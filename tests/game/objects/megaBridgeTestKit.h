// Shared pieces of the mega bridge tests: node animations with one hidden node per track (each
// with its highlight node "<track>H"), the handrail's description, the object factory and a
// bridge loaded from a level section.
#pragma once

#include "game/objects/economyTestKit.h"

#include "core/anim/N_Animation.h"
#include "game/map/cObjectFactory.h"
#include "game/objects/obstacles/cMegaBridge.h"
#include "game/objects/obstacles/cMegaBridgeHandrail.h"
#include "tools/demodata/anm2Writer.h"

#include <string>
#include <vector>

struct sMegaTestTrack {
    const char* name;
    float seconds;
};

// The test bridge's tracks: the first rebuilding track outlasts the 1000 ms of
// GameEvent::GiantHitBridge.
inline const std::vector<sMegaTestTrack>& megaTestBridgeTracks()
{
    static const std::vector<sMegaTestTrack> tracks = {
        {"State_Initial", 1.0f},
        {"State_Destruction", 0.5f},
        {"State_Destructed", 1.0f},
        {"State_Construction1", 1.5f},
        {"State_Construction1_Idle", 1.0f},
        {"State_Construction2", 0.5f},
        {"State_Construction2_Idle", 1.0f},
        {"State_Construction3", 0.75f},
    };
    return tracks;
}

inline const std::vector<sMegaTestTrack>& megaTestRailTracks()
{
    static const std::vector<sMegaTestTrack> tracks = {
        {"State_Initial_VeryTop", 1.0f},
        {"State_Destruction_VeryTop", 0.5f},
        {"State_Construction2_VeryTop", 1.0f},
        {"State_Construction3", 0.75f},
    };
    return tracks;
}

// A node as the maker writes a drawn one (scales 1, opacity 1, white) whose channel 1 runs to
// the seconds; with a sprite, width x 10.
inline sAnm2Node megaTestNode(const std::string& name, float seconds,
                              const std::string& sprite = "", float width = 0.0f)
{
    sAnm2Node node;
    node.name = name;
    sAnm2Key start;
    sAnm2Key end;
    end.time = seconds;
    node.keys[0] = {start, end};
    sAnm2Key one;
    one.value = 1.0f;
    node.keys[4] = {one};
    node.keys[7] = {one};
    node.keys[12] = {one};
    sAnm2Key white;
    white.colour[0] = white.colour[1] = white.colour[2] = 255;
    node.keys[8] = {white};
    if (!sprite.empty()) {
        node.sprite = sprite;
        sAnm2Key size;
        size.value = width;
        node.keys[2] = {size};
        size.value = 10.0f;
        node.keys[3] = {size};
    }
    return node;
}

// A root with one hidden node per track, each with its highlight node when asked. Drawn: the
// tracks are "track.png" 100 wide, the highlight nodes "glow.png" 30 wide.
inline std::string megaTestAnimation(const std::vector<sMegaTestTrack>& tracks, bool highlights,
                                     bool drawn)
{
    sAnm2Node root = megaTestNode("root", 0.0f);
    for (const sMegaTestTrack& track : tracks) {
        sAnm2Node node = megaTestNode(track.name, track.seconds, drawn ? "track.png" : "", 100.0f);
        node.hidden = true;
        if (highlights)
            node.children.push_back(
                megaTestNode(std::string(track.name) + "H", 0.0f, drawn ? "glow.png" : "", 30.0f));
        root.children.push_back(node);
    }
    return anm2EncodeNode(root);
}

// The names of the animation's visible track nodes (the root's children), in order.
inline std::vector<std::string> megaVisibleTracks(const N_Animation* anim)
{
    std::vector<std::string> names;
    if (!anim)
        return names;
    for (int i = 0; i < anim->m_children.Count(); ++i)
        if (anim->m_children[i]->m_visible)
            names.push_back(anim->m_children[i]->m_name ? anim->m_children[i]->m_name : "");
    return names;
}

class MegaBridgeTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        WriteAnimations(false);
        WriteHandrailDescription("rail.anm2");
        gObjectFactory = new cObjectFactory();
        gObjectFactory->nextId = 100; // above the barn's and the workers' ids
    }
    void TearDown() override
    {
        cMap::Destroy();
        delete gObjectFactory;
        gObjectFactory = nullptr;
        EconomyTest::TearDown();
    }
    void WriteAnimations(bool drawn)
    {
        work.Write("data/bridge/bridge.anm2",
                   megaTestAnimation(megaTestBridgeTracks(), true, drawn));
        work.Write("data/bridge/rail.anm2", megaTestAnimation(megaTestRailTracks(), false, drawn));
    }
    void WriteHandrailDescription(const std::string& newAnim)
    {
        work.Write("data/maps/tiles/megabridge/handrail.ini",
                   "\xEF\xBB\xBF[Handrail]\nanimationDirectory=data/bridge/\nnewAnim=" + newAnim +
                       "\n");
        iniFreeAll();
    }
    static std::string BridgeKeys(const std::string& newAnim = "bridge.anm2",
                                  const std::string& directory = "data/bridge/")
    {
        return "x=510\ny=390\nlayer=10\nisObstacle=1\nobstacleXS=45\nobstacleYS=35\nboundXS=60\n"
               "boundYS=40\nsupportX=-80\nsupport1X=-70\nsupport1Y=10\nsupport2X=70\n"
               "support2Y=12\nPerson_Repair_Time=1400\nPerson_Repair_Time_Food=5\n"
               "Person_Uprade_Time=2100\nPerson_Uprade_Time_Ore=5\nPerson_Uprade2_Time=700\n"
               "Person_Uprade2_Time_Gold=5\nanimationDirectory=" +
               directory + "\nnewAnim=" + newAnim + "\n";
    }
    // A bridge of the section "Mega<id>" with its handrail, both told the level loaded.
    Map::cMegaBridge* Bridge(int id = 3, const std::string& keys = BridgeKeys())
    {
        auto* bridge = Load<Map::cMegaBridge>("Mega" + std::to_string(id), "megabridge",
                                              "megabridge", keys, id);
        if (Map::cMegaBridgeHandrail* rail = bridge->GetHandrail())
            rail->OnLevelLoaded();
        return bridge;
    }
    bool Blocked() const
    {
        return (gPathFinder->Record(cPathFinder::ColumnOf(510), cPathFinder::RowOf(390), 0)
                    .walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
};
