#pragma once
// The species a pet can be adopted as, all in one answer.
#include "AbstractRemoteCollectionStore.h"
#include "RecordFields.h"

class AnimalTypeRemoteCollection : public AbstractRemoteCollectionStore {
public:
    AnimalTypeRemoteCollection();

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;
};
