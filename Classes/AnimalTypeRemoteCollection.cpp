/*
 * Requests the available species from the REST client, using the base class's start position and
 * load size and passing both callbacks straight through, and turns a JSON element into an
 * AnimalType record for the collection.
 */
#include "AnimalTypeRemoteCollection.h"

#include "AnimalType.h"
#include "ZPRestClient.h"

AnimalTypeRemoteCollection::AnimalTypeRemoteCollection() : AbstractRemoteCollectionStore("animal_types", 0) {}

void AnimalTypeRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    ZPRestClient::sharedManager().account_getAvailablePlayerTypes(start(), numRequestedObjectsPerLoad(),
                                                                  finishedSelector, failedSelector);
}

RemoteObject AnimalTypeRemoteCollection::packageObjectForSaving(const Json& element) {
    return AnimalType::create(element);
}
