// The per-user files read, saved and read again: the players list ("profgame.ini"), the current
// player's profile ("profile.ini") and the high-score table ("scores.ini"). What the second
// reading gives must equal what the first gave. Shared by the fuzz target fuzz_user_files and
// the test that replays its regression inputs (tests/fuzz/fuzz_user_files/).
//
// The caller has made a fresh working folder and set the user folder (profileSetUserFolder,
// profileInit); message boxes should be answered by a hook.
#pragma once

#include "engine/base/gString.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "game/menu/UIScores.h"
#include "game/model/cPlayerList.h"
#include "game/model/cProfile.h"
#include "platform/os/osFolders.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

// The input's three parts, split at its first two zero bytes: the players list, the profile and
// the scores (a missing part is an empty file).
inline void userFilesWrite(const std::string& input)
{
    const char* paths[] = {profileGetUserPath(), profileGetPlayersPath(), profileGetScoresPath()};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? input.find('\0', start) : std::string::npos;
        const std::string part =
            start <= input.size() ? input.substr(start, end == std::string::npos ? end : end - start) : "";
        std::ofstream(osPathFromEngine(paths[i]), std::ios::binary | std::ios::trunc) << part;
        start = end == std::string::npos ? input.size() + 1 : end + 1;
    }
}

// Everything the game took from the files, one text: the list, the current profile, the table.
inline std::string userFilesState(const Menu::UIScores& scores)
{
    std::string out;
    char line[256];
    for (int i = 0; i < gPlayerList.GetCount(); ++i) {
        gString name;
        name.AssignWide(gPlayerList.GetName(i));
        out += std::string("player ") + name.c_str() + "\n";
    }
    std::snprintf(line, sizeof(line), "current %d\n", gPlayerList.GetCurrent());
    out += line;
    if (gPlayerList.GetCurrent() >= 0) {
        const cProfile& p = *gPlayerList.GetProfile();
        std::snprintf(line, sizeof(line), "%s mode %d choose %d music %.6f sound %.6f %d%d%d%d%d\n",
                      p.name.c_str(), p.mode, p.isChooseMode, static_cast<double>(p.music),
                      static_cast<double>(p.sound), p.isMusic, p.isSound, p.tipsOn, p.cursor,
                      p.voices);
        out += line;
        for (int i = 0; i < kProfileLevels; ++i)
            out += std::to_string(p.tips.At(i)) + (i < kProfileExactTips ? std::to_string(p.exacttip.At(i)) : "");
        out += "\n";
        for (unsigned m = 0; m < kProfileModes; ++m) {
            std::snprintf(line, sizeof(line), "mode %u: %d %d %d\n", m, p.level.At(m),
                          p.levelLabel.At(m), p.levelMax.At(m));
            out += line;
            for (int i = 0; i < kProfileLevels; ++i)
                out += std::to_string(p.lft.At(m).At(i)) + "," + std::to_string(p.lw.At(m).At(i)) +
                       "," + std::to_string(p.lgms.At(m).At(i)) + "," +
                       std::to_string(p.s.At(m).At(i)) + "," + std::to_string(p.sl.At(m).At(i)) +
                       "," + std::to_string(p.lp.At(m).At(i)) + "," +
                       std::to_string(p.t.At(m).At(i)) + " ";
            out += std::to_string(p.s.At(m).At(kProfileLevels)) + "\n";
            for (const Game::cAchievementEntry& entry : p.achievements.At(m))
                out += std::to_string(entry.progress) + "/" + std::to_string(entry.order) + " ";
            for (int i = 0; i < kProfileCollectionItems; ++i)
                out += std::to_string(p.collectionFound.At(m).At(i)) +
                       std::to_string(p.collectionNew.At(m).At(i));
            out += "\n";
        }
    }
    for (const Menu::sScoreRow& row : scores.rows) {
        gString name;
        name.AssignWide(row.name.c_str());
        out += std::string("score ") + name.c_str() + " " + std::to_string(row.value) + "\n";
    }
    return out;
}

// Reads the three files afresh (the INI cache emptied), as a start does.
inline std::string userFilesRead()
{
    iniFreeAll();
    gPlayerList = cPlayerList();
    gPlayerList.Load();
    auto scores = std::make_unique<Menu::UIScores>();
    scores->LoadTable();
    return userFilesState(*scores);
}

// Writes what was read back: the list (with the current profile) and the table.
inline void userFilesSave()
{
    gPlayerList.Save();
    auto scores = std::make_unique<Menu::UIScores>();
    scores->LoadTable();
    scores->SaveTable();
}

// Empty when the input reads, saves and reads back alike; else both readings.
inline std::string userFilesRoundTrip(const std::string& input)
{
    userFilesWrite(input);
    const std::string first = userFilesRead();
    userFilesSave();
    const std::string second = userFilesRead();
    gPlayerList = cPlayerList();
    iniFreeAll();
    if (first == second)
        return "";
    return "first reading:\n" + first + "\nread back:\n" + second;
}
