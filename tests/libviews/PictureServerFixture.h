#pragma once
// A picture store fed by the fake game server on loopback, on the headless screen. Pictures are plain
// squares of known sizes, so a test tells them apart by their size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LibviewsTestSupport.h"
#include "ReusableRemoteImageStore.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIWindow.h"
#include "support/FakeGameServer.h"
#include "support/MainLoopWait.h"

class PictureServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        driver.window()->setBackgroundColor(UIColor::whiteColor());
        serve("/pets/old.png", 100, 100);
        serve("/pets/new.png", 50, 50);
        serve("/items/small.png", 30, 20);
    }

    std::string urlOf(const std::string& path) const { return server.baseUrl() + path; }

    // Fetches the picture once, so that the store answers it from memory from then on.
    void fetchIntoMemory(const std::string& url) {
        store->getObjectWithKey(url, ReusableRemoteImageStore::ObjectAction::unbound(
                                         [](const std::shared_ptr<UIImage>&, const std::string&) {}));
        waitForDownload(url);
    }
    void waitForDownload(const std::string& url) {
        ASSERT_TRUE(waitOnMainLoop([&] { return !store->isBeingFetched(url); })) << url;
    }
    // Holds every answer until `releaseAnswers`, once the server has the request for `path`.
    void holdAnswerOf(const std::string& path) {
        server.holdAnswers();
        heldPath = path;
    }
    void waitUntilAsked() {
        ASSERT_TRUE(waitOnMainLoop([&] { return server.requestCount(heldPath) > 0; })) << heldPath;
    }

    HeadlessDriver driver;
    FakeGameServer server;
    std::shared_ptr<ReusableRemoteImageStore> store = std::make_shared<ReusableRemoteImageStore>(1);
    std::string heldPath;

private:
    void serve(const std::string& path, int width, int height) {
        server.serve(path, FakeAnswer::text(
                               solidPicture(width, height, UIColor::colorWithRGB(20, 120, 200))->pngData(),
                               200, "image/png"));
    }
};

inline int widthOf(const std::shared_ptr<UIImage>& picture) {
    return picture ? picture->pixelWidth() : 0;
}
