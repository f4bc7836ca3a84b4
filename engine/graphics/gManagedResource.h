// Device-dependent resources: objects that create and release their device objects, released
// before a device reset and restored after it through the registry gResman.
#pragma once

#include "engine/graphics/gRefCounter.h"

class gManagedResource : public gRefCounter {
public:
    // A newly allocated text naming the resource (memAlloc; the caller frees it).
    virtual char* ToString();
    virtual bool CreateDeviceObjects() { return true; }
    virtual void ReleaseDeviceObjects() {}

    void Restore(); // when not loaded: loaded = CreateDeviceObjects()
    void Unload();  // when loaded: ReleaseDeviceObjects(), not loaded
    bool IsLoaded() const { return m_loaded; }

protected:
    bool m_loaded = false;
};

// The registry: resources in registration order with a count.
class gResman {
public:
    gResman() = default;
    gResman(const gResman&) = delete;
    gResman& operator=(const gResman&) = delete;
    ~gResman(); // DeleteAllResources(false)

    void AddResource(gManagedResource* resource); // one more reference; appended
    // When registered: one reference less; at zero the resource is destroyed (Destroy) and
    // leaves the registry. An unregistered resource is ignored.
    void ReleaseResource(gManagedResource* resource);
    void RestoreAllResources();
    void UnloadAllResources(bool trace);
    // Unloads every resource and empties the registry; with deleteResources also deletes them.
    void DeleteAllResources(bool deleteResources);
    int Count() const { return m_count; }
    bool Contains(const gManagedResource* resource) const;

private:
    struct sNode {
        gManagedResource* resource;
        sNode* next;
    };
    sNode* m_head = nullptr;
    int m_count = 0;
};

gResman& grGetResman();           // the one registry
void grRestoreManagedResources(); // restores every registered resource
void grUnloadManagedResources();  // unloads every registered resource
