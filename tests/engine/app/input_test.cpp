/*
 * Feeds window messages, typed characters and fake joystick positions to the application frame and
 * compares the events that reach the game. A case starts a window or a letterboxed full screen,
 * passes messages to the window procedure through Feed and collects the results with Take. Take
 * also empties the list, so a comparison covers what happened since the previous one. An event is
 * a triple of code, a and b; for mouse and touch events b is a packed point in game coordinates.
 * The last cases cover pending jobs, which finish through a message of their own.
 */
#include "appTestKit.h"

#include "engine/app/appCursor.h"
#include "engine/app/appGame.h"
#include "engine/app/appInput.h"
#include "engine/app/appMain.h"
#include "engine/app/appState.h"
#include "engine/app/appVersion.h"
#include "engine/graphics/grDevice.h"
#include "engine/ui/uiApi.h"
#include "platform/os/osCursor.h"
#include "platform/os/osDisplay.h"
#include "platform/os/osJoystick.h"
#include "platform/os/osKeys.h"
#include "platform/os/osKeysSdl.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osMouse.h"
#include "platform/os/osWindow.h"

#include <cstring>

namespace {

using Events = std::vector<std::array<int, 3>>;

// Puts x in the low 16 bits and y in the high ones: pack(5, 6) is 6 * 65536 + 5 = 393221. The mask
// keeps a negative x from spilling into y.
int pack(int x, int y)
{
    return static_cast<int>((uint32_t(x) & 0xFFFF) | (uint32_t(y) << 16));
}

// A running frame with a window: messages go to the window procedure as the loop would
// hand them over, and the game's events are collected.
class AppInput : public AppTest {
protected:
    void SetUp() override
    {
        // The base class must run first: it clears folders, settings and recorded events, and the
        // engine then starts from that clean state.
        AppTest::SetUp();
        appBraskEngineInit(BRASKENGINE_VERSION);
    }

    // Window of w x h showing a game screen of w x h (no letterbox).
    void StartWindowed(int w, int h, const std::string& extra = "")
    {
        // The settings file has to exist before the window is created. The extra text goes last,
        // so it can open a section of its own, as the touch cases do with [engine].
        WriteGameIni("[main]\nname=Demo\npath=DemoGame\nxs=" + std::to_string(w) +
                     "\nys=" + std::to_string(h) + "\n" + extra);
        // A failed ASSERT leaves this helper but not the case that called it.
        ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);
        ASSERT_EQ(grInit(w, h, 32, 0, -1, nullptr), 0);
        // Stands in for the message loop. While this flag is false, mouse moves update the pointer
        // state but send the game nothing.
        appFrame().running = true;
        // Throws away the events of the start-up, so that a case begins with an empty list.
        Take();
    }

    // Full screen on the desktop with a game screen half as wide: bars left and right.
    void StartLetterboxed()
    {
        ASSERT_TRUE(osGetDesktopSize(desktopW, desktopH));
        StartWindowed(64, 48);
        // A second grInit switches from the window to full screen. On a desktop 1920 wide the game
        // area is 960 and each bar is (1920 - 960) / 2 = 480.
        ASSERT_EQ(grInit(desktopW / 2, desktopH, 32, 1, -1, nullptr), 0);
        gameW = desktopW / 2;
        gameH = desktopH;
        barW = (desktopW - gameW) / 2;
        Take();
    }

    // Hands a message to the window procedure as the loop does (key state first).
    intptr_t Feed(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0)
    {
        const osMessage msg{message, wParam, lParam};
        // The key state is updated before the dispatch because handlers look at held keys; the
        // touch mode with digit keys depends on it.
        osKeyNoteMessage(msg);
        return osDispatchMessage(msg);
    }

    Events Take()
    {
        Events events;
        // Swapping with an empty list returns the events and resets the recorder in one step.
        events.swap(fakeGame().events);
        return events;
    }

