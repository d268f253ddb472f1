#pragma once
// The members of the player's posse. A member taken out of the list is unlinked on the server by its
// player's id.
#include "AbstractAnimalRemoteCollectionStore.h"

class PosseAnimalRemoteCollection : public AbstractAnimalRemoteCollectionStore {
protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    void callRemoteCollectionRemoveAtIndex(const RemoteObject& object, const FinishedAction& finishedSelector,
                                           const FailedAction& failedSelector) override;
};
