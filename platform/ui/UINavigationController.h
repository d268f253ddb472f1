#pragma once
// A stack of screens under a navigation bar: the top one shows; pushing slides a new one in from the
// right, popping slides it out again. The delegate hears which screen is about to show on the first
// show and on every push and pop.
#include <memory>
#include <vector>

#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UIViewController.h"

class UINavigationController;

// Every call is optional.
class UINavigationControllerDelegate {
public:
    virtual ~UINavigationControllerDelegate() = default;
    virtual void willShowViewController(UINavigationController& navigationController,
                                        UIViewController& viewController, bool animated) {
        (void)navigationController, (void)viewController, (void)animated;
    }
    virtual void didShowViewController(UINavigationController& navigationController,
                                       UIViewController& viewController, bool animated) {
        (void)navigationController, (void)viewController, (void)animated;
    }
};

class UINavigationController : public UIViewController {
public:
    static std::shared_ptr<UINavigationController> create(const std::shared_ptr<UIViewController>& root);

    std::string className() const override { return "UINavigationController"; }

    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // The screen that left, or nullptr at the root (which never leaves).
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    // The screens that left, bottom first.
    std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<UIViewController> topViewController() const { return stack_.back(); }
    // The top screen, or what it presents.
    std::shared_ptr<UIViewController> visibleViewController() const;

    const std::shared_ptr<UINavigationBar>& navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // Not held.
    void setDelegate(const std::shared_ptr<UINavigationControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

    void loadView() override;
    void sendAppearance(Appearance appearance, bool animated) override;

    static constexpr double kTransitionDuration = 0.35;

protected:
    UINavigationController() = default;

private:
    void adopt(const std::shared_ptr<UIViewController>& controller);
    // From the screen that showed to the one that shows now: `forward` for a push.
    void transition(const std::shared_ptr<UIViewController>& from,
                    const std::shared_ptr<UIViewController>& to, bool animated, bool forward);
    void refreshBar();
    void layoutContent();
    // Where the screens show, in the controller's view: below the bar unless it is hidden.
    CGRect contentFrame() const;
    // A screen's frame in the space below the bar, whose top left corner is its origin.
    CGRect screenFrame() const;

    std::vector<std::shared_ptr<UIViewController>> stack_;
    std::shared_ptr<UINavigationBar> bar_ = std::make_shared<UINavigationBar>();
    // The screens' space, below the bar: a screen's view starts at its top left corner, as screens
    // that lay themselves out from y 0 expect.
    std::shared_ptr<UIView> content_;
    std::weak_ptr<UINavigationControllerDelegate> delegate_;
    bool barHidden_ = false;
    bool onScreen_ = false;
    bool shownBefore_ = false;
};
