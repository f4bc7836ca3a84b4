/*
 * Keeps device-dependent objects in a singly linked list and switches them between loaded and
 * unloaded around a device reset. Registering takes a reference and releasing gives one back; the
 * release that reaches zero unlinks the node before it calls Destroy. The loaded flag keeps a
 * resource from being created or released twice in a row. The free functions at the end work on
 * one shared registry.
 */
#include "engine/graphics/gManagedResource.h"

#include "engine/base/memAlloc.h"
#include "engine/base/strText.h"

#include <cstring>

namespace {

// The line a trace would carry; it is formed and written nowhere.
void Trace(const char* format, gManagedResource* resource)
{
    char* text = resource->ToString();
    char line[512];
    strPrintf(line, sizeof line, format, text ? text : "");
    memFree(text);
}

} // namespace

char* gManagedResource::ToString()
{
    static const char kText[] = "Resiurce unidentified: pls override gManagedResource::ToString";
    char* text = static_cast<char*>(memAlloc(sizeof kText));
    std::memcpy(text, kText, sizeof kText);
    return text;
}

// A failed creation leaves the flag false, so the next Restore tries again.
void gManagedResource::Restore()
{
    if (!m_loaded)
        m_loaded = CreateDeviceObjects();
}

void gManagedResource::Unload()
{
    if (m_loaded) {
        ReleaseDeviceObjects();
        m_loaded = false;
    }
}

gResman::~gResman()
{
    DeleteAllResources(false);
}

bool gResman::Contains(const gManagedResource* resource) const
{
    for (sNode* n = m_head; n; n = n->next)
        if (n->resource == resource)
            return true;
    return false;
}

void gResman::AddResource(gManagedResource* resource)
{
    if (!resource)
        return;
    resource->AddRef();
    // Walking the address of each link lets an empty list and a filled one be extended by the same
    // assignment.
    sNode** link = &m_head;
    while (*link)
        link = &(*link)->next;
    *link = new sNode{resource, nullptr};
    ++m_count;
}

void gResman::ReleaseResource(gManagedResource* resource)
{
    for (sNode** link = &m_head; *link; link = &(*link)->next) {
        if ((*link)->resource != resource)
            continue;
        // References taken elsewhere share this count, so they keep the resource registered.
        if (resource->DropRef() > 0)
            return;
        sNode* node = *link;
        *link = node->next;
        delete node;
        --m_count;
        // Comes last, when the registry no longer refers to the resource, and nothing touches it
        // afterwards.
        resource->Destroy();
        return;
    }
}

void gResman::RestoreAllResources()
{
    for (sNode* n = m_head; n; n = n->next)
        n->resource->Restore();
}

void gResman::UnloadAllResources(bool trace)
{
    for (sNode* n = m_head; n; n = n->next) {
        if (trace)
            Trace("gResman::UnloadAllResources resource left: %s", n->resource);
        n->resource->Unload();
    }
}

// Every resource is unloaded before the first is deleted. Without deleteResources the objects
// survive with their reference counts unchanged.
void gResman::DeleteAllResources(bool deleteResources)
{
    for (sNode* n = m_head; n; n = n->next) {
        Trace("gResman::DeleteAllResources resource left: %s", n->resource);
        n->resource->Unload();
    }
    while (m_head) {
        sNode* node = m_head;
        m_head = node->next;
        if (deleteResources)
            delete node->resource;
        delete node;
    }
    m_count = 0;
}

gResman& grGetResman()
{
    // Built at the first call and destroyed at program exit, when resources still registered are
    // unloaded and so must still exist.
    static gResman registry;
    return registry;
}

void grRestoreManagedResources()
{
    grGetResman().RestoreAllResources();
}

void grUnloadManagedResources()
{
    grGetResman().UnloadAllResources(false);
}
