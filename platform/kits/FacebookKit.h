#pragma once
// The Facebook client kit as the game uses it: a session made from the application's key and secret that
// keeps a login between runs, a login dialog, and the feed-story and permission dialogs. Every callback
// arrives on the main thread. The kit in use is installed at start: the desktop's own
// (installDesktopFacebookKit, DesktopFacebookKit.h), or a fake in tests; with none installed there is no
// Facebook.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class FBSession;
class FBDialog;

class FBSessionDelegate {
public:
    virtual ~FBSessionDelegate() = default;
    virtual void sessionDidLogin(const std::shared_ptr<FBSession>& session, uint64_t facebookUserId) = 0;
};

class FBDialogDelegate {
public:
    virtual ~FBDialogDelegate() = default;
    virtual void dialogDidSucceed(const FBDialog& dialog) = 0;
    virtual void dialogDidCancel(const FBDialog& dialog) = 0;
};

class FBSession {
public:
    virtual ~FBSession() = default;
    // Forgets a stored login.
    virtual void logout() = 0;
    // Yes when a stored login was taken up; the delegate then hears of the login.
    virtual bool resume() = 0;
    virtual std::optional<std::string> sessionKey() const = 0;
    virtual std::optional<std::string> sessionSecret() const = 0;
};

// A dialog that draws its own screen over the client.
class FBDialog {
public:
    virtual ~FBDialog() = default;
    virtual void show() = 0;
};

class FacebookKit {
public:
    virtual ~FacebookKit() = default;

    static std::shared_ptr<FacebookKit> installed();
    static void install(std::shared_ptr<FacebookKit> kit);

    // The delegate is not held.
    virtual std::shared_ptr<FBSession> sessionForApplication(const std::string& key,
                                                             const std::string& secret,
                                                             std::weak_ptr<FBSessionDelegate> delegate) = 0;
    virtual std::shared_ptr<FBDialog> loginDialog(const std::shared_ptr<FBSession>& session) = 0;
    virtual std::shared_ptr<FBDialog> feedStoryDialog(uint64_t templateBundleId,
                                                      const std::string& templateData,
                                                      std::weak_ptr<FBDialogDelegate> delegate) = 0;
    virtual std::shared_ptr<FBDialog> permissionDialog(const std::string& permission,
                                                       std::weak_ptr<FBDialogDelegate> delegate) = 0;
};
