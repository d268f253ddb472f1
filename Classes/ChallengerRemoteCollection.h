#pragma once
// The pets the player may attack. The server pages them itself: the call carries no start or limit.
#include "AbstractRemoteCollectionStore.h"
#include "RecordFields.h"

class ChallengerRemoteCollection : public AbstractRemoteCollectionStore {
public:
    ChallengerRemoteCollection();

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;
};
