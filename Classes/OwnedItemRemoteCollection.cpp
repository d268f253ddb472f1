/*
 * Loads the owned items of one category, keeps their counts and picks those fit for battle. The
 * load wraps both callbacks it is given, so followers hear of its end after either outcome. A
 * follower is told once and then forgotten; to hear of the next load it must register again. The
 * player's level comes from one source shared by all these lists.
 */
#include "OwnedItemRemoteCollection.h"

#include <algorithm>

#include "Item.h"
#include "ZPRestClient.h"
#include "platform/foundation/Conversions.h"

namespace {

std::function<int32_t()>& playerLevelSource() {
    static std::function<int32_t()> source;
    return source;
}

}  // namespace

void OwnedItemRemoteCollection::setPlayerLevelSource(std::function<int32_t()> source) {
    playerLevelSource() = std::move(source);
}

void OwnedItemRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    // Requires the list to be owned by a shared_ptr, as those made by OwnedEquipmentSet are.
    const auto self = shared_from_this();
    const auto finished =
        FinishedAction::forTarget(self, [this, finishedSelector](const Json& code, const Json& answer) {
            // The given callback runs first, so followers are told after the answer has been
            // handled.
            finishedSelector(code, answer);
            tellLoadEnded();
        });
    const auto failed = FailedAction::forTarget(self, [this, failedSelector] {
        failedSelector();
        tellLoadEnded();
    });
    ZPRestClient::sharedManager().item_getItemsForAnimalWithCategory(
        category(), start(), numRequestedObjectsPerLoad(), finished, failed);
}

void OwnedItemRemoteCollection::followLoadEnd(const TargetAction<>& follower) {
    loadEndFollowers_.push_back(follower.notHeld());
}

void OwnedItemRemoteCollection::stopFollowingLoadEnd(const void* target) {
    // Removes every entry registered for this target, matched by address.
    std::erase_if(loadEndFollowers_,
                  [target](const TargetAction<>& follower) { return follower.target() == target; });
}

void OwnedItemRemoteCollection::tellLoadEnded() {
    // The list is emptied before anyone is called, so a follower may register again during its
    // call and waits for the next load.
    const auto followers = std::move(loadEndFollowers_);
    loadEndFollowers_.clear();
    for (const auto& follower : followers) follower();
}

void OwnedItemRemoteCollection::decrementOwnedCountForItem(const Item& item, int count) {
    const int index = indexOfItemMatchingItem(item);
    if (index < 0) return;
    const auto match = std::static_pointer_cast<Item>(objectAtIndex(index));
    match->numOwned -= static_cast<uint32_t>(count);
    // With 3 owned, taking 1 leaves 2 and the item stays; with 1 owned, it reaches 0 and goes.
    if (match->numOwned == 0) removeObjectAtIndex(index);
}

std::vector<std::shared_ptr<Item>> OwnedItemRemoteCollection::getBattleItems() const {
    // Without a source the level is 0, so an item requiring level 1 is left out.
    const int32_t level = playerLevelSource() ? playerLevelSource()() : 0;
    std::vector<std::shared_ptr<Item>> items;
    items.reserve(5);
    const int loaded = getNumObjectsLoaded();
    for (int index = 0; index < loaded; ++index) {
        auto item = std::static_pointer_cast<Item>(objectAtIndex(index));
        if (item && item->isUseableInBattle && RecordFields::int32(item->requiresLevel) <= level) {
            items.push_back(std::move(item));
        }
    }
    return items;
}
