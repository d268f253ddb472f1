/*
 * Turns the game's typed calls into named remote calls on its server, and builds the addresses of
 * the server's web pages. A wrapper typically takes its entry from the table of remote methods,
 * lets parametersOf pair its arguments with the entry's keys, and hands both to callRemoteMethod
 * with either a finished/failed pair or a delegate. The table fixes the order of the values, and
 * that order often differs from the wrapper's own argument order. The server's address, the key
 * and the secret come from Settings::current() whenever they are needed, so the settings must be
 * installed before the first call.
 */
#include "ZPRestClient.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "Contact.h"
#include "Utility.h"
#include "ZPRestOperation.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"

namespace {

// One remote method: its name and its parameter keys in the order the wrapper collects them.
struct RemoteMethod {
    // Goes to callRemoteMethod as it stands. The wrapper's own C++ name never reaches the server,
    // so renaming a wrapper is harmless while changing this text calls another method.
    const char* name;
    // Room for the longest list, four keys. Shorter lists are filled up with null pointers, and
    // parametersOf takes the first null as the end, so a method with five keys needs a larger
    // array.
    std::array<const char*, 4> keys;
};

// clang-format off
constexpr RemoteMethod kTopAnimalsGetTopListFor{"topAnimals.getTopListFor", {"field", "start", "limit"}};
constexpr RemoteMethod kNewsfeedGetNewsFeedItems{"newsfeed.getNewsFeedItems", {"start", "limit"}};
// The optional user_id stands last on purpose of the pairing: parametersOf stops at the first
// none, so a key that may go without a value can only be left out alone when nothing follows it.
constexpr RemoteMethod kCommentGetBulletins{"comment.getBulletins", {"start", "limit", "user_id"}};
constexpr RemoteMethod kCommentSendBulletin{"comment.sendBulletin", {"text"}};
constexpr RemoteMethod kCommentRemoveComment{"comment.removeComment", {"comment_id"}};
constexpr RemoteMethod kCommentSendComment{"comment.sendComment", {"text", "user_id"}};
constexpr RemoteMethod kCommentGetReceivedComments{"comment.getReceivedComments", {"start", "limit", "user_id"}};
// Empty braces leave all four keys null. The wrappers of such methods pass an empty object
// directly instead of going through parametersOf.
constexpr RemoteMethod kPosseGetFacebookBroadcastAction{"posse.getFacebookBroadcastAction", {}};
constexpr RemoteMethod kPosseGetInviteOptionHTML{"posse.getInviteOptionHTML", {}};
constexpr RemoteMethod kPosseGetFacebookFriends{"posse.getFacebookFriends", {}};
constexpr RemoteMethod kPosseGetPosseAnimals{"posse.getPosseAnimals", {"start", "limit"}};
constexpr RemoteMethod kPosseRedeemCode{"posse.redeemCode", {"redeem_code"}};
constexpr RemoteMethod kPosseDeleteLink{"posse.deleteLink", {"target_id"}};
constexpr RemoteMethod kPosseRejectInvite{"posse.rejectInvite", {"inviter_uid"}};
constexpr RemoteMethod kPosseAcceptInvite{"posse.acceptInvite", {"inviter_uid"}};
constexpr RemoteMethod kPosseGetInviteCount{"posse.getInviteCount", {}};
constexpr RemoteMethod kPosseGetInvites{"posse.getInvites", {"start", "limit"}};
constexpr RemoteMethod kPosseInviteUserWithUserId{"posse.inviteUserWithUserId", {"user_id"}};
constexpr RemoteMethod kPosseInviteUserWithFriendCode{"posse.inviteUserWithFriendCode", {"friend_code"}};
constexpr RemoteMethod kPosseSendInvites{"posse.sendInvites", {"invites", "name"}};
constexpr RemoteMethod kAchievementGetEarnedAchievements{"achievement.getEarnedAchievements", {"start", "limit", "animal_id"}};
constexpr RemoteMethod kAchievementGetAvailableAchievements{"achievement.getAvailableAchievements", {"start", "limit"}};
constexpr RemoteMethod kRewardSendOfferLinkWithEmail{"reward.sendOfferLinkWithEmail", {"email", "link", "name", "currency"}};
constexpr RemoteMethod kRewardRedeemOffer{"reward.redeemOffer", {"offer_id"}};
constexpr RemoteMethod kRewardGetOffersForToday{"reward.getOffersForToday", {}};
// The order here is from_view and then is_bot, the reverse of battle_startBattle's arguments; the
// wrapper swaps them to match. Reordering these keys without the wrapper would send each value
// under the other's name, and the compiler would not notice, as both are Text.
constexpr RemoteMethod kBattleStartBattle{"battle.startBattle", {"animal_id", "from_view", "is_bot"}};
constexpr RemoteMethod kBattleAttack{"battle.attack", {"battle_id"}};
constexpr RemoteMethod kBattleRun{"battle.run", {"battle_id"}};
constexpr RemoteMethod kBattleUseItem{"battle.useItem", {"battle_id", "item_id"}};
constexpr RemoteMethod kBattleGetAvailableChallengers{"battle.getAvailableChallengers", {}};
constexpr RemoteMethod kJobGetJobs{"job.getJobs", {}};
constexpr RemoteMethod kJobDoJob{"job.doJob", {"job_id"}};
constexpr RemoteMethod kItemGetItemsForAnimalWithCategory{"item.getItemsForAnimalWithCategory", {"start", "limit", "category"}};
constexpr RemoteMethod kItemGetItemsInShopWithCategory{"item.getItemsInShopWithCategory", {"start", "limit", "category"}};
constexpr RemoteMethod kItemGetItemsInShop{"item.getItemsInShop", {}};
constexpr RemoteMethod kItemGetItemsForAnimal{"item.getItemsForAnimal", {}};
constexpr RemoteMethod kItemUseItem{"item.useItem", {"item_id"}};
constexpr RemoteMethod kItemEquipItem{"item.equipItem", {"item_id", "slot"}};
constexpr RemoteMethod kItemUnequipItem{"item.unequipItem", {"item_id", "slot"}};
constexpr RemoteMethod kItemSellItem{"item.sellItem", {"item_id", "amount"}};
constexpr RemoteMethod kItemBuyItem{"item.buyItem", {"item_id", "amount"}};
constexpr RemoteMethod kAnimalDepositFunds{"animal.depositFunds", {"amount"}};
constexpr RemoteMethod kAnimalWithdrawFunds{"animal.withdrawFunds", {"amount"}};
constexpr RemoteMethod kAnimalUseHospital{"animal.useHospital", {}};
constexpr RemoteMethod kAnimalAutoRevive{"animal.autoRevive", {}};
constexpr RemoteMethod kAnimalGetExternalActions{"animal.getExternalActions", {}};
constexpr RemoteMethod kAnimalForage{"animal.forage", {}};
constexpr RemoteMethod kAnimalPetAnimal{"animal.petAnimal", {}};
constexpr RemoteMethod kAnimalUpdateMoney{"animal.updateMoney", {}};
constexpr RemoteMethod kAnimalUpdateHp{"animal.updateHp", {}};
constexpr RemoteMethod kAnimalUpdateEnergy{"animal.updateEnergy", {}};
constexpr RemoteMethod kAnimalLoadAnimal{"animal.loadAnimal", {"animal_id"}};
constexpr RemoteMethod kAnimalGetPrimaryAnimal{"animal.getPrimaryAnimal", {"user_id"}};
constexpr RemoteMethod kAccountSendFeedback{"account.sendFeedback", {"feedback", "email"}};
constexpr RemoteMethod kAccountGetOfferHtml{"account.getOfferHtml", {}};
constexpr RemoteMethod kAccountDeactivateAnimal{"account.deactivateAnimal", {"animal_id"}};
constexpr RemoteMethod kAccountSwitchToAnimal{"account.switchToAnimal", {"animal_id"}};
constexpr RemoteMethod kAccountGetUserAnimals{"account.getUserAnimals", {"start", "limit"}};
constexpr RemoteMethod kAccountCreateNewAnimal{"account.createNewAnimal", {"name", "email", "phone_number", "animal_type_id"}};
constexpr RemoteMethod kAccountGetAvailablePlayerTypes{"account.getAvailablePlayerTypes", {"start", "limit"}};
// withFacebookSession spells these two keys out again and is what fills them for this call, so a
// renamed key has to change in both places.
constexpr RemoteMethod kAccountUpdateIphoneFBSession{"account.updateIphoneFBSession", {"fb_session_key", "fb_session_secret"}};
// Two overloads share this entry. One fills all four keys by position; the other fills only the
// first two that way and adds the session's parts by name, so fb_uid and udid must stay in front.
constexpr RemoteMethod kAccountLinkToFacebook{"account.linkToFacebook", {"fb_uid", "udid", "fb_session_key", "fb_session_secret"}};
constexpr RemoteMethod kAuthGetSessionWithDeviceId{"auth.getSessionWithDeviceId", {"udid", "should_create_user"}};
constexpr RemoteMethod kAuthGetSessionWithFBUID{"auth.getSessionWithFBUID", {"udid", "fb_uid", "fb_session_key", "fb_session_secret"}};
// clang-format on

// The parameters of a call: the values in the order of the method's keys, up to the first none.
Json parametersOf(const RemoteMethod& method, std::initializer_list<Text> values) {
    // Starting from an object rather than a null value means that a call whose first value is none
    // still carries an empty set of parameters.
    Json params = Json::object();
    // Walks beside the keys, one step per key written, so the value at position n always belongs
    // to the key at position n.
    auto value = values.begin();
    for (const char* key : method.keys) {
        // The end of the values must be tested before *value is read, since a call may give fewer
        // values than there are keys. A none ends the loop instead of being skipped: for
        // comment_getBulletins the values "0", "20", none give start and limit only, while for
        // account_sendFeedback none, "x" gives no parameter at all, the email included. A caller
        // that wants later values sent must pass an empty text, not none.
        if (key == nullptr || value == values.end() || !*value) break;
        // The first star reads the iterator, the second the text inside the optional; the check
        // above has made sure that there is one.
        params[key] = **value;
        ++value;
    }
    return params;
}

// Numbers travel as text, so start 20 is sent as "20". The result is never none, so a number
// cannot end the list in parametersOf.
Text decimal(int value) {
    return std::to_string(value);
}
// A separate overload keeps 64-bit amounts and Facebook ids from being narrowed to int. Arguments
// must be exactly one of the two types or promote to int: a long would fit both equally well and
// not compile.
Text decimal(uint64_t value) {
    return formatUnsigned(value);
}
// Keeps a missing value from ending the list in parametersOf: an empty text counts as a value
// there, so its key is sent, empty, and the keys after it are still reached.
Text emptyIfNone(const Text& value) {
    return value.value_or("");
}

// The Facebook session's parts are each left out when the session lacks them.
Json withFacebookSession(Json params, const FacebookSessionKeys& session) {
    // Each part is tested by itself, which parametersOf cannot do. With a secret but no key, only
    // fb_session_secret is added, where pairing by position would have stopped at the missing key
    // and dropped the secret too. The parameters come in by value, so the caller's object stays as
    // it was.
    if (session.sessionKey) params["fb_session_key"] = *session.sessionKey;
    if (session.sessionSecret) params["fb_session_secret"] = *session.sessionSecret;
    return params;
}

// A contact on the wire: "first,last,email,phone", the phone number without its blanks.
std::string invitationOf(const Contact& contact) {
    // Works on a copy because the contact is const and its number must stay as the player's
    // address book has it.
    std::string phone = contact.phoneNumber;
    // Removes the space character alone, wherever it stands: "555 01 23" becomes "5550123", while
    // dashes and brackets stay.
    std::erase(phone, ' ');
    // The three commas are written even when fields are empty, so a field keeps its position.
    // First name "Ann" with only the phone "555 01" gives "Ann,,,55501". posse_sendInvites relies
    // on the result never being empty.
    return contact.firstName + "," + contact.lastName + "," + contact.email + "," + phone;
}

// The address of one of the server's pages: the server's own address, the page's path and its query.
std::string pageAddress(const std::string& server, const char* path, const std::string& query) {
    // Only the question mark is supplied here, so the path must bring its leading slash and the
    // query must come without a question mark.
    return server + path + "?" + query;
}

}  // namespace

