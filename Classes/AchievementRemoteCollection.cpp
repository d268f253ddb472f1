/*
 * Supplies the achievement list's two specifics: the server call for a page, which begins at
 * start(), and the conversion of one element into an Achievement. Results return through the two
 * actions passed on.
 */
#include "AchievementRemoteCollection.h"

#include "Achievement.h"
#include "ZPRestClient.h"

AchievementRemoteCollection::AchievementRemoteCollection()
    : AbstractRemoteCollectionStore("achievements", 20) {}

void AchievementRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    ZPRestClient::sharedManager().achievement_getAvailableAcievements(start(), numRequestedObjectsPerLoad(),
                                                                      finishedSelector, failedSelector);
}

RemoteObject AchievementRemoteCollection::packageObjectForSaving(const Json& element) {
    return Achievement::create(element);
}
