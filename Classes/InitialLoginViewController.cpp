/*
 * Carries the player from the device sign-in call to the first screen of play. viewDidLoad() sends
 * the call, and a successful answer reaches handleSuccessfulLogin(), which signs ZPSession in. If
 * the answer holds a start-up message, it waits in storedSessionData_ until the alert's button is
 * pressed; otherwise it goes straight on to handleSuccessfulLoginHelper(). That method tells the
 * tabs and picks the next screen. An unsuccessful response code leads to account creation instead.
 */
#include "InitialLoginViewController.h"

#include "ActionResult.h"
#include "Animal.h"
#include "AnimalTypeSelectionContainerController.h"
#include "CreateAccountViewController.h"
#include "SoundManager.h"
#include "UIViewController+KestroCategory.h"
#include "Utility.h"
#include "ZPAppDelegate.h"
#include "ZPRestClient.h"
#include "ZPSession.h"
#include "ZPTabManager.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"
#include "platform/ui/UIInterfaceLoader.h"

namespace {

// Gives null for a missing key or for JSON that is not an object. The pointer leads into the
// object passed in, so it must not outlive it.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A key whose value is JSON null counts as absent, just like a missing key.
bool isPresent(const Json* value) {
    return value && !value->is_null();
}

// The social network's credentials count as none when missing, null or empty.
Text credential(const Json& answer, const char* key) {
    const Json* value = Utility::stringIfNotEmpty(member(answer, key));
    return value ? Text(textForm(*value)) : std::nullopt;
}

// The maker starts out empty, so it has to be tested before it is called, as
// handleSuccessfulLoginHelper() does.
InitialLoginViewController::BattleScreenMaker& battleScreenMaker() {
    static InitialLoginViewController::BattleScreenMaker maker;
    return maker;
}

InitialLoginViewController::SpeciesChooserOpener& speciesChooserOpener() {
    static InitialLoginViewController::SpeciesChooserOpener opener =
        &AnimalTypeSelectionContainerController::presentOver;
    return opener;
}

// The screen that shows on top: the one presented last, following each presented screen in turn.
std::shared_ptr<UIViewController> topMostPresented(std::shared_ptr<UIViewController> screen) {
    while (auto presented = screen->modalViewController()) screen = presented;
    return screen;
}

void registerInterface() {
    // The static's initialiser runs once per process, so opening this screen again does not
    // register the class twice.
    static const bool registered = [] {
        UIInterfaceLoader::shared().registerOwnerClass("InitialLoginViewController",
                                                       {"UIViewController", {}, {}});
        return true;
    }();
    (void)registered;
}

}  // namespace

InitialLoginViewController::InitialLoginViewController() : KestroViewController(std::string(kInterfaceName)) {
    registerInterface();
}

InitialLoginViewController::~InitialLoginViewController() = default;

void InitialLoginViewController::setBattleScreenMaker(BattleScreenMaker maker) {
    battleScreenMaker() = std::move(maker);
}

void InitialLoginViewController::setSpeciesChooserOpener(SpeciesChooserOpener opener) {
    // Passing none stores the default chooser, so showNewAnimalViews() can call the opener without
    // a test.
    speciesChooserOpener() =
        opener ? std::move(opener) : &AnimalTypeSelectionContainerController::presentOver;
}

std::shared_ptr<InitialLoginViewController> InitialLoginViewController::self() {
    // The screen must already be owned by a shared_ptr, so this cannot be used from the
    // constructor.
    return std::static_pointer_cast<InitialLoginViewController>(shared_from_this());
}

void InitialLoginViewController::viewDidLoad() {
    KestroViewController::viewDidLoad();
    SoundManager::sharedManager().playSoundWithType("startup", false);
    getSession();
}

void InitialLoginViewController::getSession() {
    ZPRestClient::sharedManager().auth_getSessionWithDeviceId(
        false,
        RestClient::FinishedAction::make(self(), &InitialLoginViewController::handleSuccessfulAuthResponse),
        RestClient::FailedAction::make(self(), &InitialLoginViewController::handleFailedAuthResponse));
}

