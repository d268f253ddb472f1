/*
 * Holds the sandbox's game state in memory: accounts, their pets and open sessions, all starting
 * from a JSON seed that also supplies the species and some sign-in extras. A request enters
 * through `call`, which takes the lock, finds the handler by method name, checks the parameters
 * and the session, and runs the handler with the lock still held. Signing in creates a session
 * whose key identifies the account in later calls. Pet and species records hold picture paths, and
 * `published` turns them into full addresses on the way out, so the base URL has to be set before
 * calls are answered.
 */
#include "World.h"

#include <openssl/rand.h>

#include <chrono>
#include <fstream>
#include <stdexcept>

namespace sandbox {
namespace {

// Gives two digits per byte: 16 bytes make 32 digits. RAND_bytes reports success as 1, and
// anything else throws so that no key is made from the zero-filled buffer.
std::string randomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("no random bytes available");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : raw) {
        text.push_back(kHex[c >> 4]);
        text.push_back(kHex[c & 0x0F]);
    }
    return text;
}

constexpr size_t kLongestPetName = 40;

// Names are limited in characters, not bytes: "Zoë" is three.
size_t characterCount(const std::string& text) {
    size_t count = 0;
    // Counts the bytes that do not continue a character, which are those whose top two bits are
    // not 10. "Zoë" is 5A 6F C3 AB; AB is a continuation byte, so the count is 3. This relies on
    // valid UTF-8, which `call` checks before a handler runs.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// Every parameter may end up in an answer, and an answer is JSON, which is UTF-8 text.
bool isUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i];
        // The lead byte's top bits give the sequence length: C3 shifted right by 5 is 6, so two
        // bytes. A stray continuation byte such as AB fits no pattern and gives 0, which is
        // refused below, as is a sequence cut off by the end of the text.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

long long unixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Json failure(int code, const std::string& message) {
    return {{"response", code}, {"response_message", message}};
}

