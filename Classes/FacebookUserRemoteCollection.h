#pragma once
// The player's Facebook friends, as the game server knows them, all in one answer.
#include "AbstractRemoteCollectionStore.h"
#include "RecordFields.h"

class FacebookUserRemoteCollection : public AbstractRemoteCollectionStore {
public:
    FacebookUserRemoteCollection();

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;
};
