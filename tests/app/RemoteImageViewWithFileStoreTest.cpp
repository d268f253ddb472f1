// The picture view and the picture row on the application's shared store: the picture comes from the
// sandbox, is kept in the file cache, and a later view of the same picture gets it without a download.
#include <gtest/gtest.h>

#include <filesystem>

#include "ABTableViewCellWithFileImageStore.h"
#include "RemoteImageViewWithFileStore.h"
#include "ReusableRemoteImageStoreWithFileCache.h"
#include "ZPAppDelegate.h"
#include "app/SandboxApplication.h"

namespace {

class RemoteImageViewWithFileStoreTest : public ::testing::Test {
protected:
    std::string picture(const std::string& file) const { return app.serverUrl() + "/images/" + file; }

    SandboxApplication app;
};

TEST_F(RemoteImageViewWithFileStoreTest, AViewSpinsUntilItsPictureComesAndKeepsItOnDisk) {
    const auto view = std::make_shared<RemoteImageViewWithFileStore>(CGRectMake(0, 0, 100, 100));
    view->loadImageWithUrl(picture("owl_75.png"));
    EXPECT_TRUE(view->initialLoadingIndicator()->isAnimating());
    EXPECT_FALSE(view->image());

    ASSERT_TRUE(app.settle());
    ASSERT_TRUE(view->image());
    EXPECT_FALSE(view->initialLoadingIndicator()->isAnimating());
    const auto& store = *app.application()->imageStoreWithFileCache();
    EXPECT_TRUE(std::filesystem::exists(
        store.dataPath() + "/" +
        ReusableRemoteImageStoreWithFileCache::getHashOfImageUrl(picture("owl_75.png"))));

    // Another view of the same picture is answered within its request.
    const auto again = std::make_shared<RemoteImageViewWithFileStore>(CGRectMake(0, 0, 100, 100));
    again->loadImageWithUrl(picture("owl_75.png"));
    EXPECT_TRUE(again->image());
}

TEST_F(RemoteImageViewWithFileStoreTest, ARowGivenANewPictureDrawsNoneUntilThatOneComes) {
    const auto row = std::make_shared<ABTableViewCellWithFileImageStore>(CGRectZero, "picture");
    row->loadImageWithUrl(picture("fox_50.png"));
    ASSERT_TRUE(app.settle());
    ASSERT_TRUE(row->image());

    row->loadImageWithUrl(picture("bunny_50.png"));
    EXPECT_FALSE(row->image());
    ASSERT_TRUE(app.settle());
    EXPECT_TRUE(row->image());
    EXPECT_EQ(row->imageUrl(), picture("bunny_50.png"));
}

TEST_F(RemoteImageViewWithFileStoreTest, AViewThatGoesBeforeItsPictureComesLeavesItToTheCache) {
    auto view = std::make_shared<RemoteImageViewWithFileStore>(CGRectMake(0, 0, 100, 100));
    view->loadImageWithUrl(picture("turtle_75.png"));
    view.reset();
    ASSERT_TRUE(app.settle());
    // A newcomer finds the picture that still arrived, in the cache.
    const auto later = std::make_shared<RemoteImageViewWithFileStore>(CGRectMake(0, 0, 100, 100));
    later->loadImageWithUrl(picture("turtle_75.png"));
    EXPECT_TRUE(later->image());
}

}  // namespace
