// The scene of tools/bench/LevelScene, shared with the frame test that reads it back: a
// 1366 x 768 background, 400 animated 64 x 64 sprites from four atlas pages, five particle
// emitters of 100 additive quads each, 60 interface panels with text labels and the letterbox
// pass of grFlip, drawn on the gl device in depth order or sorted by state.
#pragma once

#include "engine/app/appDebugText.h"
#include "engine/app/appVersion.h"
#include "engine/fonts/font.h"
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/grSprite.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"
#include "tools/bench/benchFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace benchScene {


// Makes a repeatable level-like frame and sends it through the engine's sprite drawing. The pixel
// functions compute the textures in memory, and sLevel::Open writes them to temporary PNG files
// and loads them back as sprites. sScene places the items from a fixed seed and keeps them in two
// orders, and sLevel::Frame paints whichever list it is given from first to last. Open has to
// succeed before Frame, Pixels or Shot is called. Close releases the device and deletes the files,
// after a failed Open as well.
constexpr int kWidth = 1366, kHeight = 768;
constexpr int kSheet = 448, kCell = 64, kCells = kSheet / kCell; // 7 x 7 frames per page
constexpr int kObjects = 400, kEmitters = 5, kParticlesPerEmitter = 100, kPanels = 60;
constexpr int kPanelW = 150, kPanelH = 30;

// Each channel is cut to its low 8 bits, so a value above 255 wraps instead of saturating: 256
// becomes 0.
inline uint32_t Argb(int a, int r, int g, int b)
{
    return uint32_t(a & 255) << 24 | uint32_t(r & 255) << 16 | uint32_t(g & 255) << 8 |
           uint32_t(b & 255);
}

// ---- Images ------------------------------------------------------------------------------------

inline std::vector<uint32_t> BackgroundPixels()
{
    std::vector<uint32_t> px(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool line = x % 96 == 0 || y % 96 == 0;
            // Integer gradients: red runs from 70 at the left to 129 at the right, green from 110
            // at the top to 159 at the bottom, and blue repeats every 40 pixels along the
            // diagonal.
            px[size_t(y) * kWidth + x] = line ? Argb(255, 60, 90, 40)
                                              : Argb(255, 70 + x * 60 / kWidth, 110 + y * 50 / kHeight,
                                                     50 + (x + y) % 40);
        }
    return px;
}

// A page of 7 kinds (rows) of 7 animation frames (columns): discs that pulse with the frame.
inline std::vector<uint32_t> SheetPixels(int sheet)
{
    // The page starts fully transparent, and the loop leaves pixels outside a disc at that zero.
    std::vector<uint32_t> px(size_t(kSheet) * kSheet, 0);
    for (int y = 0; y < kSheet; ++y)
        for (int x = 0; x < kSheet; ++x) {
            const int kind = y / kCell, frame = x / kCell;
            const int dx = x % kCell - 32, dy = y % kCell - 32;
            // The radius runs from 20 to 32 (20 + 6 + 6). The largest disc just fits its 64-pixel
            // cell, so no frame bleeds into its neighbour.
            const int radius = 20 + frame + kind;
            const int d2 = dx * dx + dy * dy;
            if (d2 >= radius * radius)
                continue;
            // Opaque at the centre and 96 at the rim: d2 stays below the squared radius, so at
            // most 159 is taken off.
            const int alpha = 255 - d2 * 160 / (radius * radius);
            px[size_t(y) * kSheet + x] =
                Argb(alpha, 60 + sheet * 50 + kind * 8, 200 - kind * 20, 40 + frame * 25);
        }
    return px;
}

inline std::vector<uint32_t> PanelPixels()
{
    std::vector<uint32_t> px(256 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            // A frame three pixels wide, opaque, around an interior of alpha 200 that lets the
            // scene show through.
            const bool edge = x < 3 || y < 3 || x >= 253 || y >= 61;
            px[size_t(y) * 256 + x] = edge ? Argb(255, 200, 170, 90) : Argb(200, 30, 40, 60 + y);
        }
    return px;
}

