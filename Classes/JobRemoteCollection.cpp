/*
 * Asks the shared REST client for the jobs and makes a Job of each element handed over for saving.
 */
#include "JobRemoteCollection.h"

#include "Job.h"
#include "ZPRestClient.h"

JobRemoteCollection::JobRemoteCollection() : AbstractRemoteCollectionStore("jobs", 0) {}

void JobRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                                      const FailedAction& failedSelector) {
    // No start or count is passed with this request.
    ZPRestClient::sharedManager().job_getJobs(finishedSelector, failedSelector);
}

RemoteObject JobRemoteCollection::packageObjectForSaving(const Json& element) {
    return Job::create(element);
}
