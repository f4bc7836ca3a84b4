// Icon::cHintInfo ("Hint"): the tooltip panel over the subject object the player points at: the
// object's name, its status line and below it either an operation-status line, an exchange line
// (given -> got) or up to three rows of resource amounts ("Spend", "Get", "WillGet") with a
// shortfall line, and optionally a progress bar; a frame is sized around what is shown.
//
// One panel for the run: the object factory makes it, loads it from section "Main" of
// "data/hint/hint.ini" and hands it to the hint icons, which fill and draw it at their own point
// and alpha. It is never in the window tree. It owns its children; the boxes only list them.
//
// Files: cHintInfo.cpp (load, children, reset), cHintInfo_fill.cpp (fill and layout),
// cHintInfo_draw.cpp (placement and drawing); its move clear of the interface: tooltipPlace.h.
#pragma once

#include "core/anim/cAnimationPlayer.h"
#include "engine/base/gPoint.h"
#include "engine/ui/UIWnd.h"
#include "game/rules/cResources.h"

#include <cstdint>

namespace Icon {

// The resource cells of one resource: the Spend, Get, exchange-given, WillGet and exchange-got
// rows (children R, R2, R3, R5, R4).
enum : int { HintCellSpend, HintCellGet, HintCellGiven, HintCellWillGet, HintCellGot, HintCells };

// What a hint icon fills the panel with.
struct sHintFill {
    gPoint point;                      // the icon's screen point
    gPoint halfSize;                   // the icon's boundXS, boundYS
    int alpha = 255;
    const char16_t* name = nullptr;    // display name
    const char* hint = nullptr;        // status key ("#..." translated, else shown as it is)
    const char* blockedHint = nullptr; // operation-status key
    Game::cResources spend;            // L2
    Game::cResources gain;             // L1
    Game::cResources third;            // L3
    const char* spendKey = nullptr;    // k2: title of "Spend"
    const char* gainKey = nullptr;     // k1: title of "Get"
    const char* thirdKey = nullptr;    // k3: title of "WillGet"
    bool shortfall = false;
    bool notAllowed = false;
    bool infoAvailable = true;
    bool exchange = false;
};

// Where Place put what is shown: the frame's bottom and the progress bar's point.
struct sHintPlacing {
    int bottom = 0;
    bool withBar = false;
    gPoint barPoint;
};

class cHintInfo : public UIWnd {
public:
    static constexpr int kDefaultShortfallWidening = 25;

    cHintInfo(); // named "Hint", hidden
    ~cHintInfo() override = default;

    // ---- UIWnd --------------------------------------------------------------------------------
    // The window keys and margins of the section; "sizeIncrease" of "ShortFall" and "x" of
    // "ResourcesBox"; the bar animations (all three or none); the children (see cHintInfo.cpp).
    void Load(const char* file, const char* section) override;
    int Update(int ms) override;
    // Places what is shown, sizes the frame (moved onto the screen when it reaches past an
    // edge, then all of it clear of the level interface's panels), draws the children and the
    // progress bar; the panel's height becomes the height drawn.
    int Draw() override;
    // "ResourcesBox", "ResourcesBox2" and "ResourcesBox3" when all three exist.
    void Restart() override;
    // The "Name" child shows the text and becomes visible; null hides it.
    void SetText(const char16_t* text) override;

    // ---- The panel ----------------------------------------------------------------------------
    // Exchange line or amount rows, the layout, then the shortfall line.
    void Fill(const sHintFill& fill);
    // Every resource cell of the Spend, Get and WillGet rows, their titles and the exchange
    // parts hidden.
    void Reset();
    // Shown at fill.point - halfSize, 2 x halfSize big; name, status, operation status, alpha,
    // the frame's state (1 not allowed) and the shortfall line hidden.
    void Layout(const sHintFill& fill);

    // ---- Data ---------------------------------------------------------------------------------
    int16_t topMargin = 0;
    int16_t nameGap = 0;   // name to status
    int16_t statusGap = 0; // status to the rest
    int16_t shortfallWidening = kDefaultShortfallWidening;
    int16_t exchangeOffset = 0;
    bool showProgress = false;
    bool remainingForm = false;
    float progress = 0.0f;
    bool notAllowed = false;
    bool hasBar = false; // the three bar animations were found
    Core::cAnimationPlayer bar;
    Core::cAnimationPlayer barFull;
    Core::cAnimationPlayer barGreenFull;

    // The children (null when the layout lacks them).
    UIWnd* nameText = nullptr;
    UIWnd* status = nullptr;
    UIWnd* operationStatus = nullptr;
    UIWnd* resourcesBox = nullptr;
    UIWnd* resourcesBox2 = nullptr;
    UIWnd* exchangeBox = nullptr;
    UIWnd* resourcesBox5 = nullptr;
    UIWnd* spendTitle = nullptr;
    UIWnd* shortFall = nullptr;
    UIWnd* getTitle = nullptr;
    UIWnd* willGetTitle = nullptr;
    UIWnd* arrow = nullptr;
    UIWnd* frame = nullptr;
    UIWnd* cells[kResourceKinds][HintCells] = {};

private:
    // One amount row: its cells, its title, the shortfall line hidden, its box restarted.
    void FillRow(int cell, UIWnd* title, UIWnd* box, const char* key,
                 const Game::cResources& amounts);
    void FillExchange(const Game::cResources& given, const Game::cResources& got);
    void FillShortfall(bool shortfall);
    void HideRows();     // the cells of the three rows and their titles
    void HideGainRows(); // the cells and titles of the Get and WillGet rows
    void HideExchange();
    // What is shown placed at the panel's place moved by move (after the move onto the screen);
    // the panel's x and width become the frame's.
    sHintPlacing Place(gPoint move);
    // A row's box at the centre line around y (restarted); y moves down by the row's height.
    void PlaceRow(UIWnd* box, UIWnd* title, int centreX, int& y);
    void DrawProgress(gPoint point);
};

// The text of a key of the default section of "data/translation.ini".
const char16_t* hintTranslate(const char* key);

} // namespace Icon