ZPRestClient::ZPRestClient() = default;

// Creates the client on the first call and returns the same one afterwards. The language runs a
// local static's initialiser once even if several threads arrive together.
ZPRestClient& ZPRestClient::sharedManager() {
    static ZPRestClient* client = [] {
        auto* made = new ZPRestClient();
        // Runs before the pointer is handed out, so no caller sees a client that has not been
        // reset. Nothing reached from resetClient may call sharedManager, because entering the
        // initialiser again while it is running is undefined.
        made->resetClient();
        return made;
    }();
    // The client is held by a plain pointer and never deleted, so it stays usable while other
    // static objects are being destroyed at exit.
    return *client;
}

// Read anew at each call, not kept, so replaced settings take effect with the next address built.
// The paths added to it begin with a slash, so the setting should end without one.
std::string ZPRestClient::serverAddress() {
    return Settings::current().serverUrl;
}
std::string ZPRestClient::getApiUrl() const {
    return serverAddress() + "/api";
}
std::string ZPRestClient::getAppSecret() const {
    return Settings::current().appSecret;
}
std::string ZPRestClient::getApiKey() const {
    return Settings::current().apiKey;
}
// Fixed in the code, unlike the address, key and secret, which belong to the installation.
std::string ZPRestClient::getApiVersion() const {
    return "1.5";
}

