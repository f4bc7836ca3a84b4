// The level map's info panels as drawn from the demo's layouts and texts, in every language of
// the demo and at both game widths: each text's letters inside the panel's frame, apart from
// the other texts' letters.
#include "dialogTestKit.h"

#include "engine/base/cSingleton.h"
#include "engine/base/strConvert.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "engine/config/settings.h"
#include "game/menu/UICollectionItemInfo.h"
#include "game/menu/UIGlobalMapTotemInfo.h"
#include "game/menu/levelMapShown.h"
#include "game/model/cProfile.h"
#include "game/rules/gameScores.h"
#include "support/rdCapturedFrame.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kPanelMargin = 40;     // the panel this far in from the captured frame's corner
constexpr float kPanelOpaque = 0.5f;
constexpr float kPanelRimApart = 0.35f; // colour distance from the frame's fill
constexpr int kPanelPad = 4;   // letters this far clear of the rim (the name's top keeps 5)
constexpr int kPanelGap = 2;   // between two texts' letters

// The drawn extent of one text's letters.
struct sPanelLetters {
    std::string name, text;
    int pixels = 0, left = 0, top = 0, right = -1, bottom = -1;
};

class LevelMapPanels : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        UseDemoMenu({"fonts", "interface", "translation.ini", "localization.ods"});
        cProfile* profile = cProfile::Instance();
        profile->mode = 0;
        for (int level = 1; level <= 33; ++level)
            profile->lp.At(0).At(static_cast<unsigned>(level - 1)) = 3; // 99 stars
        rdCaptureTexels() = true;
    }
    void TearDown() override
    {
        rdCaptureTexels() = false;
        rdCapturedDraws().clear();
        Menu::gLevelMapStarsShown = 0;
        locSetLanguage(nullptr);
        DialogTest::TearDown();
    }

    // The panel's window named only drawn (its texts set by the panel's own drawing).
    static cCapturedFrame DrawnAlone(UIWnd* panel, const UIWnd* only, int width, int height)
    {
        std::vector<bool> hidden;
        for (int i = 0; UIWnd* child = panel->ChildAt(i); ++i) {
            hidden.push_back(child->IsHidden());
            child->SetHidden(child != only || hidden.back());
        }
        rdCapturedDraws().clear();
        if (grBeginScene()) {
            panel->Draw();
            grEndScene();
        }
        cCapturedFrame frame(width, height);
        frame.Draw(rdCapturedDraws());
        rdCapturedDraws().clear();
        for (int i = 0; UIWnd* child = panel->ChildAt(i); ++i)
            child->SetHidden(hidden[static_cast<size_t>(i)]);
        return frame;
    }
    static float Distance(const sFramePixel& p, const sFramePixel& q)
    {
        return std::sqrt((p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) +
                         (p.b - q.b) * (p.b - q.b));
    }

    // Where letters may stand: the pixels of the frame's fill with no rim nor outside within
    // kPanelPad of them.
    static std::vector<bool> Padded(const cCapturedFrame& frame, const sFramePixel& fill)
    {
        const int width = frame.Width(), height = frame.Height();
        std::vector<bool> isFill(size_t(width) * height), across(isFill.size()), padded(isFill.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const sFramePixel& p = frame.At(x, y);
                isFill[size_t(y) * width + x] = p.a >= kPanelOpaque && Distance(p, fill) <= kPanelRimApart;
            }
        const auto all = [&](const std::vector<bool>& in, int x, int y, int dx, int dy) {
            for (int d = -kPanelPad; d <= kPanelPad; ++d) {
                const int px = x + d * dx, py = y + d * dy;
                if (px < 0 || py < 0 || px >= width || py >= height || !in[size_t(py) * width + px])
                    return false;
            }
            return true;
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                across[size_t(y) * width + x] = all(isFill, x, y, 1, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                padded[size_t(y) * width + x] = all(across, x, y, 0, 1);
        return padded;
    }

    // The shown panel, its fade run out and moved near the frame's corner: every shown text's
    // letters over the frame's fill, kPanelPad clear of its rim, and no two texts' letters
    // within kPanelGap of a row and a column they share.
    void ExpectTextsInsideTheFrame(UIWnd* panel, const std::string& what)
    {
        SCOPED_TRACE(what);
        for (int t = 0; t < 600; t += kMenuStep)
            panel->Update(kMenuStep);
        panel->MoveBy(kPanelMargin - panel->m_x, kPanelMargin - panel->m_y);
        UIWnd* frameWnd = panel->FindChild("Frame");
        ASSERT_NE(frameWnd, nullptr);
        ASSERT_FALSE(frameWnd->IsHidden());
        const int width = panel->m_xs + 2 * kPanelMargin, height = 110 + 2 * kPanelMargin;
        // The frame drawn once per panel and height.
        const std::string frameKey = std::string(panel->GetName()) + std::to_string(panel->m_xs) +
                                     "x" + std::to_string(frameWnd->m_ys);
        if (!insides.count(frameKey)) {
            const cCapturedFrame frame = DrawnAlone(panel, frameWnd, width, height);
            const sFramePixel fill =
                frame.At(frameWnd->m_x + frameWnd->m_xs / 2, frameWnd->m_y + frameWnd->m_ys / 2);
            ASSERT_GE(fill.a, kPanelOpaque) << "the frame is drawn";
            insides.emplace(frameKey, Padded(frame, fill));
        }
        const std::vector<bool>& inside = insides.at(frameKey);
        std::vector<sPanelLetters> shown;
        for (int i = 0; UIWnd* child = panel->ChildAt(i); ++i) {
            if (child == frameWnd || child->IsHidden() || !child->GetText() || !child->GetText()[0])
                continue;
            const cCapturedFrame drawn = DrawnAlone(panel, child, width, height);
            sPanelLetters letters;
            letters.name = child->GetName();
            char utf8[256];
            strWideToUtf8Buf(child->GetText(), utf8, sizeof(utf8));
            letters.text = utf8;
            letters.left = width;
            letters.top = height;
            int outside = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    if (drawn.At(x, y).a < kPanelOpaque)
                        continue;
                    outside += !inside[size_t(y) * width + x];
                    ++letters.pixels;
                    letters.left = std::min(letters.left, x);
                    letters.right = std::max(letters.right, x);
                    letters.top = std::min(letters.top, y);
                    letters.bottom = std::max(letters.bottom, y);
                }
            letters.left -= frameWnd->m_x; // from here on, in the frame's own pixels
            letters.right -= frameWnd->m_x;
            letters.top -= frameWnd->m_y;
            letters.bottom -= frameWnd->m_y;
            const std::string text = letters.name + " \"" + letters.text + "\"";
            EXPECT_GT(letters.pixels, 0) << text << " is not drawn";
            EXPECT_EQ(outside, 0) << text << ": letter pixels on or near the frame's rim or off it (rows "
                                  << letters.top << ".." << letters.bottom << " of the frame)";
            shown.push_back(letters);
        }
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b) {
                const sPanelLetters &p = shown[a], &q = shown[b];
                const bool apart = p.right + kPanelGap < q.left || q.right + kPanelGap < p.left ||
                                   p.bottom + kPanelGap < q.top || q.bottom + kPanelGap < p.top;
                EXPECT_TRUE(apart) << p.name << " \"" << p.text << "\" (rows " << p.top << ".."
                                   << p.bottom << ", columns " << p.left << ".." << p.right
                                   << ") runs into " << q.name << " \"" << q.text << "\" (rows "
                                   << q.top << ".." << q.bottom << ", columns " << q.left << ".."
                                   << q.right << ")";
            }
    }

    MenuOwner owner;
    std::map<std::string, std::vector<bool>> insides;
};

