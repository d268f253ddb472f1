#pragma once
// The owner of the application's tab bar: each top-level screen goes inside a navigation controller of
// its own as one tab. The screens must answer `TopLevelController`: the chosen one hears that it was
// chosen (only when a person chooses it, not when code changes the tab), and all of them hear of login
// and logout, in tab order.
//
// An application's own manager derives from this one, overrides `init` (base first, then
// `setViewControllers`) and `login` (base first), and is made through `create`.
#include <memory>
#include <vector>

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"

class TabManager : public UITabBarControllerDelegate, public std::enable_shared_from_this<TabManager> {
public:
    TabManager();

    template <class Manager = TabManager, class... Args>
    static std::shared_ptr<Manager> create(Args&&... args) {
        auto manager = std::make_shared<Manager>(std::forward<Args>(args)...);
        manager->init();
        return manager;
    }

    // Makes the manager its tab bar controller's delegate.
    virtual void init();

    // Throws NSInternalInconsistencyException, before anything changes, when a screen is no
    // `TopLevelController`.
    void setViewControllers(const std::vector<std::shared_ptr<UIViewController>>& viewControllers);
    virtual void login();
    virtual void logout();

    // The navigation controller of the tab showing: screens compare it with their own to learn whether
    // their tab shows.
    std::shared_ptr<UINavigationController> getSelectedViewController() const;
    std::shared_ptr<UIView> getTabBarView() const;
    void selectedController(const std::shared_ptr<UIViewController>& controller);

    void didSelectViewController(UITabBarController& tabBarController,
                                 UIViewController& viewController) override;

    const std::shared_ptr<UITabBarController>& tabBarController() const { return tabBarController_; }
    const std::vector<std::shared_ptr<UIViewController>>& viewControllerList() const {
        return viewControllerList_;
    }
    void setViewControllerList(std::vector<std::shared_ptr<UIViewController>> list) {
        viewControllerList_ = std::move(list);
    }
    const std::vector<std::shared_ptr<UINavigationController>>& navigationControllerList() const {
        return navigationControllerList_;
    }
    void setNavigationControllerList(std::vector<std::shared_ptr<UINavigationController>> list) {
        navigationControllerList_ = std::move(list);
    }

private:
    std::shared_ptr<UITabBarController> tabBarController_;
    std::vector<std::shared_ptr<UIViewController>> viewControllerList_;
    std::vector<std::shared_ptr<UINavigationController>> navigationControllerList_;
};