// Hands out a maker instead of an operation: each time the result is called it creates a fresh
// ZPRestOperation, so two requests made through it share no operation object.
RestClient::RestOperationClass ZPRestClient::getRestOperationClass() const {
    return [] { return std::make_shared<ZPRestOperation>(); };
}

// The name given to generateRequestString is the last part of the page's path, here "posseHelp".
// The other addresses built through pageAddress follow the same pattern, so path and name should
// be changed together.
std::string ZPRestClient::getPosseHelpUrl() {
    return pageAddress(serverAddress(), "/iphone/posseHelp",
                       generateRequestString("posseHelp", Json::object()));
}

std::string ZPRestClient::getTwitterFriendUrl() {
    return pageAddress(serverAddress(), "/twitter/iphoneInvite",
                       generateRequestString("iphoneInvite", Json::object()));
}

// The one page address built through pageAddress that carries a parameter of its own, the device's
// id under "udid"; the others pass an empty object.
std::string ZPRestClient::getTwitterLinkUrl() {
    const Json params{{"udid", Utility::getUDID()}};
    return pageAddress(serverAddress(), "/twitter/iphoneLink", generateRequestString("iphoneLink", params));
}

std::string ZPRestClient::getSettingsUrl() {
    return pageAddress(serverAddress(), "/iphone/settings",
                       generateRequestString("settings", Json::object()));
}

