// Every object a player can point at in the demo campaign shows a tooltip and takes a press: each
// campaign level (the levels the level map's slots name) loaded through the life cycle, and every
// clickable subject object on it checked for its hint icon, a name that the translation resolves,
// and a press box whose middle no interface panel covers; tooltips by the narrow screen's edges
// and clear of the interface's panels on both widths.
#include "core/util/gameScreen.h"
#include "engine/base/strConvert.h"
#include "game/fx/cFlyingMessage.h"
#include "game/fx/fxQuadCapture.h"
#include "game/interface/UIGameTimeInterface.h"
#include "game/interface/UIInterface.h"
#include "game/interface/cHintInfo.h"
#include "game/interface/cObjectInfo.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cPerson.h"
#include "game/map/cSubjectObject.h"
#include "game/rules/cResourceStore.h"
#include "game/scenario/levelScenario.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kSlots = 50;
constexpr int kSpawnedEffectRise = 2; // an object's effects lie up to this many layers above it

// The levels the slots 1 to 50 name with l=, in slot order, without repeats.
std::vector<int> campaignTooltipLevels()
{
    std::ifstream in(std::string(BRASK_DATA_DIR) + "/menu/uilevelmenu.ini");
    std::vector<int> levels;
    std::string line;
    bool inSlot = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[') {
            const std::string name = line.substr(1, line.find(']') - 1);
            const int slot = name.rfind("lvl", 0) == 0 ? std::atoi(name.c_str() + 3) : 0;
            inSlot = slot >= 1 && slot <= kSlots;
            continue;
        }
        if (!inSlot || line.rfind("l=", 0) != 0)
            continue;
        const int level = std::atoi(line.c_str() + 2);
        if (level >= 1 && std::find(levels.begin(), levels.end(), level) == levels.end())
            levels.push_back(level);
    }
    return levels;
}

std::string utf8Of(const char16_t* text)
{
    char out[256] = {};
    strWideToUtf8Buf(text ? text : u"", out, sizeof out);
    return out;
}

std::string childScriptOf(Map::cObject& object)
{
    char file[128] = {};
    object.GetChildScriptIni(file, sizeof file);
    return *file ? file : "none";
}

class CampaignTooltips : public LevelScenario, public ::testing::WithParamInterface<int> {};

TEST_P(CampaignTooltips, EveryObjectAPlayerPointsAtHasItsTooltipText)
{
    const int level = GetParam();
    ASSERT_TRUE(LoadLevel(level));
    ASSERT_NE(gMap, nullptr);
    int checked = 0;
    for (int i = 0; i < gMap->Count(); ++i) {
        auto* subject = dynamic_cast<Map::cSubjectObject*>(gMap->At(i));
        // The workers and heroes answer with their own look, not a tooltip.
        if (!subject || dynamic_cast<Map::cPerson*>(subject) ||
            !subject->HasFlag(Map::OBJECT_CLICKABLE) || subject->name.Length() == 0)
            continue;
        SCOPED_TRACE("level " + std::to_string(level) + ", [" + subject->name.c_str() + "]");
        ++checked;
        EXPECT_NE(dynamic_cast<Icon::cObjectInfo*>(subject->FindHintChild()), nullptr)
            << "no tooltip icon among its children (its child list: childsKey or sub-type \""
            << subject->subType.c_str() << "\"; the class names the icons file "
            << childScriptOf(*subject) << ")";
        const std::string key = subject->GetNameKey();
        EXPECT_FALSE(key.empty()) << "no name= key";
        EXPECT_FALSE(utf8Of(subject->GetDisplayName()).empty())
            << "the name " << key << " has no text in the translation";
    }
    EXPECT_GT(checked, 0) << "no object to point at";
}

