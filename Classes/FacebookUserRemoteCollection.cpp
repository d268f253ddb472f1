/*
 * Asks for the friends in a single request, passing no start or page size as the paged collections
 * do, and packages each element as a FacebookUser.
 */
#include "FacebookUserRemoteCollection.h"

#include "FacebookUser.h"
#include "ZPRestClient.h"

FacebookUserRemoteCollection::FacebookUserRemoteCollection() : AbstractRemoteCollectionStore("friends", 0) {}

void FacebookUserRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    ZPRestClient::sharedManager().posse_getFacebookFriends(finishedSelector, failedSelector);
}

RemoteObject FacebookUserRemoteCollection::packageObjectForSaving(const Json& element) {
    return FacebookUser::create(element);
}
