// UILogo: the chain of logo screens.
#include "core/ui/UILogo.h"

#include "core/ui/uiLoader.h"
#include "core/ui/uiScreenSwitch.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/sound/sndApi.h"

#include <cstring>

namespace {

constexpr int kLogoSectionListBytes = 1024;
// The size includes the closing zero.
constexpr int kLogoSoundNameBytes = 100; // at most 99 characters are used

UILogo::tOpener gApplicationLoadingOpener = nullptr;

// The index-th name of the zero-separated section list; the empty name past the last one.
const char* LogoSectionName(const char* list, int size, int index)
{
    // With the names "Main", "A" and "B", index 1 skips the five bytes of "Main" and its zero to
    // reach "A"; index 3 stops at the empty name that ends the list.
    const char* name = list;
    const char* const end = list + size;
    for (int i = 0; i < index && name < end && *name; ++i)
        name += strnlen(name, static_cast<size_t>(end - name)) + 1;
    return name < end ? name : "";
}

} // namespace

UILogo::~UILogo()
{
    if (m_sound) {
        // Playback is stopped before the handle is released, so leaving the screen early also ends
        // its sound.
        if (sndIsPlaying(m_sound))
            sndStop(m_sound);
        sndRelease(m_sound);
        m_sound = nullptr;
    }
}

UILogo* UILogo::Create(int index)
{
    auto* logo = new UILogo();
    // Must come before the logo window is made: it adds the veil as child 0, and Update expects
    // the logo window at index 1.
    logo->Load(kFile, "Main");
    logo->m_logoIndex = index;

    char sections[kLogoSectionListBytes] = {};
    iniListSections(kFile, sections, sizeof(sections) - 1); // the last byte stays 0
    const char* const name = LogoSectionName(sections, sizeof(sections), index);
    if (name[0]) {
        const int showTime = iniGetInt(kFile, name, "show_time", 0);
        // Only 0 means the default; a negative time is kept and is over as soon as the screen
        // counts as shown.
        logo->m_showTime = showTime != 0 ? showTime : kDefaultShowTime;
        uiCreateChildFromIni(logo, kFile, name, true);
        char sound[kLogoSoundNameBytes];
        strCopyN(sound, iniGetString(kFile, name, "sound", ""), sizeof(sound));
        if (sound[0])
            logo->m_sound = sndPlay(sound, 0);
    }
    // Done once the children exist, so that the move takes them along. The veil, made at minus the
    // side offset, thereby lands at x 0.
    logo->ShiftToScreen();
    return logo;
}

void UILogo::SetApplicationLoadingOpener(tOpener opener)
{
    gApplicationLoadingOpener = opener;
}

int UILogo::OnPress(int, int)
{
    uiSwitchScreen(Create(m_logoIndex + 1), false);
    return 1;
}

int UILogo::Update(int ms)
{
    UIWnd::Update(ms);
    // Tested before the show time, so a screen without a logo window neither waits nor fades out.
    if (!ChildAt(1)) {
        if (gApplicationLoadingOpener)
            gApplicationLoadingOpener();
        return 1;
    }
    // State 1 is required so that a time shorter than the fade-in waits for it to end, and so that
    // Close is not called again on each update while the screen fades out.
    if (m_time > m_showTime && m_screenState == 1) {
        Close(); // the veil's Trigger(0, 1, 0), state 2
        return 1;
    }
    return 0;
}

int UILogo::Draw()
{
    UIWnd::Draw();
    return 0;
}

void UILogo::OnClosed()
{
    // Reached through the veil's report once the fade-out has ended; it moves to the same next
    // index as OnPress.
    uiSwitchScreen(Create(m_logoIndex + 1), false);
}