// Every way the map shows its panels: a collection item locked (the stars it needs), its hint,
// found, for each of the nine items; a level slot with its best score and time, with no time,
// and the bonus slots with the stars they need. "Collect more stars to open this item" wrapped
// out of its place, over the item's name and past the frame.
TEST_F(LevelMapPanels, EveryTextStaysInsideItsFrameApartFromTheOthers)
{
    for (const char* language : {"en", "ru"})
        for (const int width : {1024, 1366}) {
            const std::string where = std::string(language) + " " + std::to_string(width);
            gameSetScreenValues(width, 768, (width - 1024) / 2);
            locSetLanguage(language);

            auto* item = new Menu::UICollectionItemInfo();
            item->Load("data/menu/collectioniteminfo.ini", "Main");
            owner.AddChild(item);
            for (int i = 0; i < 9; ++i) {
                const std::string nameKey = "#COLLECTION_" + std::to_string(i);
                const std::string hintKey = "#COLLECTION_HINT_" + std::to_string(i);
                const std::string name = locGetTextUtf8(nameKey.c_str(), nameKey.c_str());
                const std::string hint = locGetTextUtf8(hintKey.c_str(), hintKey.c_str());
                const int need = gameCollectionItemStars(i);
                Menu::gLevelMapStarsShown = need > 1 ? need - 1 : 0;
                const std::string each = where + ", item " + std::to_string(i);
                item->ShowNeed(name.c_str(), need, 300, 400);
                ExpectTextsInsideTheFrame(item, each + " locked");
                item->ShowHint(name.c_str(), hint.c_str(), 300, 400);
                ExpectTextsInsideTheFrame(item, each + " hint");
                item->ShowFound(name.c_str(), 300, 400);
                ExpectTextsInsideTheFrame(item, each + " found");
            }

            auto* level = new Menu::UIGlobalMapTotemInfo();
            level->Load("data/menu/globaltoteminfo.ini", "Main");
            owner.AddChild(level);
            for (const int label : {12, 45, 46, 47, 48, 49, 50})
                for (const int time : {0, 3599}) {
                    level->Show(label, 123456, time, 300, 400);
                    ExpectTextsInsideTheFrame(level, where + ", level " + std::to_string(label) +
                                                         (time ? " with a time" : " no time"));
                }
            owner.RemoveChild(item);
            owner.RemoveChild(level);
            iniFreeAll();
        }
}

} // namespace