// Builds the query by hand, with the API key first, and does not go through generateRequestString
// as the pages above do. Because the question mark is added here, baseURL must not already have a
// query.
std::string ZPRestClient::getURLWithApiKeyAndParams(const Json& params, const std::string& baseURL) {
    std::string address = baseURL + "?api_key=" + Settings::current().apiKey;
    // Anything but an object, a null for instance, adds nothing, and the address ends after the
    // API key. Since the key is always there, each further parameter can start with "&".
    if (params.is_object()) {
        for (const auto& [name, value] : params.items()) address += "&" + name + "=" + textForm(value);
    }
    return address;
}

// A known type becomes a further part of the path, and any other falls back to the general help
// page: "item" gives "/iphoneHelp/item", "shop" gives plain "/iphoneHelp". The unknown type is not
// passed on in any form, though the parameters are.
std::string ZPRestClient::getHelpUrlWithTypeString(const std::string& type, const Json& params) {
    static const std::array<const char*, 3> kHelpPages{"item", "howToPlay", "quickShopHelp"};
    std::string path = "/iphoneHelp";
    // Each entry is compared with a std::string, so the characters are compared and not the
    // pointers. Upper and lower case count: "howtoplay" is not found.
    if (std::find(kHelpPages.begin(), kHelpPages.end(), type) != kHelpPages.end()) path += "/" + type;
    return getURLWithApiKeyAndParams(params, serverAddress() + path);
}

std::string ZPRestClient::getGameUpdatesUrlWithParams(const Json& params) {
    return getURLWithApiKeyAndParams(params, serverAddress() + "/iphone/gameUpdates");
}

std::string ZPRestClient::getExtraOfferUrlWithParams(const Json& params) {
    return getURLWithApiKeyAndParams(params, serverAddress() + "/rewards/extraIphoneRewards");
}

std::string ZPRestClient::getOfferUrlWithParams(const Json& params) {
    return getURLWithApiKeyAndParams(params, serverAddress() + "/rewards/iphoneRewards");
}

// Returns nothing; the outcome comes through one of the two callbacks, as in the other wrappers
// that take this pair. As field is the first key, a none there means that start and limit are not
// sent either.
void ZPRestClient::topAnimals_getTopListFor(const Text& field, int start, int limit, const Finished& finished,
                                            const Failed& failed) {
    callRemoteMethod(kTopAnimalsGetTopListFor.name,
                     parametersOf(kTopAnimalsGetTopListFor, {field, decimal(start), decimal(limit)}),
                     finished, failed);
}

void ZPRestClient::newsfeed_getNewsfeedItems(int start, int limit, const Finished& finished,
                                             const Failed& failed) {
    callRemoteMethod(kNewsfeedGetNewsFeedItems.name,
                     parametersOf(kNewsfeedGetNewsFeedItems, {decimal(start), decimal(limit)}), finished,
                     failed);
}

// userId comes first in the signature but last in the table, so a call with none for it still
// sends start and limit and just leaves out user_id.
void ZPRestClient::comment_getBulletins(const Text& userId, int start, int limit, const Finished& finished,
                                        const Failed& failed) {
    callRemoteMethod(kCommentGetBulletins.name,
                     parametersOf(kCommentGetBulletins, {decimal(start), decimal(limit), userId}), finished,
                     failed);
}

void ZPRestClient::comment_sendBulletin(const Text& text, const Finished& finished, const Failed& failed) {
    callRemoteMethod(kCommentSendBulletin.name, parametersOf(kCommentSendBulletin, {text}), finished, failed);
}

