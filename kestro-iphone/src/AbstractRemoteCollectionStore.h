#pragma once
// A server list that is filled page by page from a remote method. Several parties may wait for the same
// page; a table may remove or insert a record at once while the server is told in the background. A
// concrete collection names its list, its page size, its remote method and how a list element becomes a
// record.
//
// The list, its counters and the loading state are guarded by one lock and the waiting callbacks by
// another, always taken in that order; callbacks are made with neither held, so a callback may start
// the next load or withdraw waits.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DelayedAction.h"
#include "RemoteCollection.h"

class AbstractRemoteCollectionStore : public RemoteCollection,
                                      public std::enable_shared_from_this<AbstractRemoteCollectionStore> {
public:
    // The answer to a remote call in the game-server client's target form: the response code (a number)
    // and the answer dictionary, or, for an answer that could not be read, nothing.
    using FinishedAction = TargetAction<const Json&, const Json&>;
    using FailedAction = TargetAction<>;

    // A page size of 0 asks for the whole list in one answer.
    AbstractRemoteCollectionStore(std::string collectionName, int numObjectsPerLoad);
    ~AbstractRemoteCollectionStore() override;

    bool completedInitialLoad() const override;
    void setCompletedInitialLoad(bool completed);
    std::shared_ptr<const Json> extraData() const override;
    using RemoteCollection::cancelDelayedActionOnTarget;
    void cancelDelayedActionOnTarget(const void* target) override;
    void removeObjectAtIndex(int index) override;
    bool insertObject(const RemoteObject& object, int index) override;
    int indexOfObject(const RemoteObject& object) const override;
    RemoteObject objectAtIndex(int index) const override;
    LoadedAndAvailable getNumObjectsLoadedAndAvailable() const override;
    int getNumObjectsAvailable() const override;
    int getNumObjectsLoaded() const override;
    void loadRemoteCollectionWithTarget(const CollectionLoadedAction& selector) override;
    void resetCollection() override;

    int numObjectsLoaded() const { return getNumObjectsLoaded(); }
    int totalObjectsAvailable() const { return getNumObjectsAvailable(); }
    void setTotalObjectsAvailable(int total);

    // The two callbacks handed to the page call.
    void handleFinishedLoadingCollection(const Json& responseCode, const Json& parsedResponse);
    void handleFailedLoadingCollection();
    // The two callbacks handed to the removal call.
    void objectRemovedResponse(const Json& responseCode, const Json& parsedResponse);
    void objectFailedRemoval();

protected:
    // Calls the collection's remote method for the next page, normally with "start" = `start()` and
    // "limit" = `numRequestedObjectsPerLoad()`, answering to the two callbacks given.
    virtual void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                             const FailedAction& failedSelector);
    // One list element as a record, or none to leave it out.
    // Both are asked with the list lock held, so they must not call back into the collection.
    virtual RemoteObject packageObjectForSaving(const Json& element);
    virtual bool isDuplicateOfStoredObject(const RemoteObject& object);
    // Tells the server that this record was removed, answering to the two callbacks given. Without it,
    // removal stays local.
    virtual void callRemoteCollectionRemoveAtIndex(const RemoteObject& object,
                                                   const FinishedAction& finishedSelector,
                                                   const FailedAction& failedSelector);

    const std::string& collectionName() const { return collectionName_; }
    int numRequestedObjectsPerLoad() const { return numRequestedObjectsPerLoad_; }
    int start() const;

private:
    using Wait = DelayedAction<const Json&>;

    bool isCompleteLocked() const;
    void appendWait(const CollectionLoadedAction& selector);
    std::vector<Wait> takeWaits();
    static void callWaits(const std::vector<Wait>& waits, const Json& result);
    void storePageLocked(const Json& list, const Json& total, const Json& parsedResponse);

    const std::string collectionName_;
    const int numRequestedObjectsPerLoad_;

    mutable std::mutex loadingLock_;
    bool isLoading_ = false;
    std::vector<RemoteObject> loadedObjects_;
    int numObjectsLoaded_ = 0;
    int totalObjectsAvailable_ = 0;
    int start_ = 0;
    bool completedInitialLoad_ = false;
    std::shared_ptr<const Json> extraData_;

    mutable std::mutex actionLock_;
    std::vector<Wait> delayedActions_;
};
