/*
 * Requests one page of a single pet's earned achievements: the inherited start() and
 * numRequestedObjectsPerLoad() say which page, and the pet's id goes in front.
 */
#include "EarnedAchievementRemoteCollection.h"

#include "ZPRestClient.h"

EarnedAchievementRemoteCollection::EarnedAchievementRemoteCollection(Text animalId)
    : animalId_(std::move(animalId)) {}

void EarnedAchievementRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    ZPRestClient::sharedManager().achievement_getEarnedAcievements(
        animalId_, start(), numRequestedObjectsPerLoad(), finishedSelector, failedSelector);
}
