#pragma once
// The pet's news feed, all in one answer; later entries reach its top by insertion.
#include "AbstractRemoteCollectionStore.h"
#include "RecordFields.h"

class NewsFeedRemoteCollection : public AbstractRemoteCollectionStore {
public:
    NewsFeedRemoteCollection();

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;
};
