/*
 * Runs the single shared application object: system events go out through it to the delegate, and
 * windows and browser addresses are recorded in it. Windows enter and leave the list as raw
 * pointers, so the list owns nothing, and each query turns the pointers into owning ones before
 * handing them out. An address passes the scheme check, is recorded, and then goes to the launcher
 * if one is set.
 */
#include "platform/ui/UIApplication.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/animation/CALayer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

extern char** environ;

namespace {

// Returned by reference so that `resetForTests` can swap in a new object; a pointer taken before
// the swap still refers to the old one.
std::shared_ptr<UIApplication>& instance() {
    static std::shared_ptr<UIApplication> application = std::make_shared<UIApplication>();
    return application;
}

bool hasWebScheme(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https";
}

}  // namespace

std::shared_ptr<UIApplication> UIApplication::sharedApplication() {
    return instance();
}

void UIApplication::resetForTests() {
    instance() = std::make_shared<UIApplication>();
    UIResponder::resetFirstResponderForTests();
    UIView::discardAnimationBlocksForTests();
    UIScreen::mainScreen().setScale(1);
}

void UIApplication::finishLaunching() {
    if (delegate_) delegate_->applicationDidFinishLaunching(*this);
}

void UIApplication::terminate() {
    if (delegate_) delegate_->applicationWillTerminate(*this);
}

void UIApplication::receiveMemoryWarning() {
    if (delegate_) delegate_->applicationDidReceiveMemoryWarning(*this);
    UIViewController::sendMemoryWarningToAll();
}

void UIApplication::addWindow(UIWindow* window) {
    windows_.push_back(window);
}

void UIApplication::removeWindow(UIWindow* window) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    // The key pointer must go with the list entry, or `keyWindow` would follow it to a destroyed
    // window.
    if (keyWindow_ == window) keyWindow_ = nullptr;
}

void UIApplication::makeKey(UIWindow* window) {
    keyWindow_ = window;
}

std::vector<std::shared_ptr<UIWindow>> UIApplication::windows() const {
    std::vector<std::shared_ptr<UIWindow>> held;
    for (UIWindow* window : windows_) {
        // A window that no shared pointer owns, such as one still being constructed or already
        // being destroyed, locks to null and is left out.
        if (auto strong = std::static_pointer_cast<UIWindow>(window->weak_from_this().lock()))
            held.push_back(strong);
    }
    return held;
}

std::shared_ptr<UIWindow> UIApplication::keyWindow() const {
    if (keyWindow_) {
        if (auto strong = keyWindow_->weak_from_this().lock())
            return std::static_pointer_cast<UIWindow>(strong);
    }
    const auto all = windows();
    return all.empty() ? nullptr : all.front();
}

void UIApplication::setStatusBarStyle(UIStatusBarStyle style, bool) {
    if (statusBarStyle_ == style) return;
    statusBarStyle_ = style;
    CALayer::markChanged();
}

bool UIApplication::openURL(const std::string& url) {
    if (!hasWebScheme(url)) return false;
    openedURLs_.push_back(url);
    // True means the address was accepted: the launcher reports nothing back.
    if (launcher_) launcher_(url);
    return true;
}

void UIApplication::launchInSystemBrowser(const std::string& url) {
    // Started directly, with the address as its own argument: no shell ever reads the address.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t child = 0;
    // A nonzero result means no child was started, so there is nothing to wait for.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return;
    // xdg-open returns once the browser is on its way; reap it off the main thread.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}
