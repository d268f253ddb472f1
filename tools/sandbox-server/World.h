#pragma once
// The sandbox's small game world: species, accounts by device, pets and signed-in sessions. It answers
// remote methods with the same JSON envelopes as the game server.
#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "WireFormat.h"

namespace sandbox {

using Json = nlohmann::json;

// Response codes the sandbox gives. The client treats 1 as success; 3 to the start-up call means "no
// account for this device". 5, 6 and 7 are never used: the client drops those answers unseen.
enum ResponseCode : int {
    kMalformedRequest = 0,
    kSuccess = 1,
    kRefused = 2,
    kNoAccount = 3,
    kNotSignedIn = 4,
    kUnknownMethod = 8,
};

class World {
public:
    // The world file: {"species": [...], "accounts": [...], "initial_message": {...}, "pp_oauth_key": ...}.
    static World fromFile(const std::string& path);
    explicit World(Json seed);
    World(World&& other) noexcept;

    // Where pictures are served from, so that records can carry absolute addresses.
    void setBaseUrl(std::string baseUrl);

    // The secret that signs a call with this session key, or none when no such session exists.
    std::optional<std::string> secretOfSession(const std::string& sessionKey) const;

    // Answers one remote method. `params` are the call's parameters (signature already checked).
    Json call(const std::string& method, const Params& params);

private:
    struct Account {
        std::string userId;
        std::string udid;
        std::string facebookUserId;  // empty: not linked to Facebook
        std::string email;
        bool emailVerified = false;
        Json animals = Json::array();  // the account's pets, current one first
    };
    struct Session {
        std::string userId;
        std::string secret;
    };
    using Handler = Json (World::*)(const Params&, Account*);

    Json getSessionWithDeviceId(const Params& params, Account* caller);
    Json getSessionWithFacebook(const Params& params, Account* caller);
    Json getAvailablePlayerTypes(const Params& params, Account* caller);
    Json createNewAnimal(const Params& params, Account* caller);
    Json getUserAnimals(const Params& params, Account* caller);

    Json signIn(Account& account);
    Json speciesRecord(const Json& species) const;
    Json newAnimal(const Account& account, const Json& species, const std::string& name);
    const Json* findSpecies(const std::string& id) const;
    Account* accountOfSession(const Params& params);
    Account& createAccount(const std::string& udid);
    std::string pictureUrl(const std::string& file) const;
    Json published(Json record) const;
    void addSocialNetworkCredentials(Json& answer) const;

    static const std::map<std::string, Handler>& handlers();
    static bool needsSession(const std::string& method);

    mutable std::mutex mutex_;
    Json seed_;
    std::string baseUrl_;
    std::map<std::string, Account> accountsByUserId_;
    std::map<std::string, std::string> userIdByUdid_;
    std::map<std::string, Session> sessions_;
    int nextUserId_ = 1000;
    int nextAnimalId_ = 5000;
};

}  // namespace sandbox
