// Evaluation allocates nothing: a tree of 1,000 nodes evaluated and walked frame after frame.
#include "anmDrawCapture.h"
#include "anmNodeKit.h"

#include <memory>

namespace {

using namespace anmtest;

// A drawn node whose every evaluated channel has keys of all three modes.
void Busy(N_Animation& node, float x)
{
    MakeDrawn(node, x, 1.0f, 8.0f, 4.0f);
    AddKey(node, 1, 1.0f, x + 5.0f, 2);
    AddKey(node, 7, 0.0f, 0.0f);
    AddKey(node, 7, 0.5f, 1.0f, 1);
    AddKey(node, 7, 2.0f, 3.0f, 2)->m_easing.m_startTimeSlope = 0.4f;
    AddColour(node, 1.0f, 10, 200, 30, 2);
    for (int c : {6, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21})
        AddKey(node, c, 0.25f, 0.5f);
}

TEST(AnmAlloc, EvaluatingATreeAllocatesNothingAfterTheFirstFrame)
{
    std::unique_ptr<N_Animation> root(new N_Animation(0));
    Busy(*root, 0.0f);
    root->m_loop = 1;
    root->m_loopPeriod = 1.5f;
    int count = 1;
    for (int i = 0; i < 9; ++i) {
        N_Animation* child = Adopt(*root, new N_Animation(0));
        Busy(*child, static_cast<float>(i));
        child->m_absoluteScaleX = 1;
        ++count;
        for (int j = 0; j < 110; ++j, ++count)
            Busy(*Adopt(*child, new N_Animation(0)), static_cast<float>(j));
    }
    ASSERT_EQ(count, 1000);

    root->Draw(0.0f, 100.0f, 50.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    anmCountAllocations(true);
    for (int frame = 0; frame < 120; ++frame) {
        const float t = static_cast<float>(frame) / 40.0f;
        root->Draw(t, 100.0f, 50.0f, 1.0f, 2.0f, 2.0f, 0.1f);
        root->m_children[frame % 9]->Evaluate(t);
    }
    anmCountAllocations(false);
    EXPECT_EQ(anmAllocationCount(), 0);

    // The counter works: a node made while armed is counted.
    anmCountAllocations(true);
    std::unique_ptr<N_Animation> made(new N_Animation(0));
    anmCountAllocations(false);
    EXPECT_GT(anmAllocationCount(), 0);
}

} // namespace
