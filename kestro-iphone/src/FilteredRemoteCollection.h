#pragma once
// A live view over a paged collection that shows only the records its delegate accepts. It keeps no
// records of its own: every question walks the collection's loaded records and asks the delegate
// afresh, so a change in what the delegate accepts shows at once, without a reload.
#include <memory>

#include "AbstractRemoteCollectionStore.h"
#include "RemoteCollection.h"

class FilteredRemoteCollectionDelegate {
public:
    virtual ~FilteredRemoteCollectionDelegate() = default;
    virtual bool shouldIncludeObject(const RemoteObject& object) = 0;
};

class FilteredRemoteCollection : public RemoteCollection {
public:
    FilteredRemoteCollection(std::shared_ptr<AbstractRemoteCollectionStore> remoteCollectionStore,
                             std::weak_ptr<FilteredRemoteCollectionDelegate> delegate);

    std::weak_ptr<FilteredRemoteCollectionDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<FilteredRemoteCollectionDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    bool completedInitialLoad() const override;
    std::shared_ptr<const Json> extraData() const override;
    using RemoteCollection::cancelDelayedActionOnTarget;
    void cancelDelayedActionOnTarget(const void* target) override;
    void loadRemoteCollectionWithTarget(const CollectionLoadedAction& selector) override;
    void resetCollection() override;

    RemoteObject objectAtIndex(int index) const override;
    int getNumObjectsLoaded() const override;
    LoadedAndAvailable getNumObjectsLoadedAndAvailable() const override;
    // Every loaded record, accepted or not.
    int getNumObjectsAvailable() const override;
    // -1 when the record is not among the accepted loaded records.
    int indexOfObject(const RemoteObject& object) const override;
    void removeObjectAtIndex(int index) override;
    bool insertObject(const RemoteObject& object, int index) override;

    // Where a walk through the loaded records stopped: at the wanted filtered index, at the target
    // record, or past the last record (then `record` is none).
    struct Walk {
        RemoteObject record;
        int localIndex = -1;  // the filtered index of `record`, or the last filtered index at the end
        int counter = 0;      // the underlying position of `record`, or the loaded count at the end
    };
    Walk translateIndex(int wantedIndex, const RemoteObject& targetObject) const;

private:
    bool accepts(const RemoteObject& object) const;

    std::shared_ptr<AbstractRemoteCollectionStore> store_;
    std::weak_ptr<FilteredRemoteCollectionDelegate> delegate_;
};
