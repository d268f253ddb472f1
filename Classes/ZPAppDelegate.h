#pragma once
// The application: it builds the five tabs, presents the sign-in screen over them, and offers every
// screen the shared services of the run: the one loading overlay, the one toast, the tab manager and
// the picture store. At termination it saves the session; on a memory warning it empties the picture
// store's memory.
#include <memory>
#include <string>

#include "ZPSessionPresenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIResponder.h"

class LoadingOverlayViewController;
class Notifier;
class ReusableRemoteImageStoreWithFileCache;
class UIView;
class UIWindow;
class ZPTabManager;

class ZPAppDelegate : public UIApplicationDelegate, public UIResponder, public ZPSessionPresenter {
public:
    // The application's window comes from this interface file, with the delegate as its owner.
    static constexpr const char* kMainInterface = "MainWindow";

    // The delegate of the running application, recorded as it starts launching; none before that and
    // once the application has let go of it.
    static std::shared_ptr<ZPAppDelegate> sharedManager();
    // The running application's picture store, or none while no application runs.
    static std::shared_ptr<ReusableRemoteImageStoreWithFileCache> sharedImageStore();

    ZPAppDelegate();
    ~ZPAppDelegate() override;

    std::string className() const override { return "ZPAppDelegate"; }

    void applicationDidFinishLaunching(UIApplication& application) override;
    void applicationWillTerminate(UIApplication& application) override;
    void applicationDidReceiveMemoryWarning(UIApplication& application) override;

    // One overlay, no counting: one hide ends any number of shows. A second show changes the caption and
    // brings the overlay to the front again.
    void showLoadingOverlayWithText(const std::string& text) override;
    void hideLoadingOverlay() override;
    // An alert with the one button "Ok".
    void alertWithTitle(const std::string& title, const std::string& message) override;

    // The toast, over everything else; a new one replaces the one showing.
    void showPlainTextNotification(const std::string& text);
    void showNotification(const std::string& html, double width, double height);

    // The home tab closes every screen presented over it.
    void showHomeScreen();

    const std::shared_ptr<UIWindow>& window() const { return window_; }
    const std::shared_ptr<ZPTabManager>& tabManager() const { return tabManager_; }
    const std::shared_ptr<ReusableRemoteImageStoreWithFileCache>& imageStoreWithFileCache() const {
        return imageStoreWithFileCache_;
    }
    const std::shared_ptr<LoadingOverlayViewController>& loadingOverlay() const { return loadingOverlay_; }
    const std::shared_ptr<Notifier>& notifier() const { return notifier_; }

private:
    static void registerWithInterfaceLoader();
    void loadMainInterface();
    void presentInitialLogin();
    void bringToFront(const std::shared_ptr<UIView>& view);

    std::shared_ptr<UIWindow> window_;
    std::shared_ptr<ZPTabManager> tabManager_;
    std::shared_ptr<ReusableRemoteImageStoreWithFileCache> imageStoreWithFileCache_;
    std::shared_ptr<LoadingOverlayViewController> loadingOverlay_;
    std::shared_ptr<Notifier> notifier_;
};
