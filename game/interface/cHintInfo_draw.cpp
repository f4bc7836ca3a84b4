// The tooltip panel: placing what is shown, the frame and the progress bar.
#include "game/interface/cHintInfo.h"

#include "core/util/gameScreen.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"
#include "game/interface/UIInterface.h"
#include "game/interface/tooltipPlace.h"
#include "game/map/cObject.h"

#include <cmath>
#include <utility>

namespace Icon {

namespace {

constexpr int kHintProgressHeight = 20; // room of the progress bar below the rows
constexpr int kHintOnlyNameExtra = 10;  // a panel showing only the name grows by this
constexpr int kHintOnlyNameDrop = 5;    // and its name moves down by this
constexpr int kHintFrameLeft = 7;       // the frame reaches this far left of the panel
constexpr int kHintFrameWider = 15;     // and is this much wider
constexpr int kHintPanelBoxes = 96;     // room for the boxes of the interface's panels

// How far the frame from left, width wide, moves to stand on the screen: back from the right
// edge, then off the left one.
int hintOnScreenShift(int left, int width)
{
    int shift = 0;
    if (left + width > gameScreenWidth())
        shift = gameScreenWidth() - (left + width);
    if (left + shift < 0)
        shift = -left;
    return shift;
}

// The move that takes the frame's box clear of the level interface's panels (none without it).
gPoint hintClearOfInterface(const sScreenBox& frameBox)
{
    if (!gInterface)
        return gPoint{};
    sScreenBox panels[kHintPanelBoxes];
    const int count = gInterface->PanelBoxes(panels, kHintPanelBoxes);
    return tooltipClearMove(frameBox, panels, count, gameScreenWidth(), gameScreenHeight());
}

void hintCentre(UIWnd* window, int centreX, int y)
{
    window->m_x = static_cast<int16_t>(centreX - window->m_xs / 2);
    window->m_y = static_cast<int16_t>(y);
}

} // namespace

void cHintInfo::PlaceRow(UIWnd* box, UIWnd* title, int centreX, int& y)
{
    box->m_x = static_cast<int16_t>(centreX);
    box->m_y = static_cast<int16_t>(y - box->m_ys / 2 + 2);
    box->Restart();
    y += title->m_ys;
}

sHintPlacing cHintInfo::Place(gPoint move)
{
    sHintPlacing placing;
    bool more = false; // something besides the name is shown
    if (shortFall && !shortFall->IsHidden()) {
        m_x = static_cast<int16_t>(m_x - shortfallWidening);
        m_xs = static_cast<int16_t>(m_xs + 2 * shortfallWidening);
        more = true;
    }
    // The icon's point keeps the panel clear of the screen's edges, not its frame's margins nor
    // the shortfall widening: all of it moves onto the screen.
    m_x = static_cast<int16_t>(m_x + move.x +
                               hintOnScreenShift(m_x - kHintFrameLeft, m_xs + kHintFrameWider));
    m_y = static_cast<int16_t>(m_y + move.y);
    const int centreX = m_x + m_xs / 2;
    int y = m_y + topMargin;

    if (nameText && status) {
        nameText->SetHidden(notAllowed);
        if (!notAllowed)
            hintCentre(nameText, centreX, y);
        if (status->IsHidden()) {
            if (!notAllowed)
                y += statusGap + nameText->m_ys;
        } else {
            if (!notAllowed)
                y += nameGap + nameText->m_ys;
            hintCentre(status, centreX, y);
            y += statusGap + status->m_ys;
            more = true;
        }
    }

    if (operationStatus && !operationStatus->IsHidden()) {
        hintCentre(operationStatus, centreX, showProgress ? y - 5 : y);
        placing.bottom = y + operationStatus->m_ys + static_cast<int>(std::lround(topMargin * 1.5));
    } else if (exchangeBox && !exchangeBox->IsHidden()) {
        exchangeBox->m_x = static_cast<int16_t>(centreX + exchangeOffset);
        exchangeBox->m_y = static_cast<int16_t>(y - exchangeBox->m_ys / 2 + 2);
        exchangeBox->Restart();
        if (arrow)
            arrow->MoveBy(-5, 10);
        placing.bottom = y + 30;
    } else {
        if (!showProgress && resourcesBox && spendTitle && shortFall) {
            const bool shown = !spendTitle->IsHidden() || !shortFall->IsHidden();
            int rowY = y;
            PlaceRow(resourcesBox, spendTitle, centreX, rowY);
            if (shown) {
                y = rowY;
                more = true;
            }
        }
        for (const auto& row : {std::pair{resourcesBox2, getTitle}, {resourcesBox5, willGetTitle}})
            if (row.first && row.second && !row.second->IsHidden()) {
                PlaceRow(row.first, row.second, centreX, y);
                more = true;
            }
        placing.bottom = y;
        if (showProgress) {
            placing.bottom += kHintProgressHeight;
            placing.withBar = true;
            placing.barPoint = gPoint{centreX, y + 10};
        }
        placing.bottom += topMargin;
        if (!more) {
            placing.bottom += kHintOnlyNameExtra;
            if (nameText)
                nameText->m_y = static_cast<int16_t>(nameText->m_y + kHintOnlyNameDrop);
        }
    }

    m_x = static_cast<int16_t>(m_x - kHintFrameLeft);
    m_xs = static_cast<int16_t>(m_xs + kHintFrameWider);
    return placing;
}

int cHintInfo::Draw()
{
    if (IsHidden())
        return 0;
    const int16_t savedX = m_x;
    const int16_t savedY = m_y;
    const int16_t savedWidth = m_xs;
    sHintPlacing placing = Place(gPoint{});
    // Laid out, all of it is laid out again moved clear of the interface's panels.
    const gPoint move = hintClearOfInterface(sScreenBox{m_x, m_y, m_xs, placing.bottom - m_y});
    if (move.x != 0 || move.y != 0) {
        m_x = savedX;
        m_y = savedY;
        m_xs = savedWidth;
        placing = Place(move);
    }
    if (frame) {
        frame->m_x = m_x;
        frame->m_y = m_y;
        frame->m_xs = m_xs;
        frame->m_ys = static_cast<int16_t>(placing.bottom - m_y);
    }
    const int result = UIWnd::Draw();
    if (placing.withBar)
        DrawProgress(placing.barPoint);
    m_x = savedX;
    m_xs = savedWidth;
    m_ys = static_cast<int16_t>(placing.bottom - m_y);
    m_y = savedY;
    return result;
}

void cHintInfo::DrawProgress(gPoint point)
{
    if (!hasBar)
        return;
    const int alpha = static_cast<int>(m_color >> 24);
    bar.DrawScaledAtInt(point, 1.0f, alpha);
    Core::cAnimationPlayer& fill = remainingForm ? barFull : barGreenFull;
    CBaseSprite* sprite = fill.sprite;
    if (!sprite)
        return;
    const int w = sprite->GetWidth();
    const int h = sprite->GetHeight();
    const int done = static_cast<int>(std::lround(static_cast<float>(w) * progress));
    const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
    if (remainingForm) {
        const int rest = static_cast<int>(std::lround(static_cast<float>(w) * (1.0f - progress)));
        grDrawSprite(Map::mapDefaultDrawState(), point.x - w / 2 + done, point.y - h / 2, rest, h,
                     sprite, done, 0, rest, h, colour, fill.GetTime());
    } else {
        grDrawSprite(Map::mapDefaultDrawState(), point.x - w / 2, point.y - h / 2, done, h, sprite,
                     0, 0, done, h, colour, fill.GetTime());
    }
}

} // namespace Icon
