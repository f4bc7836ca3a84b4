// The map icon base.
#include "game/fx/cIcon.h"

#include "core/util/gameScreen.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Places an icon's animation on the screen and answers its clicks. Draw turns the map position
// into a screen point, passes it through ClampToScreen and hands the result to DrawAt, which
// paints the picture and then, if called for, the highlight over it. Show, Hide and Refresh only
// set marks that DrawAt reads at the next draw; the hidden flag set at creation is not touched by
// them.
cIcon::cIcon()
{
    SetFlag(OBJECT_HIDDEN, true);
    SetFlag(OBJECT_CLICKABLE, true);
}

void cIcon::Show() { shown = true; }
void cIcon::Hide() { shown = false; }
void cIcon::Refresh(bool flag) { cannotPay = flag; }

void cIcon::SetPositionInt(gPoint point)
{
    SetPosition(gPointF{static_cast<float>(point.x), static_cast<float>(point.y)});
}

bool cIcon::UpdateAnimation(int dt) { return cObject::UpdateAnimation(dt); }
bool cIcon::Update(int dt) { return cObject::Update(dt); }

bool cIcon::IsHighlighted() { return shown || HasFlag(OBJECT_HIGHLIGHTED); }

bool cIcon::OnClick(bool byPlayer)
{
    if (IsHidden() || !gEventRegistry)
        return false;
    const cIcon* icon = this;
    gamePostEvent(GameEvent::IconClicked, [icon, byPlayer](Game::cEvent& e) {
        e.objectId = icon->id;
        e.objectId2 = icon->parentId;
        e.typeId = icon->subTypeId;
        e.param1 = byPlayer ? 1 : 0;
    });
    return false;
}

gPoint cIcon::ClampToScreen(gPoint point) const
{
    const int screen = gameScreenWidth();
    const int side = gameSideOffset();
    const int a = point.x;
    const int b = point.y;
    const int w = boundXS;
    const int h = boundYS;
    // The point is the icon's bottom middle: it spans a - w to a + w across, and t is its top
    // edge. The tests below keep using these original values even after result has moved.
    const int t = b - h;
    gPoint result = point;
    // The top panel band.
    if (t <= 70) {
        if (a > screen - 2 * side - 253) {
            result.y = h + 71;
        } else if (a + w > screen - 253) {
            // A narrow icon is moved sideways into the gap between the panels, a wide one below
            // them. With screen 1024 and w 30, 60 < 227 holds, so a = 750 becomes x = 736 and the
            // right edge lies at 766.
            if (2 * w < screen - 797) {
                result.x = screen - w - 258;
                if (t <= 4)
                    result.y = h + 5;
            } else {
                result.y = h + 71;
            }
        } else if (a < 534) {
            result.y = h + 50;
        } else if (a - w < 534) {
            if (2 * w >= screen - 797) {
                result.y = h + 50;
            } else {
                // Puts the left edge at 539, just past the limit of 534: with w 30, a = 540
                // becomes 569.
                result.x = w + 539;
                if (t <= 4)
                    result.y = h + 5;
            }
        } else if (t <= 4) {
            result.y = h + 5;
        }
    }
    // The right edge: final.
    if (a + w > screen - 5) {
        // Replaces an x chosen by the top band but keeps its y.
        result.x = screen - w - 10;
        return result;
    }
    // The left side.
    const int l = a - w;
    // The margin narrows as the icon sits lower: 85 for a top above 100, then 45, 30 and finally
    // 5.
    if (l < 85) {
        if (t < 100)
            result.x = w + 85;
        else if (t < 140 && l < 45)
            result.x = w + 45;
        else if (t < 390 && l < 30)
            result.x = w + 30;
        else if (l < 5)
            result.x = w + 5;
    }
    return result;
}

void cIcon::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const gPoint point{static_cast<int>(x) + gameSideOffset() + context->x,
                       static_cast<int>(y) + context->y};
    DrawAt(*context, ClampToScreen(point));
}

void cIcon::DrawAt(const sDrawContext& context, gPoint point)
{
    Core::cAnimationPlayer& player = CurrentPlayer();
    const float scaleX = objectScale * context.scaleX;
    const float scaleY = objectScale * context.scaleY;
    const int alpha = context.alpha < 255 ? context.alpha : 255;
    if (cannotPay) {
        Core::sAnimationDrawParams params;
        params.position = &point;
        params.state = mapDefaultDrawState();
        // A negative alpha is raised to 0 first, since -1 cast and shifted would give a fully
        // opaque 255.
        params.color = (static_cast<uint32_t>(alpha < 0 ? 0 : alpha) << 24) | kDimmedRgb;
        params.scaleX = scaleX;
        params.scaleY = scaleY;
        player.DrawWithTransform(params);
    } else {
        player.DrawScaledAlpha(point, alpha, scaleX, scaleY);
    }
    // The highlight is a second pass over the same picture, left out for translucent contexts and
    // additive animations.
    if (context.alpha < 255 || !IsHighlighted() || (player.flags & Core::ANIM_ADDITIVE))
        return;
    Core::sAnimationDrawParams params;
    params.position = &point;
    params.state = drawState;
    params.color = overlayColor;
    params.scaleX = scaleX;
    params.scaleY = scaleY;
    player.DrawWithTransform(params);
}

} // namespace Map
