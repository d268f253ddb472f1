#pragma once
// A server list of pets, ten to a page; subclasses name the remote method.
#include "AbstractRemoteCollectionStore.h"

class AbstractAnimalRemoteCollectionStore : public AbstractRemoteCollectionStore {
public:
    AbstractAnimalRemoteCollectionStore();

protected:
    RemoteObject packageObjectForSaving(const Json& element) override;
};
