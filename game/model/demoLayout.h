// Transitional demo until the game's application flow exists: a small window tree built from
// the layout "data/menu/demo.ini", made the screen with the screen switch.
//
// The tree starts at section "Main"; a section names its children with the keys "child0" to
// "child63" (the first absent one ends the list), whose positions are relative to the parent.
// A child with a `type` is made by the layout loader (game and engine widgets); one without is
// a demo box (a filled rectangle coloured by its state) to which "stage", "select", "isIgnore"
// and "font" apply as in the game's layouts. The windows a layout container ("box", "table")
// names are made for the container's own parent and then listed in the container, as the game
// does. The demo's own key "value" goes to the widget's SetValue. The mouse focuses through
// the boxes and sprites down to the widget under it, Tab moves the focus on; clicked buttons
// change colour and the label "Status" shows what a widget last reported.
//
// The button named "OpenWidgets" closes the screen and opens the demo menu of the game widgets
// (demoWidgets.h); the button named "Fireworks" starts the fireworks show, which the screen
// updates and draws over its windows until the game model and view do.
#pragma once

#include "core/ui/UIMenuWithFade.h"

#include <string>

class UIWnd;

constexpr const char* kDemoLayoutFile = "data/menu/demo.ini";

// The demo's screen: a screen with a veil, the demo sprites under its windows (drawSprites);
// the mouse picks the focus through the tree and Tab moves it on in the focused container; a
// clicked button takes the next click colour; what a widget reports is written into the label
// "Status".
class cDemoScreen : public Core::UIMenuWithFade {
public:
    explicit cDemoScreen(bool drawSprites);

    int Update(int ms) override;
    int Draw() override;
    int OnMouseMove(int buttons, int point) override;
    int OnPress(int code, int point) override;
    int OnCommand(UIWnd* sender) override;
    int OnNotify(UIWnd* sender, int code) override;
    void OnClosed() override; // the screen CloseTo named

protected:
    // Fades this screen out, then switches to the screen make builds (once).
    void CloseTo(UIWnd* (*make)());
    void Report(UIWnd* sender, const std::string& detail); // "name: detail" into "Status"
    void ReportValue(UIWnd* sender);                        // the value in percent

private:
    bool m_drawSprites;
    unsigned m_clicks = 0;
    UIWnd* (*m_next)() = nullptr;
};

// Builds the tree of file (kDemoLayoutFile for null); the screen window, not yet attached, or
// null when the file has no section "Main".
UIWnd* demoLayoutCreate(const char* file = nullptr);
// Loads the section (section "Main" for null) of file into screen with its children; the
// screen, or null (and the screen deleted) when the file has no such section.
UIWnd* demoLayoutBuild(cDemoScreen* screen, const char* file, const char* section = nullptr);
// The children that section names, made for parent (as the tree's own are).
void demoLayoutLoadChildren(UIWnd* parent, const char* file, const char* section);
// The first window of that name below window, depth first; null when none.
UIWnd* demoLayoutFind(UIWnd* window, const char* name);
