/*
 * Counts references and bindings and deletes the object when the last hold goes. Unref and Unbind
 * both end in FreeIfUnused, and the destructor then unregisters the object if its device is still
 * attached.
 */
#include "platform/render/cRenderObject.h"
#include "platform/render/cRenderDeviceBase.h"

cRenderObject::cRenderObject(cRenderDeviceBase* device, eRenderObjectKind kind, uint32_t pool, bool registered)
    : mDevice(device), mKind(kind), mId(device ? device->NextObjectId() : 0), mPool(pool),
      mRefs(registered ? 1 : 0), mRegistered(registered)
{
    if (mDevice && mRegistered) mDevice->RegisterObject(this);
}

cRenderObject::~cRenderObject()
{
    if (mDevice && mRegistered) mDevice->UnregisterObject(this);
}

uint32_t cRenderObject::Ref()
{
    return ++mRefs;
}

uint32_t cRenderObject::Unref()
{
    if (mRefs == 0) return 0;               // released more often than referenced: ignore
    // The count is copied because FreeIfUnused may delete this object, after which no member may
    // be read.
    const uint32_t left = --mRefs;
    FreeIfUnused();
    return left;
}

void cRenderObject::Bind()
{
    ++mBinds;
}

void cRenderObject::Unbind()
{
    if (mBinds == 0) return;
    --mBinds;
    FreeIfUnused();
}

void cRenderObject::FreeIfUnused()
{
    // Unregistered objects are not deleted here; a level surface belongs to its texture.
    if (mRefs == 0 && mBinds == 0 && mRegistered) delete this;
}

void cRenderObject::Log(const char* name, std::initializer_list<double> args, tRenderResult result) const
{
    if (mDevice) mDevice->Log(name, args, result);
}
