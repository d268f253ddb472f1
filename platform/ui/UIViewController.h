#pragma once
// A screen: it makes its view when first asked for it, hears when the view comes and goes, names itself
// to the bars around it, and shows other screens over itself (modal presentation, stacked).
//
// Containers (navigation and tab bar controllers) are the parents of the screens they show; a presented
// screen's parent is the screen that presented it. Parents are not held; a presenter holds what it
// presents, a container holds its screens.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIBarItems.h"
#include "platform/ui/UIResponder.h"

class UINavigationController;
class UITabBarController;
class UIView;
class UIWindow;

class UIViewController : public UIResponder {
public:
    // With a name, the view comes from the interface file of that name, with this screen as its owner.
    explicit UIViewController(std::optional<std::string> nibName = std::nullopt);
    ~UIViewController() override;

    std::string className() const override { return "UIViewController"; }
    // The view's next responder is its controller; the controller's is the view's superview.
    std::shared_ptr<UIResponder> nextResponder() const override;

    // The view, made on first use: `loadView`, then `viewDidLoad`.
    std::shared_ptr<UIView> view();
    void setView(std::shared_ptr<UIView> view);
    bool isViewLoaded() const { return view_ != nullptr; }
    const std::optional<std::string>& nibName() const { return nibName_; }

    // Loads the interface file when there is one, else makes a plain view of the application's frame.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewDidUnload() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    // Lets go of the view when no window shows it (then `viewDidUnload`); it is made again when next
    // asked for. Subclasses that override it call this one.
    virtual void didReceiveMemoryWarning();
    // The application's memory warning: every controller whose view is loaded hears it.
    static void sendMemoryWarningToAll();

    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& title);
    // The navigation item shows the screen's title until it is given one of its own.
    std::shared_ptr<UINavigationItem> navigationItem() const { return navigationItem_; }
    std::string navigationTitle() const;
    // Kept apart from the title: the tab may read "Invite" while its screen reads "World".
    std::shared_ptr<UITabBarItem> tabBarItem() const { return tabBarItem_; }
    void setTabBarItem(std::shared_ptr<UITabBarItem> item) { tabBarItem_ = std::move(item); }

    std::shared_ptr<UIViewController> parentViewController() const { return parent_.lock(); }
    // The nearest container of each kind among the parents.
    std::shared_ptr<UINavigationController> navigationController() const;
    std::shared_ptr<UITabBarController> tabBarController() const;

    // Modal presentation. The presented view covers the window's application frame; animated, it slides
    // up from the bottom (and down when dismissed) over 0.3 s. A presented screen may present another.
    void presentModalViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // Sent to a presenter, it closes everything above it; sent to a presented screen that presents
    // nothing, it closes that screen; sent to any other screen, it goes to the screen's parent.
    void dismissModalViewControllerAnimated(bool animated);
    std::shared_ptr<UIViewController> modalViewController() const { return modal_; }
    // The screen this one was presented from, if it was.
    std::shared_ptr<UIViewController> presentingViewController() const { return presenter_.lock(); }

    // Containers: the parent link, and how appearance reaches the screens they show.
    void setParentViewController(const std::shared_ptr<UIViewController>& parent) { parent_ = parent; }
    enum class Appearance { willAppear, didAppear, willDisappear, didDisappear };
    virtual void sendAppearance(Appearance appearance, bool animated);

    // The window took this screen's view as one of its own: the screen appears, unless it is being
    // presented (presentation announces it itself).
    void viewWasAddedToWindow();

    static constexpr double kModalTransitionDuration = 0.3;

protected:
    std::shared_ptr<UIViewController> sharedController() {
        return std::static_pointer_cast<UIViewController>(shared_from_this());
    }

private:
    std::shared_ptr<UIWindow> presentationWindow();
    void closeModal(bool animated);

    std::optional<std::string> nibName_;
    std::shared_ptr<UIView> view_;
    std::string title_;
    std::shared_ptr<UINavigationItem> navigationItem_ = std::make_shared<UINavigationItem>();
    std::shared_ptr<UITabBarItem> tabBarItem_ = std::make_shared<UITabBarItem>();
    std::weak_ptr<UIViewController> parent_;
    std::weak_ptr<UIViewController> presenter_;
    std::shared_ptr<UIViewController> modal_;
};
