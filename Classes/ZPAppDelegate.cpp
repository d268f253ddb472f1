/*
 * Builds the objects the whole application shares and offers them to its screens. Launch records
 * the delegate, loads the window, makes the tabs, picture store, overlay, sign-in screen and
 * notifier in turn, and shows the window last. The static lookups go through a weak record of the
 * delegate, so they give null when no application is there. The overlay and the notifier both
 * reach the top of the window through bringToFront, and they exist only after launch.
 */
#include "ZPAppDelegate.h"

#include "HomeViewController.h"
#include "InitialLoginViewController.h"
#include "LoadingOverlayViewController.h"
#include "Notifier.h"
#include "ProtagonistAnimal.h"
#include "ReusableRemoteImageStoreWithFileCache.h"
#include "Utility.h"
#include "ZPKestroViewControllerAdditions.h"
#include "ZPSession.h"
#include "ZPTabManager.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UIWindow.h"

namespace {

// The memory cache holds a single picture: the file cache stands in for a larger one.
constexpr int kImageMemoryCacheSize = 1;

// Weak, so this record does not keep the delegate alive after its owner lets go.
std::weak_ptr<ZPAppDelegate>& recordedDelegate() {
    static std::weak_ptr<ZPAppDelegate> delegate;
    return delegate;
}

}  // namespace

std::shared_ptr<ZPAppDelegate> ZPAppDelegate::sharedManager() {
    return recordedDelegate().lock();
}

std::shared_ptr<ReusableRemoteImageStoreWithFileCache> ZPAppDelegate::sharedImageStore() {
    const auto application = sharedManager();
    return application ? application->imageStoreWithFileCache() : nullptr;
}

ZPAppDelegate::ZPAppDelegate() {
    registerWithInterfaceLoader();
}

ZPAppDelegate::~ZPAppDelegate() = default;

void ZPAppDelegate::registerWithInterfaceLoader() {
    // The initialiser of a local static runs once, so making another delegate does not register
    // the classes again.
    static const bool registered = [] {
        auto& loader = UIInterfaceLoader::shared();
        loader.registerViewClass("UIWindow",
                                 {.make = [] { return std::make_shared<UIWindow>(); }, .properties = {}});
        // This outlet is how window_ gets its value: loadInterface sets it from the interface
        // file, so the registration has to come before that load. The constructor sees to it.
        loader.registerOwnerClass(
            "ZPAppDelegate", {.base = "",
                              .outlets = {{"window", UIInterfaceLoader::outlet(&ZPAppDelegate::window_)}},
                              .actions = {}});
        return true;
    }();
    (void)registered;
}

void ZPAppDelegate::applicationDidFinishLaunching(UIApplication& application) {
    const auto self = std::static_pointer_cast<ZPAppDelegate>(shared_from_this());
    // Recorded before the other steps, so code they run can already reach the application through
    // sharedManager.
    recordedDelegate() = self;
    loadMainInterface();
    // Installed before the tabs are made, so that their screens find the shared behaviour in
    // place.
    ZPCategory::install();
    ZPSession::setPresenter(self);
    // A lost connection stops the client: the picture covers the window for the rest of the run.
    Utility::setInternetConnectionFailedHandler(&Utility::showConnectionRequiredPicture);

    tabManager_ = ZPTabManager::create();
    ProtagonistAnimal::setReports(tabManager_);
    // Relies on window_ having been filled by loadMainInterface above.
    window_->addSubview(tabManager_->getTabBarView());
    imageStoreWithFileCache_ = std::make_shared<ReusableRemoteImageStoreWithFileCache>(kImageMemoryCacheSize);
    loadingOverlay_ = std::make_shared<LoadingOverlayViewController>();
    // Needs the tab manager, since the home tab's controller presents the sign-in screen.
    presentInitialLogin();
    notifier_ = Notifier::create();

    application.setStatusBarStyle(UIStatusBarStyle::blackOpaque);
    window_->makeKeyAndVisible();
}

void ZPAppDelegate::loadMainInterface() {
    UIInterfaceLoader::shared().loadInterface(kMainInterface, *this);
}

void ZPAppDelegate::presentInitialLogin() {
    tabManager_->homeController()->presentModalViewController(std::make_shared<InitialLoginViewController>(),
                                                              false);
}

void ZPAppDelegate::applicationWillTerminate(UIApplication&) {
    ZPSession::sharedManager().saveSession();
}

void ZPAppDelegate::applicationDidReceiveMemoryWarning(UIApplication&) {
    // The store does not exist until launch has made it, so a warning that comes earlier is
    // ignored.
    if (imageStoreWithFileCache_) imageStoreWithFileCache_->purgeCache();
}

void ZPAppDelegate::bringToFront(const std::shared_ptr<UIView>& view) {
    // Taken out and added again because a newly added subview lies above its siblings; this also
    // raises a view that is already showing.
    if (view->superview()) view->removeFromSuperview();
    window_->addSubview(view);
}

void ZPAppDelegate::showLoadingOverlayWithText(const std::string& text) {
    loadingOverlay_->setLoadingLabelText(text);
    bringToFront(loadingOverlay_->view());
}

void ZPAppDelegate::hideLoadingOverlay() {
    // In UIKit, asking a controller for its view loads it, so an overlay that was never shown is
    // left unloaded.
    if (loadingOverlay_->isViewLoaded()) loadingOverlay_->view()->removeFromSuperview();
}

void ZPAppDelegate::alertWithTitle(const std::string& title, const std::string& message) {
    Utility::alertWithTitle(title, message);
}

void ZPAppDelegate::showPlainTextNotification(const std::string& text) {
    bringToFront(notifier_);
    notifier_->setPlainTextMessage(text);
}

void ZPAppDelegate::showNotification(const std::string& html, double width, double height) {
    bringToFront(notifier_);
    notifier_->setMessage(html, width, height);
}

void ZPAppDelegate::showHomeScreen() {
    tabManager_->homeController()->dismissModalViewControllerAnimated(true);
}
