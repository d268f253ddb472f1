#pragma once
// The signed-in state of a client. It keeps its session values in a property list, in memory and in
// "session.plist" in the documents folder, turns the answer of a sign-in call into a session, and puts
// the session's key, secret and call counter into the REST client so that later calls are signed with
// the session's secret. A subclass supplies the client (`getRestClient`) and decides, by replacing the
// load and save steps, which values outlive the run.
//
// A session key and secret that a subclass saves never go into the file: they go into the protected
// credential store and come back from there when the file is read.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/JsonFwd.h"

class RestClient;

class Session : public std::enable_shared_from_this<Session> {
public:
    // Makes the session and runs `init`, which reads the file through the subclass's hooks.
    template <class S, class... Args>
    static std::shared_ptr<S> create(Args&&... args) {
        auto session = std::make_shared<S>(std::forward<Args>(args)...);
        session->init();
        return session;
    }

    Session();
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The client to sign in; the base has none.
    virtual std::shared_ptr<RestClient> getRestClient();
    // Reads the session from the list: a user id, key and secret from an earlier run resume it.
    virtual void initializeSessionFromPropertyList();
    // Yes when the file was written.
    virtual bool saveSessionPropertyList();
    // Makes a session from a sign-in answer whose "session" holds "user_id", "call_id", "session_key" and
    // "secret"; yes when it did. The password never goes into the list.
    virtual bool login(const std::optional<std::string>& username, const std::optional<std::string>& password,
                       const Json& extraProperties);
    // Both flags off, then the list from the file, then the session from the list.
    virtual void init();

    std::string propertyListFileName() const;
    // Puts the list's key, secret and counter into the client; yes when the list holds a key and a secret.
    bool initializeRestClient();
    void initializeSessionPropertyList();
    // Yes when the file held a dictionary; otherwise the list starts empty.
    bool loadSessionPropertyList();
    void saveSession();
    void logout();

    bool isLoggedIn() const { return isLoggedIn_; }
    bool hasSession() const { return hasSession_; }
    // The signed-in user's id as the server gave it (a text, or a number); JSON null when none.
    const Json& userId() const;
    Json& sessionPropertyList();
    const Json& sessionPropertyList() const;

protected:
    void setLoggedIn(bool loggedIn);

private:
    bool isLoggedIn_ = false;
    bool hasSession_ = false;
    std::unique_ptr<Json> sessionPropertyList_;
    std::unique_ptr<Json> userId_;
};
