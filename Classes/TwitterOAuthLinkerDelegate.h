#pragma once
// Told by the Twitter link page whether the player's account was linked to Twitter.
class TwitterOAuthLinkerDelegate {
public:
    virtual ~TwitterOAuthLinkerDelegate() = default;
    virtual void didFinishAttemptedLink(bool success) = 0;
};
