// The dialog base and the warning: the appearance and the closing at 25 ms steps, the answer
// reported to the owner on the step the dim ends (the owner drops the dialog inside that step),
// the veil, the keys, the layout's width and shift.
#include "dialogTestKit.h"

#include "core/ui/uiLoader.h"
#include "game/menu/UIDialog.h"

#include <cmath>

namespace {

using Menu::UIDialog;

// A child that records the presses routed to it.
class PressField : public UIWnd {
public:
    PressField() { SetName("Field"); }
    // Returning 1 marks the key as consumed.
    int OnPress(int code, int) override
    {
        presses.push_back(code);
        return 1;
    }
    std::vector<int> presses;
};

class DialogBase : public DialogTest {
protected:
    // A question opened by the owner.
    UIDialog* Open(const char* text = "Exit")
    {
        // The text names the one question section to load. The owner holds the dialog from Open
        // on, until it drops it or opens another.
        UIDialog* dialog = Menu::ShowDialog(text);
        owner.dialog.Open(dialog);
        return dialog;
    }
    // Steps of 25 ms through the owner until the dialog is gone or count steps ran; the steps run.
    int Steps(int count)
    {
        int i = 0;
        // The owner may drop the dialog inside Update, so IsOpen is asked before every step. A
        // result below count tells on which step the dialog went.
        while (i < count && owner.dialog.IsOpen()) {
            owner.dialog.Update(kMenuStep);
            ++i;
        }
        return i;
    }
    MenuOwner owner;
};

TEST_F(DialogBase, AppearsIn400MsAndClosesIn400MsReportingOnTheLastStep)
{
    UIDialog* dialog = Open();
    EXPECT_EQ(dialog->GetParent(), &owner);
    EXPECT_EQ(owner.GetChildCount(), 0) << "not a child of its owner";
    EXPECT_EQ(dialog->state, Menu::DialogAppearing);
    // The dim rises from 0 to 150 in 400 ms, which is 16 steps of 9.375. The state changes to
    // shown on the 16th, not on a step after it.
    for (int step = 1; step <= 16; ++step) {
        Steps(1);
        EXPECT_NEAR(dialog->dim.current, std::min(150.0f, 150.0f * step / 16), 0.01f) << step;
        EXPECT_EQ(dialog->state, step < 16 ? Menu::DialogAppearing : Menu::DialogShown) << step;
    }
    UIWnd* yes = dialog->FindChild("DialogYes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(dialog->OnCommand(yes), 1) << "consumed";
    EXPECT_EQ(dialog->state, Menu::DialogClosing);
    // The children fade from 255 to 0 over the same 16 steps. At step 8 the value is 127.5, which
    // rounds to 128. The loop stops at 15 because the dialog is dropped on the 16th and is looked
    // at separately.
    for (int step = 1; step <= 15; ++step) {
        Steps(1);
        const int alpha = static_cast<int>(std::lround(255.0f - 255.0f * step / 16));
        EXPECT_EQ(dialog->FindChild("Exit")->GetColor(), (uint32_t(alpha) << 24) | 0xFFFFFFu)
            << step;
        EXPECT_NEAR(dialog->dim.current, 150.0f - 150.0f * step / 16, 0.01f);
    }
    EXPECT_TRUE(owner.commands.empty()) << "nothing before the dim ends";
    EXPECT_EQ(Steps(1), 1);
    EXPECT_EQ(owner.commands, (std::vector<std::string>{"DialogYes"}));
    EXPECT_FALSE(owner.dialog.IsOpen()) << "dropped inside the dialog's own update";
    // The dropped dialog is only retired, so the pointer may still be read until
    // uiDeleteRetiredWindows runs below.
    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_EQ(uiRetiredWindowCount(), 1) << "deleted after the step";
    uiDeleteRetiredWindows();
}

TEST_F(DialogBase, AClickDuringTheAppearanceClosesAtOnceFromTheFullDim)
{
    UIDialog* dialog = Open();
    // Four steps bring the dim to 37.5. Closing does not fade from there but starts at the full
    // 150, so it lasts 400 ms however early the answer comes.
    Steps(4);
    dialog->OnCommand(dialog->FindChild("DialogNo"));
    EXPECT_FLOAT_EQ(dialog->dim.current, 150.0f) << "jumps to 150";
    Steps(1);
    EXPECT_NEAR(dialog->dim.current, 150.0f - 150.0f / 16, 0.01f);
    // One closing step has already run, so 15 of the 16 remain. The limit of 20 is not reached.
    EXPECT_EQ(Steps(20), 15);
    EXPECT_EQ(owner.commands, (std::vector<std::string>{"DialogNo"}));

    // A second Close restarts both fades and replaces the answer.
    dialog = Open();
    dialog->Close(dialog->FindChild("DialogYes"));
    Steps(8);
    // Half of the first closing has passed by now. The second Close begins again at 150 and takes
    // all 16 steps, and only its own answer is reported.
    dialog->Close(dialog->FindChild("DialogCancel"));
    EXPECT_FLOAT_EQ(dialog->dim.current, 150.0f);
    EXPECT_EQ(Steps(20), 16);
    EXPECT_EQ(owner.commands.back(), "DialogCancel");
}

TEST_F(DialogBase, TheVeilIsOneBlackRectangleAtTheRoundedDim)
{
    UIDialog* dialog = Open();
    struct Case {
        // The steps count from the opening. The alpha is the dim rounded to the nearest: 5 steps
        // give 46.875, so 47, and 11 steps give 103.125, so 103.
        int steps;
        int alpha;
    } cases[] = {{0, 0}, {1, 9}, {5, 47}, {11, 103}, {16, 150}};
    int done = 0;
    for (const Case& c : cases) {
        // Runs only the steps added since the case before, for example 6 to get from 5 to 11.
        Steps(c.steps - done);
        done = c.steps;
        const std::vector<sCapturedFill> fills = Fills(dialog);
        // The veil is drawn even at alpha 0, so there is one fill in every case, the first
        // included.
        ASSERT_EQ(fills.size(), 1u) << c.steps;
        EXPECT_EQ(fills[0], (sCapturedFill{0, 0, 1366, 768, uint32_t(c.alpha) << 24})) << c.steps;
    }
    // The fades never go beyond 150, so the value is set by hand to reach the cap. Without the
    // cap, 300 would not fit into the alpha byte.
    dialog->dim.current = 300.0f;
    EXPECT_EQ(Fills(dialog)[0].colour, 0xFF000000u) << "capped at 255";
}

TEST_F(DialogBase, WithoutAParentItClosesAndReportsNothing)
{
    // No owner takes this dialog, so nobody drops it when the dim ends and the test has to delete
    // it itself.
    UIDialog* dialog = Menu::ShowDialog("Exit");
    dialog->Close(dialog->FindChild("DialogYes"));
    // 40 steps go well past the 16 of the closing. The dialog must stay at rest afterwards, still
    // in the closing state with a dim of 0.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(dialog->Update(kMenuStep), 0);
    EXPECT_EQ(dialog->state, Menu::DialogClosing);
    EXPECT_FLOAT_EQ(dialog->dim.current, 0.0f);
    EXPECT_EQ(dialog->FindChild("DialogYes")->GetColor() >> 24, 0u) << "children transparent";
    EXPECT_TRUE(Fills(dialog).size() == 1 && Fills(dialog)[0].colour == 0u);
    delete dialog;
}

TEST_F(DialogBase, KeysChooseTheAnswerOrReachTheFocusedChild)
{
    // A hidden button counts as little as a missing one. Esc tries No first and then Cancel, and a
    // key that finds no answer goes to the focused child. A warning differs: it answers to either
    // key, and the focused child still gets the press.
    struct Case {
        const char* label;
        bool warning;
        std::vector<const char*> hidden, removed;
        int key;
        const char* answer; // null: the dialog stays
        bool fieldPressed;
    } cases[] = {
        {"Enter", false, {}, {}, 13, "DialogYes", false},
        {"Esc", false, {}, {}, 27, "DialogNo", false},
        {"Esc, No hidden", false, {"DialogNo"}, {}, 27, "DialogCancel", false},
        {"Esc, No missing", false, {}, {"DialogNo"}, 27, "DialogCancel", false},
        {"Esc, neither", false, {}, {"DialogNo", "DialogCancel"}, 27, nullptr, true},
        {"Enter, Yes hidden", false, {"DialogYes"}, {}, 13, nullptr, true},
        {"another key", false, {}, {}, 65, nullptr, true},
        {"warning Enter", true, {}, {}, 13, "WarningOk", true},
        {"warning Esc", true, {}, {}, 27, "WarningOk", true},
        {"warning without Ok", true, {}, {"WarningOk"}, 27, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UIDialog* dialog = c.warning ? Menu::ShowWarning("Exit") : Menu::ShowDialog("Exit");
        owner.dialog.Open(dialog);
        // The buttons are hidden or removed before the key is pressed, since the choice depends on
        // what is there at that moment.
        for (const char* name : c.hidden)
            dialog->FindChild(name)->SetHidden(true);
        for (const char* name : c.removed)
            dialog->RemoveChild(dialog->FindChild(name));
        auto* field = new PressField();
        dialog->AddChild(field); // focused
        dialog->OnPress(c.key, 0);
        EXPECT_EQ(field->presses.size(), c.fieldPressed ? 1u : 0u);
        if (c.answer) {
            ASSERT_NE(dialog->answer, nullptr);
            EXPECT_STREQ(dialog->answer->GetName(), c.answer);
            // The chosen button is also put into its pressed state, as if it had been clicked.
            EXPECT_EQ(dialog->answer->GetState(), UI_STATE_PRESS);
            EXPECT_EQ(dialog->state, Menu::DialogClosing);
        } else {
            EXPECT_NE(dialog->state, Menu::DialogClosing);
        }
        // Dropping without waiting for the fade and deleting at once keeps one case's dialog out
        // of the next.
        owner.dialog.Drop();
        uiDeleteRetiredWindows();
    }
}

TEST_F(DialogBase, OtherReportsGoOnToTheOwnerUnchanged)
{
    UIDialog* dialog = Open();
    UIWnd* back = dialog->FindChild("Back");
    ASSERT_NE(back, nullptr);
    // "Back" is a child but not an answer, so its report reaches the owner at once and the dialog
    // goes on appearing.
    dialog->OnCommand(back);
    EXPECT_EQ(owner.commands, (std::vector<std::string>{"Back"}));
    EXPECT_EQ(dialog->state, Menu::DialogAppearing);
    EXPECT_TRUE(owner.dialog.IsOpen());

    auto* warning = Menu::ShowWarning("Exit");
    owner.dialog.Open(warning); // the question before it is dropped
    EXPECT_EQ(uiRetiredWindowCount(), 1);
    warning->OnCommand(warning->FindChild("Back"));
    EXPECT_EQ(owner.commands.back(), "Back");
    // Only the warning's own button starts the closing. "Back" just before it did not.
    warning->OnCommand(warning->FindChild("WarningOk"));
    EXPECT_EQ(warning->state, Menu::DialogClosing);
}

TEST_F(DialogBase, LoadLayoutWidensTheWindowAndShowWarningKeepsItsWidth)
{
    // The side offset is 0 at 1024 and 171 at 1366, so the first round shows the plain layout and
    // the second the shift.
    for (const int width : {1024, 1366}) {
        SCOPED_TRACE(width);
        const int side = (width - 1024) / 2;
        gameSetScreenValues(width, 768, side);
        UIDialog* question = Menu::ShowDialog("Exit");
        UIDialog* warning = Menu::ShowWarning("Abort");
        // The question takes the full screen width, while the warning keeps the 560 of its layout.
        // Both are moved by the side offset all the same.
        EXPECT_EQ(question->m_xs, width);
        EXPECT_EQ(warning->m_xs, 560);
        for (UIDialog* dialog : {question, warning}) {
            EXPECT_EQ(dialog->m_x, 232 + side);
            // A target of 150 and a running timer show that both functions return a dialog whose
            // appearance has already started.
            EXPECT_FLOAT_EQ(dialog->dim.end, 150.0f) << "appearing";
            EXPECT_FALSE(dialog->dim.timer.IsStopped());
        }
        // At 1366 this is 232 + 24 + 171 = 427: children are stored in screen positions, so they
        // have to move along with the window.
        EXPECT_EQ(question->FindChild("DialogYes")->m_x, 232 + 24 + side) << "moved by the window";
        EXPECT_EQ(question->FindChild("Exit")->m_y, 254 + 40);
        // The layout file holds the buttons of both kinds. Each kind must load only its own, and
        // the checks below prove it for the warning too.
        EXPECT_EQ(question->FindChild("WarningOk"), nullptr);
        EXPECT_EQ(warning->FindChild("WarningOk")->m_x, 232 + 160 + side);
        EXPECT_EQ(warning->FindChild("DialogYes"), nullptr);
        EXPECT_NE(warning->FindChild("Abort"), nullptr);
        // Neither dialog was given to an owner, so they are deleted here in each round.
        delete question;
        delete warning;
    }
}

} // namespace
