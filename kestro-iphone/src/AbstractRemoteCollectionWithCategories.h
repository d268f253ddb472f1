#pragma once
// A server list loaded whole in one call, whose answer holds one array per category. A concrete list
// names its categories, its remote call and how an element of a category becomes a record. Callbacks
// are made with the lock released, so a callback may load again or withdraw waits.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DelayedAction.h"
#include "RemoteCollection.h"

class AbstractRemoteCollectionWithCategories
    : public std::enable_shared_from_this<AbstractRemoteCollectionWithCategories> {
public:
    // Told with the list itself once its data are in.
    using LoadedAction = TargetAction<AbstractRemoteCollectionWithCategories&>;
    using FailedAction = TargetAction<>;
    // The remote call's own answer: the response code (a number) and the answer dictionary.
    using ResponseAction = TargetAction<const Json&, const Json&>;

    AbstractRemoteCollectionWithCategories();
    virtual ~AbstractRemoteCollectionWithCategories();

    // Category key -> display name.
    virtual std::map<std::string, std::string> getKeyMap() const;
    std::vector<std::string> getCategoryKeys() const;
    std::string getPrettyNameForKey(const std::string& key) const;

    // Calls back at once when the data are loaded and no reload is forced; otherwise waits for the
    // load under way, or starts one. A wait without a failure callback is dropped silently on failure.
    void loadItemsWithTarget(const LoadedAction& finishedSelector, const FailedAction& failedSelector,
                             bool forceReload);

    bool hasDataLoaded() const;
    std::shared_ptr<const Json> extraData() const;
    // Marks the data as stale; they stay readable, and a load under way goes on.
    void reset();

    int getNumObjectsInCategory(const std::string& key) const;
    int getTotalObjects() const;
    std::vector<RemoteObject> getObjectsInCategory(const std::string& key) const;
    RemoteObject getObjectWithCategory(const std::string& key, int index) const;
    void addObject(const RemoteObject& object, const std::string& key);
    void removeObject(const RemoteObject& object);

    void cancelDelayedActionOnTarget(const void* target);
    template <class T>
    void cancelDelayedActionOnTarget(const T* target) {
        cancelDelayedActionOnTarget(identityOf(target));
    }

    // The two callbacks handed to the remote call.
    void packageResponseWithCode(const Json& responseCode, const Json& parsedResponse);
    void failedLoading();

protected:
    virtual void callRemoteLoadingMethodWithTarget(const ResponseAction& finishedSelector,
                                                   const FailedAction& failedSelector);
    // Asked with the lock held, so it must not call back into the list.
    virtual RemoteObject packageDictionaryObject(const Json& element, const std::string& category);

    // The caller holds the lock (the one of the list, reached through `lock()`).
    int getNumObjectsInCategoryUnsafe(const std::string& key) const;
    std::unique_lock<std::mutex> lock() const { return std::unique_lock(loadingLock_); }

private:
    using Wait = DelayedAction<AbstractRemoteCollectionWithCategories&>;
    using Data = std::map<std::string, std::vector<RemoteObject>>;

    bool hasEveryCategory(const Json& parsedResponse, const std::vector<std::string>& keys) const;

    bool hasDataLoaded_ = false;
    bool isLoading_ = false;
    std::unique_ptr<Data> data_;
    mutable std::mutex loadingLock_;
    std::vector<Wait> delayedActions_;
    std::shared_ptr<const Json> extraData_;
};
