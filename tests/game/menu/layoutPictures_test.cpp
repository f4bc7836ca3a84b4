// Every layout of the demo data, window by window: a window that a player can point at or press
// has a picture for every state it can reach, so that nothing vanishes under the pointer, while
// pressed or dragged, or while disabled. A bar's items draw the picture of the bar's state, a
// switch's items their own (the switch hands them its state). A node-animation button that its
// owner disables through the animation's "ignore" look shows that look, not its enabled picture.
#include "layoutWalkKit.h"

#include "core/ui/UIColorText.h"
#include "core/ui/UINewAnimSwitch.h"
#include "engine/ui/UIProgress.h"
#include "engine/ui/UIProgress2.h"
#include "engine/ui/UIWndButtonIE.h"

#include <set>
#include <string>
#include <vector>

namespace {

constexpr unsigned kIgnore = 1u << UI_STATE_IGNORE;
constexpr unsigned kNormal = 1u << UI_STATE_NORMAL;
constexpr unsigned kActive = 1u << UI_STATE_ACTIVE;
constexpr unsigned kPress = 1u << UI_STATE_PRESS;
// A window that takes input is pointed at (its parent tracks the pointer over its children, or
// the arrow keys move the focus to it) and pressed (the left button or Enter while active).
constexpr unsigned kTakesInput = kNormal | kActive | kPress;
constexpr unsigned kAsLoaded = 0; // the window keeps the state its layout gives it

const char* const kStateNames[] = {"disabled", "normal", "pointed at", "pressed"};

// Windows whose states their layout's stage alone does not tell: the code sets them, or no
// pointer reaches them. A section ending in '*' stands for every section it begins.
struct sStateRule {
    const char* file;     // the layout file below data/
    const char* section;  // its section
    unsigned states;      // the states it reaches while shown (kAsLoaded: its layout's)
    bool disabledByLook;  // its owner disables it through the animation's "ignore" look
};

const sStateRule kStateRules[] = {
    // The tooltip panel takes no input.
    {"hint/hint.ini", "*", kAsLoaded, false},
    {"hint/hintresources.ini", "*", kAsLoaded, false},
    // The level map's info panels do not track the pointer over their windows.
    {"menu/collectioniteminfo.ini", "*", kAsLoaded, false},
    {"menu/globaltoteminfo.ini", "*", kAsLoaded, false},
    // A glow is its arrow's child, and the arrow does not track the pointer over its child.
    {"menu/uilevelmenu.ini", "LeftArrowGlow", kAsLoaded, false},
    {"menu/uilevelmenu.ini", "RightArrowGlow", kAsLoaded, false},
    // A slot hands its state to its Button alone, which goes to state 0 while locked; the
    // Highlight shows only on the selected slot, in state 0.
    {"interface/uilevelmenubutton.ini", "Star*", kAsLoaded, false},
    {"interface/uilevelmenubutton.ini", "Glow*", kAsLoaded, false},
    {"interface/uilevelmenubutton.ini", "Highlight", kIgnore, false},
    {"interface/uilevelmenubutton.ini", "Button", kIgnore | kTakesInput, false},
    {"interface/uilevelmenubonusbutton.ini", "Star*", kAsLoaded, false},
    {"interface/uilevelmenubonusbutton.ini", "Glow*", kAsLoaded, false},
    {"interface/uilevelmenubonusbutton.ini", "Highlight", kIgnore, false},
    {"interface/uilevelmenubonusbutton.ini", "Button", kIgnore | kTakesInput, false},
    {"interface/uicollectionbutton.ini", "Button*", kIgnore | kTakesInput, false},
    // A row without a player goes to state 0 and stands for nothing: it shows no picture.
    {"menu/players.ini", "Player*", kTakesInput, false},
    // The name entry's OK goes to state 0 before it fades out.
    {"menu/playername.ini", "EditPlayerOK", kIgnore | kTakesInput, false},
    // The comic's paging buttons are disabled on the first and the last page.
    {"menu/comics.ini", "Prev", kTakesInput, true},
    {"menu/comics.ini", "Next", kTakesInput, true},
};

bool SectionMatches(const std::string& pattern, const std::string& section)
{
    const std::string p = layoutLower(pattern), s = layoutLower(section);
    if (!p.empty() && p.back() == '*')
        return s.rfind(p.substr(0, p.size() - 1), 0) == 0;
    return p == s;
}

const sStateRule* FindRule(const std::string& file, const std::string& section)
{
    for (const sStateRule& rule : kStateRules)
        if (file == rule.file && SectionMatches(rule.section, section))
            return &rule;
    return nullptr;
}

std::string StateList(unsigned states)
{
    std::string list;
    for (int s = 0; s < UI_SPRITE_STATES; ++s)
        if (states & (1u << s))
            list += (list.empty() ? "" : ", ") + std::string(kStateNames[s]);
    return list;
}

// The states the window reaches without a picture in the slots from first on (one per state),
// when its layout names a picture for any state.
unsigned MissingPictures(const UIWnd* window, int first, unsigned states)
{
    unsigned with = 0;
    for (int s = 0; s < UI_SPRITE_STATES; ++s)
        if (window->m_sprites[first + s])
            with |= 1u << s;
    return with ? states & ~with : 0;
}

bool SameDrawing(const std::vector<sCapturedVertex>& a, const std::vector<sCapturedVertex>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const sCapturedVertex& p, const sCapturedVertex& q) {
                          return p.x == q.x && p.y == q.y && p.diffuse == q.diffuse &&
                                 p.u == q.u && p.v == q.v && p.specular == q.specular;
                      });
}

