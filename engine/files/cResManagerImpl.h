// The resource-property registry's implementation (see cResManager.h).
#pragma once

#include "engine/files/cResManager.h"
#include "engine/files/cResTable.h"

#include <cstddef>

class cResManagerImpl : public cResManager {
public:
    void Load() override;
    // Adds the records of a resources.xml document held in memory; false when it does not
    // parse.
    bool LoadFromMemory(const void* xml, size_t size);

    const sSpriteProperties* GetSprite(const char* text) override { return m_sprites.Find(text); }
    const sFontProperties* GetFont(const char* text) override { return m_fonts.Find(text); }
    const sSoundProperties* GetSound(const char* text) override { return m_sounds.Find(text); }
    const sMusicProperties* GetMusic(const char* text) override { return m_music.Find(text); }
    const sEventProperties* GetEvent(const char* text) override { return m_events.Find(text); }

private:
    cResTable<sSpriteProperties> m_sprites;
    cResTable<sFontProperties> m_fonts;
    cResTable<sSoundProperties> m_sounds;
    cResTable<sEventProperties> m_events;
    cResTable<sMusicProperties> m_music;
};
