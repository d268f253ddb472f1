/*
 * Holds back the shop's request until the owned list of the same category has answered or ended
 * its load. A load stores both callbacks and raises a flag, then waits for the owned list in two
 * ways; whichever reports first lowers the flag and sends the request. With no owned list to wait
 * for, the request goes out at once.
 */
#include "ShopItemRemoteCollection.h"

#include "OwnedEquipmentSet.h"
#include "OwnedItemRemoteCollection.h"
#include "ZPRestClient.h"

namespace {

// Empty until a source is installed, so callers test it before calling it.
std::function<std::shared_ptr<OwnedEquipmentSet>()>& ownedEquipmentSource() {
    static std::function<std::shared_ptr<OwnedEquipmentSet>()> source;
    return source;
}

}  // namespace

void ShopItemRemoteCollection::setOwnedEquipmentSource(
    std::function<std::shared_ptr<OwnedEquipmentSet>()> source) {
    ownedEquipmentSource() = std::move(source);
}

void ShopItemRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    pendingFinished_ = finishedSelector;
    pendingFailed_ = failedSelector;
    // Raised before the owned list is asked, because callDelayedLoad does nothing while the flag
    // is down.
    awaitingOwnedList_ = true;
    const auto owned = ownedEquipmentSource() ? ownedEquipmentSource()() : nullptr;
    const auto ownedList = owned ? owned->getOwnedCollectionForCategory(category()) : nullptr;
    if (!ownedList) {
        callDelayedLoad();
        return;
    }
    const auto self = std::static_pointer_cast<ShopItemRemoteCollection>(shared_from_this());
    // A malformed or failed answer of the owned list reaches none of its waiting parties; following the
    // end of its load keeps the shop from waiting for the rest of the run.
    ownedList->followLoadEnd(TargetAction<>::make(self, &ShopItemRemoteCollection::callDelayedLoad));
    ownedList->loadRemoteCollectionWithTarget(
        CollectionLoadedAction::make(self, &ShopItemRemoteCollection::ownedListAnswered));
}

void ShopItemRemoteCollection::ownedListAnswered(const Json&) {
    callDelayedLoad();
}

void ShopItemRemoteCollection::callDelayedLoad() {
    // An answer and the end of the load can both arrive for one load; the second finds the flag
    // down, so no second request is sent.
    if (!awaitingOwnedList_) return;
    awaitingOwnedList_ = false;
    const auto owned = ownedEquipmentSource() ? ownedEquipmentSource()() : nullptr;
    if (const auto ownedList = owned ? owned->getOwnedCollectionForCategory(category()) : nullptr) {
        ownedList->stopFollowingLoadEnd(identityOf(this));
    }
    ZPRestClient::sharedManager().item_getItemsInShopWithCategory(
        category(), start(), numRequestedObjectsPerLoad(), pendingFinished_, pendingFailed_);
}
