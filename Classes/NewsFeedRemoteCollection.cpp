/*
 * Asks the shared REST client for the pet's news feed and makes a NewsfeedItem of each element
 * handed over for saving.
 */
#include "NewsFeedRemoteCollection.h"

#include "NewsfeedItem.h"
#include "ZPRestClient.h"

NewsFeedRemoteCollection::NewsFeedRemoteCollection() : AbstractRemoteCollectionStore("newsfeed_items", 0) {}

void NewsFeedRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    // Unlike the request for jobs, this one passes the start and the number of objects wanted.
    ZPRestClient::sharedManager().newsfeed_getNewsfeedItems(start(), numRequestedObjectsPerLoad(),
                                                            finishedSelector, failedSelector);
}

RemoteObject NewsFeedRemoteCollection::packageObjectForSaving(const Json& element) {
    return NewsfeedItem::create(element);
}
