// The sprite table: sprites by normalised file name, their references, and the renderer's
// hooks into the table (release, restore, delete, list, draw the border, release by page).
#include "engine/graphics/grSprite.h"

#include "engine/base/logMessage.h"
#include "engine/base/strText.h"
#include "engine/files/cResManager.h"
#include "engine/files/filePath.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSpriteHooks.h"
#include "engine/graphics/sprPath.h"
#include "engine/graphics/sprTableForget.h"
#include "engine/graphics/texCache.h"

#include <algorithm>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Sprites by key, visited in the order they were added. An entry also counts the references
// that loading sprite description files took on its sprite (by file key), so that unloading a
// file releases those and never one that another holder owns.
class cSpriteTable {
public:
    // Owns the sprites by normalised name and carries out loading, reference counting and the
    // renderer's callbacks on them. A load looks the name up first and only then creates,
    // registers and fills a new sprite; the last release takes it out of the table and deletes it.
    // Each entry also records who took references, so a description file or a named holder can
    // give back exactly its own. The first grSpriteTableAdd installs the hooks through which the
    // renderer reaches the table during a reset.
    struct sEntry {
        std::string name;
        CBaseSprite* sprite;
        std::vector<std::string> fileHolds; // one file key per reference a file's load took
    };

    // Refuses a null sprite, a name already present and a sprite already present under another
    // name, so both indexes stay one to one with the list. The running number is drawn before
    // these tests, so a refused unnamed sprite still uses one up.
    void Add(const char* key, CBaseSprite* sprite)
    {
        std::string name = key && *key ? std::string(key) : std::to_string(m_counter++);
        strNormalizePath(name.data());
        if (!sprite || m_byName.count(name) || m_bySprite.count(sprite))
            return;
        // List iterators stay valid while other entries come and go, which is what lets both
        // indexes store them.
        const auto at = m_entries.insert(m_entries.end(), sEntry{name, sprite, {}});
        m_byName[name] = at;
        m_bySprite[sprite] = at;
    }
    CBaseSprite* Find(const char* name) const
    {
        // The name must go through the same normalisation as in Add, or another spelling of the
        // same path would miss its entry.
        std::string key = name ? name : "";
        strNormalizePath(key.data());
        const auto at = m_byName.find(key);
        return at == m_byName.end() ? nullptr : at->second->sprite;
    }
    void ResetCounter() { m_counter = 0; }
    bool Contains(CBaseSprite* sprite) const { return m_bySprite.count(sprite) != 0; }
    void Remove(CBaseSprite* sprite)
    {
        const auto at = m_bySprite.find(sprite);
        if (at == m_bySprite.end())
            return;
        // The name index goes first because its key is read from the list entry, and the pointer
        // index last because it holds the iterator to that entry. The sprite itself is not
        // deleted, but the holds noted in the entry are gone.
        m_byName.erase(at->second->name);
        m_entries.erase(at->second);
        m_bySprite.erase(at);
    }
    // The sprites, copied so that the visit may change the table.
    std::vector<CBaseSprite*> Sprites() const
    {
        std::vector<CBaseSprite*> all;
        all.reserve(m_entries.size());
        for (const sEntry& e : m_entries)
            all.push_back(e.sprite);
        return all;
    }
    bool NoteFileHold(CBaseSprite* sprite, const std::string& file)
    {
        const auto at = m_bySprite.find(sprite);
        if (at == m_bySprite.end())
            return false;
        at->second->fileHolds.push_back(file);
        return true;
    }
    bool HasFileHold(CBaseSprite* sprite, const std::string& file) const
    {
        const auto at = m_bySprite.find(sprite);
        if (at == m_bySprite.end())
            return false;
        const auto& holds = at->second->fileHolds;
        return std::find(holds.begin(), holds.end(), file) != holds.end();
    }
    // The file's references in table order (a sprite once per reference), forgotten here.
    std::vector<CBaseSprite*> TakeFileHolds(const std::string& file)
    {
        std::vector<CBaseSprite*> held;
        for (sEntry& e : m_entries) {
            auto& holds = e.fileHolds;
            const auto kept = std::remove(holds.begin(), holds.end(), file);
            // The number of removed keys is the number of references, and it must be taken before
            // the erase. With holds {a, b, a} and file a, the sprite is listed twice and {b}
            // stays.
            held.insert(held.end(), static_cast<size_t>(holds.end() - kept), e.sprite);
            holds.erase(kept, holds.end());
        }
        return held;
    }

private:
    std::list<sEntry> m_entries;
    std::unordered_map<std::string, std::list<sEntry>::iterator> m_byName;
    std::unordered_map<CBaseSprite*, std::list<sEntry>::iterator> m_bySprite;
    unsigned m_counter = 0;
};