class LayoutPictures : public LayoutWalk {
protected:
    // A failure naming the window and the states it reaches without a picture.
    void Expect(const std::string& where, const UIWnd* window, int first, unsigned states,
                const char* what)
    {
        if (const unsigned missing = MissingPictures(window, first, states))
            ADD_FAILURE() << where << ": " << what << " is missing while " << StateList(missing)
                          << " (reached: " << StateList(states) << ")";
        ++checked;
    }
    void CheckAnimButton(const std::string& where, Core::UINewAnimSwitch* button,
                         const sStateRule* rule, unsigned states)
    {
        bool stateSprites = false;
        for (int s = UI_STATE_NORMAL; s < UI_SPRITE_STATES; ++s)
            stateSprites = stateSprites || button->m_sprites[s];
        if (stateSprites)
            Expect(where, button, 0, states, "its picture");
        if (!rule || !rule->disabledByLook)
            return;
        // Disabled, the button keeps its state (pointed at, it is active): a state picture would
        // stand over the look. Its look alone shows it disabled, pointed at or not.
        EXPECT_FALSE(stateSprites) << where << ": a state picture stands over the disabled look";
        ASSERT_NE(button->GetAnimation(), nullptr) << where;
        for (const int state : {UI_STATE_NORMAL, UI_STATE_ACTIVE}) {
            button->m_state = static_cast<int8_t>(state);
            button->Trigger(5, 0, 0); // enabled
            const std::vector<sCapturedVertex> enabled = layoutDrawnVertices(button);
            button->Trigger(4, 0, 0); // disabled
            const std::vector<sCapturedVertex> disabled = layoutDrawnVertices(button);
            EXPECT_FALSE(disabled.empty()) << where << ": nothing drawn while disabled";
            EXPECT_FALSE(SameDrawing(disabled, enabled))
                << where << ": disabled and " << kStateNames[state]
                << ", it is drawn as when enabled";
        }
        ++checked;
    }
    void Check(const std::string& file, const std::string& section, UIWnd* window)
    {
        const std::string where = "data/" + file + " [" + section + "]";
        const sStateRule* rule = FindRule(file, section);
        unsigned states = window->m_state == UI_STATE_IGNORE ? kIgnore : kTakesInput;
        if (rule)
            states = rule->states == kAsLoaded ? 1u << (window->m_state & 3) : rule->states;
        if (dynamic_cast<UISwitchBase*>(window)) {
            if (dynamic_cast<UIProgress*>(window) || dynamic_cast<UIProgress2*>(window)) {
                Expect(where, window, 0, states, "its picture");
                for (int i = 0; UIWnd* item = window->ChildAt(i); ++i)
                    Expect(where + " item " + item->GetIniSection(), item, 0, states,
                           "the item's picture (for the bar's state)");
            } else {
                for (int i = 0; UIWnd* item = window->ChildAt(i); ++i)
                    Expect(where + " item " + item->GetIniSection(), item, 0,
                           (states & kNormal) ? kTakesInput : kNormal, "the item's picture");
            }
            return;
        }
        if (dynamic_cast<Core::UIColorText*>(window))
            return; // draws its text alone
        if (auto* button = dynamic_cast<Core::UINewAnimSwitch*>(window)) {
            CheckAnimButton(where, button, rule, states);
            return;
        }
        if (!dynamic_cast<UIWndSprite*>(window))
            return; // draws no state picture
        Expect(where, window, 0, states, "its picture");
        if (dynamic_cast<UIWndButtonIE*>(window)) {
            Expect(where, window, UI_SPRITE_LEFT, states, "its left piece");
            Expect(where, window, UI_SPRITE_RIGHT, states, "its right piece");
        }
    }

    int checked = 0;
};

TEST_F(LayoutPictures, EveryWindowHasAPictureForEveryStateItReaches)
{
    std::set<std::string> ruled; // the files of the rules met
    ForEachWindow([&](const std::string& file, const std::string& section, UIWnd* window) {
        Check(file, section, window);
        ruled.insert(file);
    });
    EXPECT_GT(checked, 250) << "the layouts' windows are walked";
    for (const sStateRule& rule : kStateRules)
        EXPECT_TRUE(ruled.count(rule.file)) << rule.file << ": a rule for a layout not found";
}

} // namespace
