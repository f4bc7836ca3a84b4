// Node-animation evaluation and text layout. AnmEvaluate: one frame of a tree of 1,000 nodes
// (a root, 9 groups of 110 nodes; keys of all three modes on every evaluated channel) walked
// and evaluated as Draw does, outside a scene so that nothing is drawn. AnmTextLayout: the
// layout of a 200-character text in a node's box, kept (argument 1) or made anew (0).
#include "core/anim/N_Animation.h"
#include "core/anim/N_Key.h"
#include "core/anim/anmText.h"
#include "engine/base/cSingleton.h"
#include "engine/fonts/font.h"
#include "tools/demodata/imgCanvas.h"
#include "tools/demodata/imgWriters.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The key is allocated here and handed to the channel's list as a raw pointer; nothing in this
// function keeps or frees it. Keys are appended in call order, so callers add them by rising time.
void addKey(N_Animation& node, int channel, float time, float value, int mode)
{
    N_Key* key = new N_Key();
    key->m_time = time;
    key->m_value = value;
    key->m_easing.m_mode = mode;
    key->m_colour[0] = key->m_colour[1] = key->m_colour[2] = static_cast<uint8_t>(value * 40.0f);
    node.GetChannel(channel)->PushBack(key);
}

// Gives the node 56 keys: four on each of twelve channels and one on each of the eight from 14 to
// 21. With x = 4, channel 1 gets 4, 3.2, 3.6 and 4 at times 0, 0.5, 1 and 2.
void busyNode(N_Animation& node, float x)
{
    for (int c = 1; c <= 13; ++c) {
        if (c == 10)
            continue; // sound keys are not evaluated
        // Channels 5, 8 and 13 start from 1 whatever x is, so their values stay between 0.8 and 1
        // in every node.
        const float base = c == 5 || c == 13 || c == 8 ? 1.0f : x;
        addKey(node, c, 0.0f, base, 0);
        addKey(node, c, 0.5f, base * 0.8f, 2);
        addKey(node, c, 1.0f, base * 0.9f, 1);
        // The last key repeats the first value, so the curve meets itself when the benchmark's
        // time goes back from 2 to 0.
        addKey(node, c, 2.0f, base, 0);
    }
    for (int c = 14; c <= 21; ++c)
        addKey(node, c, 0.0f, 0.5f, 0);
}

// Links each child both ways, through m_parent and m_children. Only the root is held by a smart
// pointer; groups and leaves are reached through the lists.
std::unique_ptr<N_Animation> makeTree()
{
    auto root = std::make_unique<N_Animation>(0);
    busyNode(*root, 1.0f);
    for (int g = 0; g < 9; ++g) {
        auto* group = new N_Animation(0);
        busyNode(*group, static_cast<float>(g));
        group->m_parent = root.get();
        root->m_children.PushBack(group);
        for (int i = 0; i < 110; ++i) {
            auto* leaf = new N_Animation(0);
            busyNode(*leaf, static_cast<float>(i));
            leaf->m_parent = group;
            group->m_children.PushBack(leaf);
        }
    }
    return root;
}

void AnmEvaluate(benchmark::State& state)
{
    std::unique_ptr<N_Animation> root = makeTree();
    float t = 0.0f;
    for (auto _ : state) {
        root->Draw(t, 512.0f, 384.0f, 1.0f, 1.0f, 1.0f, 0.0f);
        // This is the last leaf of the last group, so the indices must follow the loop bounds in
        // makeTree.
        benchmark::DoNotOptimize(root->m_children[8]->m_children[109]->m_position[0]);
        t += 0.025f;
        // Time advances 0.025 a pass and restarts once beyond the last key, which takes about 80
        // passes, so evaluation keeps moving through all the key intervals.
        if (t > 2.0f)
            t = 0.0f;
    }
    // A fixed number: 1 root + 9 groups + 9 * 110 leaves. Change it together with makeTree.
    state.counters["nodes"] = 1000;
}
BENCHMARK(AnmEvaluate)->Unit(benchmark::kMicrosecond);

// A glyph font of printable ASCII, every glyph 9 wide, lines 16 high, on a blank page.
CGraphFont* loadFont(const std::filesystem::path& folder)
{
    imgWriteFile(cCanvas(64, 64), eImgFormat::PngRgba, (folder / "bench_0.png").string(), false,
                 90);
    std::string symbols;
    for (int code = 32; code < 127; ++code)
        symbols += "<symbol code=\"" + std::to_string(code) +
                   "\" tex=\"0\" x=\"0\" y=\"0\" left=\"0\" width=\"9\" right=\"0\" height=\"16\"/>";
    // The stream is a temporary, so the file is flushed and closed at the semicolon, before
    // fontLoad reads it.
    std::ofstream(folder / "bench.fxml")
        << "<?xml version=\"1.0\"?>\n<font name=\"bench\" biggest=\"127\" lineSpacing=\"16\">"
           "<textures><page name=\"bench_0.png\" width=\"64\" height=\"64\"/></textures><symbols>"
        << symbols << "</symbols></font>\n";
    // The name is relative, so the caller must already have made the folder current.
    return fontLoad("bench.fxml");
}

void AnmTextLayout(benchmark::State& state)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brask-bench-text";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    CGraphFont* font = loadFont(folder);
    std::u16string text;
    // The phrase has 29 characters: seven copies make 203, which the resize cuts to 200.
    while (text.size() < 200)
        text += u"A node text of several words ";
    text.resize(200);
    const bool kept = state.range(0) != 0;
    // Declared outside the loop so that what it keeps from one pass is there for the next.
    cAnmTextLayout layout;
    tAnmLines lines;
    for (auto _ : state) {
        // Both paths take the scale's address, so it is set back to 1 before each pass.
        float scale = 1.0f;
        if (kept) {
            benchmark::DoNotOptimize(layout.Split(text.c_str(), font, 300.0f, 100.0f, 1.0f, 1.0f,
                                                  &scale).size());
        } else {
            anmSplitText(text.c_str(), &lines, &scale, font, 300.0f, 100.0f, 1.0f, 1.0f);
            benchmark::DoNotOptimize(lines.size());
        }
    }
    fontRelease(font);
    appDestroySingletons();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(AnmTextLayout)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
