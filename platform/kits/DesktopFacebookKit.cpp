/*
 * Makes the desktop's Facebook sessions and dialogs. The constructor reduces the settings to a
 * login page, a flag for the application's credentials and the data directory; isAvailable
 * combines the first two. The dialog methods ask it first and fall back to a notice, whereas
 * sessions are made without that check.
 */
#include "platform/kits/DesktopFacebookKit.h"

#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Settings.h"
#include "platform/kits/DesktopFBSession.h"
#include "platform/kits/FBLoginDialog.h"
#include "platform/kits/FBQuestionDialog.h"

namespace {

// A setting that is there but empty counts as missing.
bool present(const std::optional<std::string>& value) {
    return value && !value->empty();
}

}  // namespace

DesktopFacebookKit::DesktopFacebookKit(const Settings& settings)
    : loginPage_(settings.facebookLoginUrl ? URL::URLWithString(*settings.facebookLoginUrl) : std::nullopt),
      hasApplicationCredentials_(present(settings.facebookApiKey) && present(settings.facebookAppSecret)),
      dataDirectory_(settings.dataDirectory) {}

std::shared_ptr<FBSession> DesktopFacebookKit::sessionForApplication(
    const std::string& key, const std::string& secret, std::weak_ptr<FBSessionDelegate> delegate) {
    // Each session gets its own store object over the same data directory, so a later session can
    // resume the login an earlier one kept.
    return std::make_shared<DesktopFBSession>(key, secret, std::move(delegate),
                                              CredentialStore(dataDirectory_));
}

std::shared_ptr<FBDialog> DesktopFacebookKit::loginDialog(const std::shared_ptr<FBSession>& session) {
    auto ours = std::dynamic_pointer_cast<DesktopFBSession>(session);
    // A null session or one of another class leaves ours null and ends in the notice too. Once
    // past this check, loginPage_ holds a value and may be dereferenced.
    if (!isAvailable() || !ours || !ours->hasApplicationCredentials())
        return FBQuestionDialog::unavailableNotice({});
    return FBLoginDialog::create(*loginPage_, std::move(ours));
}

// The stand-in has no templates of its own: the story shows what its data says.
std::shared_ptr<FBDialog> DesktopFacebookKit::feedStoryDialog(uint64_t, const std::string& templateData,
                                                              std::weak_ptr<FBDialogDelegate> delegate) {
    if (!isAvailable()) return FBQuestionDialog::unavailableNotice(std::move(delegate));
    return FBQuestionDialog::feedStory(templateData, std::move(delegate));
}

std::shared_ptr<FBDialog> DesktopFacebookKit::permissionDialog(const std::string& permission,
                                                               std::weak_ptr<FBDialogDelegate> delegate) {
    if (!isAvailable()) return FBQuestionDialog::unavailableNotice(std::move(delegate));
    return FBQuestionDialog::permissionRequest(permission, std::move(delegate));
}

void installDesktopFacebookKit(const Settings& settings) {
    FacebookKit::install(std::make_shared<DesktopFacebookKit>(settings));
}
