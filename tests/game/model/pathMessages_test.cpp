// A message that names a file names it as the system writes it: a load given a path in the
// engine's own form (backslash separators) names the real path, with no backslash, wherever the
// message goes (standard output, standard error, the error log, a message box). The table of
// loads reaches every message of the code that names a file (read from the source tree,
// pathMessageSources.h); and the console level's file in the user folder at a start.
#include "pathMessageSources.h"

#include "core/anim/C_MaskDesc.h"
#include "core/anim/N_Animation.h"
#include "core/anim/anmStream.h"
#include "core/fx/fxRegistry.h"
#include "engine/app/appFolders.h"
#include "engine/app/appLog.h"
#include "engine/base/cSingleton.h"
#include "engine/base/logMessage.h"
#include "engine/config/iniApi.h"
#include "engine/files/cFileManager.h"
#include "engine/files/filePath.h"
#include "engine/fonts/font.h"
#include "engine/graphics/CBitmapTexture.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "engine/graphics/texCache.h"
#include "engine/sound/sndApi.h"
#include "game/interface/cLevelTask.h"
#include "game/objects/obstacles/cDarkRoadcrack.h"
#include "platform/os/osMessageBox.h"
#include "support/rdPixelless.h"
#include "support/tempWorkFolder.h"
#include "support/zipWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct sWrittenFile {
    std::string name; // in the test's folder "files"
    std::string bytes;
};

struct sLoadCase {
    const char* what;
    const char* file; // in the test's folder "files"
    std::function<void(const char* enginePath)> load;
    std::vector<sWrittenFile> writes = {}; // written first
    const char* named = nullptr;           // the file the messages name, when not file
    bool relative = false;                 // the load is given the path from the game folder
};

// A width x height TGA image of 24 or 32 bits a pixel.
std::string tgaImage(int width, int height, int bits = 32)
{
    std::string out(18, '\0');
    out[2] = 2; // true colour
    out[12] = static_cast<char>(width);
    out[14] = static_cast<char>(height);
    out[16] = static_cast<char>(bits);
    out[17] = static_cast<char>(bits == 32 ? 8 : 0); // alpha bits
    return out + std::string(static_cast<size_t>(width * height * bits / 8), '\x80');
}

// A sprite description of one frame: the whole of the sprite's own image.
std::string spriteDescription(int width, int height)
{
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<?xml version=\"1.0\"?>\n<atlas a=\"0\" b=\"0\" frameMs=\"100\">\n<row>\n"
           "<cell x=\"0\" y=\"0\" w=\"" +
           w + "\" h=\"" + h + "\" u=\"0\" ox=\"0\" oy=\"0\" fw=\"" + w + "\" fh=\"" + h +
           "\" page=\"0\"/>\n</row>\n</atlas>\n";
}

// An animation file whose node takes its sprite from next, an animation file beside it (which
// is then read inside it).
std::string anmNaming(const std::string& next)
{
    std::string out;
    auto put = [&](int32_t value) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
    };
    put(12); // the sprite record
    put(static_cast<int32_t>(next.size()));
    out += next;
    for (int32_t value : {999, 0, 0, 0}) // the end record: no channels, no children
        put(value);
    return out;
}

// Files nest0.anm2 to nest8.anm2, each naming the next: the last is one more than files nest.
std::vector<sWrittenFile> anmChain()
{
    std::vector<sWrittenFile> files;
    for (int i = 0; i <= kAnmMaxNestedFiles; ++i)
        files.push_back({"nest" + std::to_string(i) + ".anm2",
                         anmNaming("nest" + std::to_string(i + 1) + ".anm2")});
    return files;
}

// The root of an animation read from its file, its folder the file's.
void loadAnimation(const char* path)
{
    const std::string file = path;
    N_Animation(0).Load(path, nullptr, 1, file.substr(0, file.rfind('\\') + 1).c_str());
}

// A font loaded and let go (a sheet font holds its sprite until then).
void loadFont(const char* path)
{
    if (CGraphFont* font = fontLoad(path))
        font->Release();
}

void loadSprite(const char* path)
{
    grLoadSprite(path);
}

// An INI file whose last section header never closes: a damaged file.
const std::string kDamagedIni = "\xEF\xBB\xBF[main]\r\nx=1\r\n[Bob_Ha";

