// Fuzz target: node animations (".anm2") and their play lists (".apl") on arbitrary bytes.
// Input: a 2-byte little-endian length n, n bytes of play list, the rest the animation. Both
// are written beside a picture with its mask, a small nested animation, a font ("t.fxml") and
// the texts "a" and "b" of data/translation.ini, read as a root (sorted tracks) and from
// memory, then every operation that walks the tree runs on them: tracks, search, resources,
// instantiation with copies, evaluation and drawing at several times (text and symbol texts
// included), deep copies and the reset.
//
// The target works in a temporary folder of its own (file names in the input are relative to
// it): give the corpus folder as an absolute path.
#include "core/anim/CGlobalText.h"
#include "core/anim/N_Animation.h"
#include "core/anim/PlayTrack.h"
#include "core/anim/anmStream.h"
#include "engine/graphics/grSpriteHooks.h"
#include "support/pngWriter.h"
#include "tools/demodata/anm2Writer.h"
#include "fuzz_graphics.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool Prepare()
{
    char pattern[] = "/tmp/fuzz-anm2-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0)
        return false;
    std::filesystem::create_directories("data/anim");
    imgtest::writePngFile("data/anim/a.png", imgtest::solidRgba(16, 8, 0x80));
    WriteBytes("data/anim/a.raw", "\xFF\x00\xFF");
    sAnm2Node nested;
    nested.name = "nested";
    nested.children.resize(1);
    nested.children[0].sprite = "a.png";
    WriteBytes("data/anim/n.anm2", anm2EncodeNode(nested));
    WriteBytes("data/anim/n.apl", aplEncode({{"play", "", "", 0.0f, 1.0f}}));
    std::string symbols;
    for (int code = 32; code < 127; ++code)
        symbols += "<symbol code=\"" + std::to_string(code) +
                   "\" tex=\"0\" x=\"0\" y=\"0\" left=\"0\" width=\"6\" right=\"1\" height=\"8\"/>";
    WriteBytes("data/anim/t.fxml", "<font name=\"t\" biggest=\"127\" lineSpacing=\"9\"><textures>"
                                   "<page name=\"a.png\" width=\"16\" height=\"8\"/></textures>"
                                   "<symbols>" + symbols + "</symbols></font>");
    WriteBytes("data/translation.ini", "[Comics]\na=Some words<>to fit\nb=Letters one by one\n");
    return fuzzStartRecorderGraphics(256, 256);
}

void Exercise(N_Animation& node)
{
    node.CalcDuration();
    for (const PlayTrack* track : node.m_tracks)
        if (track->m_name)
            node.SelectTrack(track->m_name);
    node.GetTrackStart();
    node.GetTrackEnd();
    node.SelectTrack("play");
    node.HasTrack("nested");
    node.FindNode("nested");
    node.SetFlagTree(1);
    node.ReleaseResources(1);
    node.LoadSprite(1);
    node.LoadFont(1);

    int state = 12345;
    node.Instantiate(&state);
    if (grBeginScene()) {
        for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.5f, 100.0f})
            node.Draw(t, 128.0f, 128.0f, 1.0f, 1.0f, 1.0f, 0.5f);
        grEndScene();
    }
    node.Evaluate(0.0f);
    delete node.Clone(0, 0, 1);
    node.ResetInstances();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = Prepare();
    if (!ready || size < 2 || size > (1u << 16))
        return 0;
    const size_t listSize = std::min<size_t>(size - 2, data[0] | size_t(data[1]) << 8);
    const std::string list(reinterpret_cast<const char*>(data) + 2, listSize);
    const std::string anim(reinterpret_cast<const char*>(data) + 2 + listSize, size - 2 - listSize);
    WriteBytes("data/anim/f.anm2", anim);
    WriteBytes("data/anim/f.apl", list);

    {
        N_Animation root(1);
        root.Load("data/anim/f.anm2", nullptr, 1, "data/anim/");
        Exercise(root);
    }
    {
        cAnmStream stream;
        stream.SetBytes(anim.data(), static_cast<int>(anim.size()));
        N_Animation node(0);
        node.Load("data/anim/f.anm2", &stream, 0, "data/anim/");
        Exercise(node);
    }
    gGlobalTexts->Clear();
    if (grGetSpriteHooks().deleteAll)
        grGetSpriteHooks().deleteAll();
    return 0;
}
