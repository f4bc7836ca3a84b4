// Reference-counted objects: textures, render targets and other device-dependent resources.
// The count starts at 0; whoever drops the last reference calls Destroy (or the class's own
// release operation).
#pragma once

class gRefCounter {
public:
    gRefCounter() = default;
    gRefCounter(const gRefCounter&) = delete;
    gRefCounter& operator=(const gRefCounter&) = delete;
    virtual ~gRefCounter() = default;
    virtual void Destroy() {} // the count dropped to zero; the base does nothing

    int AddRef() { return ++m_refCount; }
    int DropRef() { return --m_refCount; } // the new count
    int GetRefCount() const { return m_refCount; }

protected:
    int m_refCount = 0;
};
