/*
 * Overrides two steps of the base store: how the list is requested, and how one JSON element
 * becomes the object to keep.
 */
#pragma once
// Today's reward offers, all in one answer.
#include "AbstractRemoteCollectionStore.h"
#include "RecordFields.h"

class RewardRemoteCollection : public AbstractRemoteCollectionStore {
public:
    RewardRemoteCollection();

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;
};
