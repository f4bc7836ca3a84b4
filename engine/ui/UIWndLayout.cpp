// UIWnd layout keys, read from the window's own section in this order: position, size, text,
// select, alignment, state sprites (with their alpha images and flips), state sounds, font and,
// on a first load, the window effect. Absent keys take their defaults.
#include "engine/ui/UIWnd.h"

#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

namespace {

constexpr const char* kStateKeys[UI_SPRITE_STATES] = {"ignore", "normal", "active", "press"};
constexpr int kEffectNameBytes = 256;
constexpr float kDegreesToRadians = 3.14159f / 180.0f;

// A key name built from a state key and a suffix ("normal" + "_alpha").
gString KeyWith(const char* key, const char* suffix)
{
    gString name(key);
    name.Append(suffix);
    return name;
}

} // namespace

void UIWnd::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
}

void UIWnd::LoadFromIni(const char* fileName, const char* sectionName, bool reload)
{
    // Copies first: the names may be this window's own strings.
    const gString fileCopy(fileName), sectionCopy(sectionName);
    const char* const file = fileCopy.c_str();
    const char* const section = sectionCopy.c_str();
    m_iniFile = file;
    m_iniSection = section;
    if (!reload)
        SetName(section);

    m_iniX = static_cast<int16_t>(iniGetInt(file, section, "x", 0));
    m_iniY = static_cast<int16_t>(iniGetInt(file, section, "y", 0));
    if (!reload) {
        m_x = m_iniX;
        m_y = m_iniY;
        m_xs = static_cast<int16_t>(iniGetInt(file, section, "xs", 0));
        m_ys = static_cast<int16_t>(iniGetInt(file, section, "ys", 0));
    }

    const gWString text(iniGetText(file, section, "name", u""));
    if (!reload || !text.IsEmpty())
        SetText(text.c_str());

    const int select = iniGetInt(file, section, "select", 0);
    m_flags = static_cast<uint8_t>((m_flags & ~UI_FLAG_SELECT_MASK) | ((select & 3) << 1));
    m_xalign = static_cast<int8_t>(iniGetInt(file, section, "xalign", 0));
    m_yalign = static_cast<int8_t>(iniGetInt(file, section, "yalign", 0));

    LoadStateSprites(file, section);

    // Sound names longer than 15 characters are cut to fit their buffers.
    strCopyN(m_sndNormalActive, iniGetString(file, section, "sndNormalActive", ""),
             sizeof(m_sndNormalActive));
    strCopyN(m_sndActivePress, iniGetString(file, section, "sndActivePress", ""),
             sizeof(m_sndActivePress));

    const gString font(iniGetString(file, section, "font", ""));
    if (!font.IsEmpty()) {
        fontRelease(m_font);
        m_font = fontLoad(font, nullptr, nullptr);
    }

    if (!reload) {
        char effect[kEffectNameBytes];
        strCopyN(effect, iniGetString(file, section, "effect", ""), sizeof(effect));
        if (effect[0])
            LoadEffect(file, effect);
    }
}

void UIWnd::LoadStateSprites(const char* file, const char* section)
{
    for (int i = 0; i < UI_SPRITE_STATES; ++i) {
        const char* key = kStateKeys[i];
        const gString image(iniGetString(file, section, key, ""));
        if (image.IsEmpty())
            continue;
        const gString alpha(iniGetString(file, section, KeyWith(key, "_alpha"), ""));
        // A slot loaded again gives up its previous sprite once the new one holds a reference.
        CBaseSprite* const previous = m_sprites[i];
        m_sprites[i] = grLoadSpriteResource(image, alpha);
        grReleaseSprite(previous);

        if (iniGetInt(file, section, KeyWith(key, "_flip_x"), 0) == 1)
            m_flip |= static_cast<uint8_t>(1 << i);
        if (iniGetInt(file, section, KeyWith(key, "_flip_y"), 0) == 1)
            m_flip |= static_cast<uint8_t>(1 << (i + 4));

        if (m_xs == 0)
            m_xs = m_sprites[i] ? m_sprites[i]->GetWidth() : 0;
        if (m_ys == 0)
            m_ys = m_sprites[i] ? m_sprites[i]->GetHeight() : 0;
    }
}

void UIWnd::LoadEffect(const char* file, const char* effectSection)
{
    auto* effect = new UIWndEffect;
    effect->type = static_cast<uint8_t>(iniGetInt(file, effectSection, "type", 0));
    effect->period = iniGetInt(file, effectSection, "period", 0);
    effect->x = static_cast<int16_t>(iniGetInt(file, effectSection, "x", 0));
    effect->y = static_cast<int16_t>(iniGetInt(file, effectSection, "y", 0));
    const float scale = iniGetFloat(file, effectSection, "scale", 0.0f);
    effect->scale = scale < 0.0f ? 0.0f : scale;
    effect->rotate = iniGetFloat(file, effectSection, "rotate", 0.0f) * kDegreesToRadians;
    effect->start = 0;
    delete m_effect;
    m_effect = effect;
}

void UIWnd::Reload(int argument)
{
    if (!m_iniFile.IsEmpty() && !m_iniSection.IsEmpty())
        LoadFromIni(m_iniFile, m_iniSection, true);
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        UIWnd* const child = m_children[static_cast<size_t>(i)];
        if (child)
            child->Reload(argument);
    }
}
