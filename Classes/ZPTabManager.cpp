/*
 * Builds the game's five tabs and passes events from the rest of the game to the screens
 * concerned. The pet's death or revival goes to every tab that is a TopLevelController, while news
 * and invite counts go to one screen each. Shop resets and the Facebook link are handed on to
 * ZPSession.
 */
#include "ZPTabManager.h"

#include "BattleListViewController.h"
#include "BattleMasterViewController.h"
#include "HomeViewController.h"
#include "InviteOptionsViewController.h"
#include "JobViewController.h"
#include "ProtagonistAnimal.h"
#include "ShopEquipmentSet.h"
#include "ZPAppDelegate.h"
#include "ZPSession.h"

namespace {

void sendToEveryTab(const std::vector<std::shared_ptr<UIViewController>>& tabs,
                    void (TopLevelController::*hook)()) {
    // A tab of another type fails the cast and is skipped.
    for (const auto& tab : tabs) {
        if (auto* screen = dynamic_cast<TopLevelController*>(tab.get())) (screen->*hook)();
    }
}

}  // namespace

void ZPTabManager::init() {
    TabManager::init();
    homeController_ = std::make_shared<HomeViewController>();
    jobController_ = std::make_shared<JobViewController>();
    battleListController_ = std::make_shared<BattleListViewController>();
    battleMasterViewController_ = std::make_shared<BattleMasterViewController>();
    inviteOptionsViewController_ = std::make_shared<InviteOptionsViewController>();
    // The order fixes the tab numbers: counted from 0, battle master is 3 and invites 4.
    // kBattleMasterTab and kInviteTab must agree with it.
    setViewControllers({homeController_, jobController_, battleListController_, battleMasterViewController_,
                        inviteOptionsViewController_});
}

void ZPTabManager::login() {
    TabManager::login();
    const auto& pet = ZPSession::sharedManager().protagonistAnimal();
    if (!pet) return;
    // Brings the tabs in line with the pet after sign-in. The revive hook also runs for a pet that
    // never died, so screens must accept it without an earlier death.
    if (pet->hp() != 0)
        handleRevive();
    else
        handleDeath();
}

void ZPTabManager::handleRevive() {
    sendToEveryTab(viewControllerList(), &TopLevelController::handleRevive);
}

void ZPTabManager::handleDeath() {
    sendToEveryTab(viewControllerList(), &TopLevelController::handleDeath);
}

void ZPTabManager::showBattleMaster() {
    tabBarController()->setSelectedIndex(kBattleMasterTab);
}

void ZPTabManager::showInvite() {
    tabBarController()->setSelectedIndex(kInviteTab);
}

void ZPTabManager::updateInviteCount(int count) {
    inviteOptionsViewController_->updateInviteCount(count);
}

void ZPTabManager::addNewsFeedItemToTop(const std::shared_ptr<NewsfeedItem>& item) {
    homeController_->addNewsFeedItemToTop(item);
}

void ZPTabManager::increaseBadgeValue(int count) {
    homeController_->increaseBadgeValue(count);
}

void ZPTabManager::showPlainTextNotification(const std::string& text) {
    if (const auto application = ZPAppDelegate::sharedManager()) application->showPlainTextNotification(text);
}

void ZPTabManager::resetShopItems() {
    ZPSession::sharedManager().shopItems()->reset();
}

void ZPTabManager::resumeFacebookSession(const std::shared_ptr<ProtagonistAnimal>& pet) {
    // The pet is passed on as a weak pointer, so waiting for the login does not keep it alive.
    ZPSession::sharedManager().resumeFacebookSession(pet);
}
