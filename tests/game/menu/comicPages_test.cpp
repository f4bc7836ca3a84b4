// The story comics on the demo data: every comic that data/menu/comics.ini names loads its
// animation and has its pages ("track1", "track2" ...), each page covering the screen; and no
// two comics show the same page. A page is what the player sees of it: the comic's animation
// drawn on the capturing recorder at moments through its track, put together from the captured
// draws (the pixels of the page pictures as drawn, not the names of their files).
#include "menuTestKit.h"

#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "game/menu/UIComics.h"
#include "support/rdCapturedFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kComicsFile = "data/menu/comics.ini";
constexpr int kFlowTypes = 7;       // the flow opens comics 0 to 6
constexpr int kMomentsPerPage = 2;  // a track may show a picture in each half
constexpr int kSampleStep = 8;      // every 8th pixel of each row and column
constexpr int kChannelNoise = 24;   // of 255: a picture's compression, not a change
constexpr float kCovered = 0.95f;   // of the screen drawn opaque by a page
constexpr float kDifferent = 0.3f;  // of the samples: two pages whose pictures differ

// One moment of a page as drawn: red, green, blue (0..255) of every sample, in rows.
struct sPageFrame {
    int page = 0;
    float time = 0.0f;
    std::vector<uint8_t> rgb;
    float covered = 0.0f;
};

// The capturing device is made by the first graphics start of the process: a suite of its own.
class ComicPages : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        rdUseDrawCapture();
        ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\nGame_Test_Level=1\n"));
    }
    void TearDown() override
    {
        rdCaptureTexels() = false;
        rdCapturedDraws().clear();
        rdSetSystemFactory(nullptr);
        MenuTest::TearDown();
    }
    // The types of the sections "Comics<n>" of the layout.
    static std::vector<int> NamedTypes()
    {
        std::vector<char> names(10000);
        iniListSections(kComicsFile, names.data(), static_cast<int>(names.size()));
        std::vector<int> types;
        for (const char* name = names.data(); *name; name += std::strlen(name) + 1) {
            const std::string section = name;
            if (section.rfind("Comics", 0) == 0 && section.size() > 6)
                types.push_back(std::atoi(section.c_str() + 6));
        }
        return types;
    }
    // The comic's animation at the time, drawn where the comic screen draws it.
    static sPageFrame DrawMoment(Menu::UIComics& comic, float time)
    {
        rdCaptureTexels() = true;
        rdCapturedDraws().clear();
        if (grBeginScene()) {
            comic.animation.Draw(time, 512.0f + static_cast<float>(gameSideOffset()), 384.0f, 1.0f);
            grEndScene();
        }
        // The frame put together at one pixel per sample: the draws shrunk by the step, so each
        // pixel's centre picks the texel of the sample's pixel.
        std::vector<sCapturedDraw> draws = std::move(rdCapturedDraws());
        rdCapturedDraws().clear();
        rdCaptureTexels() = false;
        constexpr float kShrink = 1.0f / kSampleStep;
        for (sCapturedDraw& draw : draws) {
            for (sCapturedVertex& v : draw.vertices) {
                v.x *= kShrink;
                v.y *= kShrink;
            }
            draw.viewport.x /= kSampleStep;
            draw.viewport.y /= kSampleStep;
            draw.viewport.width /= kSampleStep;
            draw.viewport.height /= kSampleStep;
        }
        cCapturedFrame frame(gameScreenWidth() / kSampleStep, gameScreenHeight() / kSampleStep);
        frame.Draw(draws);
        sPageFrame out;
        out.time = time;
        int samples = 0, opaque = 0;
        const int left = gameSideOffset() / kSampleStep;
        for (int y = 0; y < 768 / kSampleStep; ++y)
            for (int x = left; x < left + 1024 / kSampleStep; ++x) {
                const sFramePixel& p = frame.At(x, y);
                ++samples;
                opaque += p.a >= 0.99f;
                for (const float c : {p.r, p.g, p.b})
                    out.rgb.push_back(static_cast<uint8_t>(std::lround(c * 255.0f)));
            }
        out.covered = samples ? static_cast<float>(opaque) / static_cast<float>(samples) : 0.0f;
        return out;
    }
    // The share of the samples whose colour differs beyond a picture's noise.
    static float DifferentShare(const sPageFrame& a, const sPageFrame& b)
    {
        size_t different = 0;
        for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
            int most = 0;
            for (size_t c = 0; c < 3; ++c)
                most = std::max(most, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
            different += most > kChannelNoise;
        }
        return a.rgb.empty() ? 0.0f : static_cast<float>(different) / static_cast<float>(a.rgb.size() / 3);
    }
};

TEST_F(ComicPages, EachComicShowsItsOwnPages)
{
    const std::vector<int> types = NamedTypes();
    for (int type = 0; type < kFlowTypes; ++type)
        EXPECT_TRUE(std::find(types.begin(), types.end(), type) != types.end())
            << "comics.ini names comic " << type << ", which the flow opens";

    std::map<int, std::vector<sPageFrame>> frames; // by comic type
    for (const int type : types) {
        SCOPED_TRACE("comic " + std::to_string(type));
        UIWnd owner;
        Menu::UIComics* comic = Menu::UIComics::Create(type);
        owner.UIWnd::AddChild(comic);
        ASSERT_NE(comic->animation.anim, nullptr) << "its animation loads";
        int pages = 0;
        while (comic->ShowPage(pages + 1)) {
            ++pages;
            const float start = comic->animation.TrackStart(), end = comic->animation.TrackEnd();
            ASSERT_GT(end, start) << "page " << pages << " lasts";
            for (int i = 0; i < kMomentsPerPage; ++i) {
                const float t = start + (end - start) * (static_cast<float>(i) + 0.5f) / kMomentsPerPage;
                sPageFrame frame = DrawMoment(*comic, t);
                frame.page = pages;
                EXPECT_GE(frame.covered, kCovered)
                    << "page " << pages << " at " << t << " s covers the screen";
                frames[type].push_back(std::move(frame));
            }
        }
        EXPECT_GE(pages, 1) << "it has its pages";
    }

    for (auto a = frames.begin(); a != frames.end(); ++a)
        for (auto b = std::next(a); b != frames.end(); ++b) {
            // One finding per pair of pages, at its most alike moments.
            std::map<std::pair<int, int>, float> closest;
            for (const sPageFrame& fa : a->second)
                for (const sPageFrame& fb : b->second) {
                    const auto key = std::make_pair(fa.page, fb.page);
                    const float share = DifferentShare(fa, fb);
                    const auto found = closest.find(key);
                    if (found == closest.end() || share < found->second)
                        closest[key] = share;
                }
            for (const auto& [pages, share] : closest)
                EXPECT_GE(share, kDifferent)
                    << "comic " << a->first << " page " << pages.first << " and comic " << b->first
                    << " page " << pages.second << " show the same picture (" << share * 100.0f
                    << "% of the screen differs)";
        }
}

} // namespace
