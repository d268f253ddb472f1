#pragma once
// The player's own pets. A pet taken out of the list is deactivated on the server.
#include "AbstractRemoteCollectionStore.h"

class UserAnimalsRemoteCollection : public AbstractRemoteCollectionStore {
public:
    UserAnimalsRemoteCollection();

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;
    void callRemoteCollectionRemoveAtIndex(const RemoteObject& object, const FinishedAction& finishedSelector,
                                           const FailedAction& failedSelector) override;
};