// Never destroyed: sprites may still be deleted while the program's statics go.
cSpriteTable& Table()
{
    static cSpriteTable* table = new cSpriteTable();
    return *table;
}

CBaseSprite* Base(CSprite* sprite)
{
    return static_cast<CBaseSprite*>(sprite); // every CSprite is a CBaseSprite
}

// ---- The renderer's hooks ----------------------------------------------------------------------

void ReleaseAll()
{
    for (CBaseSprite* s : Table().Sprites())
        s->Release();
}

void RestoreAll()
{
    for (CBaseSprite* s : Table().Sprites())
        s->Restore();
}

void DeleteAll()
{
    // Reference counts are not consulted: a pointer that a holder kept is invalid after this.
    for (CBaseSprite* s : Table().Sprites()) {
        Table().Remove(s);
        delete s;
    }
}

void ListForDebug()
{
    int index = 0;
    for (CBaseSprite* s : Table().Sprites()) {
        s->Restore();
        logPrint("Sprite[%d]: %dx%dx%d   %s", index++, s->GetWidth(), s->GetHeight(),
                 s->GetRowCount(), fsPathForMessage(s->GetName()).c_str());
    }
}

void DrawDefault(int x, int y, int w, int h, CBaseSprite* sprite, int sx, int sy, int sw, int sh,
                 int time)
{
    grDrawSpriteDefault(x, y, w, h, sprite, sx, sy, sw, sh, time);
}

// The table serves the renderer from its first entry on (again after anyone replaced it).
void InstallHooks()
{
    // The tableAdd pointer serves as the mark of this set of hooks; if it differs, the whole set
    // is replaced, not single entries.
    if (grGetSpriteHooks().tableAdd == grSpriteTableAdd)
        return;
    sGrSpriteHooks hooks{};
    hooks.releaseAll = ReleaseAll;
    hooks.restoreAll = RestoreAll;
    hooks.deleteAll = DeleteAll;
    hooks.listForDebug = ListForDebug;
    hooks.drawDefault = DrawDefault;
    hooks.releaseOnPage = grReleaseSpritesOnPage;
    hooks.tableAdd = grSpriteTableAdd;
    grSetSpriteHooks(hooks);
}

// A copy of the name for a sprite: ASCII lower-cased unless absolute; null for an empty name.
void AssignName(char** slot, const char* name)
{
    // An empty name leaves the slot as it was. An absolute path keeps its case in the slot,
    // although its table key is lower-cased.
    if (!name || !*name)
        return;
    strAssign(slot, name);
    if (!fsIsAbsolutePath(*slot))
        strLowerAsciiInPlace(*slot);
}

// A holder's key among the file keys: a file key never starts with '*'.
std::string HolderKey(const char* holder)
{
    // The prefix lets holders and files share one list of holds: holder "menu" is noted as
    // "*menu", so unloading a file with the key "menu" does not touch it.
    return std::string("*") + (holder ? holder : "");
}

int GlobalQuality(int quality)
{
    // Only a negative quality asks for the profile's setting; 0 is passed on as a quality of its
    // own.
    return quality < 0 ? grGetSpriteQuality() : quality;
}

} // namespace

// ---- Table -------------------------------------------------------------------------------------

void grSpriteTableAdd(const char* key, CBaseSprite* sprite)
{
    InstallHooks();
    Table().Add(key, sprite);
}

void grResetSpriteKeys()
{
    Table().ResetCounter();
}

void sprTableForget(CBaseSprite* sprite)
{
    // Drops the entry without touching the count or deleting the sprite; one that is not in the
    // table is ignored.
    Table().Remove(sprite);
}

bool sprTableNoteFileHold(CBaseSprite* sprite, const char* fileKey)
{
    return Table().NoteFileHold(sprite, fileKey ? fileKey : "");
}

std::vector<CBaseSprite*> sprTableTakeFileHolds(const char* fileKey)
{
    return Table().TakeFileHolds(fileKey ? fileKey : "");
}

bool grHoldSprite(CSprite* sprite, const char* holder)
{
    CBaseSprite* const base = Base(sprite);
    const std::string key = HolderKey(holder);
    // The hold is refused for a sprite outside the table, since there is no entry to note it in,
    // and for a second request by the same holder, so the count rises once per holder.
    if (!base || !Table().Contains(base) || Table().HasFileHold(base, key))
        return false;
    grRetainSprite(base);
    Table().NoteFileHold(base, key);
    return true;
}

