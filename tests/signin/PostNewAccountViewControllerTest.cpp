// The welcome after adoption: pushed by the adoption flow's last screen over everything the way in
// stacked up, it takes the player home to the new pet.
#include "PostNewAccountViewController.h"
#include "SignInTestSupport.h"
#include "platform/ui/UINavigationBar.h"

namespace {

TEST_F(SignInTest, StartPlayingClosesEverythingOverTheHomeTab) {
    start();
    driver().tapText("New Account");
    arrive();
    ASSERT_NE(chooser(), nullptr) << driver().dump();
    const auto navigation = chooser()->navigationController();
    navigation->pushViewController(std::make_shared<PostNewAccountViewController>(), true);
    arrive();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->navigationBar()->barStyle(), UIBarStyle::black);

    driver().tapText("Start Playing");
    arrive();
    EXPECT_TRUE(isHome()) << driver().dump();
}

}  // namespace
