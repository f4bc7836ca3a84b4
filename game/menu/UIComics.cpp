// The comic screen.
#include "game/menu/UIComics.h"

#include "core/ui/UIFade.h"
#include "core/ui/uiLoader.h"
#include "core/util/gameScreen.h"
#include "engine/base/strText.h"
#include "engine/sound/sndApi.h"
#include "game/model/appFlow.h"

namespace Menu {

namespace {

// Plays a comic whose pages are tracks of one animation. The veil drives the fade state through
// OnCommand: its first report lets time run and input count, and its report after Finish sets the
// finished flag. Update advances the time and turns pages, while Draw plays the sounds passed
// since the last draw and paints the page. The next Update after the flag is set calls
// OnComicsFinished.
constexpr const char* kComicsFile = "data/menu/comics.ini";
constexpr const char* kVeilName = "Fade";
constexpr int kVeilPeriod = 1000;
constexpr int kKeyEscape = 27;
constexpr int kTriggerDisable = 4;
constexpr int kTriggerEnable = 5;
constexpr float kPageCentreX = 512.0f;
constexpr float kPageCentreY = 384.0f;

void comicsTrackName(char (&name)[24], int page)
{
    strPrintf(name, sizeof(name), "track%d", page);
}

bool comicsIs(UIWnd* sender, const char* name)
{
    return sender && strCompareNoCase(sender->GetName(), name) == 0;
}

} // namespace

UIComics* UIComics::Create(int type)
{
    auto* comics = new UIComics();
    // The type must be set before Load, which builds the section name from it: type 2 reads
    // "Comics2".
    comics->comicType = type;
    comics->Load(kComicsFile, "Main");
    return comics;
}

void UIComics::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    AddChild(Core::uiCreateScreenVeil(kVeilPeriod));
    for (const char* button : {"Prev", "Next", "Skip"})
        uiCreateChildFromIni(this, file, button, false);
    char comic[24];
    strPrintf(comic, sizeof(comic), "Comics%d", comicType);
    animation.Load(file, comic);
    page = 1;
    // The buttons and the animation must be loaded by now, since ShowPage looks up both.
    ShowPage(page);
    SetName("Comics");
    MoveBy(gameSideOffset(), 0);
}

bool UIComics::HasPage(int n) const
{
    char track[24];
    comicsTrackName(track, n);
    return animation.HasTrack(track);
}

void UIComics::EnableButton(const char* name, bool enabled)
{
    if (UIWnd* button = FindChild(name))
        button->Trigger(enabled ? kTriggerEnable : kTriggerDisable, 0, 0);
}

bool UIComics::ShowPage(int n)
{
    // A missing track leaves the current page, its time and its sounds untouched; Update takes the
    // false result as the end of the comic.
    if (!HasPage(n))
        return false;
    char track[24];
    comicsTrackName(track, n);
    animation.StopSounds();
    animation.SelectTrack(track);
    time = animation.TrackStart();
    lastDrawnTime = time;
    EnableButton("Prev", n > 1);
    // On page 3 of 3 there is no "track4", so "Next" is disabled while "Prev" stays enabled.
    EnableButton("Next", HasPage(n + 1));
    return true;
}

void UIComics::Finish()
{
    if (UIWnd* veil = FindChild(kVeilName))
        veil->Trigger(0, 1, 0);
    animation.StopSounds();
    fadeState = 2;
}

void UIComics::SkipToLast()
{
    // Tracks are probed one by one, so the search stops at the first gap in the numbering: from
    // page 2 with tracks up to 5 it ends at 5.
    while (HasPage(page + 1))
        ++page;
    ShowPage(page);
}

int UIComics::OnRelease(int code, int point)
{
    if (fadeState == 1) {
        if (code == kKeyEscape) {
            SkipToLast();
            Finish();
        }
        // The click comes after Finish, which stops the animation's sounds, and it is played for
        // any released code while the comic is shown.
        sndPlay("menu_click", 0);
    }
    return UIWnd::OnRelease(code, point);
}

int UIComics::OnMouseMove(int buttons, int point)
{
    TrackMouse(point);
    return UIWnd::OnMouseMove(buttons, point);
}

int UIComics::OnCommand(UIWnd* sender)
{
    if (comicsIs(sender, "Prev")) {
        --page;
        ShowPage(page);
    } else if (comicsIs(sender, "Next")) {
        ++page;
        ShowPage(page);
    } else if (comicsIs(sender, "Skip") || comicsIs(sender, "Play")) {
        if (fadeState == 1)
            Finish();
    } else if (comicsIs(sender, kVeilName)) {
        // The same veil reports both fades, so the state tells them apart: 0 means the fade-in has
        // ended, 2 the fade-out.
        if (fadeState == 0) {
            fadeState = 1;
        } else if (fadeState == 2) {
            finished = true;
            return 1;
        }
    }
    return UIWnd::OnCommand(sender);
}

int UIComics::Update(int ms)
{
    // The handover waits for this step instead of running inside the veil's command, and it
    // returns without updating the windows.
    if (finished) {
        OnComicsFinished(comicType);
        return 1;
    }
    if (fadeState == 1 && animation.anim) {
        time += static_cast<float>(ms) / 1000.0f;
        if (time >= animation.TrackEnd()) {
            ++page;
            if (!ShowPage(page))
                Finish();
        }
    }
    return UIWnd::Update(ms);
}

int UIComics::Draw()
{
    if (animation.anim) {
        // At time 0 the previous draw time is moved to -1, so UpdateSounds gets the span from -1
        // to 0 instead of an empty one.
        if (time == 0.0f)
            lastDrawnTime = -1.0f;
        animation.UpdateSounds(lastDrawnTime, time);
        animation.Draw(time, kPageCentreX + static_cast<float>(gameSideOffset()), kPageCentreY,
                       1.0f);
        lastDrawnTime = time;
    }
    return UIWnd::Draw();
}

} // namespace Menu
