/*
 * Wires the view's button to the home screen and hides the navigation bar whenever the view is
 * about to appear. The constructor makes the owner class and its startPlayingButton outlet known
 * to the interface loader. viewDidLoad then needs that outlet to be filled, since it adds the
 * press action to it without a null check. A press goes through startPlayingButtonPressed to the
 * app delegate.
 */
#include "PostNewAccountViewController.h"

#include "ZPAppDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"

namespace {

void registerInterface() {
    // The static initialiser runs the registration once per process, however many controllers are
    // built.
    static const bool registered = [] {
        UIInterfaceLoader::shared().registerOwnerClass(
            "PostNewAccountViewController",
            {"UIViewController",
             {{"startPlayingButton",
               UIInterfaceLoader::outlet(&PostNewAccountViewController::startPlayingButton)}},
             {}});
        return true;
    }();
    (void)registered;
}

}  // namespace

PostNewAccountViewController::PostNewAccountViewController()
    : KestroViewController(std::string(kInterfaceName)) {
    registerInterface();
}

void PostNewAccountViewController::viewDidLoad() {
    KestroViewController::viewDidLoad();
    auto self = std::static_pointer_cast<PostNewAccountViewController>(shared_from_this());
    startPlayingButton->addTarget(
        UIControlAction::forTarget(self, [this](UIControl&) { startPlayingButtonPressed(); }),
        UIControlEventTouchUpInside);
}

void PostNewAccountViewController::viewWillAppear(bool animated) {
    KestroViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        navigation->navigationBar()->setBarStyle(UIBarStyle::black);
        navigation->setNavigationBarHidden(true, animated);
    }
}

void PostNewAccountViewController::startPlayingButtonPressed() {
    if (auto application = ZPAppDelegate::sharedManager()) application->showHomeScreen();
}
