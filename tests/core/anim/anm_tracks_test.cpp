// Play lists beside root files, track order and selection, and the duration.
#include "anmTestKit.h"

#include "core/anim/anmPaths.h"

#include <utility>

namespace {

using namespace anmtest;

// Each case writes its own files into the working folder, loads them through the real loader and
// compares the resulting node. Nothing carries over from one case to the next except this helper.
class AnmTracks : public AnimTest {
protected:
    // data/anim/door.anm2 (keys up to 2.5 s) and its play list of tracks.
    void WriteDoor(const std::vector<sAplTrack>& tracks)
    {
        // The last key time becomes the node's duration. No track in the selection test ends at
        // 2.5, so that value can only come from the fallback to the duration.
        sAnm2Node door = Node("door", 1);
        door.keys[0] = {Key(0.0f, 0.0f), Key(2.5f, 1.0f)};
        folder.Write("data/anim/door.anm2", anm2EncodeNode(door));
        folder.Write("data/anim/door.apl", aplEncode(tracks));
    }
};

// Start times in list order, for the case whose expected order is easier to read in numbers than
// in names.
std::vector<float> Starts(const N_Animation& node)
{
    std::vector<float> out;
    for (const PlayTrack* track : node.m_tracks)
        out.push_back(track->m_start);
    return out;
}

TEST_F(AnmTracks, PlayListPaths)
{
    // Empty files are enough, since only the path and the file's existence matter here. The odd
    // names are written too, so that their null result comes from the shape of the path and not
    // from a missing file.
    folder.Write("data/anim/door.anm2", "");
    folder.Write("data/anim/door.anm", "");
    folder.Write(".anm2", "");
    folder.Write("data/anim.v2/door", "");
    struct Case {
        const char* path;
        const char* list; // null: none
    } cases[] = {
        {"data/anim/door.anm2", "data/anim/door.apl"},
        {"data/anim/door.anm", nullptr},   // three characters
        {".anm2", nullptr},                // the "." is the first character
        {"data/anim.v2/door", nullptr},    // no extension: "v2/door" follows the last "."
        {"data/anim/gone.anm2", nullptr},  // the animation file must exist
        {"Data/Anim/Door.anm2", "Data/Anim/Door.apl"},
    };
    // The last row differs from the written file only in letter case: the file is still found, and
    // the list path keeps the caller's spelling.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char* list = anmPlayListPath(c.path);
        if (c.list)
            EXPECT_STREQ(list, c.list);
        else
            EXPECT_EQ(list, nullptr);
        // The caller owns the returned string and releases it with memFree; the rows without a
        // list pass null here.
        memFree(list);
    }
    EXPECT_EQ(anmPlayListPath(nullptr), nullptr);

    // Unlike the play list path, this check needs no file. It finds ".anm2" anywhere in the path,
    // so "data/a.anm2/b.png" counts, but it is case-sensitive, so ".ANM2" does not.
    for (const auto& [path, anm2] : {std::pair<const char*, bool>{"data/anim/door.anm2", true},
                                     {"data/a.anm2/b.png", true},
                                     {"data/anim/door.anm", false},
                                     {"data/anim/door.ANM2", false},
                                     {"", false}})
        EXPECT_EQ(anmIsAnm2Path(path), anm2) << path;
    EXPECT_FALSE(anmIsAnm2Path(nullptr));
}

TEST_F(AnmTracks, TracksInFileOrderOrSortedByStart)
{
    // The third argument of LoadRoot chooses the order: 1 sorts by start time, so "close" at 0
    // moves before "open" at 1, while 0 keeps the order of the file.
    WriteDoor({{"open", "", "", 1.0f, 2.0f}, {"close", "", "", 0.0f, 1.0f}});
    EXPECT_EQ(TrackNames(*LoadRoot("data/anim/door.anm2", "data/anim/", 1)),
              (std::vector<std::string>{"close", "open"}));
    EXPECT_EQ(TrackNames(*LoadRoot("data/anim/door.anm2", "data/anim/", 0)),
              (std::vector<std::string>{"open", "close"}));

    // Sorting is not plainly ascending once a start is negative: 2, -1, 1 comes out as 1, -1, 2.
    // The -1 gives way to the 1 that follows it in the file, but not to the 2 that stands before
    // it.
    WriteDoor({{"a", "", "", 2.0f, 3.0f}, {"b", "", "", -1.0f, 0.0f}, {"c", "", "", 1.0f, 2.0f}});
    EXPECT_EQ(Starts(*LoadRoot("data/anim/door.anm2", "data/anim/", 1)),
              (std::vector<float>{1.0f, -1.0f, 2.0f})) << "a negative minimum yields";

    WriteDoor({{"x", "", "", 1.0f, 2.0f}, {"y", "", "", 0.5f, 1.0f}, {"z", "", "", 1.0f, 4.0f}});
    EXPECT_EQ(TrackNames(*LoadRoot("data/anim/door.anm2", "data/anim/", 1)),
              (std::vector<std::string>{"y", "x", "z"})) << "equal starts keep their order";
}

