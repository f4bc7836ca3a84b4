// The localisation table: loading from the spreadsheet and the lookups.
#include "engine/config/cLocalisationImpl.h"

#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "engine/files/cFileManager.h"
#include "engine/files/zipApi.h"

cLocalisationImpl::cLocalisationImpl() : m_fileName("data/localization.ods")
{
    const bool legacy = iniGetInt("game.ini", "engine", "LegacyTranslation", 1) != 0;
    if (!legacy)
        dbgPrintf("Legacy translation.ini disabled!");
    locSetLegacyTranslation(legacy);
}

bool cLocalisationImpl::Load()
{
    // Set before anything can fail, so that a missing or damaged file is tried once and not again
    // on every lookup. Reload and SetLanguage also rely on it to tell whether a load was
    // attempted.
    m_loaded = true;
    // Destroys the stored texts, so pointers handed out by Find and GetTextW end here, even if the
    // load then fails.
    m_table.clear();
    // An empty code, at the start or after SetLanguage with null, is filled in from the current
    // language.
    if (m_language.IsEmpty())
        m_language = locGetLanguage();

    cFileManager* files = cFileManager::Instance();
    const gString path = files->FindFile(m_fileName.c_str());
    if (path.IsEmpty())
        return false;
    void* bytes = nullptr;
    const int size = files->ReadWholeFile(path.c_str(), &bytes);
    if (size <= 0)
        return false;
    void* xml = nullptr;
    int xmlSize = -1;
    if (unzFile archive = zipOpenMemory(bytes, static_cast<size_t>(size))) {
        xmlSize = zipReadEntry(archive, "content.xml", &xml);
        unzClose(archive);
    }
    // Freed only after unzClose, since the archive was opened over this memory.
    memFree(bytes);
    if (xmlSize < 0)
        return false;
    const bool read = locReadSheet(xml, static_cast<size_t>(xmlSize), m_language.c_str(), &m_table);
    memFree(xml);
    return read;
}

void cLocalisationImpl::EnsureLoaded()
{
    if (!m_loaded)
        Load();
}

void cLocalisationImpl::Reload()
{
    if (m_loaded)
        Load();
}

void cLocalisationImpl::SetLanguage(const char* language, const char* variant)
{
    language = language ? language : "";
    variant = variant ? variant : "";
    // Both codes must match to skip the load; a change of variant alone still reloads.
    if (strCompareNoCase(language, m_language.c_str()) == 0 &&
        strCompareNoCase(variant, m_variant.c_str()) == 0)
        return;
    m_language = language;
    m_variant = variant;
    if (m_loaded)
        Load();
}

const gWString* cLocalisationImpl::Find(const char* key)
{
    // Runs before the key check, so even a null key triggers the first load.
    EnsureLoaded();
    if (!key)
        return nullptr;
    const auto it = m_table.find(locUpperKey(key));
    return it == m_table.end() ? nullptr : &it->second;
}

const char16_t* cLocalisationImpl::GetTextW(const char* key, const char16_t* def)
{
    const gWString* text = Find(key);
    // A key stored with an empty text returns that empty text; def is only for keys not found.
    return text ? text->c_str() : def;
}

const char* cLocalisationImpl::GetTextUtf8(const char* key, const char* def)
{
    const gWString* text = Find(key);
    if (!text)
        return def;
    char* utf8 = strToUtf8(text->c_str());
    if (!utf8)
        return def;
    // Slots are used in the order 0, 1, 2, 3, 0, so the fifth converted text overwrites the first.
    // Calls that return def use no slot.
    std::string& slot = m_utf8[m_nextUtf8];
    m_nextUtf8 = (m_nextUtf8 + 1) % 4;
    slot.assign(utf8);
    memFree(utf8);
    return slot.c_str();
}