void ZPRestClient::comment_removeComment(const Text& commentId, const Finished& finished,
                                         const Failed& failed) {
    callRemoteMethod(kCommentRemoveComment.name, parametersOf(kCommentRemoveComment, {commentId}), finished,
                     failed);
}

// The text is the first key and the user the second, the reverse of the arguments. Without a user
// the text is sent alone; without a text neither is sent.
void ZPRestClient::comment_sendComment(const Text& userId, const Text& comment, const Finished& finished,
                                       const Failed& failed) {
    callRemoteMethod(kCommentSendComment.name, parametersOf(kCommentSendComment, {comment, userId}), finished,
                     failed);
}

// The remote name differs from the wrapper's: this asks for comment.getReceivedComments. A none
// for userId leaves out user_id and keeps the paging.
void ZPRestClient::comment_getComments(const Text& userId, int start, int limit, const Finished& finished,
                                       const Failed& failed) {
    callRemoteMethod(kCommentGetReceivedComments.name,
                     parametersOf(kCommentGetReceivedComments, {decimal(start), decimal(limit), userId}),
                     finished, failed);
}

// Reports to a delegate instead of a pair of callbacks, through the other overload of
// callRemoteMethod. The empty object stands for "no parameters".
void ZPRestClient::posse_getFacebookBroadcastAction(const Delegate& delegate) {
    callRemoteMethod(kPosseGetFacebookBroadcastAction.name, Json::object(), delegate);
}

void ZPRestClient::posse_getInviteOptionHTML(const Delegate& delegate) {
    callRemoteMethod(kPosseGetInviteOptionHTML.name, Json::object(), delegate);
}

void ZPRestClient::posse_getFacebookFriends(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kPosseGetFacebookFriends.name, Json::object(), finished, failed);
}

void ZPRestClient::posse_getPosseAnimals(int start, int limit, const Finished& finished,
                                         const Failed& failed) {
    callRemoteMethod(kPosseGetPosseAnimals.name,
                     parametersOf(kPosseGetPosseAnimals, {decimal(start), decimal(limit)}), finished, failed);
}

void ZPRestClient::posse_redeemCode(const Text& redeemCode, const Finished& finished, const Failed& failed) {
    callRemoteMethod(kPosseRedeemCode.name, parametersOf(kPosseRedeemCode, {redeemCode}), finished, failed);
}

void ZPRestClient::posse_deleteLink(const Text& targetId, const Finished& finished, const Failed& failed) {
    callRemoteMethod(kPosseDeleteLink.name, parametersOf(kPosseDeleteLink, {targetId}), finished, failed);
}

void ZPRestClient::posse_rejectInvite(const Text& inviterUid, const Finished& finished,
                                      const Failed& failed) {
    callRemoteMethod(kPosseRejectInvite.name, parametersOf(kPosseRejectInvite, {inviterUid}), finished,
                     failed);
}

void ZPRestClient::posse_acceptInvite(const Text& inviterUid, const Finished& finished,
                                      const Failed& failed) {
    callRemoteMethod(kPosseAcceptInvite.name, parametersOf(kPosseAcceptInvite, {inviterUid}), finished,
                     failed);
}

void ZPRestClient::posse_getInviteCount(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kPosseGetInviteCount.name, Json::object(), finished, failed);
}

void ZPRestClient::posse_getInvites(int start, int limit, const Finished& finished, const Failed& failed) {
    callRemoteMethod(kPosseGetInvites.name, parametersOf(kPosseGetInvites, {decimal(start), decimal(limit)}),
                     finished, failed);
}

void ZPRestClient::posse_inviteUserWithUserId(const Text& userId, const Finished& finished,
                                              const Failed& failed) {
    callRemoteMethod(kPosseInviteUserWithUserId.name, parametersOf(kPosseInviteUserWithUserId, {userId}),
                     finished, failed);
}

void ZPRestClient::posse_inviteUserWithFriendCode(const Text& friendCode, const Finished& finished,
                                                  const Failed& failed) {
    callRemoteMethod(kPosseInviteUserWithFriendCode.name,
                     parametersOf(kPosseInviteUserWithFriendCode, {friendCode}), finished, failed);
}

// Packs all contacts into one text, separated by semicolons, as two contacts might give
// "Ann,,,55501;Bob,,,55502". With no contacts the text is empty, but it still counts as a value,
// so both invites and name are sent.
void ZPRestClient::posse_sendInvites(const std::vector<Contact>& contacts, const Text& name,
                                     const Finished& finished, const Failed& failed) {
    std::string invites;
    for (const Contact& contact : contacts) {
        // Empty text marks the first contact. This holds even for a contact with blank fields,
        // because invitationOf always writes its commas; after the first round the text can no
        // longer be empty.
        if (!invites.empty()) invites += ";";
        invites += invitationOf(contact);
    }
    // The name is the last key, so a none would simply be left out; emptyIfNone makes sure the key
    // is sent all the same.
    callRemoteMethod(kPosseSendInvites.name, parametersOf(kPosseSendInvites, {invites, emptyIfNone(name)}),
                     finished, failed);
}

