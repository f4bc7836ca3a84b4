// Test kit of the node animations: a fresh game folder per test, the engine singletons
// destroyed afterwards, message boxes caught, graphics on the recorder device when a test asks
// for it, and byte streams built with the demo-data maker's encoders.
#pragma once

#include "core/anim/C_MaskDesc.h"
#include "core/anim/N_Animation.h"
#include "core/anim/N_Key.h"
#include "core/anim/PlayTrack.h"
#include "core/anim/anmStream.h"
#include "engine/app/appVersion.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/base/logMessage.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "platform/os/osMessageBox.h"
#include "platform/render/recorder/rdRecorder.h"
#include "support/pngWriter.h"
#include "support/tempWorkFolder.h"
#include "tools/demodata/anm2Writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace anmtest {

inline sAnm2Key Key(float time, float value)
{
    sAnm2Key key;
    key.time = time;
    key.value = value;
    return key;
}

// A node of the writer's model: a name, a channel count and no keys.
inline sAnm2Node Node(const std::string& name, int channels = 13)
{
    sAnm2Node node;
    node.name = name;
    node.channelCount = channels;
    return node;
}

// An end record with no channels and no children: the smallest complete node after records.
inline std::string EmptyEnd()
{
    std::string out;
    anm2PutEnd(out, 0, {}, 0);
    return out;
}

// The times and values of a channel's keys, {time, value} each.
inline std::vector<std::pair<float, float>> Keys(N_Animation& node, int channel)
{
    std::vector<std::pair<float, float>> out;
    for (const N_Key* key : *node.GetChannel(channel))
        out.push_back({key->m_time, key->m_value});
    return out;
}

inline std::vector<std::string> TrackNames(const N_Animation& node)
{
    std::vector<std::string> out;
    for (const PlayTrack* track : node.m_tracks)
        out.push_back(track->m_name ? track->m_name : "(none)");
    return out;
}

inline std::vector<std::string> ChildNames(const N_Animation& node)
{
    std::vector<std::string> out;
    for (const N_Animation* child : node.m_children)
        out.push_back(child->m_name ? child->m_name : "(none)");
    return out;
}

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        osSetMessageBoxHook([this](const std::string& text, const std::string&, unsigned type) {
            boxes.push_back(text);
            return osMessageBoxDefault(type);
        });
    }
    void TearDown() override
    {
        appDestroySingletons();
        iniFreeAll(); // the next case reads its own files
        if (graphics) {
            grDone(false);
            grResetSpriteKeys();
            rdUseRecorder(nullptr);
        }
        osSetMessageBoxHook({});
        logSetLevel(kLogLevelUnread);
    }

    // The recorder device at 1024 x 768, for sprites.
    void StartGraphics()
    {
        rdUseRecorder(&calls);
        appBraskEngineInit(BRASKENGINE_VERSION);
        ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        graphics = true;
    }

    // Reads bytes as one node of an open file (isRoot 0) with the resource folder.
    std::unique_ptr<N_Animation> Parse(const std::string& bytes, const char* folder = "data/anim/",
                                       int sortTracks = 0)
    {
        stream.SetBytes(bytes.data(), static_cast<int>(bytes.size()));
        auto node = std::make_unique<N_Animation>(sortTracks);
        node->Load("data/anim/test.anm2", &stream, 0, folder);
        return node;
    }

    // A root read from its file (isRoot 1).
    std::unique_ptr<N_Animation> LoadRoot(const char* path, const char* folder = "data/anim/",
                                          int sortTracks = 0)
    {
        auto node = std::make_unique<N_Animation>(sortTracks);
        node->Load(path, nullptr, 1, folder);
        return node;
    }

    void Png(const std::string& path, int width, int height)
    {
        folder.Write(path, "");
        ASSERT_TRUE(imgtest::writePngFile((folder.Path() / path).string(),
                                          imgtest::solidRgba(width, height, 0x80)));
    }

    TempWorkFolder folder;
    cAnmStream stream; // the last parsed bytes
    std::vector<std::string> boxes;
    cRenderCallLog calls;
    int windowToken = 0;
    bool graphics = false;
};

} // namespace anmtest
