#pragma once
// The game's session: everything the client knows about the signed-in account for the whole run. The
// player's pet (observed under "protagonistAnimal"), the account's flags and links from the sign-in
// answer, the shop and the session-wide lists, the sound and vibration switches, and the credentials of
// the social gaming network. Here the Facebook link is made or refreshed, and the player's id is added
// to the addresses of the server's own pages.
//
// Only the two switches outlive the run: no key, secret or id is ever written, so every start signs in
// again.
#include <memory>
#include <optional>
#include <string>

#include "RecordFields.h"
#include "RestResponseDelegate.h"
#include "Session.h"
#include "SoundManager.h"
#include "platform/foundation/KeyValueObserving.h"
#include "platform/kits/FacebookKit.h"
#include "platform/kits/SocialNetworkPlatform.h"

class AchievementRemoteCollection;
class FacebookUserRemoteCollection;
class InviteRemoteCollection;
class ProtagonistAnimal;
class ShopEquipmentSet;
class ZPRestClient;
class ZPSessionPresenter;

class ZPSession : public Session,
                  public KeyValueObservable,
                  public RestResponseDelegate,
                  public FBSessionDelegate,
                  public SocialNetworkPlatformDelegate,
                  public SoundSwitches {
public:
    static constexpr const char* kProtagonistAnimalKey = "protagonistAnimal";

    // The one session of the run, made on first use; it hands itself to the sound manager as the switches.
    static ZPSession& sharedManager();
    static std::shared_ptr<ZPSession> sharedInstance();
    // Tests: the next `sharedManager` reads the file again.
    static void resetForTests();
    // Not held.
    static void setPresenter(std::weak_ptr<ZPSessionPresenter> presenter);

    std::shared_ptr<RestClient> getRestClient() override;
    void initializeSessionFromPropertyList() override;
    bool saveSessionPropertyList() override;
    bool login(const std::optional<std::string>& username, const std::optional<std::string>& password,
               const Json& extraProperties) override;
    void init() override;

    // Resets what depends on the pet, retires the old pet and holds the new one.
    void setProtagonistAnimal(std::shared_ptr<ProtagonistAnimal> pet);
    const std::shared_ptr<ProtagonistAnimal>& protagonistAnimal() const { return protagonistAnimal_; }
    void registerObserverForProtagonistAnimal(const std::shared_ptr<KeyValueObserver>& observer);

    bool isFacebookUser() const;
    bool isTwitterUser() const;

    // Links or refreshes the Facebook account; `delegate` (not held, may be none) hears of the login once
    // the game server has it.
    void resumeFacebookSession(std::weak_ptr<FBSessionDelegate> delegate);
    void sessionDidLogin(const std::shared_ptr<FBSession>& session, uint64_t facebookUserId) override;
    void remoteMethodDidLoad(const std::string& method, int responseCode,
                             const Json& parsedResponse) override;
    void remoteMethodDidFail(const std::string& method) override;

    // Every sign-in answer brings these; the network is joined once per run, with both present.
    void launchPlusPlusWithOAuthKey(const Text& key, const Text& secret);
    std::optional<std::string> platformOAuthClientKey() const override { return plusPlusKey_; }
    std::optional<std::string> platformOAuthClientSecret() const override { return plusPlusSecret_; }

    std::string getHelpUrlWithTypeString(const std::string& type) const;
    std::string getGameUpdatesUrl() const;
    std::string getExtraOfferUrl() const;
    std::string getOfferUrl() const;

    const std::shared_ptr<ShopEquipmentSet>& shopItems() const { return shopItems_; }
    const std::shared_ptr<AchievementRemoteCollection>& availableAchievements() const {
        return availableAchievements_;
    }
    const std::shared_ptr<InviteRemoteCollection>& pendingInvites() const { return pendingInvites_; }
    const std::shared_ptr<FacebookUserRemoteCollection>& facebookFriends() const { return facebookFriends_; }

    bool canPlaySounds() const override { return canPlaySounds_; }
    bool canPlayVibration() const override { return canPlayVibration_; }
    void setCanPlaySounds(bool value) { canPlaySounds_ = value; }
    void setCanPlayVibration(bool value) { canPlayVibration_ = value; }

    const Text& facebookUserId() const { return facebookUserId_; }
    const Text& twitterUserId() const { return twitterUserId_; }
    void setTwitterUserId(Text value) { twitterUserId_ = std::move(value); }
    const Text& email() const { return email_; }
    void setEmail(Text value) { email_ = std::move(value); }
    bool isEmailVerified() const { return isEmailVerified_; }
    const Json& topListKeys() const;
    const Json& topListValues() const;
    bool hideEmailInvite() const { return hideEmailInvite_; }
    bool hideFacebookInvite() const { return hideFacebookInvite_; }
    bool hideTwitterInvite() const { return hideTwitterInvite_; }
    const Text& offerId() const { return offerId_; }

    ZPSession();
    ~ZPSession() override;

private:
    std::shared_ptr<ZPSession> self();
    Json userIdParams() const;
    void readAccount(const Json& session);
    void forgetFacebookLink();
    void passLoginToForwardDelegate();

    std::shared_ptr<ProtagonistAnimal> protagonistAnimal_;
    std::shared_ptr<ShopEquipmentSet> shopItems_;
    std::shared_ptr<AchievementRemoteCollection> availableAchievements_;
    std::shared_ptr<InviteRemoteCollection> pendingInvites_;
    std::shared_ptr<FacebookUserRemoteCollection> facebookFriends_;
    Text facebookUserId_;
    Text twitterUserId_;
    Text email_;
    bool isEmailVerified_ = false;
    bool canPlaySounds_ = false;
    bool canPlayVibration_ = false;
    std::unique_ptr<Json> topListKeys_;
    std::unique_ptr<Json> topListValues_;
    bool hideEmailInvite_ = false;
    bool hideFacebookInvite_ = false;
    bool hideTwitterInvite_ = false;
    Text offerId_;
    std::optional<std::string> plusPlusKey_;
    std::optional<std::string> plusPlusSecret_;
    bool plusPlusLaunched_ = false;
    bool facebookSessionRefreshed_ = false;
    std::shared_ptr<FBSession> facebookSession_;
    std::shared_ptr<FBSession> pendingFacebookSession_;
    uint64_t pendingFacebookUserId_ = 0;
    std::weak_ptr<FBSessionDelegate> forwardDelegate_;
};
