/*
 * Loads one player's bulletins in pages: the base class keeps the position, the loading method
 * sends it with the user id, and each returned element becomes a Bulletin.
 */
#include "BulletinRemoteCollection.h"

#include "Bulletin.h"
#include "ZPRestClient.h"

BulletinRemoteCollection::BulletinRemoteCollection(Text userId)
    : AbstractRemoteCollectionStore("bulletins", 30), userId_(std::move(userId)) {}

void BulletinRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    // Start and page size go along, so successive loads can continue the list.
    ZPRestClient::sharedManager().comment_getBulletins(userId_, start(), numRequestedObjectsPerLoad(),
                                                       finishedSelector, failedSelector);
}

RemoteObject BulletinRemoteCollection::packageObjectForSaving(const Json& element) {
    return Bulletin::create(element);
}
