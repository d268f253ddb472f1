#pragma once
// The items of one category, all in one answer. Only its shop and owned forms ask the server.
#include <memory>
#include <string>

#include "AbstractRemoteCollectionStore.h"

class Item;

class ItemRemoteCollection : public AbstractRemoteCollectionStore {
public:
    explicit ItemRemoteCollection(std::string key);

    const std::string& category() const { return category_; }
    // The first loaded item of the same kind, or none.
    std::shared_ptr<Item> getItemMatchingItem(const Item& item) const;
    // Refused until the first load is in: an item inserted earlier would come again with that load.
    bool insertObject(const RemoteObject& object, int index) override;

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;
    // The index of the first loaded item of the same kind, or -1.
    int indexOfItemMatchingItem(const Item& item) const;

private:
    const std::string category_;
};
