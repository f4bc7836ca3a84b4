/*
 * Wraps one platform mutex and turns the outcome of a wait into the kSynchWait codes.
 */
#include "engine/base/gSynchMutex.h"

#include "platform/os/osMutex.h"

gSynchMutex::gSynchMutex(const char* name) : gSynchObject(name), m_mutex(osMutexCreate())
{
}

gSynchMutex::~gSynchMutex()
{
    osMutexDestroy(m_mutex);
}

int gSynchMutex::Lock(int timeoutMs)
{
    if (!m_mutex)
        return kSynchWaitFailed;
    // Whatever makes osMutexLock return false is reported as a time-out.
    return osMutexLock(m_mutex, timeoutMs) ? kSynchWaitObject0 : kSynchWaitTimeout;
}

bool gSynchMutex::Unlock()
{
    return m_mutex && osMutexUnlock(m_mutex);
}
