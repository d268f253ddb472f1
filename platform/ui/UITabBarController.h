#pragma once
// Screens side by side under a tab bar; one shows. Code that selects a tab tells no delegate; a person
// touching a tab is asked about (should-select) and reported (did-select).
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/UITabBar.h"
#include "platform/ui/UIViewController.h"

class UITabBarController;

// Every call is optional; an unanswered should-select allows the tab.
class UITabBarControllerDelegate {
public:
    virtual ~UITabBarControllerDelegate() = default;
    virtual std::optional<bool> shouldSelectViewController(UITabBarController& tabBarController,
                                                           UIViewController& viewController) {
        (void)tabBarController, (void)viewController;
        return std::nullopt;
    }
    virtual void didSelectViewController(UITabBarController& tabBarController,
                                         UIViewController& viewController) {
        (void)tabBarController, (void)viewController;
    }
};

class UITabBarController : public UIViewController {
public:
    static std::shared_ptr<UITabBarController> create();

    std::string className() const override { return "UITabBarController"; }

    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers);
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return controllers_; }
    size_t selectedIndex() const { return selected_; }
    void setSelectedIndex(size_t index);
    std::shared_ptr<UIViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<UIViewController>& controller);

    const std::shared_ptr<UITabBar>& tabBar() const { return bar_; }
    // Not held.
    void setDelegate(const std::shared_ptr<UITabBarControllerDelegate>& delegate) { delegate_ = delegate; }

    void loadView() override;
    void sendAppearance(Appearance appearance, bool animated) override;

protected:
    UITabBarController() = default;

private:
    void select(size_t index);
    void tabTouched(size_t index);
    void showSelected();

    std::vector<std::shared_ptr<UIViewController>> controllers_;
    size_t selected_ = 0;
    std::shared_ptr<UITabBar> bar_ = std::make_shared<UITabBar>();
    std::weak_ptr<UITabBarControllerDelegate> delegate_;
    bool onScreen_ = false;
};
