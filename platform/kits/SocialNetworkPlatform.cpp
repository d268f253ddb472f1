#include "platform/kits/SocialNetworkPlatform.h"

namespace {

SocialNetworkPlatform*& sharedPlatform() {
    static SocialNetworkPlatform* platform = nullptr;
    return platform;
}

}  // namespace

SocialNetworkPlatform& SocialNetworkPlatform::shared() {
    auto*& platform = sharedPlatform();
    if (!platform) platform = new SocialNetworkPlatform();
    return *platform;
}

void SocialNetworkPlatform::resetForTests() {
    delete sharedPlatform();
    sharedPlatform() = nullptr;
}

bool SocialNetworkPlatform::launch() {
    ++launchCount_;
    const auto delegate = delegate_.lock();
    if (!delegate) return false;
    const auto key = delegate->platformOAuthClientKey();
    const auto secret = delegate->platformOAuthClientSecret();
    // The stand-in has no network to join: being handed both credentials is what signing in means here.
    signedIn_ = key && !key->empty() && secret && !secret->empty();
    return signedIn_;
}
