/*
 * Fetches today's offers through the REST client and makes a RewardOffer from each element; the
 * request carries no start or page size, unlike a paged list.
 */
#include "RewardRemoteCollection.h"

#include "RewardOffer.h"
#include "ZPRestClient.h"

RewardRemoteCollection::RewardRemoteCollection() : AbstractRemoteCollectionStore("rewards", 0) {}

void RewardRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    ZPRestClient::sharedManager().reward_getOffersForToday(finishedSelector, failedSelector);
}

RemoteObject RewardRemoteCollection::packageObjectForSaving(const Json& element) {
    return RewardOffer::create(element);
}