void grDropSpriteHolds(const char* holder)
{
    // The holds are taken out of the table as a finished list before the first release, because a
    // release may remove entries.
    for (CBaseSprite* sprite : Table().TakeFileHolds(HolderKey(holder)))
        grReleaseSprite(sprite);
}

CBaseSprite* grFindSprite(const char* name)
{
    return Table().Find(name);
}

CBaseSprite* grCreateSprite(CBaseSprite* sprite, const char* fileName, const char* alphaName,
                            int quality)
{
    if (!sprite)
        return nullptr;
    // When the name is already taken, the table keeps its earlier sprite and this one goes on
    // outside it; the failure path below tells the two cases apart.
    grSpriteTableAdd(fileName, sprite);
    AssignName(&sprite->m_fileName, fileName);
    AssignName(&sprite->m_alphaFileName, alphaName);
    sprite->m_qualityKey = grNameHash(sprite->m_fileName);

    sprite->Release();
    if (sprite->m_fileName) {
        // With a texture budget active, knowing the size is enough and only the quality is noted.
        // Without a budget, or when the size query fails, the images are loaded at once.
        if (texCacheBudgetActive() && sprite->QuerySize())
            sprite->m_quality = quality; // loaded when next restored
        else
            sprite->Load(quality);
    }
    sprite->Restore();
    // One zero side is enough to fail, so 64 x 0 is rejected as well.
    if (sprite->GetWidth() != 0 && sprite->GetHeight() != 0)
        return sprite;
    if (Table().Contains(sprite))
        grReleaseSprite(sprite);
    else
        delete sprite; // its name was taken: nothing else could ever release it
    return nullptr;
}

CBaseSprite* grLoadSprite(const char* fileName, const char* alphaName, int quality)
{
    if (!fileName || !*fileName)
        return nullptr;
    // For a sprite already in the table, alphaName and quality are ignored; it stays as it was
    // first loaded.
    if (CBaseSprite* known = grFindSprite(fileName))
        return known;
    return grCreateSprite(new CBaseSprite(), fileName, alphaName, GlobalQuality(quality));
}

CBaseSprite* grLoadSpriteResource(const char* name, const char* alphaName)
{
    if (!name || !*name)
        return nullptr;
    const sSpriteProperties* properties = cResManager::Instance()->GetSprite(name);
    const char* path = properties ? properties->path.c_str() : name;
    // The lookup uses the registry's path, so two resource names with the same path share one
    // sprite. A sprite found here keeps its animation and localized flag; the properties are
    // applied only to a new one.
    if (CBaseSprite* known = grFindSprite(path))
        return grRetainSprite(known);
    CBaseSprite* sprite = grCreateSprite(new CBaseSprite(), path, alphaName, grGetSpriteQuality());
    if (sprite && properties) {
        if (properties->anim) {
            sprite->Restore();
            sprite->SetAnimation(properties->time, properties->frames);
        }
        sprite->m_localized = properties->localized ? 1 : 0;
    }
    return sprite;
}

CBaseSprite* grRetainSprite(CSprite* sprite)
{
    if (sprite)
        ++Base(sprite)->m_refCount;
    return Base(sprite);
}

void grReleaseSprite(CSprite* sprite)
{
    CBaseSprite* s = Base(sprite);
    // The lookup goes by the pointer alone, so the count is touched only for a sprite that the
    // table still lists.
    if (!s || !Table().Contains(s))
        return;
    // From count 2 the sprite stays with 1; from 1 it reaches 0, leaves the table and is deleted.
    if (--s->m_refCount > 0)
        return;
    Table().Remove(s);
    delete s;
}

void grReleaseSpritesOnPage(CBaseTexture* page)
{
    if (!page)
        return;
    for (CBaseSprite* s : Table().Sprites()) {
        if (!s->IsLoaded())
            continue;
        bool onPage = false;
        // Both loops stop at the first piece found on the page, since one is enough to release the
        // whole sprite.
        for (int r = 0; r < s->m_frames.rowCount && !onPage; ++r)
            for (int p = 0; p < s->m_frames.rows[r].count && !onPage; ++p)
                onPage = s->m_frames.rows[r].pieces[p].page == page;
        if (onPage)
            s->Release();
    }
}

// ---- Properties --------------------------------------------------------------------------------

void grSetSpriteAnimation(CSprite* sprite, int period, int rows)
{
    if (!sprite)
        return;
    Base(sprite)->Restore();
    Base(sprite)->SetAnimation(period, rows);
}

int grGetSpritePeriod(CSprite* sprite)
{
    return sprite ? Base(sprite)->m_period : 0;
}

const char* grGetSpriteName(CSprite* sprite)
{
    return sprite ? sprite->GetName() : nullptr;
}