// What a case said: the lines of text (standard output and error, the error log) and the boxes.
struct sSaid {
    std::string text;  // carriage returns and the error log's time stamps dropped
    std::string boxes; // "caption: text" a line each

    std::string All() const { return text + boxes; }
};

// The message as a pattern of what it says, a path being one in the folder "files".
std::regex messagePattern(const pathMessages::sMessage& message, const std::string& folder)
{
    auto escaped = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c && std::strchr(".^$|()[]{}*+?\\/", c))
                out += '\\';
            out += c;
        }
        return out;
    };
    std::string pattern = "\n";
    for (const pathMessages::sPiece& p : message.pieces)
        pattern += p.kind == pathMessages::sPiece::Text ? escaped(p.text)
                   : p.kind == pathMessages::sPiece::Path
                       ? "(?:" + escaped(folder) + "/)?files/[^\\s\\\\]*?"
                       : std::string("[^\\n]*?");
    return std::regex(message.lineEnds ? pattern + "\n" : pattern);
}

bool says(const sSaid& said, const pathMessages::sMessage& message, const std::string& folder)
{
    return std::regex_search("\n" + (message.box ? said.boxes : said.text),
                             messagePattern(message, folder));
}

// The messages that no case says, a line each ("" when every one is said): a message said in
// several places of the code must be said by as many cases. saysOne: which case says one.
std::string unsaidMessages(const pathMessages::cPathMessageSources& sources,
                           const std::vector<sSaid>& saids, const std::string& folder,
                           std::vector<bool>& saysOne)
{
    std::map<std::string, std::vector<std::string>> places; // what it says -> where
    std::map<std::string, std::set<size_t>> sayers;         // what it says -> the cases
    saysOne.assign(saids.size(), false);
    for (const pathMessages::sMessage& message : sources.Messages()) {
        places[message.Shown()].push_back(message.place);
        for (size_t i = 0; i < saids.size(); ++i)
            if (says(saids[i], message, folder)) {
                sayers[message.Shown()].insert(i);
                saysOne[i] = true;
            }
    }
    std::set<std::string> unsaid; // in the order of the places
    for (const auto& [shown, where] : places)
        if (sayers[shown].size() < where.size())
            for (const std::string& place : where)
                unsaid.insert(place + ": " + shown);
    std::string out;
    for (const std::string& line : unsaid)
        out += (out.empty() ? "messages naming a file that no case says:\n  " : "\n  ") + line;
    return out;
}

class PathMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        osSetMessageBoxHook([this](const std::string& text, const std::string& caption, unsigned) {
            boxes += caption + ": " + text + "\n";
            return 1;
        });
        keptLevel = logGetLevel();
        logSetLevel(5);
        dbgSetOutput(true);
        logSetErrorLog(true, (work.Path() / "gerr.log").c_str());
    }
    void TearDown() override
    {
        logSetErrorLog(false, "");
        dbgSetOutput(false);
        logSetLevel(keptLevel);
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
    }
    // Everything the action says, wherever it goes.
    sSaid Said(const std::function<void()>& action)
    {
        boxes.clear();
        const std::string logBefore = work.Read("gerr.log");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        action();
        std::string text = testing::internal::GetCapturedStdout() + "\n";
        text += testing::internal::GetCapturedStderr() + "\n";
        text += work.Read("gerr.log").substr(logBefore.size()) + "\n";
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        static const std::regex stamp("(^|\n)\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d -> ");
        return {std::regex_replace(text, stamp, "$1"), boxes};
    }

    TempWorkFolder work;
    std::string boxes;
    int keptLevel = 0;
};

