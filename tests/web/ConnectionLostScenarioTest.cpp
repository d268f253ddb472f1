// A server call whose connection is lost stops the client: the connection-required picture covers the
// screen and the call reports nothing to its caller.
#include <gtest/gtest.h>

#include "Utility.h"
#include "net/TestRestClient.h"
#include "platform/graphics/UIImage.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"

namespace {

TEST(ConnectionLostScenario, ACallToAServerThatIsGoneCoversTheScreenAndReportsNothing) {
    HeadlessDriver driver;
    Utility::setInternetConnectionFailedHandler(Utility::showConnectionRequiredPicture);
    FakeGameServer server;
    // A port nothing listens on: the connection fails at once.
    TestRestClient client("http://127.0.0.1:1/api", server);
    auto caller = std::make_shared<RecordingTarget>();
    client.callRemoteMethod("job.doJob", Json{{"job_id", "7"}},
                            RestClient::FinishedAction::make(caller, &RecordingTarget::didFinish),
                            RestClient::FailedAction::make(caller, &RecordingTarget::didFail));
    ASSERT_TRUE(client.waitForCalls());

    EXPECT_EQ(caller->record.calls(), 0) << "the failed call reports nothing";
    const auto cover = std::dynamic_pointer_cast<UIImageView>(driver.window()->subviews().back());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->image(), UIImage::imageNamed("splash_fullscreen_connection_required.png"));
    EXPECT_TRUE(driver.isShown(*cover));
    Utility::setInternetConnectionFailedHandler(nullptr);
}

}  // namespace
