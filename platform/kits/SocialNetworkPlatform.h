#pragma once
// The social gaming network the game joins at sign-in. Launched once per run; when launched it asks its
// delegate for the client key and secret that the game server handed out. Those credentials are never
// printed or kept beyond the launch.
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
    // Joins the network with the delegate's credentials; yes when both were there.
    bool launch();
    int launchCount() const { return launchCount_; }
    bool isSignedIn() const { return signedIn_; }

private:
    std::weak_ptr<SocialNetworkPlatformDelegate> delegate_;
    int launchCount_ = 0;
    bool signedIn_ = false;
};
