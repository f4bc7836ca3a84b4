// Device lifetime, object registry, lost-device cycle and frame calls.
#include "platform/render/cRenderDeviceBase.h"
#include <vector>

cRenderDeviceBase::cRenderDeviceBase(const sRenderCaps& caps, cRenderCallLog* log) : mCaps(caps), mLog(log)
{
    rdDefaultStates(mStates, false);
}

// By now the derived part is gone and its hooks can no longer be called, so Shutdown must already
// have released the backend parts.
cRenderDeviceBase::~cRenderDeviceBase() = default;

uint32_t cRenderDeviceBase::AddRef()
{
    return ++mRefs;
}

uint32_t cRenderDeviceBase::Release()
{
    if (mRefs == 0) return 0;
    // Logged before the decrement with the count that will remain, because no member may be
    // touched after delete this.
    Log("Device.Release", {double(mRefs - 1)}, RD_OK);
    if (--mRefs > 0) return mRefs;
    delete this;
    return 0;
}

void cRenderDeviceBase::Log(const char* name, std::initializer_list<double> args, tRenderResult result)
{
    if (mLog) mLog->Add(name, args, result);
}

// ---- Objects -----------------------------------------------------------------------------------

void cRenderDeviceBase::RegisterObject(cRenderObject* object)
{
    mObjects.insert(object);
}

void cRenderDeviceBase::UnregisterObject(cRenderObject* object)
{
    // The backend part is released only while the object is still in the set, so a repeated call
    // for the same object does nothing.
    if (mObjects.erase(object)) ReleaseBackend(*object);
}

// The cast gives null for a null pointer or another kind of object, and the Device test does the
// same for objects of another device. Callers need to check only for null.
template <class T> T* cRenderDeviceBase::Own(IRenderResource* object) const
{
    T* own = dynamic_cast<T*>(object);
    return own && own->Device() == this ? own : nullptr;
}

// The template body is in this source file, so the draw code in its own file links against these
// instantiations. Using Own with a further type elsewhere needs another line here.
template cRenderTexture* cRenderDeviceBase::Own<cRenderTexture>(IRenderResource*) const;
template cRenderSurface* cRenderDeviceBase::Own<cRenderSurface>(IRenderResource*) const;
template cRenderVertexBuffer* cRenderDeviceBase::Own<cRenderVertexBuffer>(IRenderResource*) const;
template cRenderIndexBuffer* cRenderDeviceBase::Own<cRenderIndexBuffer>(IRenderResource*) const;

void cRenderDeviceBase::Bind(cRenderObject* now, cRenderObject* before)
{
    if (now == before) return;
    // The new object is bound before the old one is let go, so it is already held if Unbind frees
    // something.
    if (now) now->Bind();
    if (before) before->Unbind();           // may free it
}

void cRenderDeviceBase::UnbindAll()
{
    // Each slot is cleared before its object is unbound, so the member never points at an object
    // that has just been freed.
    for (cRenderTexture*& t : mTextures) {
        cRenderTexture* before = t;
        t = nullptr;
        Bind(nullptr, before);
    }
    // Target and depth surfaces are unbound through their owners, which must be read before the
    // members are cleared below.
    cRenderObject* before[4] = {mStream, mIndices, mTarget ? &mTarget->Owner() : nullptr,
                                mDepth ? &mDepth->Owner() : nullptr};
    mStream = nullptr;
    mIndices = nullptr;
    mTarget = mDepth = nullptr;
    for (cRenderObject* o : before) Bind(nullptr, o);
}

tRenderResult cRenderDeviceBase::Created(cRenderObject* object)
{
    const tRenderResult r = CreateBackend(*object);
    // After a failure the pointer must not be used again; callers return the error at once.
    if (r != RD_OK) object->Unref();        // frees it
    return r;
}

tRenderResult cRenderDeviceBase::MakeImplicitSurfaces()
{
    sRenderSurfaceDesc desc{mParams.backBufferFormat, RD_RTYPE_SURFACE, RD_USAGE_RENDERTARGET, RD_POOL_DEFAULT,
                            mParams.backBufferWidth, mParams.backBufferHeight};
    cRenderSurface* back = new cRenderSurface(this, desc);
    tRenderResult r = Created(back);
    if (r != RD_OK) return r;
    // Bind has to come before Unref, or dropping the creator's reference would leave nothing
    // holding the surface.
    back->Bind();                           // held by the device only
    back->Unref();
    mBackBuffer = back;
    if (mParams.enableAutoDepthStencil) {
        desc.format = mParams.autoDepthStencilFormat;
        desc.usage = RD_USAGE_DEPTHSTENCIL;
        cRenderSurface* depth = new cRenderSurface(this, desc);
        r = Created(depth);
        if (r != RD_OK) return r;
        depth->Bind();
        depth->Unref();
        mAutoDepth = depth;
    }
    rdDefaultStates(mStates, mAutoDepth != nullptr);
    // As current target the surface gets a second binding besides the one that goes with
    // mBackBuffer. UnbindAll gives back this one and DropImplicitSurfaces the other.
    mTarget = mBackBuffer;
    Bind(mTarget, nullptr);
    mDepth = mAutoDepth;
    Bind(mDepth, nullptr);
    ViewportToTarget();
    return RD_OK;
}

void cRenderDeviceBase::DropImplicitSurfaces()
{
    cRenderSurface* back = mBackBuffer;
    cRenderSurface* depth = mAutoDepth;
    mBackBuffer = mAutoDepth = nullptr;
    Bind(nullptr, back);
    Bind(nullptr, depth);
}

