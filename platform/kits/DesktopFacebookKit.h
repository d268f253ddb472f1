#pragma once
// The Facebook kit of the desktop: sessions kept in the data folder's credential store, the login dialog
// over the sign-in page that the settings name ("facebook_login_url"), and the feed-story and
// permission dialogs drawn over the client. Without that page, or without the application's key and
// secret, every dialog says that Facebook is not available here.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/URL.h"
#include "platform/kits/FacebookKit.h"

struct Settings;

class DesktopFacebookKit : public FacebookKit {
public:
    explicit DesktopFacebookKit(const Settings& settings);

    bool isAvailable() const { return loginPage_.has_value() && hasApplicationCredentials_; }

    std::shared_ptr<FBSession> sessionForApplication(const std::string& key, const std::string& secret,
                                                     std::weak_ptr<FBSessionDelegate> delegate) override;
    std::shared_ptr<FBDialog> loginDialog(const std::shared_ptr<FBSession>& session) override;
    std::shared_ptr<FBDialog> feedStoryDialog(uint64_t templateBundleId, const std::string& templateData,
                                              std::weak_ptr<FBDialogDelegate> delegate) override;
    std::shared_ptr<FBDialog> permissionDialog(const std::string& permission,
                                               std::weak_ptr<FBDialogDelegate> delegate) override;

private:
    std::optional<URL> loginPage_;
    bool hasApplicationCredentials_;
    std::string dataDirectory_;
};

// The application's one call at start.
void installDesktopFacebookKit(const Settings& settings);