TEST_F(PathMessages, EveryMessageThatNamesAFileNamesTheRealPath)
{
    rdUsePixellessDevice();
    int token = 0;
    ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &token), GR_INIT_OK);
    const sLoadCase cases[] = {
        {"a missing INI file", "settings.ini",
         [](const char* path) { iniGetInt(path, "Main", "key", 0); }},
        {"an INI file without a signature",
         "plain.ini",
         [](const char* path) { iniGetInt(path, "Main", "key", 0); },
         {{"plain.ini", "key=1\n"}}},
        {"a missing sprite", "picture.png", [](const char* path) { grLoadSprite(path); }},
        {"a missing font", "letters.fxml", [](const char* path) { fontLoad(path); }},
        {"a missing resource pack", "data.zip",
         [](const char* path) { cFileManager::Instance()->InitResourcePack(path, 0, 0); }},
        {"a missing particle file", "sparks.ptc",
         [](const char* path) {
             FxManager::AddParticleDesc("Sparks", path);
             FxManager::GetParticleFile("Sparks");
         }},
        {"the particle effects file naming a particle file", "named.ptc",
         [this](const char* path) {
             work.Write("data/fx/pyroeffects.ini",
                        std::string("\xEF\xBB\xBF[Named]\r\nname=") + path + "\r\n");
             iniFreeAll();
             FxManager::ResetPyroEffects();
             FxManager::LoadPyroEffects();
         }},
        {"an INI section name that will not read back", "sections.ini",
         [](const char* path) { iniSetString(path, "two words", "key", "1", true); }},
        {"an INI key name that will not read back", "keys.ini",
         [](const char* path) { iniSetString(path, "Main", "two words", "1", true); }},
        {"an INI file that cannot be written",
         "locked.ini",
         [](const char* path) { iniSetString(path, "Main", "key", "1", true); },
         {{"locked.ini.tmp/in-the-way", ""}}},
        {"a damaged INI file saved",
         "damaged.ini",
         [](const char* path) { iniSetInt(path, "main", "x", 5, true); },
         {{"damaged.ini", kDamagedIni}}},
        {"a damaged INI file whose copy cannot be written",
         "kept.ini",
         [](const char* path) { iniSetInt(path, "main", "x", 5, true); },
         {{"kept.ini", kDamagedIni}, {"kept.ini.damaged.tmp/in-the-way", ""}}},
        // Glyph fonts are named from the game folder: a glyph font turns every "/" of its path
        // into "\\", the root of an absolute one too, and would not find it.
        {"an empty font description", "empty.fxml", loadFont, {{"empty.fxml", ""}}, nullptr, true},
        {"a font description without a font",
         "nofont.fxml",
         loadFont,
         {{"nofont.fxml", "<glyphs/>"}},
         nullptr,
         true},
        {"a font description with codes past 16 bits",
         "wide.fxml",
         loadFont,
         {{"wide.fxml",
           "<font biggest=\"70000\"><symbols><symbol code=\"70001\"/></symbols></font>"}},
         nullptr,
         true},
        {"a sheet font without its cell table",
         "sheet.tga",
         loadFont,
         {{"sheet.tga", tgaImage(2, 2)}}},
        {"a sheet font with a code past 16 bits",
         "cells.tga",
         loadFont,
         {{"cells.tga", tgaImage(2, 2)}, {"cells.fh", "100 16\n1\n70000 0 0 0 5 0\n"}}},
        {"a font the game's folders do not hold", "nowhere.fxml", loadFont, {}, nullptr, true},
        {"a sprite description whose page is missing",
         "nopage.tga",
         loadSprite,
         {{"nopage.xml", spriteDescription(2, 2)}}},
        {"a sprite page grown to powers of two",
         "grown.tga",
         loadSprite,
         {{"grown.tga", tgaImage(3, 3)}, {"grown.xml", spriteDescription(3, 3)}}},
        {"a sprite whose alpha image has another size",
         "pair.tga",
         loadSprite,
         {{"pair.tga", tgaImage(2, 2, 24)}, {"_pair.tga", tgaImage(4, 4)}}},
        {"the sprite listing",
         "listed.tga",
         [](const char* path) {
             grLoadSprite(path);
             grDBGOut();
         },
         {{"listed.tga", tgaImage(2, 2)}}},
        {"a texture whose image is missing", "lost.png",
         [](const char* path) {
             texCreateRegular(path, 4, 4, grGetTextureFormat(32, true, false, 0), 0)->Touch();
         }},
        {"a texture without a pixel format dumped", "dump.tga",
         [](const char* path) { texDumpToTga(texCreateSurface(4, 4), path); }},
        {"an animation file that names itself",
         "self.anm2",
         loadAnimation,
         {{"self.anm2", anmNaming("self.anm2")}}},
        {"animation files nested one too deep", "nest0.anm2", loadAnimation, anmChain(),
         "nest8.anm2"},
        {"a mask too large to load", "huge.raw",
         [](const char* path) { C_MaskDesc(path, 32767, 32767, 0x7FFFFFFF).LoadBits(); }},
        {"a resource pack with a compressed entry",
         "packed.zip",
         [](const char* path) { cFileManager::Instance()->InitResourcePack(path, 0, 0); },
         {{"packed.zip", makeZip({{"data/a.txt", "not stored", true}})}}},
        {"a sound played by its file name, in the sound listing", "click.wav",
         [](const char* path) {
             sSound* sound = sndGetSound(path, SND_KIND_SOUND);
             sndDBGOut();
             sndFreeSound(sound);
         }},
        {"a remove task counting any obstacle",
         "task.ini",
         [](const char* path) { Task::cRemoveObstacle().LoadFromIni(path, "Task1"); },
         {{"task.ini", "[Task1]\nisAny=1\n"}}},
        {"a dark road crack without a target",
         "map.ini",
         [](const char* path) { Map::cDarkRoadcrack().LoadFromIni(path, "Dark1"); },
         {{"map.ini", "[Dark1]\nx=10\n"}}},
    };
    std::vector<sSaid> saids;
    for (const sLoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = c.relative ? fs::path("files") : work.Path() / "files";
        const fs::path real = folder / (c.named ? c.named : c.file);
        for (const sWrittenFile& written : c.writes)
            work.Write("files/" + written.name, written.bytes);
        const std::string enginePath = fsToEngineSeparators((folder / c.file).c_str()).c_str();
        ASSERT_NE(enginePath.find('\\'), std::string::npos);
        saids.push_back(Said([&] { c.load(enginePath.c_str()); }));
        const std::string said = saids.back().All();
        EXPECT_NE(said.find(real.string()), std::string::npos) << said;
        EXPECT_EQ(said.find('\\'), std::string::npos) << said;
    }
    FxManager::ResetPyroEffects();
    grDone(false);
    rdSetSystemFactory(nullptr);

    // Every message of the code that names a file is said by a case, and no message prints a
    // path as it was given.
    const pathMessages::cPathMessageSources sources(
        BRASK_SOURCE_DIR, {"engine", "core", "game", "platform", "particles"});
    std::string unfollowed, raw;
    for (const std::string& place : sources.Unfollowed())
        unfollowed += "\n  " + place;
    EXPECT_TRUE(unfollowed.empty())
        << "calls of fsPathForMessage the search follows into no message:" << unfollowed;
    for (const pathMessages::sMessage& message : sources.Messages())
        if (message.Names(pathMessages::sPiece::Raw))
            raw += "\n  " + message.place + ": " + message.Shown();
    EXPECT_TRUE(raw.empty()) << "messages that print a path as it was given:" << raw;
    std::vector<bool> saysOne;
    const std::string unsaid = unsaidMessages(sources, saids, work.Path().string(), saysOne);
    EXPECT_TRUE(unsaid.empty()) << unsaid;
    for (size_t i = 0; i < saids.size(); ++i)
        EXPECT_TRUE(saysOne[i]) << cases[i].what << ": says no message the search found";
}

// At a start the console level is read from the user folder, where a new player has no file:
// "Cannot load ini from file (...)" names that folder as the system writes it.
TEST_F(PathMessages, TheConsoleLevelsFileInTheUserFolder)
{
    const char* kept = std::getenv("XDG_DATA_HOME");
    const std::string keptHome = kept ? kept : "";
    setenv("XDG_DATA_HOME", (work.Path() / "home").c_str(), 1);
    work.Write("game.ini", "[main]\npath=DemoGame\n");
    appForgetFolders();
    logSetLevel(kLogLevelUnread);
    const std::string said = Said([] { logInitLevel(); }).All();
    const std::string real = (work.Path() / "home" / "DemoGame" / "BraskEngine.ini").string();
    EXPECT_NE(said.find("(" + real + ")"), std::string::npos) << said;
    EXPECT_EQ(said.find('\\'), std::string::npos) << said;
    appForgetFolders();
    if (kept)
        setenv("XDG_DATA_HOME", keptHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
