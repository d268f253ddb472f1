/*
 * Signs in a device by a new account, a Facebook session or a finished Twitter link. Each way
 * shows a loading overlay and sends a session request, and all requests share the same two
 * endings. finishedCreatingUser hands a successful answer to the sign-in screen, while a refusal
 * or a failed request ends in an alert that leaves this screen up for another try.
 */
#include "CreateAccountViewController.h"

#include "InitialLoginViewController.h"
#include "UIViewController+KestroCategory.h"
#include "ZPRestClient.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr const char* kFailureTitle = "Account Creation Failed";

// The static local makes the registration run once, however many screens are created. It ties the
// outlet names of the interface file to members, so a renamed outlet must be changed in both
// places.
void registerInterface() {
    static const bool registered = [] {
        using Loader = UIInterfaceLoader;
        using Screen = CreateAccountViewController;
        Loader::shared().registerOwnerClass(
            "CreateAccountViewController",
            {"UIViewController",
             {{"newAccountButton", Loader::outlet(&Screen::newAccountButton)},
              {"twitterLoginButton", Loader::outlet(&Screen::twitterLoginButton)},
              {"fbLoginButton", Loader::outlet(&Screen::fbLoginButton)},
              {"facebookQuestionLabel", Loader::outlet(&Screen::facebookQuestionLabel)}},
             {}});
        return true;
    }();
    (void)registered;
}

// An answer that is no object, lacks the key or holds null there gives the fallback text, so the
// alert always has a message source.
std::string responseMessage(const Json& answer) {
    if (answer.is_object()) {
        auto message = answer.find("response_message");
        if (message != answer.end() && !message->is_null()) return textForm(*message);
    }
    return "Unknown Error";
}

}  // namespace

CreateAccountViewController::CreateAccountViewController(
    std::weak_ptr<InitialLoginViewController> initialLoginViewController)
    : KestroViewController(std::string(kInterfaceName)),
      initialLoginViewController_(std::move(initialLoginViewController)) {
    // The class must be registered before the view is loaded, since loading is what fills the
    // outlets.
    registerInterface();
}

// Needs the screen to be owned by a shared_ptr already, so it cannot be used in the constructor.
std::shared_ptr<CreateAccountViewController> CreateAccountViewController::self() {
    return std::static_pointer_cast<CreateAccountViewController>(shared_from_this());
}

// The outlets are filled by now, which is why the buttons are wired here and not in the
// constructor.
void CreateAccountViewController::viewDidLoad() {
    KestroViewController::viewDidLoad();
    connectFacebookLoginButton();
    newAccountButton->addTarget(
        UIControlAction::forTarget(self(), [this](UIControl&) { newAccountButtonClicked(); }),
        UIControlEventTouchUpInside);
    twitterLoginButton->addTarget(
        UIControlAction::forTarget(self(), [this](UIControl&) { twitterLoginButtonClicked(); }),
        UIControlEventTouchUpInside);
}

// Without a kit or the application's Facebook key and secret the button has no session, and a tap says
// that Facebook is not available.
void CreateAccountViewController::connectFacebookLoginButton() {
    fbLoginButton->setStyle(FBLoginButton::wide);
    const auto kit = FacebookKit::installed();
    const Settings& settings = Settings::current();
    // All three are checked before the two settings are dereferenced below.
    if (!kit || !settings.facebookApiKey || !settings.facebookAppSecret) return;
    // This screen is passed as the session's delegate, so a completed login arrives in
    // sessionDidLogin.
    fbLoginButton->setSession(
        kit->sessionForApplication(*settings.facebookApiKey, *settings.facebookAppSecret, self()));
}

void CreateAccountViewController::newAccountButtonClicked() {
    showLoadingOverlayWithText("Creating Account");
    // The first argument is true here and false in didFinishAttemptedLink; that is the only
    // difference between the two requests.
    ZPRestClient::sharedManager().auth_getSessionWithDeviceId(
        true, RestClient::FinishedAction::make(self(), &CreateAccountViewController::finishedCreatingUser),
        RestClient::FailedAction::make(self(), &CreateAccountViewController::failedCreatingUser));
}

// Twitter links through the game server's own page, which this client does not show yet.
void CreateAccountViewController::twitterLoginButtonClicked() {
    alertWithTitle(*this, "Link To Twitter", "Signing in with Twitter is not available yet.");
}

// A Facebook login alone does not sign the player in: its user id, key and secret are exchanged
// for a game session first.
void CreateAccountViewController::sessionDidLogin(const std::shared_ptr<FBSession>& session,
                                                  uint64_t facebookUserId) {
    showLoadingOverlayWithText("Linking Account");
    ZPRestClient::sharedManager().auth_getSessionWithFBUID(
        facebookUserId, session->sessionKey(), session->sessionSecret(),
        RestClient::FinishedAction::make(self(), &CreateAccountViewController::finishedCreatingUser),
        RestClient::FailedAction::make(self(), &CreateAccountViewController::failedCreatingUser));
}

// A failed link only closes the top-most modal screen. After a successful one the device id is
// used to fetch the session.
void CreateAccountViewController::didFinishAttemptedLink(bool success) {
    if (!success) {
        dismissTopMostModalViewControllerWithAnimation(*this);
        return;
    }
    showLoadingOverlayWithText("Logging In");
    ZPRestClient::sharedManager().auth_getSessionWithDeviceId(
        false, RestClient::FinishedAction::make(self(), &CreateAccountViewController::finishedCreatingUser),
        RestClient::FailedAction::make(self(), &CreateAccountViewController::failedCreatingUser));
}

// An answer that arrives may still be a refusal, so the response code is checked before the body
// is passed on.
void CreateAccountViewController::finishedCreatingUser(const Json& responseCode, const Json& parsedResponse) {
    // The overlay goes first, on success and refusal alike, so it never stays up behind the alert.
    hideLoadingOverlay();
    if (!RestClient::isResponseSuccessful(responseCode)) {
        alertWithTitle(*this, kFailureTitle, responseMessage(parsedResponse));
        return;
    }
    // The sign-in screen is held weakly; if it is gone, the answer is dropped.
    if (auto initialLogin = initialLoginViewController_.lock())
        initialLogin->handleSuccessfulLogin(parsedResponse);
}

// No answer is at hand here, so the alert uses the fixed text.
void CreateAccountViewController::failedCreatingUser() {
    hideLoadingOverlay();
    alertWithTitle(*this, kFailureTitle, "Unknown Error");
}
