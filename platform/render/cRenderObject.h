// Shared base of every device object: reference counts, pool, lost flag, id and backend handle.
// Two counts keep an object alive: the caller's references (AddRef/Release) and the device's
// bindings (a texture set on a stage, the current render target, ...). The object is freed
// when both are zero. Objects made by a device are registered with it until freed; when the
// device goes first, they stay usable as plain memory and lose their backend handle.
#pragma once
#include "platform/render/rdConstants.h"
#include <initializer_list>

class cRenderDeviceBase;

enum eRenderObjectKind { RD_OBJ_TEXTURE, RD_OBJ_SURFACE, RD_OBJ_VERTEXBUFFER, RD_OBJ_INDEXBUFFER };

class cRenderObject {
public:
    // registered = false for a texture's level surface, which lives and counts through its texture.
    cRenderObject(cRenderDeviceBase* device, eRenderObjectKind kind, uint32_t pool, bool registered = true);
    virtual ~cRenderObject();
    cRenderObject(const cRenderObject&) = delete;
    cRenderObject& operator=(const cRenderObject&) = delete;

    uint32_t Ref();                         // caller reference + 1
    uint32_t Unref();                       // caller reference - 1; frees when nothing holds it
    void     Bind();                        // device binding + 1
    void     Unbind();                      // device binding - 1; frees when nothing holds it

    uint32_t           Id() const { return mId; }
    eRenderObjectKind  Kind() const { return mKind; }
    uint32_t           Pool() const { return mPool; }
    uint32_t           CallerRefs() const { return mRefs; }
    bool               IsLost() const { return mLost; }
    cRenderDeviceBase* Device() const { return mDevice; }

    void MarkLost() { mLost = true; }
    void Detach() { mDevice = nullptr; }    // the device is going: no more logging or backend calls
    void Log(const char* name, std::initializer_list<double> args, tRenderResult result) const;

    uint32_t backendName = 0;               // the backend's handle (a GL object name), 0 = none
    uint32_t backendExtra = 0;              // a second handle where the backend needs one

private:
    void FreeIfUnused();

    cRenderDeviceBase* mDevice;
    eRenderObjectKind  mKind;
    uint32_t           mId;
    uint32_t           mPool;
    uint32_t           mRefs = 1;
    uint32_t           mBinds = 0;
    bool               mLost = false;
    bool               mRegistered;
};
