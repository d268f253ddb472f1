// The social gaming network joins once per run with the delegate's credentials and never shows them.
#include "platform/kits/SocialNetworkPlatform.h"

#include <gtest/gtest.h>

namespace {

// Checks that a launch asks its delegate for the credentials once, signs in only with a usable key
// and secret, and keeps that outcome for later launches. Credentials is a delegate whose values a
// test can change between launches and which counts how often the key is asked for. The platform
// is one object for the whole process, so the fixture resets it around each test, and the table
// test does so again for each case.
struct Credentials : SocialNetworkPlatformDelegate {
    std::optional<std::string> key;
    std::optional<std::string> secret;
    // Mutable because the delegate's question is a const method and the count still has to go up.
    mutable int asked = 0;
    std::optional<std::string> platformOAuthClientKey() const override {
        ++asked;
        return key;
    }
    std::optional<std::string> platformOAuthClientSecret() const override { return secret; }
};

class SocialNetworkPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { SocialNetworkPlatform::resetForTests(); }
    void TearDown() override { SocialNetworkPlatform::resetForTests(); }
};

TEST_F(SocialNetworkPlatformTest, TheFirstLaunchJoinsWithBothCredentialsAndLaterOnesChangeNothing) {
    const struct {
        const char* name;
        std::optional<std::string> key;
        std::optional<std::string> secret;
        bool signedIn;
    } cases[] = {
        {"both", "network-key", "network-secret-4711", true},
        {"no secret", "network-key", std::nullopt, false},
        {"an empty key", "", "network-secret-4711", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SocialNetworkPlatform::resetForTests();
        auto credentials = std::make_shared<Credentials>();
        credentials->key = c.key;
        credentials->secret = c.secret;
        SocialNetworkPlatform& platform = SocialNetworkPlatform::shared();
        platform.setDelegate(credentials);

        // Both launches run inside the capture, so a secret printed by either one, to either
        // stream, is found below.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(platform.launch(), c.signedIn);
        // The new values are complete, so a second launch that asked again would sign in where "no
        // secret" and "an empty key" must stay signed out.
        credentials->key = "another-key";
        credentials->secret = "another-secret";
        EXPECT_EQ(platform.launch(), c.signedIn);
        const std::string printed =
            testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();

        EXPECT_EQ(platform.isSignedIn(), c.signedIn);
        // The second call returns the kept result without counting as a launch or asking for the
        // key again.
        EXPECT_EQ(platform.launchCount(), 1);
        EXPECT_EQ(credentials->asked, 1);
        EXPECT_EQ(printed.find("network-secret-4711"), std::string::npos);
    }
}

TEST_F(SocialNetworkPlatformTest, ALaunchWithoutADelegateJoinsNothing) {
    // SetUp has just reset the platform, so no delegate of an earlier test is left.
    EXPECT_FALSE(SocialNetworkPlatform::shared().launch());
    EXPECT_FALSE(SocialNetworkPlatform::shared().isSignedIn());
}

}  // namespace
