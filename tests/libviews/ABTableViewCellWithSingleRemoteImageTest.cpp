// A hand-drawn row with one picture by URL, fed by the picture store over loopback: a row given a new
// URL draws no picture until that URL's picture comes, and a late picture of the old URL is ignored.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ABTableViewCellWithSingleRemoteImage.h"
#include "PictureServerFixture.h"
#include "platform/graphics/CGContext.h"
#include "platform/ui/UIWindow.h"

namespace {

// A row that loads as the game's picture rows do and draws its picture at (10, 5).
class PictureRow : public ABTableViewCellWithSingleRemoteImage {
public:
    explicit PictureRow(std::shared_ptr<ReusableRemoteImageStore> store)
        : ABTableViewCellWithSingleRemoteImage(CGRectZero, "Picture"), store_(std::move(store)) {}
    // Withdraws whatever the store still holds for this row. It passes the bare pointer because
    // shared_from_this no longer works in a destructor.
    ~PictureRow() override { store_->cancelDelayedActionOnTarget(this); }

    void loadImageWithUrl(const std::string& url) {
        // The URL is set before the store is asked, because a picture already in memory can come
        // back within the call and setImage only takes one for the row's current URL.
        setImageUrl(url);
        auto self = std::static_pointer_cast<PictureRow>(shared_from_this());
        // The function holds the row weakly, so it does not by itself keep alive a row that its
        // owner has dropped.
        std::weak_ptr<PictureRow> weak = self;
        store_->getObjectWithKey(
            url, ReusableRemoteImageStore::ObjectAction::forTarget(
                     self, [weak](const std::shared_ptr<UIImage>& image, const std::string& url) {
                         if (auto row = weak.lock()) row->setImage(image, url);
                     }));
    }
    void drawContentView(const CGRect& rect) override {
        ++drawings;
        CGContext* context = UIGraphicsGetCurrentContext();
        // White goes down first, so the tested spot reads (255, 255, 255) whenever there is no
        // picture.
        context->setFillColor(UIColor::whiteColor());
        context->fillRect(rect);
        if (image())
            context->drawImageInRect(*image(),
                                     CGRectMake(10, 5, image()->size().width, image()->size().height));
    }

    int drawings = 0;

private:
    std::shared_ptr<ReusableRemoteImageStore> store_;
};

class ABTableViewCellWithSingleRemoteImageTest : public PictureServerFixture {
protected:
    void SetUp() override {
        PictureServerFixture::SetUp();
        // Starts at y 20, below the status bar.
        row->setFrame(CGRectMake(0, 20, 320, 120));
        driver.window()->addSubview(row);
    }
    // The picture's corner is at (10, 25) on the screen, 5 below the row's top at 20, so the point
    // (15, 30) lies 5 points inside it both ways.
    Pixel pictureSpot() { return pixelAt(*driver.render(), 15, 20 + 10); }

    // Made before SetUp runs, so the store must exist as soon as the base class is constructed.
    std::shared_ptr<PictureRow> row = std::make_shared<PictureRow>(store);
};

TEST_F(ABTableViewCellWithSingleRemoteImageTest, ANewUrlDrawsNoPictureUntilItsOwnComes) {
    row->loadImageWithUrl(urlOf("/pets/old.png"));
    waitForDownload(urlOf("/pets/old.png"));
    // Both pictures have the same colour at the tested spot; their widths, 100 for the old and 50
    // for the new, tell them apart.
    ASSERT_EQ(widthOf(row->image()), 100);
    EXPECT_EQ(pictureSpot(), opaque(20, 120, 200));

    // Holding the answer keeps open the gap between the new URL and its picture, so that the empty
    // row can be looked at.
    holdAnswerOf("/pets/new.png");
    row->loadImageWithUrl(urlOf("/pets/new.png"));
    EXPECT_FALSE(row->image());
    // Read before pictureSpot, which renders the screen and so causes the one drawing expected
    // below.
    const int drawnBefore = row->drawings;
    EXPECT_EQ(pictureSpot(), opaque(255, 255, 255)) << "the old picture is gone at once";
    EXPECT_EQ(row->drawings, drawnBefore + 1);

    waitUntilAsked();
    server.releaseAnswers();
    waitForDownload(urlOf("/pets/new.png"));
    EXPECT_EQ(widthOf(row->image()), 50);
    EXPECT_EQ(pictureSpot(), opaque(20, 120, 200));
}

TEST_F(ABTableViewCellWithSingleRemoteImageTest, ALatePictureForTheOldUrlIsIgnored) {
    // With the new picture in memory the row has it as soon as it asks, while the answer for the
    // old one is still held back.
    fetchIntoMemory(urlOf("/pets/new.png"));
    holdAnswerOf("/pets/old.png");
    row->loadImageWithUrl(urlOf("/pets/old.png"));
    waitUntilAsked();
    row->loadImageWithUrl(urlOf("/pets/new.png"));
    ASSERT_EQ(widthOf(row->image()), 50);

    server.releaseAnswers();
    // The old picture must really have arrived before the last check, which would otherwise pass
    // with nothing to ignore.
    waitForDownload(urlOf("/pets/old.png"));
    EXPECT_EQ(widthOf(row->image()), 50);
}

}  // namespace
