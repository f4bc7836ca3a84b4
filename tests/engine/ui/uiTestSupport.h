// Windows that record what reaches them, and a fixture that leaves the window system's
// engine-wide state as it found it.
#pragma once

#include "engine/app/appVersion.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One shared record of calls, "name:Operation" per line.
inline std::vector<std::string>& uiTestLog()
{
    // A static local in an inline function is one object for the whole program, so all files
    // including this header share the log.
    static std::vector<std::string> log;
    return log;
}

// A window that logs its operations and answers what it is told to.
class cProbeWnd : public UIWnd {
public:
    // An answer of 0 means none was set, and the UIWnd result is returned instead.
    explicit cProbeWnd(const char* name, int answer = 0) : m_answer(answer) { SetName(name); }
    // Runs before the UIWnd part is destroyed, so the name can still be read for the log.
    ~cProbeWnd() override { Note("Deleted"); }

    int OnPress(int code, int point) override
    {
        Note("Press");
        lastCode = code;
        lastPoint = point;
        // A non-zero answer also skips the UIWnd handler, so its side effects do not happen.
        return m_answer ? m_answer : UIWnd::OnPress(code, point);
    }
    int OnRelease(int code, int point) override
    {
        Note("Release");
        // Comes before the answer is chosen, so the window gives up being modal even when it
        // answers for itself.
        if (removeModalOnRelease)
            RemoveModal();
        return m_answer ? m_answer : UIWnd::OnRelease(code, point);
    }
    int OnChar(int character, int lParam) override
    {
        Note("Char");
        return m_answer ? m_answer : UIWnd::OnChar(character, lParam);
    }
    int OnMouseMove(int buttons, int point) override
    {
        Note("Move");
        // Unlike the other input handlers, this one always runs the UIWnd code and drops its
        // result; the caller gets m_answer, even when it is 0.
        UIWnd::OnMouseMove(buttons, point);
        return m_answer;
    }
    int Trigger(int a, int b, int c) override
    {
        Note("Trigger");
        return m_answer ? m_answer : UIWnd::Trigger(a, b, c);
    }
    int OnWheel(float notches, int raw, int point) override
    {
        Note("Wheel");
        lastNotches = notches;
        return m_answer ? m_answer : UIWnd::OnWheel(notches, raw, point);
    }
    void OnFocusChanged() override
    {
        // Focus changes are only counted, never logged, so they do not disturb expected call
        // sequences.
        ++focusChanges;
        UIWnd::OnFocusChanged();
    }
    int Update(int ms) override
    {
        Note("Update");
        // The UIWnd update runs whatever the answer, and after the note, so entries it causes
        // follow this window's own. Draw works the same way.
        const int r = UIWnd::Update(ms);
        return m_updateAnswer ? m_updateAnswer : r;
    }
    int Draw() override
    {
        Note("Draw");
        const int r = UIWnd::Draw();
        return m_drawAnswer ? m_drawAnswer : r;
    }
    int OnCommand(UIWnd* sender) override
    {
        Note("Command");
        return UIWnd::OnCommand(sender);
    }
    void Restart() override
    {
        Note("Restart");
        UIWnd::Restart();
    }

    void Note(const char* what) { uiTestLog().push_back(std::string(GetName()) + ":" + what); }

    int m_answer;
    int m_updateAnswer = 0;
    int m_drawAnswer = 0;
    int focusChanges = 0;
    int lastCode = 0, lastPoint = 0;
    float lastNotches = 0.0f;
    bool removeModalOnRelease = false;
};

// Resets the switches, the root window and the log around each test.
class UITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        appBraskEngineInit(BRASKENGINE_VERSION);
        Reset();
    }
    void TearDown() override { Reset(); }
    // Runs before and after each test. The later run also drops the "Deleted" entries of windows
    // local to the test body, which are destroyed before TearDown.
    static void Reset()
    {
        uiTestLog().clear();
        uiEditMode = false;
        uiShowBounds = false;
        uiRootWnd = nullptr;
    }
    // Returns a copy, so a saved log does not change as more calls are recorded.
    static std::vector<std::string> Log() { return uiTestLog(); }
};
