#pragma once
// The top players by one ranking field, which goes with every page.
#include "AbstractAnimalRemoteCollectionStore.h"
#include "RecordFields.h"

class TopAnimalsRemoteCollection : public AbstractAnimalRemoteCollectionStore {
public:
    explicit TopAnimalsRemoteCollection(Text field);

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;

private:
    const Text _field;
};
