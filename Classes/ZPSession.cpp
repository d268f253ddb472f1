/*
 * Keeps the signed-in account in memory and runs the Facebook link. login lets the base class
 * accept the answer, then readAccount copies the account's fields and setProtagonistAnimal swaps
 * the pet; init must have run by then, since it makes the shop and achievements that the swap
 * resets. A link starts in resumeFacebookSession, goes to the game server from sessionDidLogin and
 * ends in remoteMethodDidLoad or remoteMethodDidFail. These steps share the pending session, the
 * pending user id and the forward delegate, which are cleared at the end.
 */
#include "ZPSession.h"

#include <mutex>
#include <utility>

#include "AchievementRemoteCollection.h"
#include "FacebookUserRemoteCollection.h"
#include "InviteRemoteCollection.h"
#include "ProtagonistAnimal.h"
#include "ShopEquipmentSet.h"
#include "Utility.h"
#include "ZPRestClient.h"
#include "ZPSessionPresenter.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"

namespace {

// Reading and saving share these two names. Under a changed name, a switch saved earlier would be
// read as off.
constexpr const char* kSoundEntry = "sound";
constexpr const char* kVibrationEntry = "vibration";
// Compared with the method name that comes back with an answer. That name is a std::string, so ==
// compares the text and not the pointers.
constexpr const char* kUpdateFacebookSessionMethod = "account.updateIphoneFBSession";
constexpr const char* kLinkToFacebookMethod = "account.linkToFacebook";

std::mutex& creationLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<ZPSession>& sharedSession() {
    static std::shared_ptr<ZPSession> session;
    return session;
}

std::weak_ptr<ZPSessionPresenter>& installedPresenter() {
    static std::weak_ptr<ZPSessionPresenter> presenter;
    return presenter;
}

// Returns null when no presenter is installed or it has gone, so callers check before use. The
// returned pointer keeps the presenter alive while they use it.
std::shared_ptr<ZPSessionPresenter> presenter() {
    return installedPresenter().lock();
}

const char* switchText(bool on) {
    return on ? "1" : "0";
}

// Only the text "1" counts as on, the form switchText writes. A missing entry, the number 1 or a
// list that is not an object gives off.
bool isSwitchOn(const Json& list, const char* entry) {
    return list.is_object() && list.contains(entry) && list[entry] == "1";
}

// Returns null for a missing key or a value that is not an object, but a key holding JSON null
// still gives a pointer. The pointer leads into the given object and must not outlive it.
const Json* member(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) ? &object[key] : nullptr;
}

bool flag(const Json& object, const char* key) {
    return Utility::isStringTrue(member(object, key));
}

Text textIfNotEmpty(const Json& object, const char* key) {
    const Json* value = Utility::stringIfNotEmpty(member(object, key));
    return value ? RecordFields::text(*value) : Text();
}

// None, an empty text and "0" all mean no linked account; an id such as "42" means one.
bool isLinkedId(const Text& id) {
    return id && !id->empty() && *id != "0";
}

FacebookSessionKeys keysOf(const FBSession& session) {
    return {session.sessionKey(), session.sessionSecret()};
}

std::string responseMessage(const Json& answer) {
    const Json* message = member(answer, "response_message");
    return message ? textForm(*message) : std::string();
}

}  // namespace

ZPSession& ZPSession::sharedManager() {
    return *sharedInstance();
}

std::shared_ptr<ZPSession> ZPSession::sharedInstance() {
    // The lock covers the making of the session and the setSwitches call. std::mutex is not
    // recursive, so nothing run in there may ask for the shared session on the same thread.
    std::lock_guard guard(creationLock());
    auto& session = sharedSession();
    if (!session) {
        session = Session::create<ZPSession>();
        SoundManager::sharedManager().setSwitches(session);
    }
    return session;
}

void ZPSession::resetForTests() {
    std::lock_guard guard(creationLock());
    sharedSession().reset();
}

void ZPSession::setPresenter(std::weak_ptr<ZPSessionPresenter> presenter) {
    installedPresenter() = std::move(presenter);
}

// Both lists start as JSON null, so topListKeys and topListValues have something to return before
// the first sign-in.
ZPSession::ZPSession() : topListKeys_(std::make_unique<Json>()), topListValues_(std::make_unique<Json>()) {}

ZPSession::~ZPSession() = default;

// Works only once a shared pointer owns the session, so it must not be called from the
// constructor.
std::shared_ptr<ZPSession> ZPSession::self() {
    return std::static_pointer_cast<ZPSession>(shared_from_this());
}

std::shared_ptr<RestClient> ZPSession::getRestClient() {
    // The game-server client lives for the whole run and is never released.
    return std::shared_ptr<RestClient>(&ZPRestClient::sharedManager(), [](RestClient*) {});
}

