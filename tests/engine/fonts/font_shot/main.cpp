// Draws a line in each demo font (English and Russian from the localisation), the built-in
// font and the sheet-font fixture in its three states, and writes the frame as a PNG for a
// person to look at. Run from the build folder (data/ below it):
//   SDL_VIDEODRIVER=offscreen font_shot <out.png>
#include "engine/app/appDebugText.h"
#include "engine/app/appVersion.h"
#include "engine/config/locText.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "platform/os/osWindow.h"
#include "platform/render/IRenderDevice.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Starts the engine, draws one frame of text and saves it as a picture. The menu and hint strings
// are copied out of the localisation first, one language at a time; then the fonts are loaded, the
// scene is drawn and the back buffer is read into memory. Fonts, device and window are gone before
// the file is written, so writePng works from the pixel vector alone. Window, scene, pixel buffer
// and PNG all take their size from these two constants.
constexpr int kW = 1024, kH = 400;

// argb must hold at least kW * kH pixels, top row first and without gaps between rows; the size is
// not checked here.
bool writePng(const char* path, const std::vector<uint32_t>& argb)
{
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so a failure in the calls below ends
    // in this branch and returns false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, kW, kH, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(kW * 3);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const uint32_t c = argb[size_t(y) * kW + x];
            // Alpha is dropped because the file is plain RGB: the background 0xFF203040 becomes
            // the bytes 20, 30, 40 (hex).
            row[x * 3] = uint8_t(c >> 16);
            row[x * 3 + 1] = uint8_t(c >> 8);
            row[x * 3 + 2] = uint8_t(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// Returns a copy, so the strings of one language stay as they are when main switches to the next.
// A null result becomes "?" because a u16string cannot be built from null.
std::u16string text(const char* key)
{
    const char16_t* t = locGetText(key, u"?");
    return t ? std::u16string(t) : std::u16string(u"?");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: font_shot <out.png>\n");
        return 2;
    }
    appBraskEngineInit(BRASKENGINE_VERSION);
    if (!osWindowCreate("fonts", 0, 0, kW, kH, false) ||
        grInit(kW, kH, 32, 0, 0, nullptr) != GR_INIT_OK) {
        std::fprintf(stderr, "font_shot: no graphics\n");
        return 1;
    }
    locSetLanguage("en");
    const std::u16string playEn = text("#MENU_PLAY"), hintEn = text("#HINT1");
    locSetLanguage("ru");
    const std::u16string playRu = text("#MENU_PLAY"), hintRu = text("#HINT1");

    CGraphFont* textFont = fontLoad("data/fonts/textfont.fxml");
    CGraphFont* bigFont = fontLoad("data/fonts/bigfont.fxml");
    CGraphFont* sheet = fontLoad(BRASK_FIXTURES "/fonts/sheet.png");
    const sRenderState state = fontTextState();
    grBeginScene();
    grFillRect(0, 0, kW, kH, 0xFF203040u);
    appDrawDebugText(20, 10,
                     "Built-in font: 0123456789 ABCDEFGHIJKLM abcdefghijklm !?.,;:", 0xFFFFFFFFu);
    appDrawDebugLabel("FPS=60.0", 1004, 10, 0xFFFF00FFu, 1, -1);
    fontDrawText(state, textFont, 20, 60, 1, 1, hintEn.c_str(), 0xFFFFFFFFu, 1, -1, -1);
    fontDrawText(state, textFont, 20, 80, 1, 1, hintRu.c_str(), 0xFFFFE080u, 1, -1, -1);
    fontDrawText(state, textFont, 20, 100, 1, 1,
                 u"textfont 16 px: The quick brown fox jumps over the lazy dog. 0123456789",
                 0xFFFFFFFFu, 1, -1, -1);
    fontDrawText(state, bigFont, 20, 140, 1, 1, (playEn + u" / " + playRu).c_str(), 0xFFFFFFFFu, 1,
                 -1, -1);
    fontDrawText(state, bigFont, 20, 180, 1, 1, hintRu.c_str(), 0xFF80FF80u, 1, -1, -1);
    fontDrawText(state, bigFont, 512, 240, 2, 2, u"YOU WIN!", 0xFFFFD040u, 1, 0, -1);
    // States 0 to 3 stand side by side at x = 20, 150, 280 and 410.
    for (int s = 0; s < 4; ++s)
        fontDrawTextPlain(sheet, 20 + s * 130, 330, u"0123 ABF", s, -1, -1);
    // The frame lies one pixel outside the left and top of the English hint drawn at 20,60; its
    // right and bottom come from the measured width and the font height, so a measurement that
    // disagrees with the drawing shows in the picture.
    const int w = fontTextWidth(textFont, hintEn.c_str());
    grDrawRect(19, 59, 20 + w, 60 + fontGetHeight(textFont), 0xFFFF4040u);
    grEndScene();

    IRenderSurface* back = nullptr;
    std::vector<uint32_t> px(size_t(kW) * kH);
    grGetDevice()->GetRenderTarget(0, &back);
    // The last argument is the row pitch in bytes, 1024 * 4 = 4096, which gives the gapless rows
    // writePng indexes.
    grGetDevice()->ReadPixels(back, px.data(), kW * 4);
    back->Release();
    fontRelease(textFont);
    fontRelease(bigFont);
    fontRelease(sheet);
    grDone(false);
    osWindowDestroy();
    return writePng(argv[1], px) ? 0 : 1;
}