// animalId goes last, after the paging, so that none leaves out animal_id alone.
void ZPRestClient::achievement_getEarnedAcievements(const Text& animalId, int start, int limit,
                                                    const Finished& finished, const Failed& failed) {
    callRemoteMethod(
        kAchievementGetEarnedAchievements.name,
        parametersOf(kAchievementGetEarnedAchievements, {decimal(start), decimal(limit), animalId}), finished,
        failed);
}

void ZPRestClient::achievement_getAvailableAcievements(int start, int limit, const Finished& finished,
                                                       const Failed& failed) {
    callRemoteMethod(kAchievementGetAvailableAchievements.name,
                     parametersOf(kAchievementGetAvailableAchievements, {decimal(start), decimal(limit)}),
                     finished, failed);
}

// All four go by position in the order of the arguments, so a none cuts off those behind it:
// without a link, only email is sent, and name and currency are dropped as well.
void ZPRestClient::reward_sendOfferLinkWithEmail(const Text& email, const Text& link, const Text& name,
                                                 const Text& currency, const Finished& finished,
                                                 const Failed& failed) {
    callRemoteMethod(kRewardSendOfferLinkWithEmail.name,
                     parametersOf(kRewardSendOfferLinkWithEmail, {email, link, name, currency}), finished,
                     failed);
}

void ZPRestClient::reward_redeemOffer(const Text& offerId, const Finished& finished, const Failed& failed) {
    callRemoteMethod(kRewardRedeemOffer.name, parametersOf(kRewardRedeemOffer, {offerId}), finished, failed);
}

void ZPRestClient::reward_getOffersForToday(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kRewardGetOffersForToday.name, Json::object(), finished, failed);
}

// The values are passed as the table orders them, animal, view, bot, and not as the arguments
// stand. A none for fromView therefore also keeps is_bot from being sent.
void ZPRestClient::battle_startBattle(const Text& animalId, const Text& isBot, const Text& fromView,
                                      const Finished& finished, const Failed& failed) {
    callRemoteMethod(kBattleStartBattle.name, parametersOf(kBattleStartBattle, {animalId, fromView, isBot}),
                     finished, failed);
}

void ZPRestClient::battle_attack(const Text& battleId, const Finished& finished, const Failed& failed) {
    callRemoteMethod(kBattleAttack.name, parametersOf(kBattleAttack, {battleId}), finished, failed);
}

void ZPRestClient::battle_run(const Text& battleId, const Finished& finished, const Failed& failed) {
    callRemoteMethod(kBattleRun.name, parametersOf(kBattleRun, {battleId}), finished, failed);
}

void ZPRestClient::battle_useItem(const Text& battleId, const Text& itemId, const Finished& finished,
                                  const Failed& failed) {
    callRemoteMethod(kBattleUseItem.name, parametersOf(kBattleUseItem, {battleId, itemId}), finished, failed);
}

void ZPRestClient::battle_getAvailableChallengers(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kBattleGetAvailableChallengers.name, Json::object(), finished, failed);
}

void ZPRestClient::job_getJobs(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kJobGetJobs.name, Json::object(), finished, failed);
}

void ZPRestClient::job_doJob(const Text& jobId, const Finished& finished, const Failed& failed) {
    callRemoteMethod(kJobDoJob.name, parametersOf(kJobDoJob, {jobId}), finished, failed);
}

// The category is the last key, so leaving it out still sends start and limit.
void ZPRestClient::item_getItemsForAnimalWithCategory(const Text& category, int start, int limit,
                                                      const Finished& finished, const Failed& failed) {
    callRemoteMethod(
        kItemGetItemsForAnimalWithCategory.name,
        parametersOf(kItemGetItemsForAnimalWithCategory, {decimal(start), decimal(limit), category}),
        finished, failed);
}

void ZPRestClient::item_getItemsInShopWithCategory(const Text& category, int start, int limit,
                                                   const Finished& finished, const Failed& failed) {
    callRemoteMethod(
        kItemGetItemsInShopWithCategory.name,
        parametersOf(kItemGetItemsInShopWithCategory, {decimal(start), decimal(limit), category}), finished,
        failed);
}

void ZPRestClient::item_getItemsInShop(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kItemGetItemsInShop.name, Json::object(), finished, failed);
}

void ZPRestClient::item_getItemsForAnimal(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kItemGetItemsForAnimal.name, Json::object(), finished, failed);
}