TEST_F(AnmTracks, SelectionIsCaseSensitiveAndFallsBackToTheDuration)
{
    // The expected indices are file positions: "open" stays at 0 although both other tracks start
    // earlier, so LoadRoot called with the path alone does not sort.
    WriteDoor({{"open", "second", "third", 1.0f, 2.0f}, {"", "", "", 0.0f, 0.5f},
               {"close", "", "", 0.0f, 1.0f}});
    std::unique_ptr<N_Animation> door = LoadRoot("data/anim/door.anm2");
    ASSERT_EQ(door->m_tracks.Count(), 3);
    EXPECT_STREQ(door->m_tracks[0]->m_secondText, "second");
    EXPECT_STREQ(door->m_tracks[0]->m_thirdText, "third");
    // An empty name is held as a null pointer rather than as "", so code that compares track names
    // has to allow for null.
    EXPECT_EQ(door->m_tracks[1]->m_name, nullptr) << "length 0: no name";

    EXPECT_EQ(door->SelectTrack("close"), 2);
    EXPECT_EQ(door->GetTrackIndex(), 2);
    // Valid indices run from 0 to the count minus one. An invalid index is not ignored: it
    // replaces the current track with -1, so a failed call also loses the earlier selection.
    for (const auto& [index, valid] : {std::pair<int, bool>{0, true}, {2, true}, {3, false},
                                       {-1, false}}) {
        EXPECT_EQ(door->IsTrackIndexValid(index), valid) << index;
        EXPECT_EQ(door->SetTrackIndex(index), valid ? index : -1) << index;
        EXPECT_EQ(door->GetTrackIndex(), valid ? index : -1) << "stored";
    }
    // The loop ended on -1, so a track is chosen again before its times are read.
    door->SetTrackIndex(2);
    EXPECT_EQ(door->GetTrackStart(), 0.0f);
    EXPECT_EQ(door->GetTrackEnd(), 1.0f);
    EXPECT_EQ(door->HasTrack("open"), 1);
    EXPECT_EQ(door->m_currentTrack, 2) << "HasTrack leaves the current track";

    // A failed selection by name clears the current track as well, here from 2 to -1, whereas
    // HasTrack only looks.
    EXPECT_EQ(door->SelectTrack("Open", 1), -1);
    EXPECT_EQ(door->m_currentTrack, -1);
    EXPECT_EQ(door->HasTrack("Open"), 0);
    EXPECT_EQ(door->GetTrackStart(), 0.0f);
    EXPECT_EQ(door->GetTrackEnd(), 2.5f) << "the duration";
    EXPECT_EQ(door->m_loopPeriod, 2.5f);
    EXPECT_EQ(door->SelectTrack(""), -1) << "a track without a name is never selected";
    EXPECT_EQ(door->SelectTrack(nullptr), -1);
    EXPECT_EQ(door->HasTrack(""), 0);

    // The clone belongs to the caller. Its name has the same letters at another address, so the
    // copy does not depend on the original's text.
    std::unique_ptr<PlayTrack> copy(door->m_tracks[0]->Clone());
    EXPECT_STREQ(copy->m_name, "open");
    EXPECT_NE(copy->m_name, door->m_tracks[0]->m_name);
    EXPECT_STREQ(copy->m_thirdText, "third");
    EXPECT_EQ(copy->m_end, 2.0f);

    // Loading again starts from no tracks.
    door->Load("data/anim/door.anm2", nullptr, 1, "data/anim/");
    EXPECT_EQ(door->m_tracks.Count(), 3);
    EXPECT_EQ(door->m_currentTrack, -1);
}

