// The hint icon over a subject object: the show delay and fade-in, hiding on leave, what is
// drawn without an owner, workers controller or panel, and how FillHint fills the panel for
// blocked, unpaid, unordered and exchange owners. On demo level 1 through the scenario kit.
#include "hintTestKit.h"

#include "game/model/cWorkersController.h"
#include "game/objects/buildings/cMoneyChanger.h"
#include "game/rules/cResourceStore.h"

#include <string>

namespace {

using hinttest::LevelOneHints;

// Objects of a running level are hovered and clicked, time is stepped, and the hint icon is drawn
// so that the resulting panel can be read back. The timing tests use icons the level already has,
// while the content tests put an owner of their own on the map and call FillHint directly. An icon
// reaches its owner through parentId, so the owner needs its id before the icon is made. The icons
// share one panel, so every fill must also hide what the previous one showed. FillHint returns
// true when the owner is blocked or something it needs is absent, and false otherwise.
std::string Utf8(const UIWnd* window)
{
    char text[128];
    const_cast<UIWnd*>(window)->GetTextUtf8(text, sizeof(text));
    return text;
}

// A null window counts as not shown, so callers can pass any panel member without checking it
// first.
bool Shown(const UIWnd* window)
{
    return window && !window->IsHidden();
}

// A subject whose answers a test sets.
class AnswerSubject : public Map::cSubjectObject {
public:
    const char* GetBlockedHint() override { return blocked; }
    const char* GetHint() override { return "#OBJECT_HINT_REPAIR"; }
    // The amounts are handed out in the order gain, cost, third, and the return value tells
    // whether the cost can be paid, whatever the amounts are.
    bool GetOperationCost(Game::cResources* g, Game::cResources* c, Game::cResources* t) override
    {
        *g = gain;
        *c = cost;
        *t = third;
        return canPay;
    }
    void GetHintKeys(const char** title, const char** spend, const char** get) override
    {
        *title = "#OBJECT_HINT_GET";
        *spend = "#OBJECT_HINT_SPEND";
        *get = "#OBJECT_HINT_WILLGET";
    }
    bool IsOperationAllowed() override { return allowed; }

    // Null means that nothing blocks the operation; any text makes FillHint show the blocked form.
    const char* blocked = nullptr;
    bool canPay = true;
    bool allowed = true;
    Game::cResources gain, cost, third;
};

// Adds owners with icons to the level and measures how visibly an icon drew the panel.
class ObjectHintIcon : public LevelOneHints {
protected:
    // A subject of the answers on the map with a hint icon from the factory.
    std::pair<AnswerSubject*, Icon::cObjectInfo*> AddAnswerSubject()
    {
        auto* subject = new AnswerSubject();
        // The id comes from the factory's own counter, so it does not clash with objects made
        // later, and AddHint can store it as the icon's parentId.
        subject->id = gObjectFactory->nextId++;
        subject->x = 600;
        subject->y = 500;
        subject->displayName.Append(u"Tester");
        gMap->AddObject(subject);
        return {subject, AddHint(subject)};
    }
    Icon::cObjectInfo* AddHint(Map::cObject* owner)
    {
        // Made by the factory and not with new, because the factory is what gives the icon its
        // panel.
        auto* hint = dynamic_cast<Icon::cObjectInfo*>(gObjectFactory->Create("icon", "hint"));
        EXPECT_NE(hint, nullptr);
        hint->parentId = owner->id;
        // The drawn frame's width is worked out from this value: the tests below expect twice 110
        // plus a margin.
        hint->boundXS = 110;
        hint->boundYS = 45;
        hint->SetPosition(gPointF{owner->x, owner->y - 100});
        gMap->AddObject(hint);
        return hint;
    }
    // The panel's alpha after the icon drew it; -1 when nothing was drawn.
    int DrawnAlpha(Icon::cObjectInfo* hint)
    {
        // The panel is hidden first, so finding it visible afterwards proves that this draw showed
        // it and not an earlier one.
        Panel()->SetHidden(true);
        const std::vector<hinttest::sQuad> quads = DrawIcon(hint);
        if (quads.empty() || Panel()->IsHidden())
            return -1;
        // The alpha is the top byte of the colour: 0x80FFFFFF gives 128.
        return static_cast<int>(Panel()->m_color >> 24);
    }
};

TEST_F(ObjectHintIcon, WaitsTwoHundredMillisecondsThenFadesInOverThreeHundred)
{
    Icon::cObjectInfo* hint = HintOf("Food1");
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->panel, Panel()) << "the factory's panel";
    EXPECT_TRUE(hint->IsHidden());
    Hover("Food1");
    EXPECT_FALSE(hint->IsHidden());
    // t is the time after the Step in the loop body, so it starts at one step of 25 ms. At 275 the
    // fade is 75 ms in, and 75 * 255 / 300 = 63.75, which the tolerance of 1 allows to be rounded
    // either way. At exactly 200 the expected alpha is 0.
    for (int t = 25; t <= 1000; t += LevelScenario::kStepMs) {
        Step();
        SCOPED_TRACE(t);
        const int alpha = DrawnAlpha(hint);
        if (t < 200)
            EXPECT_EQ(alpha, -1) << "nothing during the delay";
        else if (t <= 500)
            EXPECT_NEAR(alpha, (t - 200) * 255.0 / 300.0, 1.0);
        else
            EXPECT_EQ(alpha, 255);
    }
}

