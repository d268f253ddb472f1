#include "platform/kits/SocialNetworkPlatform.h"

SocialNetworkPlatform& SocialNetworkPlatform::shared() {
    static SocialNetworkPlatform platform;
    return platform;
}

void SocialNetworkPlatform::resetForTests() {
    shared() = SocialNetworkPlatform();
}

bool SocialNetworkPlatform::launch() {
    if (launched_) return signedIn_;
    launched_ = true;
    const auto delegate = delegate_.lock();
    if (!delegate) return false;
    const auto key = delegate->platformOAuthClientKey();
    const auto secret = delegate->platformOAuthClientSecret();
    // The stand-in has no network to join: being handed both credentials is what signing in means here.
    signedIn_ = key && !key->empty() && secret && !secret->empty();
    return signedIn_;
}
