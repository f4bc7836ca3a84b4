// A node's sprite with its mask, its font and its playing sounds.
#include "core/anim/N_Animation.h"

#include "core/anim/C_MaskDesc.h"
#include "core/anim/N_Key.h"
#include "core/anim/anmPaths.h"
#include "engine/base/strText.h"
#include "engine/files/fileApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grSprite.h"

#include <cstring>
#include <string>

// The folder is stored first because the load below joins it with the file name. A null file
// changes only the folder and leaves the present sprite and mask.
void N_Animation::SetSprite(const char* file, const char* folder)
{
    if (folder)
        strAssign(&m_folder, folder);
    if (!file)
        return;
    strAssign(&m_spriteFile, file);
    grReleaseSprite(m_sprite);
    // Must be null, because LoadOwnSprite does nothing while a sprite is set.
    m_sprite = nullptr;
    delete m_mask;
    m_mask = nullptr;
    LoadSprite(0);
}

void N_Animation::LoadSprite(int recursive)
{
    // Runs before the loops, since an animation file replaces this node's content and the loops
    // must see the new children.
    LoadOwnSprite();
    if (!recursive)
        return;
    for (N_Animation* copy : m_copies)
        copy->LoadSprite(recursive);
    for (N_Animation* child : m_children)
        child->LoadSprite(recursive);
}

void N_Animation::LoadOwnSprite()
{
    // Makes repeated calls cheap, and lets a sprite be loaded again after ReleaseSprites, which
    // keeps the file name.
    if (m_sprite || !m_spriteFile || !m_folder)
        return;
    // Joined without a separator, so the folder must end with one.
    const std::string path = std::string(m_folder) + m_spriteFile;
    if (!anmFileOrXmlExists(path.c_str()))
        return;
    if (anmIsAnm2Path(path.c_str())) {
        // The file replaces what this node read so far; the node stays in its tree.
        const std::string folder = m_folder;
        N_Animation* parent = m_parent;
        Load(path.c_str(), nullptr, 1, folder.c_str());
        m_parent = parent;
        return;
    }
    m_sprite = grLoadSpriteResource(path.c_str());
    if (!m_sprite)
        return;
    if (m_frameCount > 1)
        grSetSpriteAnimation(m_sprite, 1000, m_frameCount);
    const int width = m_sprite->GetWidth();
    const int height = m_sprite->GetHeight();
    // The image's size goes into the first width and height keys, and only when both channels have
    // one: a 64 by 32 image sets 64 and 32. Later keys keep their values.
    if (m_channels[2].Count() > 0 && m_channels[3].Count() > 0) {
        m_channels[2][0]->m_value = static_cast<float>(width);
        m_channels[3][0]->m_value = static_cast<float>(height);
    }
    delete m_mask;
    m_mask = nullptr;
    char* maskPath = anmMaskPath(path.c_str());
    // The mask is optional; without the file m_mask stays null.
    if (maskPath && fileExists(maskPath)) {
        m_mask = new C_MaskDesc(maskPath, width, height, m_frameCount);
        m_mask->LoadBits();
    }
    strFree(&maskPath);
}

// Works like SetSprite: the folder first, then the old font is let go and the new one loaded at
// once.
void N_Animation::SetFont(const char* file, const char* folder)
{
    if (folder)
        strAssign(&m_folder, folder);
    if (!file)
        return;
    strAssign(&m_fontFile, file);
    fontRelease(m_font);
    m_font = nullptr;
    // The stored layout was split with the old font's character widths.
    ForgetTextLayout();
    LoadFont(0);
}

void N_Animation::LoadFont(int recursive)
{
    LoadOwnFont();
    if (!recursive)
        return;
    for (N_Animation* copy : m_copies)
        copy->LoadFont(recursive);
    for (N_Animation* child : m_children)
        child->LoadFont(recursive);
}

// Does nothing while a font is held. A missing file leaves m_font null, and DrawText then draws
// nothing.
void N_Animation::LoadOwnFont()
{
    if (m_font || !m_fontFile || !m_folder)
        return;
    const std::string path = std::string(m_folder) + m_fontFile;
    if (fileExists(path.c_str()))
        m_font = fontLoad(path.c_str());
}

// File names and folder survive, so LoadSprite and LoadFont can bring sprites and fonts back
// later. Sounds are stopped for good.
void N_Animation::ReleaseResources(int recursive)
{
    ReleaseOwnResources();
    if (!recursive)
        return;
    for (N_Animation* copy : m_copies)
        copy->ReleaseResources(recursive);
    for (N_Animation* child : m_children)
        child->ReleaseResources(recursive);
}

// Sprite and mask go together, because the mask is built from the sprite's size and LoadOwnSprite
// creates both.
void N_Animation::ReleaseSprites(int recursive)
{
    grReleaseSprite(m_sprite);
    m_sprite = nullptr;
    delete m_mask;
    m_mask = nullptr;
    if (!recursive)
        return;
    for (N_Animation* copy : m_copies)
        copy->ReleaseSprites(recursive);
    for (N_Animation* child : m_children)
        child->ReleaseSprites(recursive);
}

void N_Animation::ReleaseFonts(int recursive)
{
    fontRelease(m_font);
    m_font = nullptr;
    ForgetTextLayout();
    if (!recursive)
        return;
    for (N_Animation* copy : m_copies)
        copy->ReleaseFonts(recursive);
    for (N_Animation* child : m_children)
        child->ReleaseFonts(recursive);
}

void N_Animation::ReleaseOwnResources()
{
    // Each call gets 0, because ReleaseResources walks the tree itself; recursion here would visit
    // every subtree repeatedly.
    ReleaseSprites(0);
    ReleaseFonts(0);
    StopSounds(0);
}
