/*
 * Holds one Facebook login in memory and mirrors it as three entries in the credential store.
 * didLogIn fills both and tells the delegate, resume reads the entries back and posts the same
 * news to the main run loop, and logout clears both. The accessors for the login return nothing
 * while login_ is empty. The session must be owned by a shared_ptr, because resume and
 * tellDelegate hand out pointers to it.
 */
#include "platform/kits/DesktopFBSession.h"

#include <charconv>

#include "platform/foundation/RunLoop.h"

namespace {

// Names in the credential store, apart from those the game's own session keeps there.
constexpr const char* kUserIdEntry = "facebook_user_id";
constexpr const char* kSessionKeyEntry = "facebook_session_key";
constexpr const char* kSessionSecretEntry = "facebook_session_secret";

// Accepts only a whole, nonzero decimal number: "42" gives 42, while an empty text, "42x", "-1",
// "0" and a number too large for 64 bits give nothing.
std::optional<uint64_t> userIdFrom(const std::string& text) {
    uint64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id == 0) return std::nullopt;
    return id;
}

}  // namespace

DesktopFBSession::DesktopFBSession(std::string applicationKey, std::string applicationSecret,
                                   std::weak_ptr<FBSessionDelegate> delegate, CredentialStore store)
    : applicationKey_(std::move(applicationKey)),
      applicationSecret_(std::move(applicationSecret)),
      delegate_(std::move(delegate)),
      store_(std::move(store)) {}

void DesktopFBSession::logout() {
    login_.reset();
    for (const char* entry : {kUserIdEntry, kSessionKeyEntry, kSessionSecretEntry}) store_.remove(entry);
}

bool DesktopFBSession::resume() {
    login_ = storedLogin();
    if (!login_) return false;
    std::weak_ptr<DesktopFBSession> weak = weak_from_this();
    RunLoop::main().post([weak] {
        // The weak pointer keeps a waiting notice from prolonging the session's life, and the
        // login is checked again because logout may have run in between.
        if (auto session = weak.lock(); session && session->isLoggedIn()) session->tellDelegate();
    });
    return true;
}

std::optional<std::string> DesktopFBSession::sessionKey() const {
    if (!login_) return std::nullopt;
    return login_->sessionKey;
}

std::optional<std::string> DesktopFBSession::sessionSecret() const {
    if (!login_) return std::nullopt;
    return login_->sessionSecret;
}

bool DesktopFBSession::hasApplicationCredentials() const {
    return !applicationKey_.empty() && !applicationSecret_.empty();
}

std::optional<uint64_t> DesktopFBSession::userId() const {
    if (!login_) return std::nullopt;
    return login_->userId;
}

void DesktopFBSession::didLogIn(const Login& login) {
    login_ = login;
    // A login that cannot be kept still holds for this run; the next run asks again.
    store_.store(kUserIdEntry, std::to_string(login.userId));
    store_.store(kSessionKeyEntry, login.sessionKey);
    store_.store(kSessionSecretEntry, login.sessionSecret);
    tellDelegate();
}

// A half-written or damaged entry is no login: the player signs in again.
std::optional<DesktopFBSession::Login> DesktopFBSession::storedLogin() const {
    const auto id = store_.find(kUserIdEntry);
    const auto key = store_.find(kSessionKeyEntry);
    const auto secret = store_.find(kSessionSecretEntry);
    if (!id || !key || !secret || key->empty() || secret->empty()) return std::nullopt;
    const auto userId = userIdFrom(*id);
    if (!userId) return std::nullopt;
    return Login{*userId, *key, *secret};
}

void DesktopFBSession::tellDelegate() {
    // Reads login_ unchecked, so call this only while logged in, as didLogIn and resume do. A
    // delegate that is gone is skipped.
    if (auto delegate = delegate_.lock()) delegate->sessionDidLogin(shared_from_this(), login_->userId);
}
