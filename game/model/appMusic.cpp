// The level music: groups of three of the six ordinary tracks, and the water tracks.
#include "game/model/appFlow.h"

#include "core/util/Random.h"
#include "engine/base/strText.h"
#include "engine/sound/sndApi.h"
#include "game/model/cProfile.h"

#include <utility>

namespace {

// Picks the track for the current level and keeps the music going by chaining. Each play function
// starts one track that does not loop and hands the sound engine a callback, which starts the next
// one when the track ends. Ordinary levels go round a shuffled group of three tracks, water levels
// alternate between two. The group, the position and the water counter live in one shared
// playlist, so they carry over from level to level.
constexpr int kMusicTracks = 6;
constexpr int kMusicGroupSize = 3;
constexpr int kMusicFlags = 0x23; // cross-fade, fade mode 2, end callback
constexpr int kMusicFadeMs = 2000;
constexpr int kWaterLevels[] = {5, 6, 7, 8, 9, 30, 31, 33, 35, 36};

sMusicPlaylist g_playlist;

// For i = 0 .. n - 1, element i swapped with element Random::get(n) of the silent stream.
void musicShuffle(int* numbers, int n)
{
    for (int i = 0; i < n; ++i)
        std::swap(numbers[i], numbers[Random::get(n, true)]);
}

// Passes false, so the same three tracks repeat in the same order until a call asks for a
// reshuffle.
void musicNextAfter(sSound*)
{
    PlayNextMusic(false);
}

void musicNextWaterAfter(sSound*)
{
    PlayNextWaterMusic();
}

bool musicIsWaterLevel(int level)
{
    for (const int water : kWaterLevels)
        if (level == water)
            return true;
    return false;
}

} // namespace

void PlayLevelMusic()
{
    if (musicIsWaterLevel(cProfile::Instance()->GetCurrentLevel()))
        PlayNextWaterMusic();
    else
        PlayNextMusic(true);
}

void PlayNextMusic(bool reshuffle)
{
    sndSetFadeTime(kMusicFadeMs);
    if (reshuffle)
        ShuffleMusicGroup();
    char track[32];
    strPrintf(track, sizeof(track), "music%d", g_playlist.group[g_playlist.position] + 1);
    // Advanced before the track starts, so the end callback finds the next entry: 0, 1, 2, then 0
    // again.
    g_playlist.position = (g_playlist.position + 1) % kMusicGroupSize;
    sndPlayMusic(track, kMusicFlags, 0, musicNextAfter);
}

void PlayNextWaterMusic()
{
    // From 0 the counter goes to 1, then 2; 2 + 1 reaches 3 and falls back to 1.
    g_playlist.waterCounter = g_playlist.waterCounter + 1 >= 3 ? 1 : g_playlist.waterCounter + 1;
    char track[32];
    strPrintf(track, sizeof(track), "musicwater%d", g_playlist.waterCounter);
    sndPlayMusic(track, kMusicFlags, 0, musicNextWaterAfter);
}

void ShuffleMusicGroup()
{
    if (g_playlist.firstTime) {
        g_playlist.firstTime = false;
        int numbers[kMusicTracks];
        for (int i = 0; i < kMusicTracks; ++i)
            numbers[i] = i;
        musicShuffle(numbers, kMusicTracks);
        for (int i = 0; i < kMusicGroupSize; ++i)
            g_playlist.group[i] = numbers[i];
    } else {
        // The group holds three different numbers of 0..5, so exactly three remain: after {0, 3,
        // 5} the rest is {1, 2, 4}. Two successive groups thus cover all six tracks.
        int rest[kMusicGroupSize];
        int count = 0;
        for (int track = 0; track < kMusicTracks && count < kMusicGroupSize; ++track) {
            bool inGroup = false;
            for (const int member : g_playlist.group)
                inGroup = inGroup || member == track;
            if (!inGroup)
                rest[count++] = track;
        }
        musicShuffle(rest, count);
        for (int i = 0; i < count; ++i)
            g_playlist.group[i] = rest[i];
    }
    musicShuffle(g_playlist.group, kMusicGroupSize);
    g_playlist.position = 0;
}

sMusicPlaylist& appMusicPlaylist()
{
    return g_playlist;
}

void appResetMusicPlaylist()
{
    g_playlist = sMusicPlaylist();
}
