/*
 * Asks the picture store for URLs on a fake game server and then compares what the views were
 * told, how many requests the server saw and which files lie in the cache folder. A typical test
 * makes its requests, runs the main loop until the URL is no longer being fetched, and checks
 * afterwards. Answers that need no download must arrive inside the request itself, so those tests
 * check without waiting. The data folder setting and the main run loop are shared by the whole
 * process, so the fixture sets them before each test makes its store and resets them afterwards.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ReusableRemoteImageStoreWithFileCache.h"
#include "foundation/TemporaryFolder.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/graphics/UIImage.h"
#include "support/FakeGameServer.h"
#include "support/MainLoopWait.h"

namespace {

using ImagePtr = std::shared_ptr<UIImage>;

// The size is what tells the pictures apart once they are decoded again: 100 pixels for the cat,
// 25 for the hat, 10 for a file already on disk.
std::string pngOfSize(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.6, 0.1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return UIImage::imageWithSurface(surface, 1.0)->pngData();
}

// A view that waits for pictures and notes what it was told.
struct PictureView {
    std::vector<ImagePtr> told;
    void setImage(const ImagePtr& image, const std::string&) { told.push_back(image); }
};

class ReusableRemoteImageStoreWithFileCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // waitForDownload runs the main loop from the test's own thread, so the loop has to belong
        // to that thread.
        RunLoop::main().bindToCurrentThread();
        RunLoop::main().useManualClock();
        Settings settings;
        settings.dataDirectory = folder.path();
        Settings::setCurrent(settings);
        // Only these two paths are given a picture. A test that needs a failing download asks for
        // a path not served here.
        server.serve("/pets/cat.png", FakeAnswer::text(pngOfSize(100, 100), 200, "image/png"));
        server.serve("/items/hat.png", FakeAnswer::text(pngOfSize(25, 25), 200, "image/png"));
    }
    // Runs before the members are destroyed, so the settings no longer name the temporary folder
    // when it goes.
    void TearDown() override {
        RunLoop::main().reset();
        Settings::resetCurrent();
    }

    // A size of 0 leaves the store without memory, so that a later answer has to come from the
    // file.
    std::shared_ptr<ReusableRemoteImageStoreWithFileCache> newStore(int cacheSize = 1) {
        return std::make_shared<ReusableRemoteImageStoreWithFileCache>(cacheSize);
    }
    // The view itself is the target, which is how cancelDelayedActionOnTarget(view.get()) finds
    // the wait made here.
    ReusableRemoteImageStoreWithFileCache::ObjectAction waitOf(const std::shared_ptr<PictureView>& view) {
        return ReusableRemoteImageStoreWithFileCache::ObjectAction::make(view, &PictureView::setImage);
    }
    // Picture callbacks come on the main run loop, once the download on the store's queue is done.
    void waitForDownload(const ReusableRemoteImageStoreWithFileCache& store, const std::string& url) {
        // An ASSERT returns from the function it stands in, which is why this helper returns void.
        // The URL is printed when the wait runs out.
        ASSERT_TRUE(waitOnMainLoop([&] { return !store.isBeingFetched(url); })) << url;
    }
    std::string cacheFolder() const { return folder / "Documents/ImageFileCache"; }
    // The directory iterator throws when the folder does not exist, so an empty list means that
    // the folder is there and holds nothing. The order of the names is unspecified; a test that
    // expected several would have to sort them.
    std::vector<std::string> cachedFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(cacheFolder())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TemporaryFolder folder;
    FakeGameServer server;
    std::shared_ptr<PictureView> view = std::make_shared<PictureView>();
    std::shared_ptr<PictureView> otherView = std::make_shared<PictureView>();
};

TEST_F(ReusableRemoteImageStoreWithFileCacheTest, TwoViewsWaitingForOnePictureShareOneDownload) {
    auto store = newStore();
    const std::string url = server.baseUrl() + "/pets/cat.png";
    store->getObjectWithKey(url, waitOf(view));
    // The main loop has not run since the first request, so that request is still unanswered and
    // this one has to join it.
    store->getObjectWithKey(url, waitOf(otherView));
    waitForDownload(*store, url);

    EXPECT_EQ(server.requestCount("/pets/cat.png"), 1);
    ASSERT_EQ(view->told.size(), 1u);
    ASSERT_TRUE(view->told[0]);
    EXPECT_EQ(view->told[0]->pixelWidth(), 100);
    // Comparing shared pointers compares addresses: both views must hold the very same image, not
    // two decoded copies.
    EXPECT_EQ(otherView->told, view->told);
    EXPECT_EQ(cachedFiles(),
              std::vector<std::string>{ReusableRemoteImageStoreWithFileCache::getHashOfImageUrl(url)});
}

TEST_F(ReusableRemoteImageStoreWithFileCacheTest, AWithdrawnViewIsNotToldButThePictureIsStillKept) {
    auto store = newStore();
    const std::string url = server.baseUrl() + "/pets/cat.png";
    store->getObjectWithKey(url, waitOf(view));
    // Callbacks need the main loop, which has not run yet, so the withdrawal comes before any
    // answer could.
    store->cancelDelayedActionOnTarget(view.get());
    waitForDownload(*store, url);

    EXPECT_TRUE(view->told.empty());
    store->getObjectWithKey(url, waitOf(otherView));
    // No wait stands between the request and this check: the picture kept from the abandoned
    // download is handed over inside the call.
    ASSERT_EQ(otherView->told.size(), 1u);
    EXPECT_TRUE(otherView->told[0]);
    EXPECT_EQ(cachedFiles().size(), 1u);
}

TEST_F(ReusableRemoteImageStoreWithFileCacheTest, AnErrorPageInsteadOfAPictureIsNoPictureAndNoFile) {
    auto store = newStore();
    const std::string url = server.baseUrl() + "/pets/missing.png";
    store->getObjectWithKey(url, waitOf(view));
    waitForDownload(*store, url);

    // The view is told exactly once, with null. A failure is reported and not passed over in
    // silence.
    EXPECT_EQ(view->told, std::vector<ImagePtr>{nullptr});
    EXPECT_TRUE(cachedFiles().empty());

    // A failure is not remembered, so asking again sends a second request.
    store->getObjectWithKey(url, waitOf(view));
    waitForDownload(*store, url);
    EXPECT_EQ(server.requestCount("/pets/missing.png"), 2);
}

TEST_F(ReusableRemoteImageStoreWithFileCacheTest, ANewStoreOverTheSameFolderAnswersFromTheFileAtOnce) {
    const std::string url = server.baseUrl() + "/pets/cat.png";
    {
        // The inner scope lets the first store go before the second is made; the two have only the
        // cache folder in common.
        auto firstRun = newStore();
        firstRun->getObjectWithKey(url, waitOf(view));
        waitForDownload(*firstRun, url);
    }
    auto secondRun = newStore();
    secondRun->getObjectWithKey(url, waitOf(otherView));

    ASSERT_EQ(otherView->told.size(), 1u);
    ASSERT_TRUE(otherView->told[0]);
    EXPECT_EQ(otherView->told[0]->pixelWidth(), 100);
    EXPECT_EQ(server.requestCount("/pets/cat.png"), 1);
    EXPECT_FALSE(secondRun->isBeingFetched(url));
}

TEST_F(ReusableRemoteImageStoreWithFileCacheTest, AFileThatHoldsNoPictureIsReplacedByTheNextDownload) {
    const std::string url = server.baseUrl() + "/pets/cat.png";
    const std::string path =
        cacheFolder() + "/" + ReusableRemoteImageStoreWithFileCache::getHashOfImageUrl(url);
    auto store = newStore(0);
    // The text begins like a PNG but cannot be decoded, so finding a file under the right name is
    // not enough for an answer.
    ASSERT_TRUE(writeFile(path, "\x89PNG\r\n half a picture"));

    store->getObjectWithKey(url, waitOf(view));
    waitForDownload(*store, url);
    ASSERT_EQ(view->told.size(), 1u);
    EXPECT_TRUE(view->told[0]);

    // The store keeps nothing in memory, so this answer can only come from the mended file.
    store->getObjectWithKey(url, waitOf(otherView));
    ASSERT_EQ(otherView->told.size(), 1u);
    EXPECT_TRUE(otherView->told[0]);
    // One request covers both views: the damaged file led to a download, and the file written from
    // it answered the second view.
    EXPECT_EQ(server.requestCount("/pets/cat.png"), 1);
    EXPECT_EQ(cachedFiles().size(), 1u);
}

TEST_F(ReusableRemoteImageStoreWithFileCacheTest, AKeyThatIsNoAddressIsAnsweredAtOnceWithNoPicture) {
    auto store = newStore();
    store->getObjectWithKey("pets/cat.png", waitOf(view));

    // The key has no scheme or host. The null answer comes inside the call, and no request reaches
    // the server.
    EXPECT_EQ(view->told, std::vector<ImagePtr>{nullptr});
    EXPECT_FALSE(store->isBeingFetched("pets/cat.png"));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ReusableRemoteImageStoreWithFileCacheTest, AGoodFileIsNeverRewritten) {
    const std::string url = server.baseUrl() + "/items/hat.png";
    const std::string path =
        cacheFolder() + "/" + ReusableRemoteImageStoreWithFileCache::getHashOfImageUrl(url);
    auto store = newStore(0);
    // The file on disk is 10 pixels wide and the new picture 25, so their bytes differ and an
    // overwrite would show in the comparison.
    const std::string earlier = pngOfSize(10, 10);
    ASSERT_TRUE(writeFile(path, earlier));

    store->cacheObject(UIImage::imageWithData(pngOfSize(25, 25)), url);
    EXPECT_EQ(readFile(path), earlier);
}

// The name has 32 hex digits whatever the URL contains, so slashes in a URL do not reach the path.
// Changing the form of the name would leave files from earlier runs unfound.
TEST(ReusableRemoteImageStoreWithFileCache, NamesFilesByTheUpperCaseDigestOfTheUrl) {
    struct Case {
        const char* url;
        const char* file;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"http://example.com/a.png", "B876851593B9E119ED73F38561576BDA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReusableRemoteImageStoreWithFileCache::getHashOfImageUrl(c.url), c.file);
}

}  // namespace
