// Test kit of the frame-animation registry: animations.bin bytes written here (independently of
// the demo-data maker), PNG frame strips in a fresh game folder, and graphics on the recorder
// device; the registry is emptied before and after every test.
#pragma once

#include "core/anim/animFile.h"
#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "platform/os/osMessageBox.h"
#include "platform/render/recorder/rdRecorder.h"
#include "support/pngWriter.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace frameanim {

// One record of animations.bin; flag bytes in file order: flipX, flipY, stick on end, loop,
// reverse, centred, additive.
struct sRecord {
    std::string name, group, path, alpha;
    int32_t period = 1000;
    uint8_t frames = 1;
    uint8_t flagBytes[7] = {0, 0, 0, 1, 0, 1, 0};
};

inline void PutInt(std::string& out, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(u >> (8 * i)));
}

inline void PutString(std::string& out, const std::string& text)
{
    out.push_back(static_cast<char>(text.size()));
    if (!text.empty()) {
        out += text;
        out.push_back('\0');
    }
}

inline std::string RecordBytes(const sRecord& r)
{
    std::string out;
    PutString(out, r.name);
    PutString(out, r.group);
    PutString(out, r.path);
    PutString(out, r.alpha);
    PutInt(out, r.period);
    out.push_back(static_cast<char>(r.frames));
    for (uint8_t b : r.flagBytes)
        out.push_back(static_cast<char>(b));
    return out;
}

// The count, then the records.
inline std::string FileBytes(const std::vector<sRecord>& records, int32_t count)
{
    std::string out;
    PutInt(out, count);
    for (const sRecord& r : records)
        out += RecordBytes(r);
    return out;
}

inline std::string FileBytes(const std::vector<sRecord>& records)
{
    return FileBytes(records, static_cast<int32_t>(records.size()));
}

// A record named "<prefix><i>" with the path "anim/<prefix><i>.png" in lower case (the file
// layer looks for lower-case names).
inline sRecord Numbered(const std::string& prefix, int i, const std::string& group = "")
{
    sRecord r;
    r.name = prefix + std::to_string(i);
    r.group = group;
    r.path = "anim/" + r.name + ".png";
    for (char& c : r.path)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return r;
}

// A vertical strip of frames, each w x h of one colour (frame i: red i * 40).
inline std::string StripPng(int w, int h, int frames)
{
    imgtest::PngSpec spec;
    spec.width = w;
    spec.height = h * frames;
    spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < h * frames; ++y)
        for (int x = 0; x < w; ++x)
            spec.rows.insert(spec.rows.end(), {uint8_t((y / h) * 40), 0x80, 0x20, 0xFF});
    const imgtest::Bytes bytes = imgtest::writePng(spec);
    return std::string(bytes.begin(), bytes.end());
}

// A fresh game folder, the recorder device, captured message boxes, an empty registry.
class FrameAnimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        osSetMessageBoxHook([this](const std::string& text, const std::string&, unsigned type) {
            boxes.push_back(text);
            return osMessageBoxDefault(type);
        });
        Core::gAnimationManager.Reset();
        rdUseRecorder(&log);
        ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
    }
    void TearDown() override
    {
        Core::gAnimationManager.Reset();
        dbgLogClose();
        grDone(false);
        grResetSpriteKeys();
        rdUseRecorder(nullptr);
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
    }
    void Strip(const std::string& path, int w, int h, int frames = 1)
    {
        work.Write(path, StripPng(w, h, frames));
    }
    // Writes the file and loads every stage into the registry.
    void LoadAll(const std::vector<sRecord>& records)
    {
        work.Write("data/animations.bin", FileBytes(records));
        Core::cBinaryStream stream;
        ASSERT_TRUE(stream.Open("data/animations.bin"));
        const int32_t n = stream.ReadInt();
        for (int k = 1; k <= Core::animFileStageCount(n); ++k)
            Core::animLoadFileStage(stream, n, k, Core::gAnimationManager);
    }
    // Debug switches from a test.ini holding only the given lines.
    void Switches(const std::string& lines)
    {
        work.Write("data/test.ini", "\xEF\xBB\xBF[main]\n" + lines);
        iniFreeAll();
        gameReadDebugSwitches(nullptr);
    }
    // The game log written to log.txt so far.
    void OpenLog()
    {
        dbgLogOpen("log.txt");
        dbgLogEnable();
    }
    std::vector<std::string> LogLines()
    {
        dbgLogFlush();
        std::vector<std::string> lines;
        std::string text = work.Read("log.txt"), line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line.push_back(c);
            }
        }
        return lines;
    }

    TempWorkFolder work;
    cRenderCallLog log;
    int windowToken = 0;
    std::vector<std::string> boxes;
};

} // namespace frameanim
