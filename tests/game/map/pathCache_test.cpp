// cPathFinder's cache: reverse entries, replacement of the oldest entry, emptying by MarkArea,
// and the statistics line.
#include "pathTestKit.h"

#include <algorithm>

namespace {

using PathCache = PathTest;

// Column 4 is walled in rows 2 and 3, so a straight walk along row 3 is blocked and a path from
// (2, 3) to (7, 3) has to bend.
const std::vector<std::string> kCacheRows = {
    "..........", "..........", "....#.....", "....#.....", "..........", "..........",
};

TEST_F(PathCache, TheWayBackComesFromTheReverseEntry)
{
    LoadRows(kCacheRows);
    const gPoint a = pathCellPoint(2, 3), b = pathCellPoint(7, 3);
    cPath there, back;
    ASSERT_TRUE(finder.FindPath(&there, a, b, PATH_MODE_ALL, nullptr));
    // With only two points the reversal would show nothing about the order of the waypoints in
    // between.
    ASSERT_GT(there.Count(), 2);
    // One search takes two entries, the path and its reverse. The count staying the same after the
    // search from b to a is what proves a hit.
    EXPECT_EQ(finder.Cache().FreeCount(), cPathCache::kSize - 2);
    ASSERT_TRUE(finder.FindPath(&back, b, a, PATH_MODE_ALL, nullptr));
    EXPECT_EQ(finder.Cache().FreeCount(), cPathCache::kSize - 2) << "a miss would store";
    std::vector<sPathPoint> reversed = pathPoints(there);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(pathPoints(back), reversed);

    // Another mode is another key.
    ASSERT_TRUE(finder.FindPath(&back, b, a, PATH_MODE_TERRAIN, nullptr));
    // The terrain mode misses although both ends are known, and stores a second pair: 512 - 4.
    EXPECT_EQ(finder.Cache().FreeCount(), cPathCache::kSize - 4);
}

TEST_F(PathCache, MarkingAnAreaEmptiesTheCache)
{
    LoadRows(kCacheRows);
    cPath path;
    finder.FindPath(&path, pathCellPoint(2, 3), pathCellPoint(7, 3), PATH_MODE_ALL, nullptr);
    finder.FindPath(&path, pathCellPoint(2, 3), pathCellPoint(9, 3), PATH_MODE_ALL, nullptr);
    EXPECT_EQ(finder.Cache().FreeCount(), cPathCache::kSize - 4) << "no path is stored too";
    finder.MarkArea(gPoint{0, 0}, gPoint{10, 10}, 3, true, 0);
    EXPECT_EQ(finder.Cache().FreeCount(), cPathCache::kSize);
    // The cache is filled again first. Otherwise it would still be empty from the call above and
    // the next check would pass without proving anything.
    finder.FindPath(&path, pathCellPoint(2, 3), pathCellPoint(7, 3), PATH_MODE_ALL, nullptr);
    finder.MarkArea(gPoint{0, 0}, gPoint{10, 10}, 3, false, 7); // no such layer: still empties
    EXPECT_EQ(finder.Cache().FreeCount(), cPathCache::kSize);
}

TEST(PathCacheEntries, AFullCacheReplacesTheOldestEntries)
{
    cPathCache cache;
    cPath path;
    path.PushBack(sPathPoint{1, 2, 0});
    path.PushBack(sPathPoint{3, 4, 10});
    // Each insert stores two entries, so half of kSize inserts with distinct ends fill the cache
    // exactly.
    for (int i = 0; i < cPathCache::kSize / 2; ++i)
        cache.Insert(gPoint{i, 0}, gPoint{i, 1}, 3, path);
    EXPECT_EQ(cache.FreeCount(), 0);
    cache.Insert(gPoint{900, 0}, gPoint{900, 1}, 3, path);
    EXPECT_EQ(cache.Key(0).fromX, 900) << "the first insert was the oldest";
    EXPECT_EQ(cache.Key(1).fromY, 1) << "then its reverse entry";
    EXPECT_EQ(cache.Key(1).toY, 0);
    cPath out;
    EXPECT_FALSE(cache.Lookup(gPoint{0, 0}, gPoint{0, 1}, 3, &out));
    ASSERT_TRUE(cache.Lookup(gPoint{900, 1}, gPoint{900, 0}, 3, &out));
    EXPECT_EQ(pathPoints(out), (std::vector<sPathPoint>{{3, 4, 10}, {1, 2, 0}}));
    // One insert into a full cache pushes out one pair only: the pair of i = 0 is gone, that of i
    // = 1 is still found.
    ASSERT_TRUE(cache.Lookup(gPoint{1, 1}, gPoint{1, 0}, 3, &out));
    EXPECT_FALSE(cache.Lookup(gPoint{1, 1}, gPoint{1, 0}, 1, &out)) << "the mode is in the key";
}

TEST(PathCacheEntries, AReverseKeyHeldByAFreeEntryIsNotStoredAgain)
{
    cPathCache cache;
    cPath path;
    cache.Insert(gPoint{1, 1}, gPoint{2, 2}, 3, path);
    cache.Insert(gPoint{3, 3}, gPoint{4, 4}, 3, path);
    cache.Clear();
    cache.Insert(gPoint{4, 4}, gPoint{3, 3}, 3, path);
    // Clear frees the entries but leaves their keys in place. The key (3, 3) to (4, 4) is still
    // held by a freed entry, so only the forward path is stored, and the lookup below misses
    // because a free entry does not count.
    EXPECT_EQ(cache.FreeCount(), cPathCache::kSize - 1);
    EXPECT_FALSE(cache.Lookup(gPoint{3, 3}, gPoint{4, 4}, 3, &path));
}

TEST_F(PathCache, TheStatisticsLineCountsFreeEntriesAndBytes)
{
    LoadRows(kCacheRows);
    char text[96];
    finder.FormatStats(text, sizeof text);
    // The memory figure covers all slots, used or free, so it is the same before and after the
    // search. The expected text also ends in a space.
    const int bytes = static_cast<int>(sizeof(sPathCacheKey) + sizeof(cPath)) * cPathCache::kSize;
    EXPECT_EQ(std::string(text), "512 free of 512 : memory: " + std::to_string(bytes) + " ");
    cPath path;
    finder.FindPath(&path, pathCellPoint(2, 3), pathCellPoint(7, 3), PATH_MODE_ALL, nullptr);
    finder.FormatStats(text, sizeof text);
    EXPECT_EQ(std::string(text), "510 free of 512 : memory: " + std::to_string(bytes) + " ");
}

} // namespace
