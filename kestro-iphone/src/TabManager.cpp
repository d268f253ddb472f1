/*
 * Wraps each top-level screen in a navigation controller, gives those to the tab bar, and keeps
 * screens and wrappers in two lists of the same order. A choice in the tab bar comes back through
 * `didSelectViewController`, which turns the tab's index into the screen to tell. Login and logout
 * walk the screen list directly.
 */
#include "TabManager.h"

#include "TopLevelController.h"
#include "platform/foundation/NamedException.h"

namespace {

TopLevelController& topLevel(const std::shared_ptr<UIViewController>& controller) {
    return dynamic_cast<TopLevelController&>(*controller);
}

}  // namespace

TabManager::TabManager() : tabBarController_(UITabBarController::create()) {}

void TabManager::init() {
    // `shared_from_this` needs an owner, so this cannot run in the constructor; `create` calls it
    // once the manager is held.
    tabBarController_->setDelegate(shared_from_this());
}

void TabManager::setViewControllers(const std::vector<std::shared_ptr<UIViewController>>& viewControllers) {
    // Built apart from the members, so the throw below leaves them and the tab bar untouched; a
    // null screen fails the cast and throws too.
    std::vector<std::shared_ptr<UINavigationController>> navigationControllers;
    navigationControllers.reserve(viewControllers.size());
    for (const auto& controller : viewControllers) {
        if (!dynamic_cast<TopLevelController*>(controller.get()))
            throw NamedException::internalInconsistency(
                "ViewControllers in TabManager must conform to theTopLevelController protocol");
        navigationControllers.push_back(UINavigationController::create(controller));
    }
    viewControllerList_ = viewControllers;
    navigationControllerList_ = navigationControllers;
    tabBarController_->setViewControllers({navigationControllers.begin(), navigationControllers.end()});
}

void TabManager::login() {
    for (const auto& controller : viewControllerList_) topLevel(controller).handleLogin();
}

void TabManager::logout() {
    for (const auto& controller : viewControllerList_) topLevel(controller).handleLogout();
}

std::shared_ptr<UINavigationController> TabManager::getSelectedViewController() const {
    return std::dynamic_pointer_cast<UINavigationController>(tabBarController_->selectedViewController());
}

std::shared_ptr<UIView> TabManager::getTabBarView() const {
    return tabBarController_->view();
}

void TabManager::selectedController(const std::shared_ptr<UIViewController>& controller) {
    topLevel(controller).handleSelected();
}

void TabManager::didSelectViewController(UITabBarController& tabBarController,
                                         UIViewController& viewController) {
    (void)viewController;
    // The index finds the screen, since the tabs hold the navigation controllers around the
    // screens; an index past the list is ignored.
    const size_t index = tabBarController.selectedIndex();
    if (index < viewControllerList_.size()) selectedController(viewControllerList_[index]);
}
