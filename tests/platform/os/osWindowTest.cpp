/*
 * Drives the one window a process may have, and what depends on it: title, place, size, full
 * screen, mouse capture, cursors, icons and the screen saver. Most tests start from the fixture's
 * hidden window; the one about creation makes its own, because a second window would be refused.
 * All this state belongs to the process, so every test ends with a shutdown, its own or the
 * fixture's. Where SDL can be asked directly, some tests compare its answer with the wrapper's.
 */
#include "platform/os/osCursor.h"
#include "platform/os/osDisplay.h"
#include "platform/os/osIcon.h"
#include "platform/os/osMouse.h"
#include "platform/os/osTestSupport.h"
#include "platform/os/osWindowFixture.h"

#include <fstream>

namespace {

using OsWindowTest = OsWindowFixture;

TEST_F(OsWindowTest, StartsHiddenWithItsTitlePlaceAndSize)
{
    EXPECT_TRUE(osWindowExists());
    EXPECT_FALSE(osWindowIsVisible());
    EXPECT_EQ(osWindowGetTitle(), "Test");
    int x, y, w, h;
    osWindowGetPosition(x, y);
    osWindowGetClientSize(w, h);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_FALSE(osWindowCreate("Second", 0, 0, 10, 10, false)) << "one window per process";

    // These calls still reach the first window, so the refused creation did not disturb it. The
    // text goes beyond ASCII to show that UTF-8 survives the round trip.
    osWindowSetTitle("Игра ✓");
    EXPECT_EQ(osWindowGetTitle(), "Игра ✓");
    osWindowShow();
    EXPECT_TRUE(osWindowIsVisible());
    osWindowHide();
    EXPECT_FALSE(osWindowIsVisible());
    osWindowRaise();
    EXPECT_TRUE(osWindowIsVisible()) << "raising shows a hidden window";
}

TEST_F(OsWindowTest, PlaceMovesAndSizesTheClientArea)
{
    osWindowPlace(30, 40, 640, 480);
    int x, y, w, h;
    osWindowGetPosition(x, y);
    osWindowGetClientSize(w, h);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // A screen point minus the client area's origin: 50 - 30 = 20 and 45 - 40 = 5.
    x = 50;
    y = 45;
    osScreenToClient(x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 5);
    EXPECT_FLOAT_EQ(osWindowGetPixelScale(), 1.0f);
}

TEST_F(OsWindowTest, FullScreenCoversTheDesktopAndSwitchesBack)
{
    int dw = 0, dh = 0;
    ASSERT_TRUE(osGetDesktopSize(dw, dh));
    EXPECT_GT(dw, 0);
    EXPECT_GT(dh, 0);
    osWindowShow();
    ASSERT_TRUE(osWindowSetFullScreen(true));
    EXPECT_TRUE(osWindowIsFullScreen());
    int x, y, w, h;
    osWindowGetPosition(x, y);
    // Full screen takes the desktop's size instead of switching the display to the window's 320 x
    // 200.
    osWindowGetClientSize(w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, dw);
    EXPECT_EQ(h, dh);
    ASSERT_TRUE(osWindowSetFullScreen(false));
    EXPECT_FALSE(osWindowIsFullScreen());
    // The size from before full screen has to come back, not the desktop's.
    osWindowGetClientSize(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
}

// Uses plain TEST because the fixture's window would make this creation fail. The size 0 x 0 given
// at creation only shows once full screen is left, and each side is then 1. The rest checks that
// calls without a window answer with 0 or false and that a second shutdown does no harm.
TEST(OsWindowLife, CreatedFullScreenTinyOrNotAtAll)
{
    ASSERT_TRUE(osWindowCreate("Full", 0, 0, 0, 0, true));
    EXPECT_TRUE(osWindowIsFullScreen());
    osWindowShow();
    osWindowSetFullScreen(false);
    int w, h;
    osWindowGetClientSize(w, h);
    EXPECT_EQ(w, 1) << "sizes below 1 become 1";
    EXPECT_EQ(h, 1);
    osShutdown();
    EXPECT_FALSE(osWindowExists());
    // w still holds 1 from the earlier call, so reading 0 proves that the call writes its results
    // even without a window.
    osWindowGetClientSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_FALSE(osWindowSetFullScreen(true));
    EXPECT_FALSE(osWindowIsVisible());
    osWindowShow(); // nothing to show: no crash
    osShutdown();
}

TEST_F(OsWindowTest, CaptureIsHeldUntilReleasedOrTheWindowGoes)
{
    EXPECT_FALSE(osHasCapture());
    osSetCapture();
    EXPECT_TRUE(osHasCapture());
    osReleaseCapture();
    EXPECT_FALSE(osHasCapture());
    // Taken again so that destroying the window, not a release, is what ends the capture.
    osSetCapture();
    osWindowDestroy();
    EXPECT_FALSE(osHasCapture());
    osSetCapture();
    EXPECT_FALSE(osHasCapture()) << "no window, no capture";
}

// Each call moves a counter by one and returns the new value; the pointer shows while it is 0 or
// more. Here it goes 0, -1, -2, -1, 0, 1, 0, so two hides need two shows. SDL itself only knows
// shown or hidden, which is why both are checked.
TEST_F(OsWindowTest, CursorShowCounterWorksLikeTheSystemCounter)
{
    EXPECT_EQ(osShowCursor(false), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(osShowCursor(false), -2);
    EXPECT_EQ(osShowCursor(true), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "still below 0";
    EXPECT_EQ(osShowCursor(true), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(osShowCursor(true), 1);
    EXPECT_EQ(osShowCursor(false), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// A 4 x 4 BMP image with a red, half-transparent pixel at its top-left corner.
std::string writeImage(const TempDir& dir)
{
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    // ARGB8888 keeps alpha in the top byte: 0x80 is 128 of 255, about half, followed by full red.
    // Element 0 is the first pixel of the top row.
    static_cast<uint32_t*>(image->pixels)[0] = 0x80FF0000;
    std::string path = dir / "cursor.bmp";
    SDL_SaveBMP(image, path.c_str());
    SDL_FreeSurface(image);
    return path;
}

TEST_F(OsWindowTest, CursorsLoadFromImagesAndBecomeCurrent)
{
    TempDir dir;
    std::string path = writeImage(dir);
    osCursor* fromFile = osCursorLoadFile(path.c_str(), 1, 1);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(osCursorLoadFile((dir / "missing.png").c_str(), 0, 0), nullptr);
    // A PNG whose header promises 20000 x 20000 pixels is refused before it is decoded.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0", 29);
    // Lengths are passed explicitly because the bytes contain zeros, where a plain C string would
    // end.
    huge += std::string("\0\0\0\0", 4); // the header's check sum
    huge += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    const std::string hugePath = dir / "huge.png";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // loaded.
    std::ofstream(hugePath, std::ios::binary) << huge;
    EXPECT_EQ(osCursorLoadFile(hugePath.c_str(), 0, 0), nullptr);
    EXPECT_EQ(osCursorLoadFile(nullptr, 0, 0), nullptr);
    osCursor* arrow = osCursorLoadArrow();
    ASSERT_NE(arrow, nullptr);

    // Loading a cursor does not select it; null means that no loaded cursor is current.
    EXPECT_EQ(osCursorGet(), nullptr);
    osCursorSet(fromFile);
    EXPECT_EQ(osCursorGet(), fromFile);
    osCursorFree(fromFile);
    EXPECT_EQ(osCursorGet(), nullptr) << "freeing the current cursor falls back to the arrow";
    osCursorSet(arrow);
    // Shutting down drops the current cursor but not the handle, which its owner still has to
    // free.
    osShutdown();
    EXPECT_EQ(osCursorGet(), nullptr);
    osCursorFree(arrow); // still a valid handle after video went down
}

TEST_F(OsWindowTest, IconsFromPixelsOrImagesGoToTheWindow)
{
    const uint32_t pixels[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0, 0x80FFFFFF, 0xFF000000};
    // The array must hold width times height values, here 3 * 2 = 6.
    osIcon* icon = osIconCreate(3, 2, pixels);
    ASSERT_NE(icon, nullptr);
    int w, h;
    osIconGetSize(icon, w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(osWindowSetIcon(icon));
    EXPECT_FALSE(osWindowSetIcon(nullptr));
    osIconFree(icon);

    TempDir dir;
    osIcon* fromFile = osIconLoadFile(writeImage(dir).c_str());
    ASSERT_NE(fromFile, nullptr);
    osIconGetSize(fromFile, w, h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(osIconLoadFile((dir / "missing.bmp").c_str()), nullptr);
    EXPECT_EQ(osIconCreate(0, 2, pixels), nullptr);
    EXPECT_EQ(osIconCreate(2, 2, nullptr), nullptr);
    // An icon does not depend on the window: the handle outlives it and is freed afterwards. The
    // fixture's shutdown then finds no window, which it accepts.
    osWindowDestroy();
    EXPECT_FALSE(osWindowSetIcon(fromFile)) << "no window";
    osIconFree(fromFile);
    osIconFree(nullptr);
}

// Headers that the decoder reads as an image without pixels (a grey map of width 16 whose
// height is not a number) make no cursor and no icon.
TEST_F(OsWindowTest, ImagesWithoutPixelsMakeNoCursorOrIcon)
{
    TempDir dir;
    const std::string path = dir / "empty.pgm";
    for (const std::string& bytes :
         {std::string("\x50\x35\x0a\x31\x36\x20\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                      "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                      "\xff\xff\xff\xff\x54\x58\x85\xed\xcc\x31\x01\xff\xff\xff\xff\xff\xff\xff"
                      "\xff\x30\xff\xff\xff\xff\xff\xff\xff\xff\xfc\xff\xb2\x5d\xff",
                      69),
          std::string("P5\n16 0\n255\n\x10\x20")}) {
        // Both cases share one path, so each write replaces the previous content entirely. The
        // second case is a well-formed header with width 16 and height 0.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(osCursorLoadFile(path.c_str(), 0, 0), nullptr);
        EXPECT_EQ(osIconLoadFile(path.c_str()), nullptr);
    }
}

TEST_F(OsWindowTest, DisplayAwakeSwitchesTheScreenSaver)
{
    // The two flags are opposites: keeping the display awake means SDL's screen saver is off. Both
    // directions are checked, so a call that only stores its own flag would fail.
    osSetDisplayAwake(true);
    EXPECT_TRUE(osIsDisplayAwake());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    osSetDisplayAwake(false);
    EXPECT_FALSE(osIsDisplayAwake());
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

} // namespace
