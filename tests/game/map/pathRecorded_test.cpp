// cPathFinder's search against recorded results: 10,000 searches on the demo grids of levels 1
// and 45 (with obstacle rectangles marked and cleared between them) and on an open grid, each
// with its start, goal, mode and cell path as the search found them when they were recorded.
// Any change to the search must keep every path.
//
// Fixture (tests/fixtures/paths/searches.txt), one record a line:
//   grid <name>                              the grid the following lines use
//   mark <x0> <y0> <x1> <y1> <id> <layer> <set>   a MarkArea call
//   <mode> <sc> <sr> <gc> <gr> <steps>       a search; steps "-" for no path, else the moves
//       from the start (layer 0): letter 'a' + neighbour index (layer step -1, 0, +1, within it
//       row step, within it column step) or '=' for no move, each followed by its repeat count
//       when above 1.
// Re-record (only before a change that is meant to alter paths):
//   BRASK_RECORD_PATHS=<file> test_game_map --gtest_filter=PathRecorded.*
#include "pathTestKit.h"

#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace {

const int kSearchesPerGrid[3] = {4000, 4000, 2000};
const char* const kGridNames[3] = {"level1", "level45", "open"};

// Index of the neighbour step between two cells; -1 for no move, -2 for no neighbour.
int recordedStepIndex(const sCell& a, const sCell& b)
{
    const int dx = b.column - a.column, dy = b.row - a.row, dl = b.layer - a.layer;
    if (dx == 0 && dy == 0 && dl == 0)
        return -1;
    if (std::abs(dx) > 1 || std::abs(dy) > 1 || std::abs(dl) > 1)
        return -2;
    const int index = (dl + 1) * 9 + (dy + 1) * 3 + (dx + 1);
    return index > 13 ? index - 1 : index;
}

// The steps text of a cell path from its start.
std::string recordedSteps(const std::vector<sCell>& cells)
{
    if (cells.empty())
        return "-";
    std::string text;
    char last = 0;
    int run = 0;
    const auto flush = [&] {
        if (run == 0)
            return;
        text.push_back(last);
        if (run > 1)
            text += std::to_string(run);
    };
    for (size_t i = 1; i < cells.size(); ++i) {
        const int index = recordedStepIndex(cells[i - 1], cells[i]);
        const char letter = index == -1 ? '=' : index == -2 ? '?' : static_cast<char>('a' + index);
        if (letter != last) {
            flush();
            last = letter;
            run = 0;
        }
        ++run;
    }
    flush();
    return text;
}

using PathRecorded = PathTest;

using tSearchCells = std::function<std::vector<sCell>(const sCell&, const sCell&, int)>;

// Writes the fixture: random searches, mostly between cells open under their mode.
void recordSearches(cPathFinder& finder, const std::function<void(const std::string&)>& load,
                    const tSearchCells& searchCells, std::ostream& out)
{
    std::mt19937 random(72);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    for (int grid = 0; grid < 3; ++grid) {
        out << "grid " << kGridNames[grid] << "\n";
        load(kGridNames[grid]);
        const int columns = finder.Columns(), rows = finder.Rows();
        std::vector<std::string> marks;
        for (int search = 0; search < kSearchesPerGrid[grid]; ++search) {
            if (grid < 2 && search % 250 == 0) {
                // Last round's obstacles cleared, three new ones marked.
                for (const std::string& mark : marks) {
                    std::istringstream in(mark);
                    int x0, y0, x1, y1, id, layer;
                    in >> x0 >> y0 >> x1 >> y1 >> id >> layer;
                    finder.MarkArea({x0, y0}, {x1, y1}, id, false, layer);
                    out << "mark " << mark << " 0\n";
                }
                marks.clear();
                for (int id = 1; id <= 3; ++id) {
                    const int x0 = below(1366 + 171 * 2) - 171, y0 = below(768);
                    const int x1 = x0 + 20 + below(120), y1 = y0 + 20 + below(90);
                    const int layer = below(4) == 0 ? below(3) : 0;
                    finder.MarkArea({x0, y0}, {x1, y1}, 100 + id, true, layer);
                    marks.push_back(std::to_string(x0) + " " + std::to_string(y0) + " " +
                                    std::to_string(x1) + " " + std::to_string(y1) + " " +
                                    std::to_string(100 + id) + " " + std::to_string(layer));
                    out << "mark " << marks.back() << " 1\n";
                }
            }
            const int mode = below(3) == 0 ? PATH_MODE_TERRAIN : PATH_MODE_ALL;
            const auto pick = [&](sCell& cell) {
                const bool anywhere = below(10) == 0;
                for (int attempt = 0; attempt < 1000; ++attempt) {
                    cell = sCell{below(columns), below(rows), 0};
                    if (anywhere || !(finder.WalkClass(cell.column, cell.row, 0) & mode))
                        return;
                }
            };
            sCell from, to;
            pick(from);
            pick(to);
            const std::vector<sCell> cells = searchCells(from, to, mode);
            out << mode << " " << from.column << " " << from.row << " " << to.column << " "
                << to.row << " " << recordedSteps(cells) << "\n";
        }
    }
}

TEST_F(PathRecorded, EveryRecordedSearchFindsItsPath)
{
    if (const char* file = std::getenv("BRASK_RECORD_PATHS")) {
        std::ofstream out(file);
        recordSearches(
            finder, [&](const std::string& name) { LoadNamedGrid(name); },
            [&](const sCell& from, const sCell& to, int mode) { return Cells(from, to, mode); },
            out);
        GTEST_SKIP() << "recorded into " << file;
    }
    std::ifstream in(std::string(BRASK_FIXTURES) + "/paths/searches.txt");
    ASSERT_TRUE(in.is_open());
    std::string line;
    int searches = 0, found = 0, lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "grid") {
            std::string name;
            fields >> name;
            LoadNamedGrid(name);
            continue;
        }
        if (first == "mark") {
            int x0, y0, x1, y1, id, layer, set;
            fields >> x0 >> y0 >> x1 >> y1 >> id >> layer >> set;
            finder.MarkArea({x0, y0}, {x1, y1}, id, set != 0, layer);
            continue;
        }
        const int mode = std::atoi(first.c_str());
        sCell from, to;
        std::string steps;
        fields >> from.column >> from.row >> to.column >> to.row >> steps;
        const std::vector<sCell> cells = Cells(from, to, mode);
        ASSERT_TRUE(cells.empty() || cells.front() == from) << "line " << lineNumber;
        ASSERT_EQ(recordedSteps(cells), steps) << "line " << lineNumber << ": " << line;
        ++searches;
        found += !cells.empty();
    }
    EXPECT_EQ(searches, 10000);
    EXPECT_GT(found, 8000) << "most searches find a path";
}

} // namespace