// The disc is pure white and only its alpha varies, so the colour passed to grDrawSprite decides
// the tint.
inline std::vector<uint32_t> ParticlePixels()
{
    std::vector<uint32_t> px(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int dx = x - 16, dy = y - 16, d2 = dx * dx + dy * dy;
            // Alpha falls with the squared distance, from 255 at the centre to 1 just inside
            // radius 16. From d2 = 256 on it is 0.
            px[size_t(y) * 32 + x] = Argb(d2 >= 256 ? 0 : 255 - d2 * 255 / 256, 255, 255, 255);
        }
    return px;
}

// Opaque strip for both sides of the letterbox: red rises across it and blue repeats every 64
// rows.
inline std::vector<uint32_t> BorderPixels()
{
    std::vector<uint32_t> px(64 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 64; ++x)
            px[size_t(y) * 64 + x] = Argb(255, 40 + x, 30, 20 + (y & 63));
    return px;
}

// ---- The scene ---------------------------------------------------------------------------------

enum eItemKind { ITEM_BACKGROUND, ITEM_OBJECT, ITEM_EMITTER, ITEM_PANEL, ITEM_TEXT };

struct sItem {
    eItemKind kind;
    int group;        // state group of the sorted frame: 0 background, 1-4 pages, 5 particles, ...
    // depth is used only to sort objects and emitters. It is the y of the item's foot, not a
    // device depth.
    int x, y, depth;
    // Objects use all three to pick page, row and starting column. Emitters use only phase, which
    // shifts the age of their particles.
    int sheet, row, phase;
    std::string text; // panels' labels
};

struct sScene {
    std::vector<sItem> depthOrder; // as a level draws it
    std::vector<sItem> sorted;     // the same quads in state groups

    sScene()
    {
        // A fixed seed gives the same scene in every run, so timings and pictures can be compared.
        uint32_t seed = 12345;
        auto next = [&seed](int n) {
            seed = seed * 1664525u + 1013904223u;
            // The low 8 bits are dropped because in a generator modulo a power of two they repeat
            // after short periods.
            return int((seed >> 8) % uint32_t(n));
        };
        std::vector<sItem> map;
        for (int i = 0; i < kObjects; ++i) {
            // The order of the next() calls is part of the scene: swapping, adding or removing one
            // moves every later object. y stays below 664, which keeps the feet at 727 or higher
            // up the screen.
            const int sheet = next(4), x = next(kWidth - kCell), y = next(kHeight - kCell - 40);
            map.push_back(sItem{ITEM_OBJECT, 1 + sheet, x, y, y + kCell, sheet, next(kCells),
                                next(kCells), {}});
        }
        for (int e = 0; e < kEmitters; ++e) {
            const int x = 150 + e * 260, y = 200 + (e % 2) * 250;
            map.push_back(sItem{ITEM_EMITTER, 5, x, y, y + 40, 0, 0, e * 17, {}});
        }
        // Smaller depth is drawn first, so sprites lower on the screen cover those behind them.
        // The stable sort keeps items of equal depth in creation order and so the picture
        // repeatable.
        std::stable_sort(map.begin(), map.end(),
                         [](const sItem& a, const sItem& b) { return a.depth < b.depth; });
        depthOrder.push_back(sItem{ITEM_BACKGROUND, 0, 0, 0, 0, 0, 0, 0, {}});
        depthOrder.insert(depthOrder.end(), map.begin(), map.end());
        for (int i = 0; i < kPanels; ++i) {
            // Twenty along the bottom, twenty down each side.
            const int x = i < 20 ? 8 + i * 67 : i < 40 ? 4 : kWidth - kPanelW - 4;
            const int y = i < 20 ? kHeight - kPanelH - 4 - (i % 2) * 34 : 8 + (i % 20) * 34;
            const std::string label = "Item " + std::to_string(i) + ": " + std::to_string(i * 37);
            depthOrder.push_back(sItem{ITEM_PANEL, 6, x, y, 0, 0, 0, 0, {}});
            // Each label directly follows its panel, so the depth order switches between panel and
            // font 60 times. In the sorted list all the panels come first and then all the labels.
            depthOrder.push_back(sItem{ITEM_TEXT, 7, x + 8, y + 3, 0, 0, 0, 0, label});
        }
        sorted = depthOrder;
        // Stability keeps the depth order inside a group. Between groups it is lost: an object of
        // page 1 is drawn before one of page 2 even when its foot is lower.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const sItem& a, const sItem& b) { return a.group < b.group; });
    }
};

