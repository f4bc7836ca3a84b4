// Engine singletons: each service registers itself on creation; at shut-down
// appDestroySingletons destroys them, last registered first, each having cleared its
// class's instance pointer before it is deleted.
#pragma once

class cSingletonBase {
public:
    virtual void ClearInstance() = 0;   // sets the concrete class's instance pointer to null
    virtual ~cSingletonBase() = default;
    virtual void Register();            // appends this object to the registry
};

// Base through which a service class T becomes a singleton: T::Instance() creates Impl
// on first use. Impl must derive from T.
template <class T>
class cSingleton : public cSingletonBase {
public:
    template <class Impl = T>
    static T* Instance()
    {
        if (!s_instance) {
            s_instance = new Impl();
            s_instance->Register();
        }
        return s_instance;
    }
    static T* InstanceIfExists() { return s_instance; }

    void ClearInstance() override { s_instance = nullptr; }

private:
    static inline T* s_instance = nullptr;
};

void appDestroySingletons();
int  appSingletonCount();
