// Shared pieces of the rules tests: a level's registry installed for one test, an observer
// that writes what it hears into a shared journal, and debug switches set through a test file.
#pragma once

#include "core/util/debugSwitches.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "game/gameTestFiles.h"
#include "game/rules/cEventRegistry.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Writes "<name><type>" (and ".<param0>" when it is not 0) for each event it hears, then
// runs its action.
class JournalObserver : public Game::cObserver {
public:
    JournalObserver(std::vector<std::string>* journal, std::string name)
        : m_journal(journal), m_name(std::move(name))
    {
    }
    void OnEvent(const Game::cEvent& event) override
    {
        std::string line = m_name + std::to_string(event.type);
        if (event.param0)
            line += "." + std::to_string(event.param0);
        m_journal->push_back(line);
        if (action)
            action(event);
        Game::cObserver::OnEvent(event);
    }
    std::function<void(const Game::cEvent&)> action;

private:
    std::vector<std::string>* m_journal;
    std::string m_name;
};

// A fresh working folder, a level registry in gEventRegistry, and all switches 0 afterwards.
class RulesTest : public ::testing::Test {
protected:
    void SetUp() override { gEventRegistry = &registry; }
    void TearDown() override
    {
        gEventRegistry = nullptr;
        SetSwitches("");
        iniFreeAll();
        appDestroySingletons();
    }
    // Writes [main] lines into "data/test.ini" and reads the switches from it.
    void SetSwitches(const std::string& lines)
    {
        testSetSwitches(work, lines);
    }

    TempWorkFolder work;
    Game::cEventRegistry registry;
    std::vector<std::string> journal;
};
