#pragma once
// The game's five tabs, in this order: "My Pet", "Train", "Battle", "Battle Master" and "Invite", each
// in a navigation controller of its own, all living for the whole run. The player's pet reports here
// what the tabs cannot learn by observing it: its death and revival, the invite count and the news.
#include <memory>

#include "ProtagonistAnimalReports.h"
#include "TabManager.h"

class BattleListViewController;
class BattleMasterViewController;
class HomeViewController;
class InviteOptionsViewController;
class JobViewController;

class ZPTabManager : public TabManager, public ProtagonistAnimalReports {
public:
    static std::shared_ptr<ZPTabManager> create() { return TabManager::create<ZPTabManager>(); }

    // Makes the five tab screens, in tab order.
    void init() override;
    // Every tab hears of the login, then of the pet's death or revival when there is a pet.
    void login() override;

    // To every tab, in tab order.
    void handleRevive() override;
    void handleDeath() override;

    void showBattleMaster();
    void showInvite();

    void updateInviteCount(int count) override;
    void addNewsFeedItemToTop(const std::shared_ptr<NewsfeedItem>& item) override;
    void increaseBadgeValue(int count) override;
    void showPlainTextNotification(const std::string& text) override;
    void resetShopItems() override;
    void resumeFacebookSession(const std::shared_ptr<ProtagonistAnimal>& pet) override;

    const std::shared_ptr<HomeViewController>& homeController() const { return homeController_; }
    const std::shared_ptr<JobViewController>& jobController() const { return jobController_; }
    const std::shared_ptr<BattleListViewController>& battleListController() const {
        return battleListController_;
    }
    const std::shared_ptr<BattleMasterViewController>& battleMasterViewController() const {
        return battleMasterViewController_;
    }
    const std::shared_ptr<InviteOptionsViewController>& inviteOptionsViewController() const {
        return inviteOptionsViewController_;
    }

private:
    enum Tab : size_t { kBattleMasterTab = 3, kInviteTab = 4 };

    std::shared_ptr<HomeViewController> homeController_;
    std::shared_ptr<JobViewController> jobController_;
    std::shared_ptr<BattleListViewController> battleListController_;
    std::shared_ptr<BattleMasterViewController> battleMasterViewController_;
    std::shared_ptr<InviteOptionsViewController> inviteOptionsViewController_;
};
