/*
 * Requests the ranking page by page, sending the field fixed at construction with each page's
 * start and size, so all pages belong to the same ranking.
 */
#include "TopAnimalsRemoteCollection.h"

#include "ZPRestClient.h"

TopAnimalsRemoteCollection::TopAnimalsRemoteCollection(Text field) : _field(std::move(field)) {}

void TopAnimalsRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    ZPRestClient::sharedManager().topAnimals_getTopListFor(_field, start(), numRequestedObjectsPerLoad(),
                                                           finishedSelector, failedSelector);
}
