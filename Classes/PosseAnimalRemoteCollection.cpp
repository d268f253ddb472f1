/*
 * Loads the posse's members by range and, when one is removed, has the server delete the link to
 * that member.
 */
#include "PosseAnimalRemoteCollection.h"

#include "Animal.h"
#include "ZPRestClient.h"

void PosseAnimalRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    ZPRestClient::sharedManager().posse_getPosseAnimals(start(), numRequestedObjectsPerLoad(),
                                                        finishedSelector, failedSelector);
}

void PosseAnimalRemoteCollection::callRemoteCollectionRemoveAtIndex(const RemoteObject& object,
                                                                    const FinishedAction& finishedSelector,
                                                                    const FailedAction& failedSelector) {
    // The cast is unchecked, so the objects of this list must be Animals. The link is deleted by
    // the member's user id, not by an id of the animal.
    const auto member = std::static_pointer_cast<Animal>(object);
    ZPRestClient::sharedManager().posse_deleteLink(member->userId(), finishedSelector, failedSelector);
}
