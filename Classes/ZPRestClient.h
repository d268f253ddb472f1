/*
 * Gives the rest of the game typed calls to its server. A call answers in one of two ways: through
 * a pair of finished and failed actions, or through a delegate that is told the method's name.
 * RestClient puts its questions about address, key, secret, version and operation type to the
 * protected overrides. One object, reached by sharedManager, serves the whole run, and ZPSession
 * hands that same object out as its RestClient; the static page builders need no object at all.
 */
#pragma once
// The game's client of the game server: one wrapper per remote method of the game, and the addresses
// of the server's web pages. The server's address, the API key and the application secret are
// settings of the installation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RecordFields.h"
#include "RestClient.h"

// The name alone is enough to declare posse_sendInvites, which takes its contacts by reference. A
// file that builds or walks such a vector needs the full type.
class Contact;

// The session of the Facebook kit, as far as the game server needs it: either part may be missing.
struct FacebookSessionKeys {
    // ZPSession fills this struct by position, key first and secret second. Both fields have the
    // same type, so changing their order would still compile and swap the two values.
    Text sessionKey;
    Text sessionSecret;
};

class ZPRestClient : public RestClient {
public:
    using Finished = FinishedAction;
    using Failed = FailedAction;
    using Delegate = std::shared_ptr<RestResponseDelegate>;

    // The one client of the run, made on first use and never released.
    static ZPRestClient& sharedManager();

    // Page addresses. The instance builders sign their query (and so count as calls); the class builders
    // only carry the API key.
    std::string getPosseHelpUrl();
    std::string getTwitterFriendUrl();
    std::string getTwitterLinkUrl();
    std::string getSettingsUrl();
    // The class builders are static, so ZPSession can ask for a page address without making the
    // client. It passes the player's id in params as "user_id".
    static std::string getURLWithApiKeyAndParams(const Json& params, const std::string& baseURL);
    static std::string getHelpUrlWithTypeString(const std::string& type, const Json& params);
    static std::string getGameUpdatesUrlWithParams(const Json& params);
    static std::string getExtraOfferUrlWithParams(const Json& params);
    static std::string getOfferUrlWithParams(const Json& params);

