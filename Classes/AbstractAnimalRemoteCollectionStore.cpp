/*
 * Pages through "animals" ten at a time and makes an Animal from each element it packages.
 */
#include "AbstractAnimalRemoteCollectionStore.h"

#include "Animal.h"

AbstractAnimalRemoteCollectionStore::AbstractAnimalRemoteCollectionStore()
    : AbstractRemoteCollectionStore("animals", 10) {}

RemoteObject AbstractAnimalRemoteCollectionStore::packageObjectForSaving(const Json& element) {
    return Animal::create(element);
}
