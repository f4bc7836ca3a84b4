// Node-animation reading: a 200 KB ".anm2" (a tree of about 110 nodes with keys on every
// channel) parsed from its buffer into a new root. Argument 1: every node names a sprite file
// that is absent (each costs the file layer's probes for the file and its ".xml"); 0: no node
// names one (the parse alone).
#include "core/anim/N_Animation.h"
#include "core/anim/anmStream.h"
#include "engine/base/cSingleton.h"
#include "tools/demodata/anm2Writer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

sAnm2Node makeNode(int index, int keysPerChannel, bool sprite)
{
    sAnm2Node node;
    node.name = "node" + std::to_string(index);
    if (sprite)
        node.sprite = "sprite" + std::to_string(index) + ".png";
    node.frames = 2;
    node.channelCount = 21;
    for (int c = 0; c < kAnm2Channels; ++c)
        for (int k = 0; k < keysPerChannel; ++k) {
            sAnm2Key key;
            key.time = 0.25f * static_cast<float>(k);
            key.value = static_cast<float>(c * 10 + k);
            key.mode = k % 3;
            if (c == 9)
                key.text = "menu_click";
            node.keys[c].push_back(key);
        }
    return node;
}

// About 200 KB: a root of groups of ten nodes with two keys on each channel.
std::string makeFile(bool sprites)
{
    sAnm2Node root = makeNode(0, 1, sprites);
    int index = 1;
    for (;;) {
        sAnm2Node group = makeNode(index++, 2, sprites);
        for (int i = 0; i < 10; ++i)
            group.children.push_back(makeNode(index++, 2, sprites));
        root.children.push_back(group);
        if (anm2EncodeNode(root).size() >= 200u * 1024u)
            return anm2EncodeNode(root);
    }
}

void Anm2Parse(benchmark::State& state)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brask-bench-anm2";
    std::filesystem::create_directories(folder / "data" / "anim");
    std::filesystem::current_path(folder);
    const std::string bytes = makeFile(state.range(0) != 0);
    for (auto _ : state) {
        cAnmStream stream;
        stream.SetBytes(bytes.data(), static_cast<int>(bytes.size()));
        auto* root = new N_Animation(0);
        root->Load("data/anim/bench.anm2", &stream, 0, "data/anim/");
        benchmark::DoNotOptimize(root->m_children.Count());
        state.PauseTiming(); // the tree's deletion is not part of the parse
        delete root;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
    appDestroySingletons();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(Anm2Parse)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