    // The remote methods. A text given as none ends the parameters there: it and those after it in the
    // method's row are not sent.
    void topAnimals_getTopListFor(const Text& field, int start, int limit, const Finished& finished,
                                  const Failed& failed);
    void newsfeed_getNewsfeedItems(int start, int limit, const Finished& finished, const Failed& failed);
    void comment_getBulletins(const Text& userId, int start, int limit, const Finished& finished,
                              const Failed& failed);
    void comment_sendBulletin(const Text& text, const Finished& finished, const Failed& failed);
    void comment_removeComment(const Text& commentId, const Finished& finished, const Failed& failed);
    void comment_sendComment(const Text& userId, const Text& comment, const Finished& finished,
                             const Failed& failed);
    void comment_getComments(const Text& userId, int start, int limit, const Finished& finished,
                             const Failed& failed);
    // In the delegate form the answer arrives at remoteMethodDidLoad or remoteMethodDidFail
    // together with the method's name. One object can therefore wait for several calls and tell
    // them apart, as ZPSession does with its two Facebook calls.
    void posse_getFacebookBroadcastAction(const Delegate& delegate);
    void posse_getInviteOptionHTML(const Delegate& delegate);
    void posse_getFacebookFriends(const Finished& finished, const Failed& failed);
    void posse_getPosseAnimals(int start, int limit, const Finished& finished, const Failed& failed);
    void posse_redeemCode(const Text& redeemCode, const Finished& finished, const Failed& failed);
    void posse_deleteLink(const Text& targetId, const Finished& finished, const Failed& failed);
    void posse_rejectInvite(const Text& inviterUid, const Finished& finished, const Failed& failed);
    void posse_acceptInvite(const Text& inviterUid, const Finished& finished, const Failed& failed);
    void posse_getInviteCount(const Finished& finished, const Failed& failed);
    void posse_getInvites(int start, int limit, const Finished& finished, const Failed& failed);
    // An invite by user id and one by friend code both take a single Text, so overloads could not
    // be told apart. The method's name carries the difference, and the compiler does not notice
    // the wrong kind of value.
    void posse_inviteUserWithUserId(const Text& userId, const Finished& finished, const Failed& failed);
    void posse_inviteUserWithFriendCode(const Text& friendCode, const Finished& finished,
                                        const Failed& failed);
    void posse_sendInvites(const std::vector<Contact>& contacts, const Text& name, const Finished& finished,
                           const Failed& failed);
    void achievement_getEarnedAcievements(const Text& animalId, int start, int limit,
                                          const Finished& finished, const Failed& failed);
    void achievement_getAvailableAcievements(int start, int limit, const Finished& finished,
                                             const Failed& failed);
    // Four texts stand in a row here, and the compiler cannot catch two that are swapped: keep to
    // email, link, name, currency.
    void reward_sendOfferLinkWithEmail(const Text& email, const Text& link, const Text& name,
                                       const Text& currency, const Finished& finished, const Failed& failed);
    void reward_redeemOffer(const Text& offerId, const Finished& finished, const Failed& failed);
    void reward_getOffersForToday(const Finished& finished, const Failed& failed);
    // isBot is a Text and not a bool, so it too can be none and then ends the parameters like the
    // others.
    void battle_startBattle(const Text& animalId, const Text& isBot, const Text& fromView,
                            const Finished& finished, const Failed& failed);
    void battle_attack(const Text& battleId, const Finished& finished, const Failed& failed);
    void battle_run(const Text& battleId, const Finished& finished, const Failed& failed);
    void battle_useItem(const Text& battleId, const Text& itemId, const Finished& finished,
                        const Failed& failed);
    void battle_getAvailableChallengers(const Finished& finished, const Failed& failed);
    void job_getJobs(const Finished& finished, const Failed& failed);
    void job_doJob(const Text& jobId, const Finished& finished, const Failed& failed);
    void item_getItemsForAnimalWithCategory(const Text& category, int start, int limit,
                                            const Finished& finished, const Failed& failed);
    void item_getItemsInShopWithCategory(const Text& category, int start, int limit, const Finished& finished,
                                         const Failed& failed);
    void item_getItemsInShop(const Finished& finished, const Failed& failed);
    void item_getItemsForAnimal(const Finished& finished, const Failed& failed);
    void item_useItem(const Text& itemId, const Finished& finished, const Failed& failed);
    // Slots count from 0 here.
    void item_equipItem(const Text& itemId, int slot, const Finished& finished, const Failed& failed);
    void item_unequipItem(const Text& itemId, int slot, const Finished& finished, const Failed& failed);
    void item_sellItem(const Text& itemId, int amount, const Finished& finished, const Failed& failed);
    void item_buyItem(const Text& itemId, int amount, const Finished& finished, const Failed& failed);
    // The amount is unsigned and 64 bits wide, so sums above 2,147,483,647 fit. A negative int
    // would turn into a huge sum, -1 into 18,446,744,073,709,551,615, so callers must settle the
    // sign before they call.
    void animal_depositFunds(uint64_t amount, const Delegate& delegate);
    void animal_withdrawFunds(uint64_t amount, const Delegate& delegate);
    void animal_useHosptial(const Finished& finished, const Failed& failed);
    void animal_autoRevive(const Finished& finished, const Failed& failed);
    void animal_getExternalActions(const Finished& finished, const Failed& failed);
    void animal_forage(const Finished& finished, const Failed& failed);
    void animal_petAnimal(const Finished& finished, const Failed& failed);
    void animal_updateMoney(const Finished& finished, const Failed& failed);
    void animal_updateHp(const Finished& finished, const Failed& failed);
    void animal_updateEnergy(const Finished& finished, const Failed& failed);
    void animal_loadAnimal(const Text& animalId, const Finished& finished, const Failed& failed);
    void animal_getPrimaryAnimal(const Text& userId, const Finished& finished, const Failed& failed);
    void account_sendFeedback(const Text& feedback, const Text& email, const Finished& finished,
                              const Failed& failed);
    void account_getOfferHtml(const Finished& finished, const Failed& failed);
    void account_deactivateAnimal(const Text& animalId, const Finished& finished, const Failed& failed);
    void account_switchToAnimal(const Text& animalId, const Finished& finished, const Failed& failed);
    void account_getUserAnimals(int start, int limit, const Finished& finished, const Failed& failed);
    void account_createNewAnimal(const Text& animalTypeId, const Text& name, const Text& email,
                                 const Text& phoneNumber, const Finished& finished, const Failed& failed);
    void account_getAvailablePlayerTypes(int start, int limit, const Finished& finished,
                                         const Failed& failed);
    // ZPSession passes itself as the delegate and recognises the answer by the text
    // "account.updateIphoneFBSession". If the remote name changes, its constant there has to
    // change too.
    void account_updateIphoneFBSession(const FacebookSessionKeys& session, const Delegate& delegate);
    // The number of arguments picks the overload: three with a delegate, five with separate keys
    // and two actions. ZPSession uses this one for an account that has no Facebook id yet.
    void account_linkToFacebook(uint64_t fbUid, const FacebookSessionKeys& session, const Delegate& delegate);
    void account_linkToFacebook(uint64_t fbUid, const Text& fbSessionKey, const Text& fbSessionSecret,
                                const Finished& finished, const Failed& failed);
    void auth_getSessionWithDeviceId(bool shouldCreateUser, const Finished& finished, const Failed& failed);
    // This form offers no choice about creating a user; a caller that needs to decide takes the
    // form with shouldCreateUser.
    void auth_getSessionWithDeviceId(const Delegate& delegate);
    void auth_getSessionWithFBUID(uint64_t fbUid, const Text& fbSessionKey, const Text& fbSessionSecret,
                                  const Finished& finished, const Failed& failed);

    // The methods screens call by name, through the generic call forms.
    static constexpr const char* kAccountGetSettingsMethod = "account.getSettings";
    static constexpr const char* kAccountRedeemTreasureCodeMethod = "account.redeemTreasureCode";
    static constexpr const char* kPosseGetEmailContactsHeaderMethod = "posse.getEmailContactsHeader";
    static constexpr const char* kPosseGetFacebookContactsHeaderMethod = "posse.getFacebookContactsHeader";
    static constexpr const char* kAnimalLoadAnimalMethod = "animal.loadAnimal";

protected:
    // These overrides are reached by virtual call, so code that holds only the RestClient pointer
    // from ZPSession::getRestClient still gets the game's own values.
    std::string getApiUrl() const override;
    std::string getAppSecret() const override;
    std::string getApiKey() const override;
    std::string getApiVersion() const override;
    RestOperationClass getRestOperationClass() const override;

private:
    // Private, so that outside code cannot make a second client beside the one from sharedManager.
    ZPRestClient();
    // Static, so the class page builders can call it as well; they have no object on which to ask
    // getApiUrl.
    static std::string serverAddress();
};
