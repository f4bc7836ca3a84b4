// Core::cAnimationManager: records, order, lookups, references and groups.
#include "core/anim/cAnimationManager.h"

#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "core/util/strHash.h"

#include <algorithm>
#include <utility>

namespace Core {

namespace {
// Keeps the animation records in one vector and counts the uses of their sprites. Loading appends
// with AddRecord, then Sort orders the vector by id, after which FindIndex serves GetById,
// AddReference and ReleaseById. GetById loads a missing sprite without counting it, AddReference
// counts without loading, and LoadGroup does both for a whole group. A count that drops to 0
// releases the sprite. The flag here stays readable after the registry is destroyed, so players
// that die later at exit can ask animRegistryAlive first.
bool g_animRegistryGone = false; // set by the registry's destructor
}

cAnimationManager gAnimationManager;

bool animRegistryAlive()
{
    return !g_animRegistryGone;
}

cAnimationManager::cAnimationManager()
{
    m_records.reserve(kReservedRecords);
}

cAnimationManager::~cAnimationManager()
{
    // The body runs before m_records is destroyed, so the template players that go with it already
    // see the registry as gone.
    g_animRegistryGone = true;
}

void cAnimationManager::Reset()
{
    m_records.clear(); // the room stays reserved
    m_records.reserve(kReservedRecords);
    m_groupLoads.Free();
}

int32_t cAnimationManager::AddRecord(const char* name, const char* group)
{
    // Growth moves the records and ends references and pointers into the vector; within the room
    // reserved at the start nothing moves. An empty vector without room asks for 1, since doubling
    // 0 would give none.
    if (m_records.size() == m_records.capacity())
        m_records.reserve(m_records.empty() ? 1 : m_records.size() * 2);
    m_records.emplace_back();
    cAnimationDesc& record = m_records.back();
    record.SetName(name);
    record.SetGroup(group);
    return static_cast<int32_t>(m_records.size()) - 1;
}

void cAnimationManager::Sort()
{
    struct sKey {
        uint32_t id;
        int32_t index;
    };
    const size_t n = m_records.size();
    std::vector<sKey> keys(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = sKey{m_records[i].player.id, static_cast<int32_t>(i)};
    // Stability keeps the first added of equal ids in front, and that is the one FindIndex
    // returns.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const sKey& a, const sKey& b) { return a.id < b.id; });
    // Records move into place cycle by cycle: position i takes the record keys[i] names.
    std::vector<uint8_t> placed(n, 0);
    for (size_t i = 0; i < n; ++i) {
        // A finished cycle must not be walked again: its keys still name the old positions, and a
        // second walk would put the records out of order.
        if (placed[i] || keys[i].index == static_cast<int32_t>(i))
            continue;
        // Ids 30, 10, 20 give the key indices 1, 2, 0: the 30 is held, 10 moves to position 0, 20
        // to position 1, and the held 30 closes the cycle at position 2.
        cAnimationDesc held = std::move(m_records[i]);
        size_t to = i;
        for (;;) {
            placed[to] = 1;
            const size_t from = static_cast<size_t>(keys[to].index);
            if (from == i) {
                m_records[to] = std::move(held);
                break;
            }
            m_records[to] = std::move(m_records[from]);
            to = from;
        }
    }
}

int32_t cAnimationManager::FindIndex(uint32_t id) const
{
    // Right only while the records are sorted, so Sort has to run between an AddRecord and the
    // next lookup. The search stops at the first id not below the key; the equality check then
    // tells a hit from a gap.
    const auto it = std::lower_bound(
        m_records.begin(), m_records.end(), id,
        [](const cAnimationDesc& record, uint32_t key) { return record.player.id < key; });
    if (it == m_records.end() || it->player.id != id)
        return -1;
    return static_cast<int32_t>(it - m_records.begin());
}

cAnimationDesc& cAnimationManager::RecordAt(int32_t index)
{
    if (index < 0 || index >= Count()) {
        // Bad indices share this one writable record, so what one caller stores in it the next one
        // sees.
        static cAnimationDesc* const s_emptyRecord = new cAnimationDesc(); // lives until exit
        return *s_emptyRecord;
    }
    return m_records[static_cast<size_t>(index)];
}

cAnimationPlayer* cAnimationManager::Template(cAnimationDesc& record)
{
    if (gameDebugSwitch(DebugSwitch::Game_Dump_Animations)) {
        if (record.player.sprite)
            return &record.player;
        dbgLogPrintf(0, "[cAnimationManager] %s loaded on demand refNum : %d", record.name,
                     record.refCount);
    }
    record.LoadSprite();
    return &record.player;
}

cAnimationPlayer* cAnimationManager::Get(const char* name)
{
    return GetById(strHashSafe(name));
}

cAnimationPlayer* cAnimationManager::GetById(uint32_t id)
{
    if (id == 0)
        return nullptr;
    const int32_t index = FindIndex(id);
    return index < 0 ? nullptr : Template(m_records[static_cast<size_t>(index)]);
}

const char* cAnimationManager::GetName(const cAnimationPlayer& player) const
{
    // A plain scan, so it works before Sort too. The text returned lies inside the record and is
    // overwritten when records move.
    for (const cAnimationDesc& record : m_records)
        if (record.player.id == player.id)
            return record.name;
    return nullptr;
}

cAnimationDesc* cAnimationManager::AddReference(uint32_t id)
{
    const int32_t index = FindIndex(id);
    if (index < 0)
        return nullptr;
    cAnimationDesc& record = m_records[static_cast<size_t>(index)];
    ++record.refCount;
    return &record;
}

void cAnimationManager::ReleaseById(uint32_t id)
{
    const int32_t index = FindIndex(id);
    if (index < 0)
        return;
    cAnimationDesc& record = m_records[static_cast<size_t>(index)];
    // A sprite loaded by Get alone has a count of 0 and stays loaded here; it goes once a later
    // reference falls back to 0.
    if (record.refCount <= 0)
        return;
    if (--record.refCount == 0)
        record.ReleaseSprite();
}

cAnimationManager::sGroupLoad* cAnimationManager::FindGroupLoad(uint32_t id)
{
    for (sGroupLoad& load : m_groupLoads)
        if (load.id == id)
            return &load;
    return nullptr;
}

int32_t cAnimationManager::GroupLoads(const char* group) const
{
    const uint32_t id = strHashSafe(group);
    for (const sGroupLoad& load : m_groupLoads)
        if (load.id == id)
            return load.count;
    return 0;
}

void cAnimationManager::LoadGroup(const char* group)
{
    const uint32_t id = strHashSafe(group);
    if (id == 0)
        return;
    // Two loads of a group plus one player copied from a template give a count of 3; two unloads
    // leave 1, and the player keeps the sprite.
    for (cAnimationDesc& record : m_records) {
        if (record.groupId != id)
            continue;
        record.LoadSprite();
        ++record.refCount;
    }
    if (sGroupLoad* load = FindGroupLoad(id))
        ++load->count;
    else
        m_groupLoads.PushBack(sGroupLoad{id, 1});
}

void cAnimationManager::UnloadGroup(const char* group)
{
    const uint32_t id = strHashSafe(group);
    sGroupLoad* const load = id ? FindGroupLoad(id) : nullptr;
    if (!load || load->count <= 0)
        return;
    // The entry stays in the list at 0, and the next LoadGroup of the group counts it up again.
    --load->count;
    for (cAnimationDesc& record : m_records) {
        if (record.groupId != id || record.refCount <= 0)
            continue;
        if (--record.refCount == 0)
            record.ReleaseSprite();
    }
}

void cAnimationManager::Dump()
{
    static constexpr const char* kRule = "[cAnimationManager::Dump]------------------------------------";
    dbgLogPrintf(0, "%s", kRule);
    int loaded = 0;
    for (const cAnimationDesc& record : m_records) {
        if (!record.player.sprite)
            continue;
        dbgLogPrintf(0, "[cAnimationManager] %s - refNum: %d", record.name, record.refCount);
        ++loaded;
    }
    dbgLogPrintf(0, "[cAnimationManager] loaded %d", loaded);
    dbgLogPrintf(0, "[cAnimationManager] total %d", Count());
    dbgLogPrintf(0, "%s", kRule);
}

} // namespace Core