void ZPSession::init() {
    Session::init();
    shopItems_ = std::make_shared<ShopEquipmentSet>();
    availableAchievements_ = std::make_shared<AchievementRemoteCollection>();
    pendingInvites_ = std::make_shared<InviteRemoteCollection>();
    facebookFriends_ = std::make_shared<FacebookUserRemoteCollection>();
}

// A first launch has no file: both switches stay off until sign-in or the settings turn them on.
void ZPSession::initializeSessionFromPropertyList() {
    Session::initializeSessionFromPropertyList();
    canPlaySounds_ = isSwitchOn(sessionPropertyList(), kSoundEntry);
    canPlayVibration_ = isSwitchOn(sessionPropertyList(), kVibrationEntry);
}

// Only the switches are written; everything else is asked of the server again at the next start.
bool ZPSession::saveSessionPropertyList() {
    // Replaces the whole list before the base class saves it, for example with {"sound": "1",
    // "vibration": "0"}. Other entries that were loaded are dropped.
    sessionPropertyList() =
        Json{{kSoundEntry, switchText(canPlaySounds_)}, {kVibrationEntry, switchText(canPlayVibration_)}};
    return Session::saveSessionPropertyList();
}

bool ZPSession::login(const std::optional<std::string>& username, const std::optional<std::string>& password,
                      const Json& extraProperties) {
    // The base class goes first: when it refuses the sign-in, the account fields and the pet stay
    // as they were.
    if (!Session::login(username, password, extraProperties)) return false;
    readAccount(extraProperties["session"]);
    // An answer with no animal, or with a null one, leaves the present pet in place.
    if (const Json* animal = member(extraProperties, "animal"); animal && !animal->is_null()) {
        setProtagonistAnimal(ProtagonistAnimal::create(*animal));
    }
    return true;
}

// Writes every field it handles, so an id or list missing from this answer becomes none or null
// and does not linger from the account before.
void ZPSession::readAccount(const Json& session) {
    facebookUserId_ = textIfNotEmpty(session, "facebook_user_id");
    twitterUserId_ = textIfNotEmpty(session, "twitter_user_id");
    email_ = textIfNotEmpty(session, "email");
    isEmailVerified_ = flag(session, "email_verified");
    // The server's setting replaces the one read from the file. Vibration is not read here and
    // keeps its saved value.
    canPlaySounds_ = flag(session, "settings_sound_effects");
    *topListKeys_ = member(session, "toplist_keys") ? session["toplist_keys"] : Json();
    *topListValues_ = member(session, "toplist_values") ? session["toplist_values"] : Json();
    hideEmailInvite_ = flag(session, "hide_email_invite");
    hideFacebookInvite_ = flag(session, "hide_facebook_invite");
    hideTwitterInvite_ = flag(session, "hide_twitter_invite");
    offerId_ = textIfNotEmpty(session, "sr_offer_id");
}

const Json& ZPSession::topListKeys() const {
    return *topListKeys_;
}

const Json& ZPSession::topListValues() const {
    return *topListValues_;
}

void ZPSession::setProtagonistAnimal(std::shared_ptr<ProtagonistAnimal> pet) {
    // The shop and the achievements depend on the pet: both load again for the new one.
    shopItems_->reset();
    // Both resets come before setObserved, so whoever reacts to the new pet does not find the old
    // pet's lists.
    availableAchievements_->resetCollection();
    const std::shared_ptr<ProtagonistAnimal> old = protagonistAnimal_;
    // Setting the same pet again must not clean it up, as it stays in use. The local copy keeps a
    // replaced pet alive until this method ends.
    if (old && old != pet) old->cleanup();
    setObserved(kProtagonistAnimalKey, protagonistAnimal_, std::move(pet));
}

void ZPSession::registerObserverForProtagonistAnimal(const std::shared_ptr<KeyValueObserver>& observer) {
    addObserver(observer, kProtagonistAnimalKey);
}

bool ZPSession::isFacebookUser() const {
    return isLinkedId(facebookUserId_);
}

bool ZPSession::isTwitterUser() const {
    return isLinkedId(twitterUserId_);
}

// --- Social gaming network ---

void ZPSession::launchPlusPlusWithOAuthKey(const Text& key, const Text& secret) {
    // Stored even after the launch, so the platform gets the latest pair whenever it asks for
    // them.
    plusPlusKey_ = key;
    plusPlusSecret_ = secret;
    if (plusPlusLaunched_ || !key || key->empty() || !secret || secret->empty()) return;
    SocialNetworkPlatform& platform = SocialNetworkPlatform::shared();
    platform.setDelegate(self());
    platform.launch();
    plusPlusLaunched_ = true;
}

