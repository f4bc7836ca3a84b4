// The part of a render device every backend shares: argument checks, the kept states, the
// bound objects, object lifetimes, the lost-device cycle and the optional call log. A backend
// derives from it and supplies the hooks below; it calls Start once made and Shutdown first
// thing in its destructor.
#pragma once
#include "platform/render/IRenderDevice.h"
#include "platform/render/cRenderBuffer.h"
#include "platform/render/cRenderCallLog.h"
#include "platform/render/cRenderTexture.h"
#include "platform/render/rdFormat.h"
#include "platform/render/rdStates.h"
#include <unordered_set>

// One checked draw call as the backend receives it.
struct sRenderDraw {
    uint32_t            type;            // ePrimitiveType
    uint32_t            primitiveCount;
    uint32_t            vertexCount;     // vertices (or indices) the primitives use
    uint32_t            startVertex;     // first vertex of a plain draw
    bool                indexed;
    int32_t             baseVertex;      // indexed: added to every index
    uint32_t            startIndex;      // indexed: first index
    sRenderVertexLayout layout;          // of the current vertex format
    uint32_t            firstVertex;     // the vertices the draw reads: firstVertex ..
    uint32_t            vertexSpan;      //   firstVertex + vertexSpan - 1 of the stream
};

class cRenderDeviceBase : public IRenderDevice {
public:
    uint32_t AddRef() final;
    uint32_t Release() final;

    tRenderResult TestCooperativeLevel() final;
    tRenderResult Reset(sRenderPresentParams& params) final;
    void          SimulateDeviceLost(uint32_t lostChecks) final;
    tRenderResult GetDeviceCaps(sRenderCaps& caps) final;
    tRenderResult BeginScene() final;
    tRenderResult EndScene() final;
    tRenderResult Present() final;
    tRenderResult Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) final;

    tRenderResult SetRenderState(eRenderState state, uint32_t value) final;
    tRenderResult GetRenderState(eRenderState state, uint32_t& value) final;
    tRenderResult SetTextureStageState(uint32_t stage, eTextureStageState type, uint32_t value) final;
    tRenderResult GetTextureStageState(uint32_t stage, eTextureStageState type, uint32_t& value) final;
    tRenderResult SetSamplerState(uint32_t sampler, eSamplerState type, uint32_t value) final;
    tRenderResult GetSamplerState(uint32_t sampler, eSamplerState type, uint32_t& value) final;
    tRenderResult SetTransform(eTransformType type, const sRenderMatrix& matrix) final;
    tRenderResult GetTransform(eTransformType type, sRenderMatrix& matrix) final;
    tRenderResult SetViewport(const sRenderViewport& viewport) final;
    tRenderResult GetViewport(sRenderViewport& viewport) final;
    tRenderResult SetTexture(uint32_t stage, IRenderTexture* texture) final;

    tRenderResult SetFVF(uint32_t fvf) final;
    tRenderResult GetFVF(uint32_t& fvf) final;
    tRenderResult SetStreamSource(uint32_t stream, IRenderVertexBuffer* buffer, uint32_t offset, uint32_t stride) final;
    tRenderResult SetIndices(IRenderIndexBuffer* buffer) final;
    tRenderResult DrawPrimitive(ePrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) final;
    tRenderResult DrawIndexedPrimitive(ePrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
                                       uint32_t startIndex, uint32_t primitiveCount) final;

    tRenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                                uint32_t pool, IRenderTexture** texture) final;
    tRenderResult CreateVertexBuffer(uint32_t size, uint32_t usage, uint32_t fvf, uint32_t pool,
                                     IRenderVertexBuffer** buffer) final;
    tRenderResult CreateIndexBuffer(uint32_t size, uint32_t usage, uint32_t format, uint32_t pool,
                                    IRenderIndexBuffer** buffer) final;
    tRenderResult CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample,
                                            uint32_t quality, bool discard, IRenderSurface** surface) final;

    tRenderResult GetRenderTarget(uint32_t index, IRenderSurface** surface) final;
    tRenderResult SetRenderTarget(uint32_t index, IRenderSurface* surface) final;
    tRenderResult GetDepthStencilSurface(IRenderSurface** surface) final;
    tRenderResult SetDepthStencilSurface(IRenderSurface* surface) final;
    tRenderResult ReadPixels(IRenderSurface* surface, void* pixels, uint32_t pitch) final;

    // ---- For the device objects ------------------------------------------------------------
    uint32_t NextObjectId() { return ++mLastId; }
    void     RegisterObject(cRenderObject* object);
    void     UnregisterObject(cRenderObject* object);        // releases its backend part
    void     Log(const char* name, std::initializer_list<double> args, tRenderResult result);
    void     SetCallLog(cRenderCallLog* log) { mLog = log; }   // null = no logging

protected:
    cRenderDeviceBase(const sRenderCaps& caps, cRenderCallLog* log);
    ~cRenderDeviceBase() override;
    tRenderResult Start(sRenderPresentParams& params);      // back buffer, depth surface, defaults
    void          Shutdown();                               // unbinds and detaches every object

    // ---- Backend hooks ---------------------------------------------------------------------
    // Fill zero back-buffer sizes and get ready for a back buffer of that size (device start and Reset).
    virtual tRenderResult PrepareBackBuffer(sRenderPresentParams& params) = 0;
    virtual tRenderResult CreateBackend(cRenderObject& object) = 0;    // a new object's backend part
    virtual void          ReleaseBackend(cRenderObject& object) = 0;
    // area: the viewport within the current target, not empty.
    virtual tRenderResult DoClear(uint32_t flags, uint32_t argb, float z, uint32_t stencil, const sRenderRect& area) = 0;
    virtual tRenderResult DoDraw(const sRenderDraw& draw) = 0;
    virtual tRenderResult DoPresent() = 0;
    virtual tRenderResult DoReadPixels(cRenderSurface& surface, void* pixels, uint32_t pitch) = 0;

    // ---- What backends read ----------------------------------------------------------------
    sRenderRect ClipArea() const;                             // viewport within the current target
    const sRenderPresentParams& Params() const { return mParams; }
    cRenderSurface* BackBuffer() const { return mBackBuffer; }

    sRenderStateBlock    mStates;
    cRenderTexture*      mTextures[RD_MAX_STAGES] = {nullptr, nullptr};
    cRenderVertexBuffer* mStream = nullptr;
    uint32_t             mStreamOffset = 0, mStreamStride = 0;
    cRenderIndexBuffer*  mIndices = nullptr;
    cRenderSurface*      mTarget = nullptr;
    cRenderSurface*      mDepth = nullptr;

private:
    enum eCoop { COOP_READY, COOP_LOST, COOP_NOTRESET };

    template <class T> T* Own(IRenderResource* object) const;   // null unless made by this device
    void          Bind(cRenderObject* now, cRenderObject* before);
    void          UnbindAll();
    tRenderResult MakeImplicitSurfaces();
    void          DropImplicitSurfaces();
    void          ViewportToTarget();
    tRenderResult CheckDrawState(const sRenderDraw& draw) const;
    tRenderResult Created(cRenderObject* object);               // backend part, or frees it

    sRenderCaps                       mCaps;
    cRenderCallLog*                   mLog;
    uint32_t                          mRefs = 1;
    uint32_t                          mLastId = 0;
    std::unordered_set<cRenderObject*> mObjects;
    sRenderPresentParams              mParams{};
    cRenderSurface*                   mBackBuffer = nullptr;
    cRenderSurface*                   mAutoDepth = nullptr;
    eCoop                             mCoop = COOP_READY;
    uint32_t                          mLostChecks = 0;
    bool                              mInScene = false;
};
