// Fuzz target: widget layouts. The input is a layout file; every engine widget type (and a
// plain window) is made by the factory and loaded from the section named like its type, the
// plain window's tree of children from the sections its "childN" keys name (their "type" keys
// picking the widget), then updated, drawn on the recorder device, offered keys, characters,
// clicks, drags and wheel steps (also in layout-edit mode), reloaded and destroyed.
//
// The target runs in a folder of its own (made the working folder) holding the sprite "s.png"
// (16 x 8) and the glyph font "f.fxml" (letters and digits 6 x 8, line spacing 12), which
// layouts name relatively; give the corpus folder as an absolute path.
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiFactory.h"
#include "support/pngWriter.h"
#include "fuzz_graphics.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kLayout = "layout.ini";

// A glyph font whose letters, digits and space share one white box of the page.
void WriteFont()
{
    std::string symbols;
    auto symbol = [&symbols](int code, int width) {
        symbols += "<symbol code=\"" + std::to_string(code) +
                   "\" tex=\"0\" x=\"0\" y=\"0\" left=\"0\" width=\"" + std::to_string(width) +
                   "\" right=\"2\" height=\"8\" yOffset=\"0\"/>";
    };
    symbol(' ', 0);
    for (int c = '0'; c <= '9'; ++c)
        symbol(c, 6);
    for (int c = 'A'; c <= 'Z'; ++c)
        symbol(c, 6);
    for (int c = 'a'; c <= 'z'; ++c)
        symbol(c, 6);
    std::ofstream("f.fxml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<font name=\"f\" biggest=\"255\" lineSpacing=\"12\" spacing=\"0\">\n"
           "<textures><page name=\"f_0.png\" width=\"16\" height=\"16\"/></textures>\n<symbols>"
        << symbols << "</symbols>\n</font>\n";
    imgtest::writePngFile("f_0.png", imgtest::solidRgba(16, 16, 0xFF));
}

bool Prepare()
{
    char pattern[] = "/tmp/fuzz-ui-layout-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    std::filesystem::current_path(pattern);
    imgtest::writePngFile("s.png", imgtest::solidRgba(16, 8, 0xC0));
    WriteFont();
    return fuzzStartRecorderGraphics(640, 480);
}

// The point word of a window's centre.
int Centre(UIWnd* w)
{
    return uiMakePoint(w->m_x + w->m_xs / 2, w->m_y + w->m_ys / 2);
}

void Frame(UIWnd& root)
{
    root.Update(25);
    if (grBeginScene()) {
        root.Draw();
        grEndScene();
    }
}

// Keys, characters, a click, a drag and the wheel on the focused widget.
void Play(UIWnd& root, UIWnd* widget)
{
    const int centre = Centre(widget);
    for (int code : {13, 37, 39, 38, 40, 8, 46, 35, 36}) {
        uiRoutePress(code, 0);
        uiRouteRelease(code, 0);
    }
    for (int character : {int('a'), int('Z'), int('7'), int(' '), 0x416, 127})
        uiRouteChar(character, 0);
    uiRoutePress(1, centre);
    uiRouteMouseMove(1, uiMakePoint(widget->m_x + widget->m_xs + 40, widget->m_y));
    uiRouteMouseMove(1, uiMakePoint(widget->m_x - 40, widget->m_y + widget->m_ys));
    uiRouteRelease(1, centre);
    uiRouteWheel(-2.0f, -240 << 16, centre);
    uiRouteWheel(1.0f, 120 << 16, centre);
    root.TrackMouse(centre);
    widget->Trigger(0, 0, 0);
    widget->Restart();
}

constexpr int kMaxChildDepth = 4;
constexpr int kMaxChildren = 16;

// The windows a section lists in its keys "child0", "child1", ... (up to the first missing one):
// each made by the factory from its section's "type" (a plain window without one), loaded from
// that section and added, and its own children after it.
void AddChildren(UIWnd* parent, const char* section, int depth, std::vector<UIWnd*>& made)
{
    if (depth >= kMaxChildDepth)
        return;
    for (int i = 0; i < kMaxChildren; ++i) {
        const std::string key = "child" + std::to_string(i);
        const std::string name = iniGetString(kLayout, section, key.c_str(), "");
        if (name.empty())
            break;
        const std::string type = iniGetString(kLayout, name.c_str(), "type", "");
        UIWnd* child = type.empty() ? new UIWnd() : uiCreateWidget(type.c_str());
        if (!child)
            continue;
        child->Load(kLayout, name.c_str());
        parent->AddChild(child);
        made.push_back(child);
        AddChildren(child, name.c_str(), depth + 1, made);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = Prepare();
    if (!ready || size > (1u << 20))
        return 0;
    iniFreeAll();
    {
        std::ofstream layout(kLayout, std::ios::binary | std::ios::trunc);
        layout.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        UIWnd root;
        root.m_xs = 640;
        root.m_ys = 480;
        uiRootWnd = &root;
        std::vector<UIWnd*> widgets;
        for (const sUIWidgetType* type = gUIWidgetTypes; type->name; ++type) {
            UIWnd* widget = root.AddChild(uiCreateWidget(type->name));
            widget->Load(kLayout, type->name);
            widgets.push_back(widget);
        }
        UIWnd* plain = root.AddChild(new UIWnd());
        plain->Load(kLayout, "window");
        widgets.push_back(plain);
        std::vector<UIWnd*> children; // the windows it lists, as a screen has
        AddChildren(plain, "window", 0, children);

        for (size_t i = 0; i < widgets.size(); ++i) {
            root.SetFocus(static_cast<int>(i), 0);
            Play(root, widgets[i]);
            widgets[i]->SetTextUtf8("abc def<>ghi\xC2\xAD"
                                    "jkl");
            widgets[i]->SetValue(0.5f);
        }
        for (UIWnd* child : children) { // input reaches them through the plain window's focus
            Play(root, child);
            child->SetTextUtf8("mno<>pq");
            child->SetValue(0.25f);
        }
        uiShowBounds = true;
        Frame(root);
        for (int ms = 0; ms < 1100; ms += 275)
            Frame(root);

        // Layout-edit mode: pick every widget and nudge it; one of them (chosen by the first
        // byte, writing is slow) is written back.
        uiEditMode = true;
        for (size_t i = 0; i < widgets.size(); ++i) {
            const int centre = Centre(widgets[i]);
            uiRouteRelease(1, centre);
            uiRoutePress(1, centre);
            uiRouteRelease(39, 1 << 29);
            uiRouteRelease(40, 0);
            if (size && i == data[0] % widgets.size())
                uiRouteRelease(113, 0);
            uiRouteRelease(1, centre);
        }
        uiEditMode = false;
        uiShowBounds = false;

        root.Reload(0);
        Frame(root);
        root.RemoveChild(widgets.front());
    }
    iniFreeAll();
    return uiRootWnd == nullptr ? 0 : (__builtin_trap(), 0);
}