TEST_F(AnmTracks, AShortPlayListKeepsItsCompleteTracks)
{
    WriteDoor({});
    const std::string full = aplEncode({{"one", "", "", 0.0f, 1.0f}, {"two", "", "", 1.0f, 2.0f},
                                        {"three", "", "", 2.0f, 3.0f}});
    // The cut falls inside the third track while the count at the head still says three, so the
    // loader has to stop at the end of the data and keep the two tracks it read whole.
    folder.Write("data/anim/door.apl", full.substr(0, full.size() - 3));
    EXPECT_EQ(TrackNames(*LoadRoot("data/anim/door.anm2")),
              (std::vector<std::string>{"one", "two"}));

    std::string negative;
    anm2PutInt(negative, -2);
    // The first four bytes are the track count. With -2 in their place no track is read, although
    // three complete ones follow.
    folder.Write("data/anim/door.apl", negative + full.substr(4));
    EXPECT_EQ(LoadRoot("data/anim/door.anm2")->m_tracks.Count(), 0);

    std::string huge;
    // The count promises far more tracks than the few bytes behind it can hold, and the second
    // text claims a length of 2^30 with three bytes left. The first track is therefore incomplete
    // and is dropped too.
    anm2PutInt(huge, 0x7FFFFFFF);
    anm2PutText(huge, "one");
    anm2PutInt(huge, 1 << 30); // second text beyond the data
    folder.Write("data/anim/door.apl", huge + "abc");
    EXPECT_EQ(LoadRoot("data/anim/door.anm2")->m_tracks.Count(), 0);
}

TEST_F(AnmTracks, ARootThatCannotBeReadIsNamedByItsPath)
{
    // A missing file still gives a usable node and not null; its path serves as the name.
    std::unique_ptr<N_Animation> missing = LoadRoot("data/anim/missing.anm2");
    EXPECT_STREQ(missing->m_name, "data/anim/missing.anm2");
    EXPECT_EQ(missing->m_tracks.Count(), 0);
    EXPECT_EQ(missing->m_children.Count(), 0);

    // The file exists but holds no node. Its play list is read all the same, so the tracks do not
    // depend on the animation data.
    folder.Write("data/anim/empty.anm2", "");
    folder.Write("data/anim/empty.apl", aplEncode({{"idle", "", "", 0.0f, 1.0f}}));
    std::unique_ptr<N_Animation> empty = LoadRoot("data/anim/empty.anm2");
    EXPECT_STREQ(empty->m_name, "data/anim/empty.anm2");
    EXPECT_EQ(TrackNames(*empty), std::vector<std::string>{"idle"});
    EXPECT_STREQ(empty->m_folder, "data/anim/");
    for (int c = 1; c <= kAnmChannelCount; ++c)
        EXPECT_EQ(empty->GetChannel(c)->Count(), 0);
}

TEST_F(AnmTracks, DurationCountsChannelsOneToThirteenAndTheChildren)
{
    // Index i of keys is channel i + 1. By default only the first 13 channels count, so the key at
    // 3 on channel 10 sets the duration and the later one at 7 on channel 14 does not.
    sAnm2Node node = Node("timed", 21);
    sAnm2Key sound = Key(3.0f, 0.0f);
    sound.text = "menu_click";
    node.keys[9] = {sound};               // channel 10
    node.keys[13] = {Key(7.0f, 1.0f)};    // channel 14, a corner offset
    std::unique_ptr<N_Animation> timed = Parse(anm2EncodeNode(node));
    EXPECT_EQ(timed->CalcDuration(), 3.0f);
    EXPECT_EQ(timed->m_loopPeriod, 3.0f);
    // This field is the number of channels that count, so 14 brings in the key at 7.
    timed->m_durationChannels = 14;
    EXPECT_EQ(timed->CalcDuration(), 7.0f);
    timed->m_durationChannels = 99;
    EXPECT_EQ(timed->CalcDuration(), 7.0f) << "channels above 21 count nothing";

    sAnm2Node child = Node("child", 1);
    child.keys[0] = {Key(5.0f, 0.0f)};
    node.children = {child};
    // Every source has its own time, so a wrong one would show in the result: own channels 3,
    // child 5, channel 14 at 7, symbol 9, copy 11 and the file's loop period 99.
    std::string bytes;
    anm2FloatRecord(bytes, 7, 99.0f);
    anm2ByteRecord(bytes, 20, 1);
    sAnm2Node symbol = Node("sym", 1);
    symbol.keys[0] = {Key(9.0f, 0.0f)};
    bytes += anm2EncodeNode(symbol);
    std::unique_ptr<N_Animation> parent = Parse(bytes + anm2EncodeNode(node));
    // Parsing alone keeps the period given by the file; the call to CalcDuration below overwrites
    // it.
    EXPECT_EQ(parent->m_loopPeriod, 99.0f);
    N_Animation* copy = new N_Animation(0);
    copy->m_channels[0].PushBack(new N_Key());
    copy->m_channels[0][0]->m_time = 11.0f;
    parent->m_copies.PushBack(copy);
    EXPECT_EQ(parent->CalcDuration(), 5.0f) << "the child counts; copies and the symbol do not";
    EXPECT_EQ(parent->m_loopPeriod, 5.0f) << "replaces the file's loop period";
    EXPECT_EQ(parent->GetTrackEnd(), 5.0f);
}

} // namespace
