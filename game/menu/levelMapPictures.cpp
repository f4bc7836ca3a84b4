// The level map's held pictures.
#include "game/menu/levelMapPictures.h"

#include "core/anim/N_Animation.h"
#include "core/ui/UINewAnimWnd.h"
#include "engine/graphics/grSprite.h"
#include "engine/ui/UIWnd.h"

namespace Menu {

namespace {

// The drop gives holds back by this name alone, so holding and dropping have to use the same
// string.
constexpr const char* kLevelMapHolder = "levelmap";

// Goes depth first through a node, its children and its copies; a null node ends the branch, which
// also covers a window whose animation is null.
void levelMapHoldTree(const N_Animation* node)
{
    if (!node)
        return;
    grHoldSprite(node->m_sprite, kLevelMapHolder);
    for (int i = 0; i < node->m_children.Count(); ++i)
        levelMapHoldTree(node->m_children[i]);
    // Copies sit in a list of their own, so the loop over the children does not reach their
    // sprites.
    for (int i = 0; i < node->m_copies.Count(); ++i)
        levelMapHoldTree(node->m_copies[i]);
}

} // namespace

void levelMapHoldPictures(UIWnd* scrollFrame)
{
    if (!scrollFrame)
        return;
    // Looks at direct children only; a child of another window class fails the cast and is
    // skipped.
    for (int i = 0; i < scrollFrame->GetChildCount(); ++i)
        if (const auto* anim = dynamic_cast<const Core::UINewAnimWnd*>(scrollFrame->ChildAt(i)))
            levelMapHoldTree(anim->GetAnimation());
}

void levelMapDropPictures()
{
    grDropSpriteHolds(kLevelMapHolder);
}

} // namespace Menu
