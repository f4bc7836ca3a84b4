// The game callbacks the frame calls, recording what they see.
#include "appTestKit.h"

#include "engine/app/appGame.h"
#include "engine/config/locText.h"

FakeGame& fakeGame()
{
    // Created on the first call and shared by all cases of the program, so AppTest::SetUp assigns
    // a fresh FakeGame before each case.
    static FakeGame game;
    return game;
}

void GameInit()
{
    fakeGame().calls.push_back("init");
    if (fakeGame().onInit)
        fakeGame().onInit();
}

int GameUpdate()
{
    // Counted before update runs, so the callback already sees the number of its own frame.
    ++fakeGame().frames;
    return fakeGame().update ? fakeGame().update() : 1;
}

void GameDone()
{
    fakeGame().calls.push_back("done");
}

int GameOnEvent(int code, int a, int b)
{
    fakeGame().events.push_back({code, a, b});
    return 0;
}

int gameEmptyHook(int code, int a, int b)
{
    // The language is read at the moment of the call, which records the one current when the hook
    // ran.
    fakeGame().calls.push_back("hook " + std::to_string(code) + " " + std::to_string(a) + " " +
                               std::to_string(b) + " " + locGetLanguage());
    return 0;
}
