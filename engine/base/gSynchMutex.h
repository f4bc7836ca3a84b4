// Synchronisation objects. gSynchMutex is the lock shared by the main thread and the
// sound streaming thread: a recursive mutex with a timed wait.
#pragma once

#include "engine/base/gString.h"

struct osMutex;

constexpr int kSynchWaitObject0 = 0;          // acquired
constexpr int kSynchWaitTimeout = 0x102;      // not acquired within the time-out
constexpr int kSynchWaitFailed = -1;          // no mutex

class gSynchObject {
public:
    explicit gSynchObject(const char* name) : m_name(name) {}
    virtual ~gSynchObject() = default;
    virtual int Lock(int timeoutMs) = 0;

    const char* GetName() const { return m_name.c_str(); }

private:
    gString m_name;
};

class gSynchMutex : public gSynchObject {
public:
    explicit gSynchMutex(const char* name = nullptr);   // name kept; not owned when made
    ~gSynchMutex() override;
    gSynchMutex(const gSynchMutex&) = delete;
    gSynchMutex& operator=(const gSynchMutex&) = delete;

    // Waits for the mutex (timeoutMs -1: without limit): kSynchWaitObject0 when acquired,
    // kSynchWaitTimeout or kSynchWaitFailed otherwise.
    int Lock(int timeoutMs) override;
    bool Unlock();   // releases one lock held by the calling thread

private:
    osMutex* m_mutex;
};
