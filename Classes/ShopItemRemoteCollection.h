#pragma once
// The items of one category that the shop sells. The shop's list is asked for only after the pet's own
// list of the same category has loaded, so that the shop can show what the pet already owns.
#include <functional>
#include <memory>

#include "ItemRemoteCollection.h"

class OwnedEquipmentSet;

class ShopItemRemoteCollection : public ItemRemoteCollection {
public:
    using ItemRemoteCollection::ItemRemoteCollection;

    // Asks the server for the shop's list, once per load.
    void callDelayedLoad();

    // Where the player's pet's owned items come from; the game session installs it.
    static void setOwnedEquipmentSource(std::function<std::shared_ptr<OwnedEquipmentSet>()> source);

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;

private:
    void ownedListAnswered(const Json& result);

    FinishedAction pendingFinished_;
    FailedAction pendingFailed_;
    bool awaitingOwnedList_ = false;
};
