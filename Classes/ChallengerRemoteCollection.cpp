/*
 * Supplies the base collection with the request for attackable pets and turns each element of the
 * answer into a Challenger.
 */
#include "ChallengerRemoteCollection.h"

#include "Challenger.h"
#include "ZPRestClient.h"

// The 10 goes to the base class only; the request below does not carry it.
ChallengerRemoteCollection::ChallengerRemoteCollection() : AbstractRemoteCollectionStore("challengers", 10) {}

void ChallengerRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    ZPRestClient::sharedManager().battle_getAvailableChallengers(finishedSelector, failedSelector);
}

RemoteObject ChallengerRemoteCollection::packageObjectForSaving(const Json& element) {
    return Challenger::create(element);
}
