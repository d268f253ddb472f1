/*
 * Holds a sign-in in memory as a JSON list and moves it between a property-list file, the
 * credential store and the REST client. At start `init` loads the list and, when it has a user id,
 * tries to resume from it; `login` fills the same list from a server answer. Both paths go through
 * `initializeRestClient`, whose result sets the two flags. `login` changes memory only, so a save
 * must follow for the session to outlive the run; `logout` saves the emptied list itself.
 */
#include "Session.h"

#include "RestClient.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

namespace {

constexpr const char* kUsername = "username";
constexpr const char* kUserId = "user_id";
constexpr const char* kCallId = "call_id";
constexpr const char* kSessionKey = "session_key";
constexpr const char* kSecret = "secret";
constexpr const char* const kProtectedEntries[] = {kSessionKey, kSecret};

// A JSON null counts as missing: the list is stored as a property list, which has no form for it.
const Json* presentValue(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto entry = object.find(key);
    if (entry == object.end() || entry->is_null()) return nullptr;
    return &*entry;
}

}  // namespace

Session::Session()
    : sessionPropertyList_(std::make_unique<Json>(Json::object())), userId_(std::make_unique<Json>()) {}

Session::~Session() = default;

std::shared_ptr<RestClient> Session::getRestClient() {
    return nullptr;
}

void Session::init() {
    // The flags go off first, because the last step leaves them alone when the list has no user
    // id.
    setLoggedIn(false);
    loadSessionPropertyList();
    initializeSessionFromPropertyList();
}

std::string Session::propertyListFileName() const {
    return documentsDirectory() + "/session.plist";
}

bool Session::loadSessionPropertyList() {
    const auto bytes = readFile(propertyListFileName());
    auto list = bytes ? propertyListDictionary(*bytes) : std::nullopt;
    if (!list) {
        initializeSessionPropertyList();
        return false;
    }
    *sessionPropertyList_ = std::move(*list);
    // Read after the file, so a stored key or secret wins over an entry of that name in the list.
    // When the file gives no dictionary the store is not asked at all, and no key comes back
    // without its session.
    const CredentialStore store = CredentialStore::standard();
    for (const char* name : kProtectedEntries) {
        if (auto value = store.find(name)) (*sessionPropertyList_)[name] = *value;
    }
    return true;
}

void Session::initializeSessionPropertyList() {
    *sessionPropertyList_ = Json::object();
}

void Session::initializeSessionFromPropertyList() {
    const Json* userId = presentValue(*sessionPropertyList_, kUserId);
    *userId_ = userId != nullptr ? *userId : Json();
    if (userId != nullptr) setLoggedIn(initializeRestClient());
}

bool Session::initializeRestClient() {
    const Json* sessionKey = presentValue(*sessionPropertyList_, kSessionKey);
    const Json* secret = presentValue(*sessionPropertyList_, kSecret);
    const Json* callId = presentValue(*sessionPropertyList_, kCallId);
    // A missing counter, or one given as text, counts as 0.
    const int64_t counter = callId != nullptr && callId->is_number() ? longLongValue(*callId) : 0;
    if (sessionKey == nullptr || secret == nullptr) return false;
    if (auto client = getRestClient()) {
        client->setSessionKey(textForm(*sessionKey));
        client->setSecret(textForm(*secret));
        client->setCallId(counter);
    }
    // Yes even when there is no client: the result tells of the list alone.
    return true;
}

bool Session::login(const std::optional<std::string>& username,
                    const std::optional<std::string>& /*password*/, const Json& extraProperties) {
    const Json* session = presentValue(extraProperties, "session");
    // A null takes the place of a missing "session", so the four lookups below find nothing and
    // the one test rejects the answer.
    const Json none;
    const Json& answer = session != nullptr ? *session : none;
    const Json* userId = presentValue(answer, kUserId);
    *userId_ = userId != nullptr ? *userId : Json();
    const Json* callId = presentValue(answer, kCallId);
    const Json* sessionKey = presentValue(answer, kSessionKey);
    const Json* secret = presentValue(answer, kSecret);
    if (userId == nullptr || callId == nullptr || sessionKey == nullptr || secret == nullptr) return false;
    // Written only once all four values are there, so a partial answer leaves the list as it was.
    Json& list = *sessionPropertyList_;
    list[kUsername] = username.value_or("");
    list[kUserId] = *userId;
    list[kCallId] = *callId;
    list[kSessionKey] = *sessionKey;
    list[kSecret] = *secret;
    setLoggedIn(initializeRestClient());
    return true;
}

bool Session::saveSessionPropertyList() {
    // A copy, because the key and secret are erased from it before writing, while the list in
    // memory must keep them for the client.
    Json fileList = *sessionPropertyList_;
    CredentialStore store = CredentialStore::standard();
    // Each of the two goes to the store on its own, so that neither ever reaches the file; and one that
    // the list no longer holds is cleared from the store, or a signed-out session would come back on the
    // next start from what was left behind.
    for (const char* name : kProtectedEntries) {
        const Json* value = presentValue(fileList, name);
        const bool kept = value != nullptr ? store.store(name, textForm(*value)) : store.remove(name);
        // Gives up before the file is written, so the file on disk stays as it was.
        if (!kept) return false;
        fileList.erase(name);
    }
    const auto bytes = binaryPropertyList(fileList);
    return bytes && writeFileAtomically(propertyListFileName(), *bytes);
}

void Session::saveSession() {
    saveSessionPropertyList();
}

void Session::logout() {
    if (auto client = getRestClient()) client->resetClient();
    setLoggedIn(false);
    *userId_ = Json();
    // `clear` leaves an empty object, so the save step here removes both protected entries from
    // the store and writes an empty dictionary.
    sessionPropertyList_->clear();
    saveSession();
}

const Json& Session::userId() const {
    return *userId_;
}
Json& Session::sessionPropertyList() {
    return *sessionPropertyList_;
}
const Json& Session::sessionPropertyList() const {
    return *sessionPropertyList_;
}

void Session::setLoggedIn(bool loggedIn) {
    isLoggedIn_ = loggedIn;
    hasSession_ = loggedIn;
}