struct sLevel {
    CBaseSprite* background = nullptr;
    CBaseSprite* sheets[4] = {};
    CBaseSprite* panel = nullptr;
    CBaseSprite* particle = nullptr;
    CBaseSprite* border = nullptr;
    CGraphFont* font = nullptr;
    IRenderTexture* syncTarget = nullptr; // read back to wait for the frame
    IRenderSurface* syncSurface = nullptr;
    std::vector<std::string> files;

    CBaseSprite* Load(const std::string& name, int w, int h, const std::vector<uint32_t>& px)
    {
        // The process id in the name keeps two runs at the same time from overwriting each other's
        // images.
        const std::string path = std::filesystem::temp_directory_path().string() + "/" +
                                 std::to_string(getpid()) + "_" + name;
        if (!benchWritePng(path, w, h, px))
            return nullptr;
        // Remembered before loading, so Close removes the file even when the sprite cannot be
        // made.
        files.push_back(path);
        return grLoadSprite(path.c_str());
    }

    bool Open()
    {
        // Answers every message box at once, so an unattended run does not stop at one.
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        appBraskEngineInit(BRASKENGINE_VERSION);
        if (!osWindowCreate("bench", 0, 0, kWidth, kHeight, false) ||
            grInit(kWidth, kHeight, 32, 0, 0, nullptr) != GR_INIT_OK)
            return false;
        background = Load("bench_level_background.png", kWidth, kHeight, BackgroundPixels());
        for (int i = 0; i < 4; ++i)
            sheets[i] = Load("bench_level_sheet" + std::to_string(i) + ".png", kSheet, kSheet,
                             SheetPixels(i));
        panel = Load("bench_level_panel.png", 256, 64, PanelPixels());
        particle = Load("bench_level_particle.png", 32, 32, ParticlePixels());
        border = Load("bench_level_border.png", 64, 256, BorderPixels());
        font = appGetBuiltInFont();
        IRenderDevice* device = grGetDevice();
        if (rdFailed(device->CreateTexture(4, 4, 1, RD_USAGE_RENDERTARGET, RD_FMT_A8R8G8B8,
                                           RD_POOL_DEFAULT, &syncTarget)) ||
            rdFailed(syncTarget->GetSurfaceLevel(0, &syncSurface)))
            return false;
        // The loads are not checked one by one. A null from any of them makes Open fail here, with
        // the rest left for Close.
        return background && sheets[0] && sheets[1] && sheets[2] && sheets[3] && panel &&
               particle && border && font;
    }

    void Close()
    {
        // The surface goes before its texture, and both go before grDone shuts the device down and
        // the window is destroyed.
        if (syncSurface)
            syncSurface->Release();
        if (syncTarget)
            syncTarget->Release();
        grDone(false);
        osWindowDestroy();
        for (const std::string& f : files)
            std::filesystem::remove(f);
    }

