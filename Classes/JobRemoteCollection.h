#pragma once
// The jobs of the jobs tab, all in one answer.
#include "AbstractRemoteCollectionStore.h"
#include "RecordFields.h"

class JobRemoteCollection : public AbstractRemoteCollectionStore {
public:
    JobRemoteCollection();

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;
};
