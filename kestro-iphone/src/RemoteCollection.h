#pragma once
// What tables and views ask of a server list, whoever keeps it: the paged collection itself or a view
// that filters one.
#include <climits>
#include <memory>

#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/TargetAction.h"

// A record of a list. Lists hold records of any class (whatever the concrete collection makes of a
// list element) and compare them by identity.
using RemoteObject = std::shared_ptr<void>;

// Told when a page is in: the number 1 when it was stored (or the list was already complete), otherwise
// the response code with which the server refused it.
using CollectionLoadedAction = TargetAction<const Json&>;

struct LoadedAndAvailable {
    int loaded = 0;
    int available = 0;
    bool operator==(const LoadedAndAvailable&) const = default;
};

// The platform's "not found" position.
inline constexpr int kObjectNotFound = INT_MAX;

class RemoteCollection {
public:
    virtual ~RemoteCollection() = default;

    virtual bool completedInitialLoad() const = 0;
    // The page answer's "extra_data" object, or none.
    virtual std::shared_ptr<const Json> extraData() const = 0;
    virtual void cancelDelayedActionOnTarget(const void* target) = 0;
    virtual void removeObjectAtIndex(int index) = 0;
    virtual bool insertObject(const RemoteObject& object, int index) = 0;
    virtual int indexOfObject(const RemoteObject& object) const = 0;
    // None when the index is outside the loaded records.
    virtual RemoteObject objectAtIndex(int index) const = 0;
    // Both counts read together, so that a table never sees one from before a page and one from after.
    virtual LoadedAndAvailable getNumObjectsLoadedAndAvailable() const = 0;
    virtual int getNumObjectsAvailable() const = 0;
    virtual int getNumObjectsLoaded() const = 0;
    virtual void loadRemoteCollectionWithTarget(const CollectionLoadedAction& selector) = 0;
    virtual void resetCollection() = 0;

    template <class T>
    void cancelDelayedActionOnTarget(const T* target) {
        cancelDelayedActionOnTarget(identityOf(target));
    }
};
