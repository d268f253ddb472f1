/*
 * Loads the player's pets page by page and makes an Animal from each element. Removal relies on
 * that type when it turns a stored object back into a pet to read the id the server needs.
 */
#include "UserAnimalsRemoteCollection.h"

#include "Animal.h"
#include "ZPRestClient.h"

UserAnimalsRemoteCollection::UserAnimalsRemoteCollection() : AbstractRemoteCollectionStore("animals", 10) {}

void UserAnimalsRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    ZPRestClient::sharedManager().account_getUserAnimals(start(), numRequestedObjectsPerLoad(),
                                                         finishedSelector, failedSelector);
}

RemoteObject UserAnimalsRemoteCollection::packageObjectForSaving(const Json& element) {
    return Animal::create(element);
}

void UserAnimalsRemoteCollection::callRemoteCollectionRemoveAtIndex(const RemoteObject& object,
                                                                    const FinishedAction& finishedSelector,
                                                                    const FailedAction& failedSelector) {
    // The cast is not checked at run time, so the object must be non-null and one that
    // packageObjectForSaving made.
    const auto pet = std::static_pointer_cast<Animal>(object);
    ZPRestClient::sharedManager().account_deactivateAnimal(pet->animalId(), finishedSelector, failedSelector);
}