// Lets the seed write a value as text or as a number: both "7" and 7 give "7". The fallback covers
// a missing key and null, but not an empty string, which is returned as it is.
std::string textOf(const Json& object, const char* key, const std::string& fallback = "") {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return fallback;
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// A null result means the parameter was not sent, which callers tell apart from an empty value.
// The pointer leads into `params` and is valid only as long as that map is.
const std::string* param(const Params& params, const char* name) {
    auto found = params.find(name);
    return found == params.end() ? nullptr : &found->second;
}

int intParam(const Params& params, const char* name, int fallback) {
    const std::string* value = param(params, name);
    if (!value) return fallback;
    try {
        // stoi reads leading digits and ignores the rest, so "12abc" gives 12; text without a
        // number, or a number too large for int, throws and ends in the fallback.
        return std::stoi(*value);
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

World World::fromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the world file " + path);
    return World(Json::parse(in));
}

// Checks the species list first, because accounts' pets are resolved against it. The seed is kept
// afterwards, as species, credentials and the sign-in extras are read from it on demand.
World::World(Json seed) : seed_(std::move(seed)) {
    if (!seed_.is_object() || !seed_.contains("species") || !seed_["species"].is_array()) {
        throw std::runtime_error("the world file needs a \"species\" list");
    }
    for (const auto& entry : seed_.value("accounts", Json::array())) {
        Account& account = createAccount(textOf(entry, "udid"));
        account.facebookUserId = textOf(entry, "facebook_user_id");
        account.email = textOf(entry, "email");
        account.emailVerified = textOf(entry, "email_verified") == "1";
        for (const auto& pet : entry.value("animals", Json::array())) {
            const Json* species = findSpecies(textOf(pet, "animal_type_id"));
            if (!species) throw std::runtime_error("an account's pet names an unknown species");
            Json animal = newAnimal(account, *species, textOf(pet, "name", "Pet"));
            // The pet starts as a complete new record, and the seed's fields then overwrite it. An
            // entry with only a species and "level": "7" keeps the starting values for everything
            // else, while an "id" given in the seed replaces the generated one.
            for (const auto& [key, value] : pet.items()) animal[key] = value;
            account.animals.push_back(std::move(animal));
        }
    }
}

// Written by hand because a mutex cannot be moved; the new world gets one of its own. A member
// added to the class must be added here too, or it is silently left behind. `other` is read
// without its lock, so nothing else may be using it.
World::World(World&& other) noexcept
    : seed_(std::move(other.seed_)),
      baseUrl_(std::move(other.baseUrl_)),
      accountsByUserId_(std::move(other.accountsByUserId_)),
      userIdByUdid_(std::move(other.userIdByUdid_)),
      sessions_(std::move(other.sessions_)),
      nextUserId_(other.nextUserId_),
      nextAnimalId_(other.nextAnimalId_) {}

void World::setBaseUrl(std::string baseUrl) {
    std::lock_guard lock(mutex_);
    baseUrl_ = std::move(baseUrl);
}

// Returns a copy, since the session table may change as soon as the lock is released.
std::optional<std::string> World::secretOfSession(const std::string& sessionKey) const {
    std::lock_guard lock(mutex_);
    auto found = sessions_.find(sessionKey);
    if (found == sessions_.end()) return std::nullopt;
    return found->second.secret;
}

// Maps the method name on the wire to a member function that `call` invokes on this world. A new
// method needs an entry here, and its name decides through needsSession whether a caller must be
// signed in.
const std::map<std::string, World::Handler>& World::handlers() {
    static const std::map<std::string, Handler> table{
        {"auth.getSessionWithDeviceId", &World::getSessionWithDeviceId},
        {"auth.getSessionWithFBUID", &World::getSessionWithFacebook},
        {"account.getAvailablePlayerTypes", &World::getAvailablePlayerTypes},
        {"account.createNewAnimal", &World::createNewAnimal},
        {"account.getUserAnimals", &World::getUserAnimals},
    };
    return table;
}

bool World::needsSession(const std::string& method) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "auth.getSessionWithDeviceId" needs no session, "account.getUserAnimals" does.
    return method.rfind("auth.", 0) != 0;
}

Json World::call(const std::string& method, const Params& params) {
    // Held until the handler returns, so calls run one at a time and handlers may use the shared
    // maps without locking.
    std::lock_guard lock(mutex_);
    auto handler = handlers().find(method);
    if (handler == handlers().end())
        return failure(kUnknownMethod, "The sandbox does not know \"" + method + "\".");
    for (const auto& [name, value] : params) {
        // Handlers copy parameters such as a pet's name into records, and the JSON library throws
        // when it writes out text that is not UTF-8. Refusing here keeps such a value out of the
        // stored state.
        if (!isUtf8(value)) return failure(kMalformedRequest, "\"" + name + "\" is not UTF-8 text.");
    }
    Account* caller = accountOfSession(params);
    // Handlers outside "auth." rely on this check and use `caller` without testing it for null.
    if (needsSession(method) && !caller) return failure(kNotSignedIn, "Please sign in first.");
    return (this->*handler->second)(params, caller);
}

World::Account* World::accountOfSession(const Params& params) {
    const std::string* key = param(params, "session_key");
    if (!key) return nullptr;
    auto session = sessions_.find(*key);
    if (session == sessions_.end()) return nullptr;
    auto account = accountsByUserId_.find(session->second.userId);
    return account == accountsByUserId_.end() ? nullptr : &account->second;
}

World::Account& World::createAccount(const std::string& udid) {
    Account account;
    account.userId = std::to_string(nextUserId_++);
    account.udid = udid;
    // If the device id is already known, the newer account takes over the device; the older one
    // stays reachable by user id.
    userIdByUdid_[udid] = account.userId;
    // The move takes place in the assignment, after the user id has been read as the key.
    return accountsByUserId_[account.userId] = std::move(account);
}

void World::addSocialNetworkCredentials(Json& answer) const {
    answer["pp_oauth_key"] = seed_.value("pp_oauth_key", "");
    answer["pp_oauth_secret"] = seed_.value("pp_oauth_secret", "");
}

// Signs in the account known for the device. For an unknown device it creates one only if
// should_create_user is exactly "1"; otherwise it answers kNoAccount, still with the social
// network credentials added, so the client gets them before it has an account.
Json World::getSessionWithDeviceId(const Params& params, Account*) {
    const std::string* udid = param(params, "udid");
    if (!udid || udid->empty()) return failure(kMalformedRequest, "A device id is required.");
    auto known = userIdByUdid_.find(*udid);
    Account* account = known == userIdByUdid_.end() ? nullptr : &accountsByUserId_[known->second];
    if (!account) {
        const std::string* create = param(params, "should_create_user");
        if (!create || *create != "1") {
            Json answer = failure(kNoAccount, "No account is linked to this device yet.");
            addSocialNetworkCredentials(answer);
            return answer;
        }
        account = &createAccount(*udid);
    }
    return signIn(*account);
}

// Only an account linked to the Facebook user signs in this way; the Facebook session itself is taken on
// trust, as the sandbox has no Facebook to ask.
Json World::getSessionWithFacebook(const Params& params, Account*) {
    const std::string* facebookUserId = param(params, "fb_uid");
    // A seeded account without a Facebook link holds an empty id, so an empty fb_uid let through
    // here would match the first such account.
    if (!facebookUserId || facebookUserId->empty())
        return failure(kMalformedRequest, "A Facebook user id is required.");
    for (auto& [userId, account] : accountsByUserId_) {
        if (account.facebookUserId == *facebookUserId) return signIn(account);
    }
    return failure(kRefused, "No account is linked to this Facebook login.");
}

// Opens a new session on every call and leaves the account's earlier ones valid. The key names the
// session in later requests, and the secret returned with it is what the server then expects their
// signatures to be made with.
Json World::signIn(Account& account) {
    Session session{account.userId, randomHex(16)};
    const std::string sessionKey = randomHex(16);
    sessions_[sessionKey] = session;
    Json answer = {{"response", kSuccess}};
    answer["session"] = {
        {"user_id", account.userId},
        {"call_id", unixNow()},
        {"session_key", sessionKey},
        {"secret", session.secret},
        {"facebook_user_id", account.facebookUserId},
        {"twitter_user_id", ""},
        {"email", account.email},
        {"email_verified", account.emailVerified ? "1" : "0"},
        {"settings_sound_effects", "1"},
        {"toplist_keys", seed_.value("toplist_keys", Json::array())},
        {"toplist_values", seed_.value("toplist_values", Json::array())},
        {"hide_email_invite", "0"},
        {"hide_facebook_invite", "0"},
        {"hide_twitter_invite", "0"},
        {"sr_offer_id", ""},
    };
    // The front of the list is the pet created last, or the first one in the seed if none was
    // created since. An account without pets gets no "animal" field at all.
    if (!account.animals.empty()) answer["animal"] = published(account.animals.front());
    addSocialNetworkCredentials(answer);
    if (auto message = seed_.find("initial_message"); message != seed_.end() && message->is_object()) {
        answer["initial_message"] = message->value("text", "");
        if (message->contains("title")) answer["initial_message_title"] = (*message)["title"];
        if (message->contains("stop_login")) answer["stop_login"] = (*message)["stop_login"];
    }
    if (auto battle = seed_.find("initial_battle"); battle != seed_.end() && battle->is_object()) {
        // The battle's fields go straight into the top level of the answer. They are written last,
        // so one that shares a name with an earlier field replaces it.
        for (const auto& [key, value] : battle->items()) answer[key] = value;
    }
    return answer;
}

// Records keep their pictures as paths on the sandbox; answers carry them as full addresses, which are
// only known once the server is bound.
std::string World::pictureUrl(const std::string& file) const {
    return "/images/" + file;
}

Json World::published(Json record) const {
    for (auto& [key, value] : record.items()) {
        if (value.is_string() && value.get_ref<const std::string&>().rfind("/images/", 0) == 0) {
            value = baseUrl_ + value.get<std::string>();
        }
    }
    return record;
}

// Replaces the seed's "picture" stem with the paths made from it: "cat" gives
// "/images/cat_150.png" and "/images/cat_75.png". The stem itself is not sent, and a species
// without one uses "pet".
Json World::speciesRecord(const Json& species) const {
    Json record = species;
    const std::string picture = textOf(species, "picture", "pet");
    record.erase("picture");
    record["image"] = pictureUrl(picture + "_150.png");
    record["image_square_75"] = pictureUrl(picture + "_75.png");
    record["image_square_150"] = pictureUrl(picture + "_150.png");
    return record;
}

// Compares ids as text, so 3 in the seed matches "3" in a request. The pointer leads into seed_,
// so the species list must not be altered while it is in use.
const Json* World::findSpecies(const std::string& id) const {
    for (const auto& species : seed_["species"]) {
        if (textOf(species, "id") == id) return &species;
    }
    return nullptr;
}

// Gives one page of the species. With five species, start=2 and limit=2 return those at index 2
// and 3, with a total of 5. A negative start counts as 0, a start past the end gives an empty
// list, and a limit of 0 or less means no limit.
Json World::getAvailablePlayerTypes(const Params& params, Account*) {
    const int start = std::max(0, intParam(params, "start", 0));
    const int limit = intParam(params, "limit", 0);
    const Json& all = seed_["species"];
    Json list = Json::array();
    for (size_t i = static_cast<size_t>(start); i < all.size(); ++i) {
        if (limit > 0 && list.size() >= static_cast<size_t>(limit)) break;
        list.push_back(published(speciesRecord(all[i])));
    }
    return {{"response", kSuccess}, {"animal_types", list}, {"total", all.size()}};
}

// Builds a complete starting record and uses up one animal id, but does not add it to the account;
// the caller does that. Most numbers are sent as text, while a few, such as hospital_cost, are
// JSON numbers. Values absent from the species fall back to the defaults given here, and hp and
// energy start at their maximum.
Json World::newAnimal(const Account& account, const Json& species, const std::string& name) {
    const std::string picture = textOf(species, "picture", "pet");
    const std::string hp = textOf(species, "base_hp", "100");
    const std::string energy = textOf(species, "base_energy", "20");
    return {
        {"id", std::to_string(nextAnimalId_++)},
        {"animal_type_id", textOf(species, "id")},
        {"animal_type_name", textOf(species, "name")},
        {"user_id", account.userId},
        {"created", std::to_string(unixNow())},
        {"name", name},
        {"level", "1"},
        {"posse_size", "1"},
        {"hp", hp},
        {"hp_max", hp},
        {"hp_max_boost", "0"},
        {"energy", energy},
        {"energy_max", energy},
        {"energy_max_boost", "0"},
        {"energy_refresh_seconds", textOf(species, "base_energy_refresh_seconds", "180")},
        {"mood", textOf(species, "base_mood", "80")},
        {"mood_string", "Happy"},
        {"atk", textOf(species, "base_atk", "5")},
        {"atk_boost", "0"},
        {"def", textOf(species, "base_def", "5")},
        {"def_boost", "0"},
        {"exp", "0"},
        {"exp_next_level", "10"},
        {"exp_total", "0"},
        {"money", "250"},
        {"bank_funds", "0"},
        {"image", pictureUrl(picture + "_150.png")},
        {"image_square_50", pictureUrl(picture + "_50.png")},
        {"image_square_75", pictureUrl(picture + "_75.png")},
        {"image_square_100", pictureUrl(picture + "_100.png")},
        {"image_square_150", pictureUrl(picture + "_150.png")},
        {"respect_points", "0"},
        {"auto_revive_total_seconds", 300},
        {"hospital_cost", 50},
        {"friend_code", randomHex(4)},
        {"pet_energy_cost", "1"},
        {"forage_energy_cost", "2"},
        {"wins", "0"},
        {"losses", "0"},
        {"passive_wins", "0"},
        {"passive_losses", "0"},
        {"run_away_times", "0"},
        {"achievements", "0"},
        {"energy_initial_seconds_to_refresh", textOf(species, "base_energy_refresh_seconds", "180")},
        {"rank", "1"},
        {"hp_refresh_seconds", textOf(species, "base_hp_refresh_seconds", "120")},
        {"hp_initial_seconds_to_refresh", textOf(species, "base_hp_refresh_seconds", "120")},
        {"money_initial_seconds_to_refresh", textOf(species, "base_money_refresh_seconds", "300")},
        {"income", "10"},
        {"money_refresh_seconds", textOf(species, "base_money_refresh_seconds", "300")},
        {"bank_deposit_percentage", "10"},
        {"bank_withdrawal_percentage", "0"},
        {"invite_count", 0},
        {"is_boss", "0"},
    };
}

// Makes every check before the first change, so a refused request leaves both the email and the
// pets as they were.
Json World::createNewAnimal(const Params& params, Account* caller) {
    const std::string* typeId = param(params, "animal_type_id");
    const Json* species = typeId ? findSpecies(*typeId) : nullptr;
    if (!species) return failure(kRefused, "Please choose a species.");
    if (textOf(*species, "locked") == "1")
        return failure(kRefused, textOf(*species, "locked_reason", "Locked."));
    const std::string* name = param(params, "name");
    if (!name || name->empty()) return failure(kRefused, "Please give your pet a name.");
    // A name of 40 characters is accepted and one of 41 refused, however many bytes they take.
    if (characterCount(*name) > kLongestPetName) return failure(kRefused, "That name is too long.");
    // An address given here replaces the account's; a new address has not been verified yet.
    if (const std::string* email = param(params, "email");
        email && !email->empty() && *email != caller->email) {
        caller->email = *email;
        caller->emailVerified = false;
    }
    // Goes in at the front because signIn sends the first pet as the account's "animal"; the new
    // pet is therefore the one shown at the next sign-in.
    caller->animals.insert(caller->animals.begin(), newAnimal(*caller, *species, *name));
    return {{"response", kSuccess}, {"animal", published(caller->animals.front())}};
}

// Pages like getAvailablePlayerTypes, over the caller's own pets in stored order: newly created
// ones first, latest at the top, then those from the seed. The total counts all of them, not just
// the page.
Json World::getUserAnimals(const Params& params, Account* caller) {
    const int start = std::max(0, intParam(params, "start", 0));
    const int limit = intParam(params, "limit", 0);
    Json list = Json::array();
    for (size_t i = static_cast<size_t>(start); i < caller->animals.size(); ++i) {
        if (limit > 0 && list.size() >= static_cast<size_t>(limit)) break;
        list.push_back(published(caller->animals[i]));
    }
    return {{"response", kSuccess}, {"animals", list}, {"total", caller->animals.size()}};
}

}  // namespace sandbox
