#pragma once
// The desktop's Facebook session: the login the sign-in page handed out (the user id, a session key and
// its secret), kept between runs in the protected credential store of the data folder, never in an
// ordinary file. Resuming takes the kept login up again; logging out forgets it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/CredentialStore.h"
#include "platform/kits/FacebookKit.h"

class DesktopFBSession : public FBSession, public std::enable_shared_from_this<DesktopFBSession> {
public:
    struct Login {
        uint64_t userId = 0;
        std::string sessionKey;
        std::string sessionSecret;
    };

    // The delegate is not held.
    DesktopFBSession(std::string applicationKey, std::string applicationSecret,
                     std::weak_ptr<FBSessionDelegate> delegate, CredentialStore store);

    void logout() override;
    // The delegate hears of the kept login on the run loop's next pass, after the caller has finished.
    bool resume() override;
    std::optional<std::string> sessionKey() const override;
    std::optional<std::string> sessionSecret() const override;

    // The application's own key and secret: the dialogs show nothing without them.
    bool hasApplicationCredentials() const;
    bool isLoggedIn() const { return login_.has_value(); }
    std::optional<uint64_t> userId() const;

    // The login dialog's answer: kept for the next runs, then told to the delegate.
    void didLogIn(const Login& login);

private:
    std::optional<Login> storedLogin() const;
    void tellDelegate();

    std::string applicationKey_;
    std::string applicationSecret_;
    std::weak_ptr<FBSessionDelegate> delegate_;
    CredentialStore store_;
    std::optional<Login> login_;
};
