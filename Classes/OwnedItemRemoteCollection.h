#pragma once
// The items of one category that the player's pet owns, each with its owned count.
#include <functional>
#include <memory>
#include <vector>

#include "ItemRemoteCollection.h"

class OwnedItemRemoteCollection : public ItemRemoteCollection {
public:
    using ItemRemoteCollection::ItemRemoteCollection;

    // Lowers the owned count of the loaded item of the same kind; an item none are left of leaves the list.
    void decrementOwnedCountForItem(const Item& item, int count);
    // The loaded items the player's pet can use in a battle now.
    std::vector<std::shared_ptr<Item>> getBattleItems() const;

    // Told whenever a load of this list has ended, whatever its answer: also when the answer was
    // malformed or the call failed, which reach no waiting party.
    void followLoadEnd(const TargetAction<>& follower);
    void stopFollowingLoadEnd(const void* target);

    // Where the player's pet's level comes from; the game session installs it.
    static void setPlayerLevelSource(std::function<int32_t()> source);

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;

private:
    void tellLoadEnded();

    std::vector<TargetAction<>> loadEndFollowers_;
};