tRenderResult cRenderDeviceBase::Start(sRenderPresentParams& params)
{
    if (params.backBufferFormat == RD_FMT_UNKNOWN) params.backBufferFormat = RD_FMT_X8R8G8B8;
    if (!rdIsRenderTargetFormat(params.backBufferFormat) || params.multiSampleType != 0 ||
        (params.enableAutoDepthStencil && params.autoDepthStencilFormat != RD_FMT_D16))
        return RD_ERR_NOTAVAILABLE;
    // The hook fills in zero sizes, so params is copied to mParams only afterwards;
    // MakeImplicitSurfaces takes the surface sizes from there.
    tRenderResult r = PrepareBackBuffer(params);
    if (r != RD_OK) return r;
    mParams = params;
    return MakeImplicitSurfaces();
}

void cRenderDeviceBase::Shutdown()
{
    // Both calls can free objects, which then leave mObjects. They must be finished before the
    // loop below walks the set.
    UnbindAll();
    DropImplicitSurfaces();
    for (cRenderObject* o : mObjects) {
        ReleaseBackend(*o);
        o->Detach();
    }
    mObjects.clear();
}

// ---- Lost device -------------------------------------------------------------------------------

void cRenderDeviceBase::SimulateDeviceLost(uint32_t lostChecks)
{
    Log("SimulateDeviceLost", {double(lostChecks)}, RD_OK);
    mCoop = COOP_LOST;
    mLostChecks = lostChecks;
    for (cRenderObject* o : mObjects)
        if (o->Pool() == RD_POOL_DEFAULT) o->MarkLost();
}

// Moves the device from lost to ready for Reset. After SimulateDeviceLost(2) the first two calls
// return RD_ERR_DEVICELOST, and the third switches to COOP_NOTRESET and returns
// RD_ERR_DEVICENOTRESET, as do later calls until a Reset succeeds. With 0 the first call already
// switches.
tRenderResult cRenderDeviceBase::TestCooperativeLevel()
{
    tRenderResult r = RD_OK;
    if (mCoop == COOP_LOST) {
        if (mLostChecks > 0) {
            --mLostChecks;
            r = RD_ERR_DEVICELOST;
        } else {
            mCoop = COOP_NOTRESET;
        }
    }
    if (mCoop == COOP_NOTRESET) r = RD_ERR_DEVICENOTRESET;
    Log("TestCooperativeLevel", {}, r);
    return r;
}

tRenderResult cRenderDeviceBase::Reset(sRenderPresentParams& params)
{
    tRenderResult r = RD_OK;
    // Reset is refused until TestCooperativeLevel has moved the device out of COOP_LOST.
    if (mCoop == COOP_LOST) r = RD_ERR_DEVICELOST;
    else if (params.backBufferFormat != RD_FMT_UNKNOWN && !rdIsRenderTargetFormat(params.backBufferFormat))
        r = RD_ERR_INVALIDCALL;
    // One default-pool object still referenced by the caller refuses the Reset. This is checked
    // before anything is torn down, so a refusal here leaves bindings, surfaces and mCoop
    // unchanged.
    for (cRenderObject* o : mObjects)
        if (r == RD_OK && o->Pool() == RD_POOL_DEFAULT && o->CallerRefs() > 0) r = RD_ERR_INVALIDCALL;
    if (r == RD_OK) {
        UnbindAll();
        DropImplicitSurfaces();
        mInScene = false;
        // Works on a copy, so the caller's params change only once the back buffer has been
        // prepared.
        sRenderPresentParams p = params;
        if (p.backBufferFormat == RD_FMT_UNKNOWN) p.backBufferFormat = RD_FMT_X8R8G8B8;
        r = PrepareBackBuffer(p);
        if (r == RD_OK) {
            mParams = p;
            params = p;
            r = MakeImplicitSurfaces();
        }
        // The old surfaces are gone by now, so a failure leaves the device in COOP_NOTRESET, even
        // if it was ready before, and another Reset is needed.
        mCoop = r == RD_OK ? COOP_READY : COOP_NOTRESET;
    }
    Log("Reset", {double(params.backBufferWidth), double(params.backBufferHeight)}, r);
    return r;
}

// ---- Frame -------------------------------------------------------------------------------------

tRenderResult cRenderDeviceBase::GetDeviceCaps(sRenderCaps& caps)
{
    caps = mCaps;
    return RD_OK;
}

tRenderResult cRenderDeviceBase::BeginScene()
{
    const tRenderResult r = mInScene ? RD_ERR_INVALIDCALL : RD_OK;
    if (r == RD_OK) mInScene = true;
    Log("BeginScene", {}, r);
    return r;
}

tRenderResult cRenderDeviceBase::EndScene()
{
    const tRenderResult r = mInScene ? RD_OK : RD_ERR_INVALIDCALL;
    mInScene = false;
    Log("EndScene", {}, r);
    return r;
}

tRenderResult cRenderDeviceBase::Present()
{
    // Lost and not-reset devices both give RD_ERR_DEVICELOST here; TestCooperativeLevel tells them
    // apart.
    tRenderResult r = mCoop == COOP_READY ? RD_OK : RD_ERR_DEVICELOST;
    if (r == RD_OK) r = DoPresent();
    Log("Present", {}, r);
    return r;
}
