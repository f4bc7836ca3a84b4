// Core::cAnimationManager: the one registry of frame animations, gAnimationManager. Records come
// from "data/animations.bin" (animFile.h) or XML "Animation" elements (VisitEnter); after
// loading they are sorted by name id and every lookup is a binary search on the id.
//
// Sprites load on first Get/GetById (no reference added) or with their group, and are released
// when the last reference goes. References: one per player copied from a template
// (cAnimationPlayer) and one per record for each LoadGroup of its group until the matching
// UnloadGroup. Loads are counted per group: an UnloadGroup without its LoadGroup does nothing,
// and no count goes below 0. Game-loop thread only.
#pragma once

#include "core/anim/cAnimationDesc.h"
#include "engine/base/gArray.h"

#include <tinyxml.h>

#include <cstdint>
#include <vector>

namespace Core {

class cBinaryStream;

class cAnimationManager : public TiXmlVisitor {
public:
    static constexpr int kReservedRecords = 2000;

    cAnimationManager();
    ~cAnimationManager() override;
    cAnimationManager(const cAnimationManager&) = delete;
    cAnimationManager& operator=(const cAnimationManager&) = delete;

    // Appends a new record with that name and group; its index.
    int32_t AddRecord(const char* name, const char* group);
    // One record of "data/animations.bin" from the stream. A record that runs out of bytes is
    // not added: false.
    bool LoadBinaryRecord(cBinaryStream& stream);
    // Ascending by name id (unsigned); records with equal ids keep their order.
    void Sort();
    // The first record with the id (binary search of the sorted records), or -1.
    int32_t FindIndex(uint32_t id) const;
    // The record at index; outside 0..count - 1 a shared empty record (kept until exit).
    cAnimationDesc& RecordAt(int32_t index);
    int32_t Count() const { return static_cast<int32_t>(m_records.size()); }

    // The template of the record with strHashSafe(name) / the id, its sprite loaded when it was
    // not; null when no record has it (and for id 0). No reference is added.
    cAnimationPlayer* Get(const char* name);
    cAnimationPlayer* GetById(uint32_t id);
    // The name of the first record (array order) with the player's id; null when none.
    const char* GetName(const cAnimationPlayer& player) const;
    // One more reference on the record with the id; the record, or null when none has it.
    cAnimationDesc* AddReference(uint32_t id);
    // One reference less on the record with the id (never below 0); at 0 its sprite is released.
    void ReleaseById(uint32_t id);

    // Every record of the group: sprite loaded, one reference more. Nothing for a null or empty
    // group.
    void LoadGroup(const char* group);
    // Undoes one LoadGroup of the group: every record of it one reference less, sprites at 0
    // released. Nothing when the group has no load outstanding.
    void UnloadGroup(const char* group);
    int32_t GroupLoads(const char* group) const; // LoadGroup calls not yet undone

    // The record report in the game log: records with a loaded sprite, loaded and total counts.
    void Dump();

    // One XML element "Animation" (any case) becomes a record; other elements are skipped.
    using TiXmlVisitor::VisitEnter;
    bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute) override;

    // Every record destroyed without touching a count or a sprite, the group loads forgotten;
    // the room for the records stays (tests and benchmarks, between cases).
    void Reset();

private:
    struct sGroupLoad {
        uint32_t id;
        int32_t count;
    };
    sGroupLoad* FindGroupLoad(uint32_t id);
    cAnimationPlayer* Template(cAnimationDesc& record);

    std::vector<cAnimationDesc> m_records;
    gArray<sGroupLoad> m_groupLoads;
};

extern cAnimationManager gAnimationManager;
// False once gAnimationManager has been destroyed at exit (players released later touch nothing).
bool animRegistryAlive();

} // namespace Core