void ZPRestClient::item_useItem(const Text& itemId, const Finished& finished, const Failed& failed) {
    callRemoteMethod(kItemUseItem.name, parametersOf(kItemUseItem, {itemId}), finished, failed);
}

// The server counts slots from 1; the screens count from 0.
void ZPRestClient::item_equipItem(const Text& itemId, int slot, const Finished& finished,
                                  const Failed& failed) {
    // Slot 0 on the screen is sent as "1". The item's id comes first, so without it the slot is
    // not sent either.
    callRemoteMethod(kItemEquipItem.name, parametersOf(kItemEquipItem, {itemId, decimal(slot + 1)}), finished,
                     failed);
}

// Needs the same shift by one as item_equipItem: screen slot 2 is sent as "3" in both, and
// changing only one of them would make the two calls mean different slots.
void ZPRestClient::item_unequipItem(const Text& itemId, int slot, const Finished& finished,
                                    const Failed& failed) {
    callRemoteMethod(kItemUnequipItem.name, parametersOf(kItemUnequipItem, {itemId, decimal(slot + 1)}),
                     finished, failed);
}

void ZPRestClient::item_sellItem(const Text& itemId, int amount, const Finished& finished,
                                 const Failed& failed) {
    callRemoteMethod(kItemSellItem.name, parametersOf(kItemSellItem, {itemId, decimal(amount)}), finished,
                     failed);
}

// The amount is sent as the caller gives it, as decimal text: 3 becomes "3". It is the second key,
// so it goes out only when there is an item id.
void ZPRestClient::item_buyItem(const Text& itemId, int amount, const Finished& finished,
                                const Failed& failed) {
    callRemoteMethod(kItemBuyItem.name, parametersOf(kItemBuyItem, {itemId, decimal(amount)}), finished,
                     failed);
}

// The amount is 64 bits wide and picks the matching overload of decimal, so a sum such as
// 3000000000, too large for a 32-bit int, is not cut down on its way to the server.
void ZPRestClient::animal_depositFunds(uint64_t amount, const Delegate& delegate) {
    callRemoteMethod(kAnimalDepositFunds.name, parametersOf(kAnimalDepositFunds, {decimal(amount)}),
                     delegate);
}

void ZPRestClient::animal_withdrawFunds(uint64_t amount, const Delegate& delegate) {
    callRemoteMethod(kAnimalWithdrawFunds.name, parametersOf(kAnimalWithdrawFunds, {decimal(amount)}),
                     delegate);
}

void ZPRestClient::animal_useHosptial(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kAnimalUseHospital.name, Json::object(), finished, failed);
}

void ZPRestClient::animal_autoRevive(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kAnimalAutoRevive.name, Json::object(), finished, failed);
}

void ZPRestClient::animal_getExternalActions(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kAnimalGetExternalActions.name, Json::object(), finished, failed);
}

void ZPRestClient::animal_forage(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kAnimalForage.name, Json::object(), finished, failed);
}

void ZPRestClient::animal_petAnimal(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kAnimalPetAnimal.name, Json::object(), finished, failed);
}

void ZPRestClient::animal_updateMoney(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kAnimalUpdateMoney.name, Json::object(), finished, failed);
}

void ZPRestClient::animal_updateHp(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kAnimalUpdateHp.name, Json::object(), finished, failed);
}

void ZPRestClient::animal_updateEnergy(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kAnimalUpdateEnergy.name, Json::object(), finished, failed);
}

// A none for animalId gives an empty set of parameters; the call is still made.
void ZPRestClient::animal_loadAnimal(const Text& animalId, const Finished& finished, const Failed& failed) {
    callRemoteMethod(kAnimalLoadAnimal.name, parametersOf(kAnimalLoadAnimal, {animalId}), finished, failed);
}

void ZPRestClient::animal_getPrimaryAnimal(const Text& userId, const Finished& finished,
                                           const Failed& failed) {
    callRemoteMethod(kAnimalGetPrimaryAnimal.name, parametersOf(kAnimalGetPrimaryAnimal, {userId}), finished,
                     failed);
}

// The email may be left out by itself as the last key, but without a feedback text the email is
// not sent either.
void ZPRestClient::account_sendFeedback(const Text& feedback, const Text& email, const Finished& finished,
                                        const Failed& failed) {
    callRemoteMethod(kAccountSendFeedback.name, parametersOf(kAccountSendFeedback, {feedback, email}),
                     finished, failed);
}

void ZPRestClient::account_getOfferHtml(const Finished& finished, const Failed& failed) {
    callRemoteMethod(kAccountGetOfferHtml.name, Json::object(), finished, failed);
}

void ZPRestClient::account_deactivateAnimal(const Text& animalId, const Finished& finished,
                                            const Failed& failed) {
    callRemoteMethod(kAccountDeactivateAnimal.name, parametersOf(kAccountDeactivateAnimal, {animalId}),
                     finished, failed);
}