TEST_F(ObjectHintIcon, LeavingHidesAtOnce)
{
    Icon::cObjectInfo* hint = HintOf("Food1");
    ASSERT_NE(hint, nullptr);

    // Within 150 ms: never drawn.
    Hover("Food1");
    for (int t = 0; t < 150; t += LevelScenario::kStepMs) {
        Step();
        EXPECT_EQ(DrawnAlpha(hint), -1);
    }
    Hover(nullptr);
    EXPECT_TRUE(hint->IsHidden());
    // Leaving must also end the delay that was running; otherwise the icon would come up during
    // these 500 ms with nothing hovered.
    Run(500);
    EXPECT_TRUE(hint->IsHidden());

    // After a second.
    Hover("Food1");
    Run(1000);
    EXPECT_EQ(DrawnAlpha(hint), 255);
    Hover(nullptr);
    EXPECT_TRUE(hint->IsHidden());

    // After a refused click the owner asks for the delayed hide: still at once.
    Icon::cObjectInfo* road = HintOf("RoadCrack1");
    ASSERT_NE(road, nullptr);
    Hover("RoadCrack1");
    Run(1000);
    EXPECT_FALSE(Click("RoadCrack1")) << "no Food yet";
    // Shows that the click was really refused, since the refusal is what leads to the delayed hide
    // this case is about.
    ASSERT_EQ(Owner("RoadCrack1")->refusalCount, 1);
    Hover(nullptr);
    EXPECT_TRUE(road->IsHidden());
    // The pending request is dropped as well, so it cannot hide the icon later, during a new
    // hover.
    EXPECT_FALSE(road->hideRequested);
}

TEST_F(ObjectHintIcon, NothingIsFilledOrDrawnWithoutOwnerControllerOrPanel)
{
    Icon::cObjectInfo* hint = HintOf("Food1");
    ASSERT_NE(hint, nullptr);
    Hover("Food1");
    Run(1000);
    // The icon is fully visible before anything is taken away, so an empty draw below has the
    // missing piece as its cause and not the delay.
    ASSERT_EQ(DrawnAlpha(hint), 255);

    const int32_t owner = hint->parentId;
    // An id that no object on the map is expected to have. Each piece is put back before the next
    // is removed, so one thing at a time is missing.
    hint->parentId = 9999;
    EXPECT_TRUE(hint->FillHint(gPoint{500, 300}, 255));
    EXPECT_TRUE(DrawIcon(hint).empty()) << "no owner";
    hint->parentId = owner;

    Game::cWorkersController* controller = gWorkersController;
    gWorkersController = nullptr;
    EXPECT_TRUE(hint->FillHint(gPoint{500, 300}, 255));
    EXPECT_TRUE(DrawIcon(hint).empty()) << "no workers controller";
    gWorkersController = controller;

    Icon::cHintInfo* panel = hint->panel;
    hint->panel = nullptr;
    EXPECT_TRUE(hint->FillHint(gPoint{500, 300}, 255));
    EXPECT_TRUE(DrawIcon(hint).empty()) << "no panel";
    hint->panel = panel;

    // With everything restored the icon fills and draws again, so the failed calls left no lasting
    // mark on it.
    EXPECT_FALSE(hint->FillHint(gPoint{500, 300}, 255));
    EXPECT_FALSE(DrawIcon(hint).empty());
}

