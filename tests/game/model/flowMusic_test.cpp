// The level music: the water levels' two tracks in turn, the ordinary levels' groups of three of
// the six tracks (each group played in order and repeated, the next level's group the other
// three), all from the silent random stream; and F8, the next track.
#include "flowTestKit.h"

#include "core/util/Random.h"
#include "game/model/cProfile.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class FlowMusic : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        ASSERT_TRUE(Launch(""));
        // Emptied again after the launch, so that the counts in the tests start from their own
        // first request.
        flowMusicRequests().clear();
        flowFadeTimes().clear();
    }
    void AtLevel(int level) { gPlayerList.GetProfile()->SetCurrentLevel(level, false); }
    // The track that played last ended: its end callback runs.
    void TrackEnds()
    {
        ASSERT_FALSE(flowMusicRequests().empty());
        // A copy, not a reference: the callback starts the next track, which appends to this same
        // vector and may move its elements while the callback is still running.
        const sMusicRequest last = flowMusicRequests().back();
        ASSERT_NE(last.callback, nullptr) << last.name;
        last.callback(nullptr);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const sMusicRequest& request : flowMusicRequests())
            names.push_back(request.name);
        return names;
    }
    // Playlist numbers count from 0 and track names from 1: number 0 is "music1", number 5 is
    // "music6".
    static std::string Track(int number) { return "music" + std::to_string(number + 1); }
};

TEST_F(FlowMusic, WaterLevelsPlayTheirTwoTracksInTurn)
{
    for (int level : {5, 6, 7, 8, 9, 30, 31, 33, 35, 36}) {
        // The reset puts the turn back to the first water track, so the expected list is the same
        // for each level. PlayLevelMusic makes the first request and the three ended tracks the
        // other three.
        appResetMusicPlaylist();
        flowMusicRequests().clear();
        AtLevel(level);
        PlayLevelMusic();
        TrackEnds();
        TrackEnds();
        TrackEnds();
        EXPECT_EQ(Names(), (std::vector<std::string>{"musicwater1", "musicwater2", "musicwater1",
                                                     "musicwater2"}))
            << level;
        for (const sMusicRequest& request : flowMusicRequests()) {
            EXPECT_EQ(request.flags, 0x23);
            EXPECT_EQ(request.loop, 0);
        }
    }
    PlayLevelMusic(); // the counter is never reset
    // Four tracks have played since the last reset, so the fifth request falls on the first track
    // again.
    EXPECT_EQ(flowMusicRequests().back().name, "musicwater1");
}

TEST_F(FlowMusic, AnOrdinaryLevelPlaysItsGroupInOrderAndRepeatsIt)
{
    AtLevel(2);
    const uint32_t gameState = Random::gGameState;
    PlayLevelMusic();
    EXPECT_EQ(Random::gGameState, gameState) << "the shuffles draw from the silent stream";
    EXPECT_EQ(flowFadeTimes(), std::vector<int>{2000});
    const sMusicPlaylist& playlist = appMusicPlaylist();
    const std::vector<int> group(playlist.group, playlist.group + 3);
    // A set drops duplicates, so a size of 3 means three different tracks.
    EXPECT_EQ(std::set<int>(group.begin(), group.end()).size(), 3u);
    for (int number : group) {
        EXPECT_GE(number, 0);
        EXPECT_LE(number, 5);
    }
    // The first request and five ended tracks make six, two full rounds of the group: i % 3 runs
    // 0, 1, 2, 0, 1, 2.
    for (int i = 0; i < 5; ++i)
        TrackEnds();
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i)
        expected.push_back(Track(group[i % 3]));
    EXPECT_EQ(Names(), expected);
    for (const sMusicRequest& request : flowMusicRequests()) {
        EXPECT_EQ(request.flags, 0x23);
        EXPECT_EQ(request.loop, 0);
    }
    EXPECT_EQ(flowFadeTimes().size(), 6u) << "each track sets the fade time";
}

TEST_F(FlowMusic, ConsecutiveOrdinaryLevelsNeverShareATrack)
{
    for (int seed : {1, 5, 99}) {
        appResetMusicPlaylist();
        Random::Init(seed);
        // Empty for the first level of a seed, which therefore has nothing to clash with; after
        // that it holds the group of the level just before.
        std::set<int> previous;
        // The water levels 5 to 9 are left out, so 10 follows 4 here. A group is compared with the
        // one before it and no further back: six tracks make two groups of three, so the third
        // level must reuse the first level's tracks.
        for (int level : {1, 2, 3, 4, 10, 11, 45}) {
            AtLevel(level);
            PlayLevelMusic();
            const sMusicPlaylist& playlist = appMusicPlaylist();
            const std::set<int> group(playlist.group, playlist.group + 3);
            ASSERT_EQ(group.size(), 3u);
            // The position is the index of the track to play next, so after the first track it is
            // 1.
            EXPECT_EQ(playlist.position, 1) << "the group's first track played";
            for (int number : group)
                EXPECT_EQ(previous.count(number), 0u) << "seed " << seed << " level " << level;
            previous = group;
        }
    }
}

TEST_F(FlowMusic, TheKeyF8PlaysTheNextTrackAfterTheWindowsHadThePress)
{
    AtLevel(2);
    PlayLevelMusic();
    // Read before the key is pressed, because the press moves the playlist on.
    const int next = appMusicPlaylist().group[1];
    struct cCounting : UIWnd {
        int OnPress(int code, int) override
        {
            // The number of requests at the moment the window hears of the key shows the order: 1
            // is the level's own music, while 2 would mean that F8 had been handled before the
            // windows.
            requestsAtPress = static_cast<int>(flowMusicRequests().size());
            key = code;
            return 0;
        }
        // Starts at -1, which no count can be, so a window that was not called can't pass for one
        // that saw no requests.
        int requestsAtPress = -1;
        int key = 0;
    };
    auto* window = new cCounting();
    gameRootWindow()->AddChild(window);
    GameOnEvent(0x100, 119, 0);
    EXPECT_EQ(window->key, 119) << "routed";
    EXPECT_EQ(window->requestsAtPress, 1);
    ASSERT_EQ(flowMusicRequests().size(), 2u);
    EXPECT_EQ(flowMusicRequests()[1].name, Track(next));
    GameOnEvent(0x101, 119, 0); // the release plays nothing
    GameOnEvent(0x100, 118, 0); // nor another key
    EXPECT_EQ(flowMusicRequests().size(), 2u);
}

} // namespace