// --- Facebook link ---

void ZPSession::resumeFacebookSession(std::weak_ptr<FBSessionDelegate> delegate) {
    const auto kit = FacebookKit::installed();
    const Settings& settings = Settings::current();
    if (!kit || !settings.facebookApiKey || !settings.facebookAppSecret) return;
    facebookSession_ =
        kit->sessionForApplication(*settings.facebookApiKey, *settings.facebookAppSecret, self());
    // A stored login of another account must not be linked to this one.
    if (!isFacebookUser()) facebookSession_->logout();
    // Must be in place before resume or the dialog can report a login, because sessionDidLogin may
    // need it at once.
    forwardDelegate_ = std::move(delegate);
    if (!facebookSession_->resume()) kit->loginDialog(facebookSession_)->show();
}

void ZPSession::sessionDidLogin(const std::shared_ptr<FBSession>& session, uint64_t facebookUserId) {
    // For a linked account the server gets fresh keys once per run; later logins go straight to
    // the delegate. After a first link the flag is still false, so the next login sends one
    // update.
    if (isFacebookUser() && facebookSessionRefreshed_) {
        if (auto forward = forwardDelegate_.lock()) forward->sessionDidLogin(session, facebookUserId);
        return;
    }
    // The server's answer comes later and does not carry the kit's session, so both values wait
    // here for passLoginToForwardDelegate.
    pendingFacebookSession_ = session;
    pendingFacebookUserId_ = facebookUserId;
    ZPRestClient& client = ZPRestClient::sharedManager();
    const auto to = presenter();
    if (isFacebookUser()) {
        facebookSessionRefreshed_ = true;
        if (to) to->showLoadingOverlayWithText("Updating Facebook Link");
        client.account_updateIphoneFBSession(keysOf(*session), self());
    } else {
        if (to) to->showLoadingOverlayWithText("Linking to Facebook");
        client.account_linkToFacebook(facebookUserId, keysOf(*session), self());
    }
}

void ZPSession::remoteMethodDidLoad(const std::string& method, int responseCode, const Json& parsedResponse) {
    const auto to = presenter();
    if (to) to->hideLoadingOverlay();
    const bool success = responseCode == 1;
    if (method == kUpdateFacebookSessionMethod) {
        if (!success && to) to->alertWithTitle("Unable To Update", responseMessage(parsedResponse));
    } else if (method == kLinkToFacebookMethod) {
        if (success) {
            // The id is taken from the server's answer, not from the kit. If the answer has none,
            // isFacebookUser stays false.
            facebookUserId_ = member(parsedResponse, "facebook_user_id")
                                  ? RecordFields::text(parsedResponse["facebook_user_id"])
                                  : Text();
        } else if (to) {
            to->alertWithTitle("Unable To Link", responseMessage(parsedResponse));
        }
    } else {
        forgetFacebookLink();
        return;
    }
    // The login must be passed on first, since forgetFacebookLink clears the very values it sends.
    if (success) passLoginToForwardDelegate();
    forgetFacebookLink();
}

void ZPSession::remoteMethodDidFail(const std::string& method) {
    const auto to = presenter();
    if (to) to->hideLoadingOverlay();
    // Only a failed link is reported to the player; a failed update just ends.
    if (method == kLinkToFacebookMethod && to) to->alertWithTitle("Unable To Link", "Unknown Error");
    forgetFacebookLink();
}

void ZPSession::passLoginToForwardDelegate() {
    if (auto forward = forwardDelegate_.lock())
        forward->sessionDidLogin(pendingFacebookSession_, pendingFacebookUserId_);
}

void ZPSession::forgetFacebookLink() {
    pendingFacebookSession_.reset();
    pendingFacebookUserId_ = 0;
    forwardDelegate_.reset();
}

// --- Page addresses ---

Json ZPSession::userIdParams() const {
    // Built anew for each address, so it follows the current account. A null id is sent as an
    // empty text, which keeps "user_id" in the query.
    return Json{{"user_id", userId().is_null() ? Json("") : userId()}};
}

std::string ZPSession::getHelpUrlWithTypeString(const std::string& type) const {
    return ZPRestClient::getHelpUrlWithTypeString(type, userIdParams());
}

std::string ZPSession::getGameUpdatesUrl() const {
    return ZPRestClient::getGameUpdatesUrlWithParams(userIdParams());
}

std::string ZPSession::getExtraOfferUrl() const {
    return ZPRestClient::getExtraOfferUrlWithParams(userIdParams());
}

std::string ZPSession::getOfferUrl() const {
    return ZPRestClient::getOfferUrlWithParams(userIdParams());
}
