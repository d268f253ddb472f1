/*
 * Declares a paged store of achievements; it overrides two hooks, one that requests a page and one
 * that converts an element into a record.
 */
#pragma once
// The achievements a pet can earn.
#include "AbstractRemoteCollectionStore.h"

class AchievementRemoteCollection : public AbstractRemoteCollectionStore {
public:
    AchievementRemoteCollection();

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;
};
