#pragma once
// Where the player's pet reports what the screens cannot learn by observing it: death and revival to the
// tab manager, the invite count to the invite tab, new news items to the home tab, other players' actions
// to the toast, a new level to the shop, and Facebook requests to the game session.
#include <memory>
#include <string>

class NewsfeedItem;
class ProtagonistAnimal;

class ProtagonistAnimalReports {
public:
    virtual ~ProtagonistAnimalReports() = default;

    virtual void handleDeath() = 0;
    virtual void handleRevive() = 0;
    virtual void updateInviteCount(int count) = 0;
    virtual void addNewsFeedItemToTop(const std::shared_ptr<NewsfeedItem>& item) = 0;
    virtual void increaseBadgeValue(int count) = 0;
    virtual void showPlainTextNotification(const std::string& text) = 0;
    // The shop's items depend on the pet's level.
    virtual void resetShopItems() = 0;
    // A feed story or permission waits for a Facebook login; the pet hears of it by `sessionDidLogin`.
    virtual void resumeFacebookSession(const std::shared_ptr<ProtagonistAnimal>& pet) = 0;
};
