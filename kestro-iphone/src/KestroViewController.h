#pragma once
// The library's screen base. What every screen of this kind shares beyond a plain screen (the loading
// overlay, the navigation bar's look, the sound of closing, the hook a navigation controller sends
// before it shows a screen) belongs to the application, which installs it once at start as a
// `KestroViewControllerCategory`. Until one is installed the screens behave as plain screens.
#include <memory>
#include <string>

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

class KestroViewController;

// The application's additions to every `KestroViewController`. Each call has the plain behaviour by
// default, so an application supplies only what it changes.
class KestroViewControllerCategory {
public:
    virtual ~KestroViewControllerCategory() = default;

    virtual void viewDidLoad(KestroViewController& screen) { (void)screen; }
    virtual void viewWillAppear(KestroViewController& screen, bool animated) { (void)screen, (void)animated; }
    // The screen is its navigation controller's delegate and hears which screen is about to show.
    virtual void willShowViewController(KestroViewController& screen,
                                        UINavigationController& navigationController,
                                        UIViewController& viewController, bool animated) {
        (void)screen, (void)navigationController, (void)viewController, (void)animated;
    }
    virtual void showLoadingOverlayWithText(KestroViewController& screen, const std::string& text) {
        (void)screen, (void)text;
    }
    virtual void hideLoadingOverlay(KestroViewController& screen) { (void)screen; }
    // The "Close" button of a modal screen; plain screens just close.
    virtual void leftCloseButtonTapped(KestroViewController& screen);
};

class KestroViewController : public UIViewController, public UINavigationControllerDelegate {
public:
    using UIViewController::UIViewController;

    std::string className() const override { return "KestroViewController"; }

    // One category for the whole application; none puts back the plain behaviour (tests do).
    static void installCategory(std::shared_ptr<KestroViewControllerCategory> category);
    static KestroViewControllerCategory& category();

    // Sent before a navigation controller shows this screen (by a push, a pop or at start).
    virtual void willDisplayFromNavigation() {}
    virtual void showLoadingOverlayWithText(const std::string& text);
    virtual void hideLoadingOverlay();
    virtual void leftCloseButtonTapped();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willShowViewController(UINavigationController& navigationController,
                                UIViewController& viewController, bool animated) override;

    std::shared_ptr<KestroViewController> sharedKestroViewController() {
        return std::static_pointer_cast<KestroViewController>(shared_from_this());
    }
};