// A tooltip stands above everything else on the map: every tooltip icon of the level lies on a
// layer above every other object's, above the effects objects make during play (up to two
// layers above their own) and above the flying messages.
TEST_P(CampaignTooltips, EveryTooltipLiesAboveEverythingElseOnTheMap)
{
    const int level = GetParam();
    ASSERT_TRUE(LoadLevel(level));
    std::string highestName = "a flying message";
    int highest = Fx::kFlyingMessageLayer;
    std::vector<const Map::cObject*> tooltips;
    for (int i = 0; i < gMap->Count(); ++i) {
        const Map::cObject* object = gMap->At(i);
        if (dynamic_cast<const Icon::cObjectInfo*>(object)) {
            tooltips.push_back(object);
        } else if (object->layer + kSpawnedEffectRise > highest) {
            highest = object->layer + kSpawnedEffectRise;
            highestName = "the effects of " + (object->name.Length() > 0
                                                   ? "[" + std::string(object->name.c_str()) + "]"
                                                   : "the " + std::string(object->type.c_str()) +
                                                         " " + object->subType.c_str());
        }
    }
    ASSERT_FALSE(tooltips.empty());
    for (const Map::cObject* tooltip : tooltips) {
        const Map::cObject* owner = gMap->FindById(tooltip->parentId);
        EXPECT_GT(tooltip->layer, highest)
            << "level " << level << ": the tooltip of [" << (owner ? owner->name.c_str() : "?")
            << "] on layer " << tooltip->layer << ", under " << highestName << " on " << highest;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignTooltips, ::testing::ValuesIn(campaignTooltipLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// The narrow screen (1024 x 768, no side bands), where the right-hand panels stand over the map.
class CampaignPressReach : public LevelScenario, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        UseGLDevice(1024);
        LevelScenario::SetUp();
    }
};

TEST_P(CampaignPressReach, NoObjectAPlayerPressesLiesUnderAnInterfacePanel)
{
    const int level = GetParam();
    ASSERT_TRUE(LoadLevel(level));
    ASSERT_TRUE(StartPlay());
    ASSERT_NE(gInterface, nullptr);
    for (int i = 0; i < gMap->Count(); ++i) {
        auto* subject = dynamic_cast<Map::cSubjectObject*>(gMap->At(i));
        if (!subject || dynamic_cast<Map::cPerson*>(subject) ||
            !subject->HasFlag(Map::OBJECT_CLICKABLE) || subject->IsHidden())
            continue;
        // The middle of the press box, as a person aims at what is drawn there.
        const int px = static_cast<int>(subject->x) + subject->boundX + gameSideOffset();
        const int py = static_cast<int>(subject->y) + subject->boundY;
        EXPECT_FALSE(gInterface->HitTest(px, py))
            << "level " << level << ", [" << subject->name.c_str() << "] at (" << px << ", " << py
            << "): the interface takes the press";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignPressReach, ::testing::ValuesIn(campaignTooltipLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// Tooltips at the edges of the narrow screen (1024 x 768): the panel's frame stays on the screen,
// its shortfall form (wider by the line's widening on each side) too, and what it shows goes
// with it. Level 13's merman by the right edge ordered without its Food (the shortfall form),
// level 30's octopus by the right edge, its warrior hut by the left one.
struct sEdgeTooltip {
    int level;
    const char* object;
    bool ordered;
    bool shortfall; // the panel's shortfall form
};

void PrintTo(const sEdgeTooltip& c, std::ostream* out)
{
    *out << "level " << c.level << ", " << c.object << (c.ordered ? ", ordered" : "");
}

class NarrowScreenTooltips : public LevelScenario,
                             public ::testing::WithParamInterface<sEdgeTooltip> {
protected:
    void SetUp() override
    {
        UseGLDevice(1024);
        LevelScenario::SetUp();
    }
};

TEST_P(NarrowScreenTooltips, TheFrameStaysOnTheScreen)
{
    const sEdgeTooltip& c = GetParam();
    UseInterface();
    ASSERT_TRUE(LoadLevel(c.level));
    ASSERT_TRUE(StartPlay());
    ASSERT_EQ(gameScreenWidth(), 1024);
    Icon::cHintInfo* panel = gObjectFactory ? gObjectFactory->hintInfo : nullptr;
    ASSERT_NE(panel, nullptr);
    if (c.ordered) {
        for (int kind = 0; kind < kResourceKinds; ++kind)
            gResourceStore->amounts[kind] = 0;
    }
    ASSERT_TRUE(Hover(c.object));
    if (c.ordered) {
        EXPECT_FALSE(Click(c.object)) << "refused";
    }
    Run(600);
    ASSERT_TRUE(DrawFrame());
    ASSERT_FALSE(panel->IsHidden());
    ASSERT_NE(panel->frame, nullptr);
    EXPECT_EQ(panel->shortFall && !panel->shortFall->IsHidden(), c.shortfall);
    EXPECT_GE(panel->frame->m_x, 0);
    EXPECT_LE(panel->frame->m_x + panel->frame->m_xs, 1024);
    if (!panel->nameText->IsHidden()) {
        EXPECT_NEAR(panel->nameText->m_x + panel->nameText->m_xs / 2.0,
                    panel->frame->m_x + panel->frame->m_xs / 2.0, 1.0)
            << "the name in the frame's middle";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, NarrowScreenTooltips,
    ::testing::Values(sEdgeTooltip{13, "Merman", true, true},
                      sEdgeTooltip{30, "Octo1", false, false},
                      sEdgeTooltip{30, "Octo1", true, false},
                      sEdgeTooltip{30, "WarriorHut1", false, false}),
    [](const ::testing::TestParamInfo<sEdgeTooltip>& info) {
        return "Level" + std::to_string(info.param.level) + "_" + info.param.object +
               (info.param.ordered ? "_Ordered" : "");
    });

// Every campaign object's tooltip on both screen widths, as it shows when pointed at and once
// ordered with no resources (the shortfall form, wider), stands clear of what the level
// interface draws: its frame shares no pixel with a picture or letter of the time bar, the coin
// counter, the resource counters, the Menu button, the title, the task list, the bonus bar or an
// achievement pop-up, and what it shows stays inside its frame.
struct sClearCase {
    int level;
    int width;
};

void PrintTo(const sClearCase& c, std::ostream* out)
{
    *out << "level " << c.level << " at " << c.width;
}

std::vector<sClearCase> clearCases(int width)
{
    std::vector<sClearCase> cases;
    for (const int level : campaignTooltipLevels())
        cases.push_back({level, width});
    return cases;
}

class TooltipsClearOfTheInterface : public LevelScenario,
                                    public ::testing::WithParamInterface<sClearCase> {
protected:
    void SetUp() override
    {
        UseRecorderWidth(GetParam().width);
        LevelScenario::SetUp();
    }
    // The tooltip shown and faded in, then drawn twice (the first draw learns its height): the
    // quads of the second draw and the frame's box, or false when nothing is drawn.
    bool DrawnTooltip(Icon::cObjectInfo& hint, std::vector<gamefxtest::sDrawnQuad>* quads,
                      gamefxtest::sDrawnQuad* box)
    {
        hint.SetHidden(false);
        for (int t = 0; t < Icon::kHintShowDelayMs + Icon::kHintFadeMs + kStepMs; t += kStepMs)
            hint.Update(kStepMs);
        Map::sDrawContext context;
        for (int i = 0; i < 2; ++i)
            *quads = gamefxtest::QuadCapture().Frame([&] { hint.Draw(&context); });
        hint.SetHidden(true);
        const Icon::cHintInfo* panel = gObjectFactory->hintInfo;
        if (panel->IsHidden() || !panel->frame || panel->frame->IsHidden())
            return false;
        *box = {
            panel->frame->m_x, panel->frame->m_y, panel->frame->m_xs, panel->frame->m_ys, 0, 0, 0};
        return true;
    }
};

std::string boxText(const gamefxtest::sDrawnQuad& q)
{
    return "(" + std::to_string(q.left) + ", " + std::to_string(q.top) + ", " +
           std::to_string(q.width) + " x " + std::to_string(q.height) + ")";
}

TEST_P(TooltipsClearOfTheInterface, NoFrameLiesUnderAPanel)
{
    const sClearCase& c = GetParam();
    UseInterface();
    ASSERT_TRUE(LoadLevel(c.level));
    ASSERT_TRUE(StartPlay());
    ASSERT_EQ(gameScreenWidth(), c.width);
    // The time bar's board slides in as play starts (level 1's opening scene holds it out).
    auto* timeBar = dynamic_cast<Interface::UIGameTimeInterface*>(
        gInterface->FindChild(Interface::UIInterface::kTimePanel));
    ASSERT_NE(timeBar, nullptr);
    timeBar->SlideIn();
    Run(Interface::UIGameTimeInterface::kSlidePeriod + 100);
    const std::vector<gamefxtest::sDrawnQuad> drawn =
        gamefxtest::QuadCapture().Frame([] { gInterface->Draw(); });
    ASSERT_FALSE(drawn.empty());
    int shown = 0;
    for (int i = 0; i < gMap->Count(); ++i) {
        auto* subject = dynamic_cast<Map::cSubjectObject*>(gMap->At(i));
        if (!subject || dynamic_cast<Map::cPerson*>(subject) ||
            !subject->HasFlag(Map::OBJECT_CLICKABLE) || subject->IsHidden())
            continue;
        auto* hint = dynamic_cast<Icon::cObjectInfo*>(subject->FindHintChild());
        if (!hint)
            continue;
        const Game::cResources amounts = gResourceStore->amounts;
        for (const bool ordered : {false, true}) {
            subject->clicked = ordered;
            if (ordered)
                for (int kind = 0; kind < kResourceKinds; ++kind)
                    gResourceStore->amounts[kind] = 0;
            std::vector<gamefxtest::sDrawnQuad> own;
            gamefxtest::sDrawnQuad frame{};
            const bool drawnTooltip = DrawnTooltip(*hint, &own, &frame);
            subject->clicked = false;
            gResourceStore->amounts = amounts;
            if (!drawnTooltip)
                continue;
            ++shown;
            const std::string which =
                "[" + std::string(subject->name.c_str()) + "]" + (ordered ? " ordered" : "");
            for (const gamefxtest::sDrawnQuad& q : drawn) {
                const bool apart =
                    q.left >= frame.left + frame.width || frame.left >= q.left + q.width ||
                    q.top >= frame.top + frame.height || frame.top >= q.top + q.height;
                EXPECT_TRUE(apart) << which << ": the tooltip's frame " << boxText(frame)
                                   << " lies under the interface's " << boxText(q);
            }
            // What the tooltip shows goes with its frame.
            for (const gamefxtest::sDrawnQuad& q : own) {
                const bool inside = q.left >= frame.left && q.top >= frame.top &&
                                    q.left + q.width <= frame.left + frame.width &&
                                    q.top + q.height <= frame.top + frame.height;
                EXPECT_TRUE(inside) << which << ": the tooltip draws " << boxText(q)
                                    << " outside its frame " << boxText(frame);
            }
        }
    }
    EXPECT_GT(shown, 0) << "no tooltip drawn";
}

std::string clearCaseName(const ::testing::TestParamInfo<sClearCase>& info)
{
    return "Level" + std::to_string(info.param.level);
}

INSTANTIATE_TEST_SUITE_P(Narrow, TooltipsClearOfTheInterface, ::testing::ValuesIn(clearCases(1024)),
                         clearCaseName);
INSTANTIATE_TEST_SUITE_P(Wide, TooltipsClearOfTheInterface, ::testing::ValuesIn(clearCases(1366)),
                         clearCaseName);

} // namespace
