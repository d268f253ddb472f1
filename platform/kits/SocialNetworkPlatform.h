#pragma once
// The social gaming network the game joins at sign-in. Launched once per run: the first launch asks the
// delegate for the client key and secret that the game server handed out and joins with them; any later
// launch changes nothing. The credentials are only looked at during that launch: never kept, printed or
// written anywhere.
#include <memory>
#include <optional>
#include <string>

class SocialNetworkPlatformDelegate {
public:
    virtual ~SocialNetworkPlatformDelegate() = default;
    virtual std::optional<std::string> platformOAuthClientKey() const = 0;
    virtual std::optional<std::string> platformOAuthClientSecret() const = 0;
};

class SocialNetworkPlatform {
public:
    static SocialNetworkPlatform& shared();
    // Tests: a platform that has not been launched.
    static void resetForTests();

    // Not held.
    void setDelegate(std::weak_ptr<SocialNetworkPlatformDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // Joins the network with the delegate's credentials; yes when both were there. A second launch
    // answers as the first did.
    bool launch();
    // 0 or 1: launches after the first do nothing.
    int launchCount() const { return launched_ ? 1 : 0; }
    bool isSignedIn() const { return signedIn_; }

private:
    SocialNetworkPlatform() = default;

    std::weak_ptr<SocialNetworkPlatformDelegate> delegate_;
    bool launched_ = false;
    bool signedIn_ = false;
};
