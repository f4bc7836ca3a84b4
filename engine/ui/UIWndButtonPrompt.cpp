// UIWndButtonPrompt: the prompt's life, visibility and drawing.
#include "engine/ui/UIWndButtonPrompt.h"

#include "engine/config/iniApi.h"

// Looks after an optional prompt window that is owned but kept out of the child list, so its
// deletion, visibility and drawing are handled here.
UIWndButtonPrompt::~UIWndButtonPrompt()
{
    delete m_prompt;
    m_prompt = nullptr;
}

void UIWndButtonPrompt::LoadFromIni(const char* file, const char* section, bool reload)
{
    UIWndSprite::LoadFromIni(file, section, reload);
    const char* const prompt = iniGetString(m_iniFile, m_iniSection, "prompt", "");
    // The pointer is cleared with the deletion because OnFocusChanged, Draw and the destructor all
    // go by it.
    if (!prompt || !prompt[0]) {
        delete m_prompt;
        m_prompt = nullptr;
    }
}

void UIWndButtonPrompt::OnFocusChanged()
{
    if (m_prompt)
        m_prompt->SetHidden(m_state != UI_STATE_ACTIVE && m_state != UI_STATE_PRESS);
}

int UIWndButtonPrompt::Draw()
{
    if (IsHidden())
        return 0;
    if (m_prompt)
        m_prompt->Draw();
    return UIWndSprite::Draw();
}

const char* UIWndButtonPrompt::GetTypeName()
{
    return "button text";
}