void ZPRestClient::account_switchToAnimal(const Text& animalId, const Finished& finished,
                                          const Failed& failed) {
    callRemoteMethod(kAccountSwitchToAnimal.name, parametersOf(kAccountSwitchToAnimal, {animalId}), finished,
                     failed);
}

void ZPRestClient::account_getUserAnimals(int start, int limit, const Finished& finished,
                                          const Failed& failed) {
    callRemoteMethod(kAccountGetUserAnimals.name,
                     parametersOf(kAccountGetUserAnimals, {decimal(start), decimal(limit)}), finished,
                     failed);
}

// animalTypeId is the first argument but the last key, so it is sent only if name, email and phone
// number all have values. A player who gives no phone number must be passed as an empty text, or
// the animal's type would be missing from the call.
void ZPRestClient::account_createNewAnimal(const Text& animalTypeId, const Text& name, const Text& email,
                                           const Text& phoneNumber, const Finished& finished,
                                           const Failed& failed) {
    callRemoteMethod(kAccountCreateNewAnimal.name,
                     parametersOf(kAccountCreateNewAnimal, {name, email, phoneNumber, animalTypeId}),
                     finished, failed);
}

void ZPRestClient::account_getAvailablePlayerTypes(int start, int limit, const Finished& finished,
                                                   const Failed& failed) {
    callRemoteMethod(kAccountGetAvailablePlayerTypes.name,
                     parametersOf(kAccountGetAvailablePlayerTypes, {decimal(start), decimal(limit)}),
                     finished, failed);
}

// Adds the session's parts by name to an empty object, so a session with neither part gives a call
// without parameters.
void ZPRestClient::account_updateIphoneFBSession(const FacebookSessionKeys& session,
                                                 const Delegate& delegate) {
    callRemoteMethod(kAccountUpdateIphoneFBSession.name, withFacebookSession(Json::object(), session),
                     delegate);
}

void ZPRestClient::account_linkToFacebook(uint64_t fbUid, const FacebookSessionKeys& session,
                                          const Delegate& delegate) {
    // Only two values are given for four keys, so the pairing ends after fb_uid and udid and
    // leaves the session's keys to withFacebookSession.
    const Json params = parametersOf(kAccountLinkToFacebook, {decimal(fbUid), Utility::getUDID()});
    callRemoteMethod(kAccountLinkToFacebook.name, withFacebookSession(params, session), delegate);
}

// Differs from the delegate overload in what a missing session part becomes: here fb_session_key
// and fb_session_secret are sent empty, there the key is left out.
void ZPRestClient::account_linkToFacebook(uint64_t fbUid, const Text& fbSessionKey,
                                          const Text& fbSessionSecret, const Finished& finished,
                                          const Failed& failed) {
    callRemoteMethod(
        kAccountLinkToFacebook.name,
        parametersOf(kAccountLinkToFacebook, {decimal(fbUid), Utility::getUDID(), emptyIfNone(fbSessionKey),
                                              emptyIfNone(fbSessionSecret)}),
        finished, failed);
}

// The flag is sent as the text "1" or "0", so a false is stated outright and not left out.
void ZPRestClient::auth_getSessionWithDeviceId(bool shouldCreateUser, const Finished& finished,
                                               const Failed& failed) {
    callRemoteMethod(
        kAuthGetSessionWithDeviceId.name,
        parametersOf(kAuthGetSessionWithDeviceId, {Utility::getUDID(), shouldCreateUser ? "1" : "0"}),
        finished, failed);
}

// Gives one value for two keys, so should_create_user is not sent at all. That is not the same
// request as passing false to the other overload, which sends "0".
void ZPRestClient::auth_getSessionWithDeviceId(const Delegate& delegate) {
    callRemoteMethod(kAuthGetSessionWithDeviceId.name,
                     parametersOf(kAuthGetSessionWithDeviceId, {Utility::getUDID()}), delegate);
}

// The device id comes before fb_uid here, while account.linkToFacebook has them the other way
// round, so the value lists of the two wrappers cannot be exchanged. Missing session parts are
// sent as empty texts.
void ZPRestClient::auth_getSessionWithFBUID(uint64_t fbUid, const Text& fbSessionKey,
                                            const Text& fbSessionSecret, const Finished& finished,
                                            const Failed& failed) {
    callRemoteMethod(
        kAuthGetSessionWithFBUID.name,
        parametersOf(kAuthGetSessionWithFBUID, {Utility::getUDID(), decimal(fbUid), emptyIfNone(fbSessionKey),
                                                emptyIfNone(fbSessionSecret)}),
        finished, failed);
}