void InitialLoginViewController::handleSuccessfulAuthResponse(const Json& responseCode,
                                                              const Json& parsedResponse) {
    // The credentials are handed over before the response code is looked at, so they reach the
    // session even when the answer leads to account creation.
    ZPSession::sharedManager().launchPlusPlusWithOAuthKey(credential(parsedResponse, "pp_oauth_key"),
                                                          credential(parsedResponse, "pp_oauth_secret"));
    if (RestClient::isResponseSuccessful(responseCode)) {
        handleSuccessfulLogin(parsedResponse);
    } else {
        presentCreateAccount();
    }
}

// Without a usable answer the sign-in screen stays: the start-up call is not tried again.
void InitialLoginViewController::handleFailedAuthResponse() {}

void InitialLoginViewController::presentCreateAccount() {
    // The new screen is given this one, so that it can pass its own answer to
    // handleSuccessfulLogin().
    presentModalViewController(std::make_shared<CreateAccountViewController>(self()), true);
}

void InitialLoginViewController::handleSuccessfulLogin(const Json& answer) {
    ZPSession& session = ZPSession::sharedManager();
    session.login(std::string(), std::string(), answer);
    // The session decides whether the answer signs the player in; if it does not, no message shows
    // and no screen changes.
    if (!session.isLoggedIn()) return;
    if (!isPresent(member(answer, "initial_message"))) {
        handleSuccessfulLoginHelper(answer);
        return;
    }
    showInitialMessage(answer);
}

void InitialLoginViewController::showInitialMessage(const Json& answer) {
    const Json* title = member(answer, "initial_message_title");
    stopLogin_ = Utility::isStringTrue(member(answer, "stop_login"));
    // The alert is answered after this call has returned, so the answer is copied rather than
    // referred to. It and stopLogin_ are set before the alert goes up because
    // clickedButtonAtIndex() reads both.
    storedSessionData_ = std::make_unique<Json>(answer);
    alertWithTitle(*this, isPresent(title) ? textForm(*title) : "Alert", textForm(answer["initial_message"]),
                   self(), "OK", std::nullopt);
}

void InitialLoginViewController::clickedButtonAtIndex(UIAlertView&, int) {
    if (!storedSessionData_) return;
    // Moving the answer out empties the member, so a second press returns at the check above.
    const std::unique_ptr<Json> answer = std::move(storedSessionData_);
    // When stop_login was true the answer is dropped here: the tabs are not told and this screen
    // stays, although the session is already signed in.
    if (!stopLogin_) handleSuccessfulLoginHelper(*answer);
}

void InitialLoginViewController::handleSuccessfulLoginHelper(const Json& answer) {
    if (auto application = ZPAppDelegate::sharedManager()) application->tabManager()->login();
    // The order sets the priority: a player without a pet goes to the chooser even if the answer
    // names a battle, and a battle also needs an installed maker.
    if (!ZPSession::sharedManager().protagonistAnimal()) {
        showNewAnimalViews();
    } else if (isPresent(member(answer, "battle_id")) && battleScreenMaker()) {
        showFirstBattle(answer);
    } else if (auto home = parentViewController()) {
        // Home lies beneath this screen, so going there means having the parent dismiss it.
        home->dismissModalViewControllerAnimated(true);
    }
}

void InitialLoginViewController::showFirstBattle(const Json& answer) {
    // JSON null takes the place of a missing challenger or first action. Only battle_id is read
    // unchecked, since the caller has made sure it is present.
    const Json none;
    const Json* challenger = member(answer, "challenger");
    const Json* firstAction = member(answer, "inital_battle_action_result");
    auto battle = battleScreenMaker()(Animal::create(challenger ? *challenger : none),
                                      RecordFields::text(answer["battle_id"]),
                                      ActionResult::create(firstAction ? *firstAction : none));
    presentModalViewController(battle, true);
}

void InitialLoginViewController::showNewAnimalViews() {
    // The chooser opens over the last screen presented, which is account creation's if that is
    // still up, not necessarily over this one.
    speciesChooserOpener()(*topMostPresented(self()));
}