TEST_F(ObjectHintIcon, FillHintShowsWhatTheOwnerAnswers)
{
    auto [subject, hint] = AddAnswerSubject();
    Icon::cHintInfo* panel = Panel();
    // Each row gets another resource and another number, so an amount shown in the wrong row or
    // column would be noticed.
    subject->cost[ResourceKind::Food] = 5;
    subject->gain[ResourceKind::Gold] = 3;
    subject->third[ResourceKind::Ore] = 2;
    const gPoint point{700, 400};

    // Ordered with a blocked hint: name, status and operation status, the frame not allowed.
    subject->SetOrdered(true);
    subject->blocked = "#OBJECT_HINT_NOPATH";
    EXPECT_TRUE(hint->FillHint(point, 255));
    EXPECT_TRUE(Shown(panel->nameText));
    EXPECT_EQ(Utf8(panel->nameText), "Tester");
    EXPECT_TRUE(Shown(panel->status));
    EXPECT_EQ(Utf8(panel->status), "Repair");
    EXPECT_TRUE(Shown(panel->operationStatus));
    EXPECT_EQ(Utf8(panel->operationStatus), "No path");
    EXPECT_EQ(panel->frame->m_state, 1);
    EXPECT_TRUE(panel->notAllowed);
    // The subject still has its costs and gains, but a blocked owner shows none of them.
    for (const UIWnd* row : {panel->spendTitle, panel->getTitle, panel->willGetTitle,
                             panel->shortFall, panel->cells[ResourceKind::Food][Icon::HintCellSpend],
                             panel->cells[ResourceKind::Gold][Icon::HintCellGet]})
        EXPECT_FALSE(Shown(row)) << row->GetName();

    // Ordered and unable to pay: the Spend amounts and the shortfall line, the frame wider.
    subject->blocked = nullptr;
    subject->canPay = false;
    EXPECT_FALSE(hint->FillHint(point, 255));
    EXPECT_FALSE(Shown(panel->operationStatus));
    EXPECT_EQ(panel->frame->m_state, 0);
    EXPECT_TRUE(Shown(panel->cells[ResourceKind::Food][Icon::HintCellSpend]));
    EXPECT_EQ(Utf8(panel->cells[ResourceKind::Food][Icon::HintCellSpend]), "5");
    EXPECT_TRUE(Shown(panel->shortFall));
    for (const UIWnd* row : {panel->spendTitle, panel->getTitle, panel->willGetTitle,
                             panel->cells[ResourceKind::Gold][Icon::HintCellGet],
                             panel->cells[ResourceKind::Ore][Icon::HintCellWillGet]})
        EXPECT_FALSE(Shown(row)) << row->GetName();
    // The width is read after a draw. Here it is 220 + 50 + 15 = 285, against 235 for the
    // unordered form below.
    DrawIcon(hint);
    EXPECT_EQ(panel->frame->m_xs, 2 * 110 + 2 * 25 + 15);

    // Not ordered: the three rows with their titles, no shortfall line.
    subject->SetOrdered(false);
    // canPay is still false, so the shortfall line depends on the order as well: an owner that is
    // not ordered shows its prices without complaint.
    EXPECT_FALSE(hint->FillHint(point, 255));
    EXPECT_FALSE(Shown(panel->shortFall));
    EXPECT_TRUE(Shown(panel->spendTitle));
    EXPECT_EQ(Utf8(panel->spendTitle), "Spend:");
    EXPECT_TRUE(Shown(panel->getTitle));
    EXPECT_EQ(Utf8(panel->getTitle), "Get:");
    EXPECT_TRUE(Shown(panel->willGetTitle));
    EXPECT_EQ(Utf8(panel->cells[ResourceKind::Gold][Icon::HintCellGet]), "3");
    EXPECT_EQ(Utf8(panel->cells[ResourceKind::Ore][Icon::HintCellWillGet]), "2");
    // No Worker cost was set, so it stays 0 and its cell is hidden instead of showing a zero.
    EXPECT_FALSE(Shown(panel->cells[ResourceKind::Worker][Icon::HintCellSpend])) << "0 is not shown";
    DrawIcon(hint);
    EXPECT_EQ(panel->frame->m_xs, 2 * 110 + 15);
}