    void DrawEmitter(const sItem& e, int frame)
    {
        static const sRenderState additive(4, 4, 1, GR_BLEND_ADD_ALPHA);
        for (int p = 0; p < kParticlesPerEmitter; ++p) {
            // Age follows from the frame number alone, so any frame can be drawn without the ones
            // before it. Frame 10, phase 17, particle 3: (10 + 17 + 21) % 60 = 48, age 0.8.
            const float t = float((frame + e.phase + p * 7) % 60) / 60.0f; // age 0..1
            // Each particle is turned about 137.5 degrees from the one before, which spreads them
            // round the centre instead of lining them up.
            const float angle = float(p) * 2.39996f;
            const float reach = 20.0f + 90.0f * t;
            const int size = 12 + (p % 5) * 4;
            const int x = e.x + int(std::cos(angle) * reach) - size / 2;
            // Particles climb up to 70 pixels as they age, and halving the vertical reach flattens
            // the circle to an ellipse.
            const int y = e.y - int(70.0f * t) + int(std::sin(angle) * reach * 0.5f) - size / 2;
            const int alpha = int(230.0f * (1.0f - t));
            grDrawSprite(additive, x, y, size, size, particle, 0, 0, 32, 32,
                         Argb(alpha, 255, 140 + p % 100, 60), 0);
        }
    }

    // Draws frame number frame (with particles) and reads the back buffer back (0xAARRGGBB).
    std::vector<uint32_t> Pixels(const std::vector<sItem>& items, int frame)
    {
        Frame(items, frame, true);
        std::vector<uint32_t> px(size_t(kWidth) * kHeight);
        IRenderSurface* back = nullptr;
        grGetDevice()->GetRenderTarget(0, &back);
        grGetDevice()->ReadPixels(back, px.data(), kWidth * 4);
        // GetRenderTarget hands out a reference, which has to be given back.
        back->Release();
        return px;
    }

    // That frame written as a PNG file.
    void Shot(const char* path, const std::vector<sItem>& items, int frame)
    {
        benchWritePng(path, kWidth, kHeight, Pixels(items, frame));
    }

    // Draws one frame of the items; false when the device is not ready. draws: draw calls made.
    bool Frame(const std::vector<sItem>& items, int frame, bool particles, int* draws = nullptr)
    {
        static const sRenderState texture(2, 2, 1, GR_BLEND_ALPHA);
        if (!grBeginScene())
            return false;
        for (const sItem& it : items) {
            switch (it.kind) {
            case ITEM_BACKGROUND:
                grDrawSprite(texture, 0, 0, kWidth, kHeight, background, 0, 0, kWidth, kHeight,
                             0xFFFFFFFFu, 0);
                break;
            case ITEM_OBJECT: {
                // The column advances every four frames and wraps after seven. Frame 10 with phase
                // 6: (2 + 6) % 7 = 1.
                const int column = (frame / 4 + it.phase) % kCells;
                grDrawSprite(texture, it.x, it.y, kCell, kCell, sheets[it.sheet], column * kCell,
                             it.row * kCell, kCell, kCell, 0xFFFFFFFFu, 0);
                break;
            }
            case ITEM_EMITTER:
                if (particles)
                    DrawEmitter(it, frame);
                break;
            case ITEM_PANEL:
                grDrawSprite(texture, it.x, it.y, kPanelW, kPanelH, panel, 0, 0, 256, 64,
                             0xFFFFFFFFu, 0);
                break;
            case ITEM_TEXT:
                fontDrawTextUtf8(fontTextState(), font, float(it.x), float(it.y), 1.0f, 1.0f,
                                 it.text.c_str(), 0xFFFFF0C0u, FONT_STATE_NORMAL, -1, -1);
                break;
            }
        }
        grFlushBatch();
        // Read between flush and flip: quads still waiting in the batch have been submitted by
        // now, and the draws of the flip are not counted.
        if (draws)
            *draws = gGr.stats.drawPrimitive;
        grFlip(border, border);
        // Room for the 4 x 4 target at 4 bytes a pixel, hence the pitch of 16 bytes. The values
        // are thrown away.
        uint32_t px[16];
        grGetDevice()->ReadPixels(syncSurface, px, 16); // waits for the device's work
        return true;
    }
};

} // namespace benchScene
