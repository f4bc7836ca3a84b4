// The localisation singleton's implementation (see cLocalisation.h for the contracts).
#pragma once

#include "engine/base/gString.h"
#include "engine/config/cLocalisation.h"
#include "engine/config/locSheet.h"

#include <string>

class cLocalisationImpl : public cLocalisation {
public:
    cLocalisationImpl();

    bool Load() override;
    void EnsureLoaded() override;
    void SetLanguage(const char* language, const char* variant) override;
    void Reload() override;
    const char16_t* GetTextW(const char* key, const char16_t* def) override;
    const char* GetTextUtf8(const char* key, const char* def) override;

    const char* Language() const { return m_language.c_str(); }
    int Count() const { return static_cast<int>(m_table.size()); }

private:
    const gWString* Find(const char* key);

    gString m_language;
    gString m_fileName;
    gString m_variant;
    locTable m_table;
    bool m_loaded = false;
    std::string m_utf8[4];
    int m_nextUtf8 = 0;
};

// The legacy-translation switch of the lookups (read when the singleton is created).
void locSetLegacyTranslation(bool enabled);