TEST_F(ObjectHintIcon, AnExchangeOwnerThatCanPayShowsTheExchangeLine)
{
    auto* changer = new Map::cMoneyChanger();
    changer->id = gObjectFactory->nextId++;
    changer->x = 320; // beside the bush, in the Workers' reach
    changer->y = 560;
    changer->resourceKind = ResourceKind::Gold;
    changer->amount = 10;
    // The exchange is 5 Food for 10 Gold: the cost fills the given cell, and resourceKind with
    // amount fills the got cell.
    changer->operationTable.costs[OperationKind::GetResource][ResourceKind::Food] = 5;
    gMap->AddObject(changer);
    Icon::cObjectInfo* hint = AddHint(changer);
    Icon::cHintInfo* panel = Panel();
    // Exactly the price, which is the least that still counts as able to pay.
    gResourceStore->amounts[ResourceKind::Food] = 5;

    EXPECT_FALSE(hint->FillHint(gPoint{700, 400}, 255));
    EXPECT_TRUE(Shown(panel->exchangeBox));
    EXPECT_TRUE(Shown(panel->arrow));
    EXPECT_EQ(Utf8(panel->cells[ResourceKind::Food][Icon::HintCellGiven]), "5");
    EXPECT_TRUE(Shown(panel->cells[ResourceKind::Food][Icon::HintCellGiven]));
    EXPECT_TRUE(Shown(panel->cells[ResourceKind::Gold][Icon::HintCellGot]));
    EXPECT_EQ(Utf8(panel->cells[ResourceKind::Gold][Icon::HintCellGot]), "10");
    EXPECT_FALSE(Shown(panel->cells[ResourceKind::Gold][Icon::HintCellGiven]));
    EXPECT_FALSE(Shown(panel->spendTitle));
    EXPECT_FALSE(Shown(panel->cells[ResourceKind::Food][Icon::HintCellSpend]));

    // Ordered without the means: the Spend row and the shortfall line instead.
    gResourceStore->amounts[ResourceKind::Food] = 0;
    // Being ordered and having no Food together switch the form. The same panel is filled again,
    // so the exchange box and arrow from the first call must be hidden here.
    changer->SetOrdered(true);
    EXPECT_FALSE(hint->FillHint(gPoint{700, 400}, 255));
    EXPECT_FALSE(Shown(panel->exchangeBox));
    EXPECT_FALSE(Shown(panel->arrow));
    EXPECT_TRUE(Shown(panel->cells[ResourceKind::Food][Icon::HintCellSpend]));
    EXPECT_TRUE(Shown(panel->shortFall));
}

TEST_F(ObjectHintIcon, ClonesKeepThePanel)
{
    Icon::cObjectInfo* hint = HintOf("Food1");
    ASSERT_NE(hint, nullptr);
    Map::cObject* copy = hint->Clone();
    auto* info = dynamic_cast<Icon::cObjectInfo*>(copy);
    ASSERT_NE(info, nullptr);
    // The clone points to the same panel and does not get one of its own.
    EXPECT_EQ(info->panel, Panel());
    EXPECT_FALSE(info->HasFlag(Map::OBJECT_CLICKABLE));
    // The copy was never added to the map, so the test still owns it and deletes it.
    delete copy;
}

} // namespace
