#pragma once
// The running application: its delegate, its windows, the status bar's style, and addresses handed on
// to the system browser.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIResponder.h"

class UIApplication;
class UIWindow;

// Every call is optional.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;
    virtual void applicationDidFinishLaunching(UIApplication& application) { (void)application; }
    virtual void applicationWillTerminate(UIApplication& application) { (void)application; }
    virtual void applicationDidReceiveMemoryWarning(UIApplication& application) { (void)application; }
};

enum class UIStatusBarStyle { defaultStyle, blackTranslucent, blackOpaque };

class UIApplication : public UIResponder {
public:
    static std::shared_ptr<UIApplication> sharedApplication();
    // Tests: a fresh application (no delegate, windows or opened addresses), no first responder, no
    // view animation blocks left over, and the screen back at scale 1.
    static void resetForTests();

    std::string className() const override { return "UIApplication"; }

    // Held: the application keeps its delegate for the whole run.
    std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // What the system tells the application; the program's entry and the desktop shell send these.
    void finishLaunching();
    void terminate();
    void receiveMemoryWarning();

    // The windows that exist, oldest first.
    std::vector<std::shared_ptr<UIWindow>> windows() const;
    // The window made key last, else the first window.
    std::shared_ptr<UIWindow> keyWindow() const;

    UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(UIStatusBarStyle style, bool animated = false);

    // Only http and https addresses open (in the system browser); anything else answers NO and opens
    // nothing, so a page cannot make us start an arbitrary program. Every address that opened is
    // recorded, oldest first.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    // How an accepted address reaches the browser. Unset (as in tests) it is only recorded; the program
    // sets `launchInSystemBrowser`.
    void setURLLauncher(std::function<void(const std::string&)> launcher) { launcher_ = std::move(launcher); }
    static void launchInSystemBrowser(const std::string& url);

private:
    friend class UIWindow;
    void addWindow(UIWindow* window);
    void removeWindow(UIWindow* window);
    void makeKey(UIWindow* window);

    std::shared_ptr<UIApplicationDelegate> delegate_;
    std::vector<UIWindow*> windows_;
    UIWindow* keyWindow_ = nullptr;
    UIStatusBarStyle statusBarStyle_ = UIStatusBarStyle::defaultStyle;
    std::vector<std::string> openedURLs_;
    std::function<void(const std::string&)> launcher_;
};
