// Pending jobs finished by the window message kFinishJobMessage.
#include "engine/app/appInput.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps the pending jobs and owns them: a job is deleted when it is finished, removed or cleared.
// appFinishJob and appRemoveJob look the pointer up in the list before touching it, so a message
// for a job already deleted does nothing.
std::vector<cAppJob*> g_jobs;

bool listed(cAppJob* job)
{
    return job && std::find(g_jobs.begin(), g_jobs.end(), job) != g_jobs.end();
}

} // namespace

void appAddJob(cAppJob* job)
{
    if (job && !listed(job))
        g_jobs.push_back(job);
}

void appFinishJob(int result, cAppJob* job)
{
    if (!listed(job))
        return;
    job->Wait();
    job->Complete(result);
    appRemoveJob(job);
}

void appRemoveJob(cAppJob* job)
{
    if (!listed(job))
        return;
    g_jobs.erase(std::find(g_jobs.begin(), g_jobs.end(), job));
    delete job;
}

void appClearJobs()
{
    for (cAppJob* job : g_jobs)
        job->Wait();
    // The list is emptied before the deletes, so a destructor that calls appRemoveJob finds
    // nothing and cannot delete a job twice.
    std::vector<cAppJob*> jobs;
    jobs.swap(g_jobs);
    for (cAppJob* job : jobs)
        delete job;
}

int appJobCount()
{
    return static_cast<int>(g_jobs.size());
}
