#pragma once
// The invitations into the player's posse that wait for an answer.
#include "AbstractRemoteCollectionStore.h"
#include "RecordFields.h"

class InviteRemoteCollection : public AbstractRemoteCollectionStore {
public:
    InviteRemoteCollection();

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;
};