    void Type(const std::string& text)
    {
        // The cast keeps a byte above 127 from being sign-extended into a huge character code.
        for (char c : text)
            Feed(OS_WM_CHAR, static_cast<unsigned char>(c), 1);
    }

    // Filled in by StartLetterboxed; they stay 0 in the windowed cases.
    int desktopW = 0, desktopH = 0, gameW = 0, gameH = 0, barW = 0;
};

TEST_F(AppInput, KeysAndCharactersKeepTheirKeyData)
{
    StartWindowed(64, 48);
    // Key data in the Windows layout: a repeat count of 1 in the low word and the scan code from
    // bit 16 up. The flags added below must reach the game unchanged.
    const intptr_t keyData = 1 | (0x1C << 16);
    const intptr_t altEnter = keyData | OS_KF_ALTDOWN;
    const intptr_t release = keyData | OS_KF_REPEAT | OS_KF_UP;
    // The system variants of key down and up arrive under the same codes as the plain ones, 0x100
    // and 0x101, and IME characters share 0x102 with ordinary ones. A result of 1 marks the system
    // commands the window procedure answers itself: move, size and monitor power, but not
    // minimise.
    const struct {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        Events events;
        intptr_t result;
    } cases[] = {
        {OS_WM_KEYDOWN, OS_VK_RETURN, keyData, {{0x100, 13, int(keyData)}}, 0},
        {OS_WM_SYSKEYDOWN, OS_VK_RETURN, altEnter, {{0x100, 13, int(altEnter)}}, 0},
        {OS_WM_SYSKEYDOWN, OS_VK_MENU, altEnter, {{0x100, 18, int(altEnter)}}, 0},
        {OS_WM_KEYUP, OS_VK_RETURN, release, {{0x101, 13, int(release)}}, 0},
        {OS_WM_SYSKEYUP, OS_VK_MENU, release, {{0x101, 18, int(release)}}, 0},
        {OS_WM_CHAR, 0x044F, keyData, {{0x102, 0x044F, int(keyData)}}, 0},
        {OS_WM_IME_CHAR, 0xD83D, 1, {{0x102, 0xD83D, 1}}, 0},
        {OS_WM_SYSCOMMAND, OS_SC_MOVE, 0, {}, 1},
        {OS_WM_SYSCOMMAND, OS_SC_SIZE, 0, {}, 1},
        {OS_WM_SYSCOMMAND, OS_SC_MONITORPOWER, 0, {}, 1},
        {OS_WM_SYSCOMMAND, OS_SC_MINIMIZE, 0, {}, 0},
        {OS_WM_POWERBROADCAST, OS_PBT_APMSUSPEND, 0, {{0, 7, 0}}, 0},
        {OS_WM_POWERBROADCAST, OS_PBT_APMRESUMEAUTOMATIC, 0, {{0, 8, 0}}, 0},
        {OS_WM_POWERBROADCAST, 10, 0, {}, 0},
        {OS_WM_PAINT, 0, 0, {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Feed(c.message, c.wParam, c.lParam), c.result) << std::hex << c.message;
        EXPECT_EQ(Take(), c.events) << std::hex << c.message << " " << c.wParam;
    }
}

TEST_F(AppInput, MouseButtonsAndWheelInGameCoordinates)
{
    StartLetterboxed();
    const int midY = gameH / 2;
    // Window points are shifted left by the bar width and then clamped to the game area: barW + 10
    // becomes 10, and a point over the left bar becomes 0. The upper limit is the full width or
    // height, not one less. Buttons use the key codes with the numbers 1, 2 and 4. The wheel
    // distance is a signed 16-bit value in the high word, hence the uint16_t cast for -120.
    const struct {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        Events events;
        const char* what;
    } cases[] = {
        {OS_WM_LBUTTONDOWN,
         0,
         osPackPoint(barW / 2, midY),
         {{0x100, 1, pack(0, midY)}},
         "over the left bar: x = 0"},
        {OS_WM_LBUTTONUP, 0, osPackPoint(barW + 10, midY), {{0x101, 1, pack(10, midY)}}, "inside"},
        {OS_WM_RBUTTONDOWN,
         0,
         osPackPoint(barW + 5, desktopH + 40),
         {{0x100, 2, pack(5, gameH)}},
         "below the game area: y = game height"},
        {OS_WM_RBUTTONUP,
         0,
         osPackPoint(desktopW - 1, -7),
         {{0x101, 2, pack(gameW, 0)}},
         "over the right bar and above"},
        {OS_WM_MBUTTONDOWN, 0, osPackPoint(barW, 0), {{0x100, 4, pack(0, 0)}}, "middle"},
        {OS_WM_MBUTTONUP, 0, osPackPoint(barW, 0), {{0x101, 4, pack(0, 0)}}, "middle up"},
        {OS_WM_LBUTTONDBLCLK,
         0,
         osPackPoint(barW + 1, 2),
         {{0x100, 1, pack(1, 2)}},
         "a double click is a press"},
        {OS_WM_RBUTTONDBLCLK, 0, osPackPoint(barW + 1, 2), {{0x100, 2, pack(1, 2)}}, "right"},
        {OS_WM_MBUTTONDBLCLK, 0, osPackPoint(barW + 1, 2), {{0x100, 4, pack(1, 2)}}, "middle"},
        {OS_WM_MOUSEWHEEL,
         uintptr_t(120) << 16,
         osPackPoint(barW + 3, 4),
         {{0x20A, 120 * 65536, pack(3, 4)}},
         "away from the user"},
        {OS_WM_MOUSEWHEEL,
         uintptr_t(uint16_t(-120)) << 16,
         osPackPoint(barW + 3, 4),
         {{0x20A, -120 * 65536, pack(3, 4)}},
         "toward the user"},
        {OS_WM_MOUSEMOVE,
         OS_MK_LBUTTON,
         osPackPoint(barW + 8, 9),
         {{0x200, int(OS_MK_LBUTTON), pack(8, 9)}},
         "move"},
        {OS_WM_MOUSEMOVE,
         0,
         osPackPoint(-30, 9),
         {{0x200, 0, pack(0, 9)}},
         "full screen: no release outside, a clamped move"},
    };
    // This pass looks at the results alone. The events it piles up are dropped by the first Take
    // of the next loop.
    for (const auto& c : cases)
        EXPECT_EQ(Feed(c.message, c.wParam, c.lParam), 0);
    // Each case again, one at a time, for the events.
    for (const auto& c : cases) {
        Take();
        Feed(c.message, c.wParam, c.lParam);
        EXPECT_EQ(Take(), c.events) << c.what;
    }
}

TEST_F(AppInput, ButtonsCaptureTheMouseUntilReleased)
{
    StartWindowed(64, 48);
    Feed(OS_WM_LBUTTONDOWN, 0, osPackPoint(1, 1));
    EXPECT_TRUE(osHasCapture());
    Feed(OS_WM_LBUTTONUP, 0, osPackPoint(1, 1));
    EXPECT_FALSE(osHasCapture());
    // For the game a double click is a press like any other, but here it must leave the capture
    // untaken.
    Feed(OS_WM_LBUTTONDBLCLK, 0, osPackPoint(1, 1));
    EXPECT_FALSE(osHasCapture()) << "a double click takes no capture";
    Feed(OS_WM_MBUTTONDOWN, 0, osPackPoint(1, 1));
    EXPECT_TRUE(osHasCapture());
    Feed(OS_WM_MBUTTONUP, 0, osPackPoint(1, 1));
    EXPECT_FALSE(osHasCapture());
}

TEST_F(AppInput, DragOutOfTheGameAreaOfAWindowReleasesTheHeldButtons)
{
    StartWindowed(64, 48);
    Feed(OS_WM_LBUTTONDOWN, 0, osPackPoint(10, 10));
    Feed(OS_WM_RBUTTONDOWN, 0, osPackPoint(10, 10));
    Take();
    Feed(OS_WM_MOUSEMOVE, OS_MK_LBUTTON | OS_MK_RBUTTON, osPackPoint(20, 30));
    EXPECT_EQ(Take(), (Events{{0x200, int(OS_MK_LBUTTON | OS_MK_RBUTTON), pack(20, 30)}}));
    // x = 90 lies outside the 64-wide game area and is clamped to 64. The releases come left
    // button first, and the capture ends with them.
    Feed(OS_WM_MOUSEMOVE, OS_MK_LBUTTON | OS_MK_RBUTTON, osPackPoint(90, 30));
    EXPECT_EQ(Take(), (Events{{0x101, 1, pack(64, 30)}, {0x101, 2, pack(64, 30)}}))
        << "released at the clamped border point, no move";
    EXPECT_FALSE(osHasCapture());

    // The real button releases still arrive after the early ones. Their events are discarded, so
    // that the next check covers the move alone.
    Feed(OS_WM_LBUTTONUP, 0, osPackPoint(90, 30));
    Feed(OS_WM_RBUTTONUP, 0, osPackPoint(90, 30));
    Take();
    Feed(OS_WM_MOUSEMOVE, 0, osPackPoint(90, -5));
    EXPECT_EQ(Take(), Events{}) << "outside with nothing held: no move either";
}

TEST_F(AppInput, MovesBeforeTheLoopRunsOnlyTrackThePointer)
{
    StartWindowed(64, 48);
    appFrame().running = false;
    // Puts the pointer outside first; it starts inside, so without this the check below would pass
    // even if the move did nothing.
    Feed(OS_WM_NCMOUSEMOVE, 0, 0);
    Feed(OS_WM_MOUSEMOVE, 0, osPackPoint(5, 5));
    EXPECT_TRUE(appIsPointerInClient());
    EXPECT_EQ(Take(), Events{});
}

TEST_F(AppInput, PointerLeavingAndEnteringChangesTheCursorCountOnce)
{
    StartWindowed(64, 48);
    EXPECT_TRUE(appIsPointerInClient());
    Feed(OS_WM_NCMOUSEMOVE, 0, 0);
    // The repeated message must change nothing: one event and one step of the cursor count for the
    // two of them.
    Feed(OS_WM_NCMOUSEMOVE, 0, 0);
    EXPECT_EQ(Take(), (Events{{0, 3, 0}}));
    // osShowCursor(true) raises the count by one and returns the new value, so 2 means it stood at
    // 1. The call after it takes the probe back.
    EXPECT_EQ(osShowCursor(true), 2) << "leaving showed the system cursor once";
    osShowCursor(false);
    Feed(OS_WM_MOUSEMOVE, 0, osPackPoint(5, 5));
    EXPECT_EQ(Take(), (Events{{0, 3, 1}, {0x200, 0, pack(5, 5)}}));
    // Entering lowered the count to 0, so the probe now returns 1.
    EXPECT_EQ(osShowCursor(true), 1) << "entering hid it again";
}

TEST_F(AppInput, TheCursorFileNameIsKeptEvenWhenTheFileIsMissing)
{
    StartWindowed(64, 48);
    EXPECT_FALSE(appSetCursorFromFile("data/cursor.png"));
    EXPECT_STREQ(appGetCursorFile(), "data/cursor.png") << "kept for reloading later";
    EXPECT_EQ(appGetCursor(), nullptr) << "the arrow";
    // A long name is cut to 1023 bytes, never inside a UTF-8 sequence.
    const std::string longName = std::string(1022, 'a') + "\xC3\xA9.png";
    // The name has 1022 letters and then a two-byte character. A cut at 1023 would split that
    // character, so it is left out whole and 1022 bytes remain.
    appSetCursorFromFile(longName.c_str());
    EXPECT_EQ(std::string(appGetCursorFile()), std::string(1022, 'a'));
    appSetCursor(nullptr);
    EXPECT_STREQ(appGetCursorFile(), "") << "a cursor set directly has no file";
}

TEST_F(AppInput, MinimiseRestoreAndMaximiseNotifications)
{
    StartWindowed(64, 48);
    // The steps build on each other. The {0, 4, x} event goes out when the active state changes,
    // so a second maximise in a row sends just {0, 6, 0}. A non-zero high word in the activation
    // message marks a minimised window, which counts as inactive even with OS_WA_ACTIVE.
    const struct {
        uint32_t message;
        uintptr_t wParam;
        Events events;
        bool active;
    } steps[] = {
        {OS_WM_SIZE, OS_SIZE_MINIMIZED, {{0, 4, 0}}, false},
        {OS_WM_SIZE, OS_SIZE_RESTORED, {{0, 4, 1}}, true},
        {OS_WM_SIZE, OS_SIZE_MINIMIZED, {{0, 4, 0}}, false},
        {OS_WM_SIZE, OS_SIZE_MAXIMIZED, {{0, 4, 1}, {0, 6, 0}}, true},
        {OS_WM_SIZE, OS_SIZE_MAXIMIZED, {{0, 6, 0}}, true},
        {OS_WM_SIZE, OS_SIZE_MAXHIDE, {{0, 4, 0}}, false},
        {OS_WM_ACTIVATE, OS_WA_CLICKACTIVE, {{0, 4, 1}}, true},
        {OS_WM_ACTIVATE, OS_WA_ACTIVE | (1u << 16), {{0, 4, 0}}, false},
        {OS_WM_ACTIVATE, OS_WA_ACTIVE, {{0, 4, 1}}, true},
        {OS_WM_ACTIVATE, OS_WA_INACTIVE, {{0, 4, 0}}, false},
    };
    for (const auto& s : steps) {
        Feed(s.message, s.wParam, 0);
        EXPECT_EQ(Take(), s.events) << std::hex << s.message << " " << s.wParam;
        EXPECT_EQ(appIsActive(), s.active);
    }
}

TEST_F(AppInput, TheAwakeTimerKeepsTheDisplayOnOnlyInActiveFullScreen)
{
    StartWindowed(64, 48);
    // The display stays awake when full screen, activation and the right timer id come together.
    // The state follows the latest timer message: step 4 switches it off again after the window
    // goes inactive, and step 6 after full screen ends.
    const struct {
        int fullScreen;
        uintptr_t activate;
        uintptr_t timer;
        bool awake;
    } steps[] = {
        {0, OS_WA_ACTIVE, kAwakeTimerId, false},     {1, OS_WA_ACTIVE, 7, false},
        {1, OS_WA_ACTIVE, kAwakeTimerId, true},      {1, OS_WA_INACTIVE, kAwakeTimerId, false},
        {1, OS_WA_CLICKACTIVE, kAwakeTimerId, true}, {0, OS_WA_ACTIVE, kAwakeTimerId, false},
    };
    for (const auto& s : steps) {
        appSetFullScreen(s.fullScreen);
        // Activation has to precede the timer message, which acts on the state it finds.
        Feed(OS_WM_ACTIVATE, s.activate, 0);
        Feed(OS_WM_TIMER, s.timer, 0);
        EXPECT_EQ(osIsDisplayAwake(), s.awake) << s.fullScreen << " " << s.timer;
    }
}

TEST_F(AppInput, TouchModeOneSendsTheLeftPressTwice)
{
    StartWindowed(64, 48, "[engine]\nSimulateMultitouch=1\n");
    Feed(OS_WM_LBUTTONDOWN, 0, osPackPoint(5, 6));
    const int p = pack(5, 6);
    // 0x301, 0x302 and 0x303 begin, move and end a touch, with its id in a. The touch sends mouse
    // events of its own as well, and the ordinary mouse event follows, so the press shows up
    // twice.
    EXPECT_EQ(Take(), (Events{{0x200, 1, p}, {0x100, 1, p}, {0x301, 1, p}, {0x100, 1, p}}));
    Feed(OS_WM_MOUSEMOVE, OS_MK_LBUTTON, osPackPoint(7, 8));
    const int q = pack(7, 8);
    EXPECT_EQ(Take(), (Events{{0x200, 1, q}, {0x302, 1, q}, {0x200, int(OS_MK_LBUTTON), q}}));
    Feed(OS_WM_LBUTTONUP, 0, osPackPoint(7, 8));
    EXPECT_EQ(Take(), (Events{{0x101, 1, q}, {0x303, 1, q}, {0x101, 1, q}}));
    EXPECT_EQ(appTouchCount(), 0);

    Feed(OS_WM_LBUTTONDOWN, 0, osPackPoint(1, 1));
    Feed(OS_WM_LBUTTONUP, 0, osPackPoint(1, 1));
    const Events events = Take();
    // Four events for the press and three for the release. Index 2 is the start of the touch, and
    // its id is 2 although touch 1 has already ended.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[2][0], 0x301);
    EXPECT_EQ(events[2][1], 2) << "ids are never reused";
    Feed(OS_WM_LBUTTONDBLCLK, 0, osPackPoint(1, 1));
    EXPECT_EQ(Take(), (Events{{0x100, 1, pack(1, 1)}})) << "no touch for a double click";
}

TEST_F(AppInput, TouchModeTwoMakesOneTouchPerHeldDigit)
{
    StartWindowed(64, 48, "[engine]\nSimulateMultitouch=2\n");
    // Digit 2 is held first, so its press creates touch 1. Digit 1 joins later and gets touch 2,
    // which makes the ids run opposite to the digits.
    Feed(OS_WM_KEYDOWN, OS_VK_0 + 2, 1);
    Feed(OS_WM_LBUTTONDOWN, 0, osPackPoint(2, 2));
    Feed(OS_WM_KEYDOWN, OS_VK_0 + 1, 1);
    Feed(OS_WM_LBUTTONDOWN, 0, osPackPoint(3, 3));
    Take();
    EXPECT_EQ(appTouchCount(), 2);

    Feed(OS_WM_MOUSEMOVE, 0, osPackPoint(4, 4));
    const int p = pack(4, 4);
    EXPECT_EQ(Take(), (Events{{0x302, 2, p}, {0x200, 1, p}, {0x302, 1, p}, {0x200, 0, p}}))
        << "key 1 first (touch 2), then key 2 (touch 1, the primary, moves the mouse)";

    // Releasing digit 2 before the button takes its touch out of the button's reach. The button
    // release then ends touch 2, whose digit 1 is still held, and touch 1 remains, hence a count
    // of 1.
    Feed(OS_WM_KEYUP, OS_VK_0 + 2, 1);
    Feed(OS_WM_LBUTTONUP, 0, osPackPoint(4, 4));
    EXPECT_EQ(Take(), (Events{{0x101, 0x32, 1}, {0x303, 2, p}, {0x101, 1, p}}));
    EXPECT_EQ(appTouchCount(), 1);
}

TEST_F(AppInput, DebugWordsAreSwallowedAndRunTheirAction)
{
    StartWindowed(64, 48);
    // The leading x shows that a word is recognised at the end of the typed text, whatever stands
    // before it.
    Type("xuiedi");
    EXPECT_EQ(Take().size(), 6u) << "characters before the last reach the game";
    Type("t");
    EXPECT_EQ(Take(), Events{}) << "the last one does not";
    // This word switches on the edit mode and the bounds together, while the next one toggles the
    // bounds alone.
    EXPECT_TRUE(uiEditMode);
    EXPECT_TRUE(uiShowBounds);

    Type("UIBOUND");
    EXPECT_FALSE(uiShowBounds) << "capitals match";
    EXPECT_TRUE(uiEditMode);

    EXPECT_TRUE(appIsCursorShown());
    Type("showcursor");
    EXPECT_FALSE(appIsCursorShown());
    Type("ShowCursor");
    EXPECT_TRUE(appIsCursorShown());

    Take();
    for (const char* word : {"grdbgout", "grreload", "snddbgout", "filedbgout"}) {
        Type(word);
        // The last character of each word is swallowed, so the game gets one event fewer than the
        // word has letters.
        EXPECT_EQ(Take().size(), std::strlen(word) - 1) << word;
    }
    Type("uibounds");
    // The d completes "uibound" and is swallowed; the s after it reaches the game, so 7 of the 8
    // characters arrive.
    EXPECT_EQ(Take().size(), 7u) << "a longer word: its last character is typed again";
}

TEST(AppTypedWords, TheLastCharactersTypedAreCompared)
{
    EXPECT_FALSE(dbgTypedWord("a")) << "nothing typed yet";
    // Types 36 characters, more than the comparison remembers, so that the table can probe its
    // limit.
    for (char c : std::string("0123456789abcdefghijklmnopqrstuvwxyz"))
        dbgTypeChar(static_cast<unsigned char>(c));
    // A word matches when the typed text ends with it, ignoring case. Up to 31 characters are
    // compared: the word starting at "5" has 31 and matches, the one starting at "4" has 32 and
    // fails though it was typed. Empty and null words never match.
    const struct {
        const char* word;
        bool typed;
    } cases[] = {
        {"xyz", true},
        {"XYZ", true},
        {"z", true},
        {"fghijklmnopqrstuvwxyz", true},
        {"56789abcdefghijklmnopqrstuvwxyz", true}, // 31 characters
        {"456789abcdefghijklmnopqrstuvwxyz", false},
        {"xy", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dbgTypedWord(c.word), c.typed) << (c.word ? c.word : "null");
    // The low byte of 0x0441 is 0x41, the letter A, so the typed text now ends in "zA".
    dbgTypeChar(0x0441); // Cyrillic: its low byte
    EXPECT_TRUE(dbgTypedWord("zA"));
}

TEST_F(AppInput, JoystickAxesAsPseudoKeys)
{
    StartWindowed(64, 48);
    // The rest zone is one-sided: 31 still counts as rest, while -1 already presses the negative
    // key. Moves within one zone send nothing, such as -33 to -1. A jump across the centre
    // releases the old direction before it presses the new one.
    const struct {
        int previous, current;
        Events events;
    } cases[] = {
        {0, 100, {{0x100, 58, 15}}},
        {100, 0, {{0x101, 58, 0}}},
        {0, -1, {{0x100, 59, 15}}},
        {-1, 0, {{0x101, 59, 0}}},
        {100, -100, {{0x101, 58, 0}, {0x100, 59, 15}}},
        {-100, 100, {{0x101, 59, 0}, {0x100, 58, 15}}},
        {0, 31, {}},
        {31, 0, {}},
        {-33, -1, {}},
        {32, 64, {}},
        {-32768, 32767, {{0x101, 59, 0}, {0x100, 58, 15}}},
    };
    for (const auto& c : cases) {
        // The key for the negative direction is passed first, then the one for the positive
        // direction.
        appJoystickAxisKeys(c.previous, c.current, 59, 58);
        EXPECT_EQ(Take(), c.events) << c.previous << " -> " << c.current;
    }
}

TEST_F(AppInput, JoystickButtonsAndStickThroughADevice)
{
    // The window never has the focus here; SDL passes joystick input on only with this.
    ScopedEnv background("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    StartWindowed(64, 48);
    EXPECT_EQ(appJoystickDevice(), -1) << "no joystick attached";
    const int device = osJoystickAttachFake();
    ASSERT_GE(device, 0);
    ASSERT_LE(device, 1);
    // The joystick was attached after the window had been created, so the search for a device has
    // to run again.
    appJoystickInit();
    ASSERT_EQ(appJoystickDevice(), device);

    // Each step is compared with the one before, so a button that stays down sends nothing again.
    // Button events come before stick events. The centre is 32768: the value 32760 lies 8 below it
    // and, with no rest zone on that side, presses left.
    const struct {
        uint32_t x, y, buttons;
        Events events;
        const char* what;
    } steps[] = {
        {32768, 32768, 0, {}, "at rest on the centre"},
        {32768,
         32768,
         OS_JOY_BUTTON1 | OS_JOY_BUTTON3,
         {{0x100, 10, 15}, {0x100, 14, 15}},
         "buttons 1 and 3"},
        {32768,
         32768,
         OS_JOY_BUTTON3 | OS_JOY_BUTTON4,
         {{0x101, 10, 15}, {0x100, 15, 15}},
         "1 up, 4 down"},
        {0, 32768, OS_JOY_BUTTON3 | OS_JOY_BUTTON4, {{0x100, 59, 15}}, "left"},
        {65535,
         65535,
         OS_JOY_BUTTON3 | OS_JOY_BUTTON4,
         {{0x101, 59, 0}, {0x100, 58, 15}, {0x100, 61, 15}},
         "right and down"},
        {32760,
         32768,
         0,
         {{0x101, 14, 15}, {0x101, 15, 15}, {0x101, 58, 0}, {0x100, 59, 15}, {0x101, 61, 0}},
         "slightly below the centre counts as left"},
        {32768, 0, 0, {{0x101, 59, 0}, {0x100, 60, 15}}, "up"},
    };
    for (const auto& s : steps) {
        osJoystickPos pos;
        pos.x = s.x;
        pos.y = s.y;
        pos.buttons = s.buttons;
        // The position must be in place before the poll, which reads the device and sends the
        // differences.
        ASSERT_TRUE(osJoystickSetFake(device, pos));
        appJoystickPoll();
        EXPECT_EQ(Take(), s.events) << s.what;
    }
    // Polling stops before the fake device is taken away, and the frame then reports no device.
    appJoystickStop();
    EXPECT_EQ(appJoystickDevice(), -1);
    osJoystickDetachFake(device);
    // The device changes the fake joystick caused are taken here: left waiting, they would
    // reach a later case's window procedure (a sound device made without sndInit).
    for (osMessage waiting; osPeekMessage(waiting);) {
    }
}

// Records the order of its operations.
struct RecordingJob : cAppJob {
    explicit RecordingJob(std::vector<std::string>* log) : log(log) {}
    // Logging the destruction shows when the job list deletes a job it owns.
    ~RecordingJob() override { log->push_back("destroy"); }
    void Complete(int result) override { log->push_back("complete " + std::to_string(result)); }
    void Wait() override { log->push_back("wait"); }
    std::vector<std::string>* log;
};

TEST_F(AppInput, PendingJobsFinishOnlyWhenListed)
{
    StartWindowed(64, 48);
    std::vector<std::string> log;
    auto* job = new RecordingJob(&log);
    // Lives on the stack and is never added to the list, so the frame must neither finish nor
    // delete it. Its destructor writes to the log, which therefore has to be declared first.
    RecordingJob stranger(&log);
    appAddJob(job);
    Feed(kFinishJobMessage, 7, reinterpret_cast<intptr_t>(&stranger));
    EXPECT_TRUE(log.empty()) << "a job not in the list is ignored";
    // The message carries the result in wParam and the job's address in lParam. The job is waited
    // for, completed with 7 and deleted, so the pointer must not be used after this line.
    Feed(kFinishJobMessage, 7, reinterpret_cast<intptr_t>(job));
    EXPECT_EQ(log, (std::vector<std::string>{"wait", "complete 7", "destroy"}));
    EXPECT_EQ(appJobCount(), 0);

    log.clear();
    appAddJob(new RecordingJob(&log));
    appAddJob(new RecordingJob(&log));
    // Clearing waits for both jobs before it deletes either one, and it skips Complete, so no
    // result is delivered.
    appClearJobs();
    EXPECT_EQ(log, (std::vector<std::string>{"wait", "wait", "destroy", "destroy"}));
    log.clear();
}

} // namespace
