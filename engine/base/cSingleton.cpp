/*
 * Keeps the engine's singletons in order of registration and deletes them from the end of that
 * list.
 */
#include "engine/base/cSingleton.h"

#include "engine/base/gArray.h"

namespace {

gArray<cSingletonBase*>& registry()
{
    // Built on first use, so registering works even during another file's static initialisation.
    static gArray<cSingletonBase*> list;
    return list;
}

} // namespace

void cSingletonBase::Register()
{
    registry().PushBack(this);
}

void appDestroySingletons()
{
    gArray<cSingletonBase*>& list = registry();
    while (list.Count() > 0) {
        cSingletonBase* last = list[list.Count() - 1];
        // Unlinked before deletion, so a singleton registered by the destructor is appended and
        // destroyed by this same loop.
        list.RemoveAt(list.Count() - 1);
        last->ClearInstance();
        delete last;
    }
    list.Free();
}

int appSingletonCount()
{
    return registry().Count();
}
