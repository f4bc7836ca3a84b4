// State changes and their sounds: normal to active and active to press play, nothing else does.
#include "uiTestSupport.h"

#include "engine/sound/sndApi.h"

namespace {

class UIStateSound : public UITest {
protected:
    void TearDown() override
    {
        sndDone();
        UITest::TearDown();
    }
};

// A sound file name becomes a listed sound when it is played, so a play leaves it findable.
TEST_F(UIStateSound, OnlyTheTwoForwardStepsPlay)
{
    const struct {
        int from, to;
        const char* played; // null: neither sound
    } cases[] = {
        {1, 2, "n2a.wav"}, {2, 3, "a2p.wav"}, {2, 1, nullptr}, {3, 2, nullptr},
        {1, 3, nullptr},   {0, 2, nullptr},   {2, 2, nullptr}, {1, 1, nullptr},
    };
    for (const auto& c : cases) {
        UIWnd w;
        std::snprintf(w.m_sndNormalActive, sizeof(w.m_sndNormalActive), "n2a.wav");
        std::snprintf(w.m_sndActivePress, sizeof(w.m_sndActivePress), "a2p.wav");
        w.m_state = static_cast<int8_t>(c.from);
        w.SetState(c.to);
        EXPECT_EQ(w.GetState(), c.to);
        for (const char* name : {"n2a.wav", "a2p.wav"}) {
            const bool expected = c.played && std::string(c.played) == name;
            EXPECT_EQ(sndFindSound(name) != nullptr, expected)
                << c.from << "->" << c.to << " " << name;
        }
        sndDone();
    }
}

TEST_F(UIStateSound, FocusMovesPlayTheNewChildsSound)
{
    UIWnd parent;
    for (const char* sound : {"one.wav", "two.wav"}) {
        auto* child = new UIWnd();
        std::snprintf(child->m_sndNormalActive, sizeof(child->m_sndNormalActive), "%s", sound);
        parent.AddChild(child);
    }
    parent.SetFocus(0, 0);
    EXPECT_EQ(parent.GetFocus(), 0);
    EXPECT_NE(sndFindSound("one.wav"), nullptr);
    EXPECT_EQ(sndFindSound("two.wav"), nullptr);
}

} // namespace
